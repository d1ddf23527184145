#include "Scripts/Letters6.h"

// The board's behaviour is shared with the other wheel sizes (LettersBoard.h); this unit anchors
// the class in the scripts library.
template class LettersBoard<Letters6, 6, 20, 100>;
