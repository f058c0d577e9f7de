// The sixteen panels of the frame: the top strip (zoom, pen, options, modes, commands), the left
// strip (colours) and the status line along the bottom, whose y the frame rewrites on every size.
#include "colour/colour.h"
#include "frame/frame.h"
#include "panels/panels.h"

tagCTRLINFO CtrlTbl[CtrlTblSz] = {
    {"dvZoomFactor", ZOOMPROC, 537, 5, 49, 21, nullptr},
    {"dvPenOpts", PENOPTSPROC, 415, 5, 117, 21, nullptr},
    {"dvOptBtns", OPTIONSPROC, 297, 2, 113, 27, nullptr},
    {"dvModeBtns", MODEPROC, 77, 2, 219, 27, nullptr},
    {"dvCmdBtns", CMDBTNPROC, 2, 2, 75, 27, nullptr},
    {"dvUserColors", USERCLRPROC, 2, 306, 51, 51, nullptr},
    {"dvDithColors", DITHCLRPROC, 2, 254, 51, 51, nullptr},
    {"dvClearColor", CLEARPROC, 2, 226, 51, 27, nullptr},
    {"dvSolidColors", SOLIDCLRPROC, 2, 30, 51, 195, nullptr},
    {"dvMsg", MSGLINEPROC, 462, 400, 300, 21, nullptr},
    {"dvSize", OBJSZPROC, 379, 400, 81, 21, nullptr},
    {"dvToPos", OBJTOPROC, 304, 400, 72, 21, nullptr},
    {"dvFromPos", OBJFROMPROC, 217, 400, 84, 21, nullptr},
    {"dvCursorPos", CURSORATPROC, 119, 400, 93, 21, nullptr},
    {"dvMustSave", MUSTSAVEPROC, 93, 400, 21, 21, nullptr},
    {"dvRollOver", ROLLOVERPROC, 55, 400, 35, 19, nullptr},
};
