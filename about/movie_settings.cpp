// Whether the about box opens at start-up; its "Don't Show On Start Up" box switches it off.
#include "frame/dravelin.h"

BYTE ShowMovie = 1;
