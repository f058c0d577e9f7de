// Accepting the pending edits of a view's image.
#include "frame/dravelin.h"

// Nothing can be edited yet, so there is nothing to commit: the drawing modes bring the edit
// phases, and with them the copy of the working bitmap into the committed one.
void AcceptEdits(tagVIEWINFO* /*view*/) {}
