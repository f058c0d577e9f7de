// The print layout the settings keep between runs: placed at the top left, one-inch margins.
#include "frame/dravelin.h"

BYTE PrtMargID[2] = {0, 0};
double PrtMarg[2] = {1.0, 1.0};
