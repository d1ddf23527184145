#include "Scripts/Letters5.h"

// The board's behaviour is shared with the other wheel sizes (LettersBoard.h); this unit anchors
// the class in the scripts library.
template class LettersBoard<Letters5, 5, 15, 100>;
