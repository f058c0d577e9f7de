// The print settings: placed at the top left with one-inch margins, the screen's dot size and
// the view's own zoom step until the print dialog says otherwise.
#include "print/print.h"

BYTE PrtMargID[2] = {0, 0};
double PrtMarg[2] = {1.0, 1.0};

char PrinterName[kPrinterNameSize];
BYTE PrtDotSize;
BYTE PrtOutlineOnly;
BYTE PrtZoomIdx;
BYTE PrtGridLines;
tagVIEWINFO* PrtVI;
HINSTANCE hPrtDLL;
