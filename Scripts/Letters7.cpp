#include "Scripts/Letters7.h"

// The board's behaviour is shared with the other wheel sizes (LettersBoard.h); this unit anchors
// the class in the scripts library.
template class LettersBoard<Letters7, 7, 20, 100>;
