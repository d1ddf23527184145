#include "Scripts/Letters4.h"

// The board's behaviour is shared with the other wheel sizes (LettersBoard.h); this unit anchors
// the class in the scripts library.
template class LettersBoard<Letters4, 4, 10, 132>;
