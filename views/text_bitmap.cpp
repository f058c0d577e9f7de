// The text Text mode places. There is no text window to type it in yet, so there is never any
// text: a press in Text mode places nothing.
#include "views/edit.h"

HBITMAP GetTextBM() { return nullptr; }
