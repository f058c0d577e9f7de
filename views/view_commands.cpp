// The commands that reach a view: those the frame has set a panel for apply the new setting (a
// new mode accepts the pending edit first; a new pen or colour draws the pending edit again with
// it), the others are the view's own. Each has its file; the Text menu is the text window's.
#include "views/edit.h"

LRESULT ViewCommand(HWND hwnd, tagVIEWINFO* view, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDM_ZOOMIN:
    case IDM_ZOOMOUT: ApplyZoom(hwnd, view); return 0;
    case IDM_OUTLINE: case IDM_TEXT: case IDM_DRAW: case IDM_ERASE: case IDM_PAINT:
    case IDM_LINE: case IDM_BOX: case IDM_IRREGULAR: case IDM_CIRCLE:
        AcceptEdits(view);  // a new mode starts with nothing pending
        SetModeButton(LOWORD(wParam));
        return 0;
    case IDM_BITMAPSIZE: return BitmapSizeCommand(view);
    case IDM_PINUP: return PinUpCommand(view);
    case IDM_ACCEPT: AcceptEdits(view); return 0;
    case IDM_REJECT: RejectEdits(view); return 0;
    case IDM_REVERT: RevertImage(view); return 0;
    case IDM_CUT: case IDM_COPY: case IDM_PASTE: ClipboardCommand(hwnd, view, LOWORD(wParam)); return 0;
    case IDM_FLIPHORZ: case IDM_FLIPVERT: case IDM_UPSIDEDOWN: case IDM_TURNLEFT: case IDM_TURNRIGHT:
        FlipOutline(view, LOWORD(wParam));
        return 0;
    case IDM_NEXTHANDLE:
    case IDM_PREVHANDLE: StepToHandle(view, LOWORD(wParam) == IDM_NEXTHANDLE); return 0;
    case IDM_FONT: case IDM_TEXTNORMAL: case IDM_TEXTUPSIDEDOWN: case IDM_TEXTUPWARD: case IDM_TEXTDOWNWARD:
    case IDM_TEXTLEVEL: case IDM_TEXTRAISED: case IDM_TEXTSUNKEN:
        if (hTextWnd)
            SendMessage(hTextWnd, msg, wParam, lParam);
        return 0;
    case IDM_THICKER: case IDM_THINNER: case IDM_SOLID: case IDM_DOTTED: case IDM_DASHED: case IDM_DOTDASH:
    case IDM_LEFTCOLOR: case IDM_RIGHTCOLOR:
        if (auto redraw = CurrModeInfo().redraw)
            redraw(view, LOWORD(wParam));
        return 0;
    }
    return DefaultViewProc(hwnd, msg, wParam, lParam);
}
