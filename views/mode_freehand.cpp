// Draw and Erase: while the button is held each position of the pointer is drawn at once, one
// pixel (Draw) or the erase square (Erase). Positions are not joined: a fast stroke leaves gaps.
// The strokes stay pending, one after another, until they are accepted or rejected.
#include "views/edit.h"

namespace {

constexpr DWORD DSPDxax = 0x00E20746;  // where the source is 1 the brush, elsewhere the destination
constexpr int kEraseSide = 33;         // the square of the largest pen, 4 x 8 + 1

HBITMAP hEraseBM;  // the square's scratch mask, made on first use

int ButtonColor() { return GetCurrColor(MouseCaptured == 2 ? 1 : 0); }

}  // namespace

void DrawBegin(tagVIEWINFO* view, POINT point)
{
    ActiveHandle = 1;
    SetEditPhase(ImageOfView(view), kPhaseTracking);
    DrawPixel(view, point);
}

// A pixel already of the colour changes nothing and leaves the roll-over flag as it was.
void DrawPixel(tagVIEWINFO* view, POINT point)
{
    const int color = ButtonColor();
    if (color < 0)
        return;
    tagBMPINFO* bmp = ImageOfView(view);
    HDC dc = OpenImageDC(bmp->hWorking);
    HGDIOBJ oldBrush = SelectObject(dc, BrushTbl[color]);
    const COLORREF before = GetPixel(dc, point.x, point.y);
    PatBlt(dc, point.x, point.y, 1, 1, PATCOPY);
    const COLORREF after = GetPixel(dc, point.x, point.y);
    SelectObject(dc, oldBrush);
    CloseImageDC(dc);
    if (before == after)
        return;
    SetRollOverFlag(1);
    const RECT pixel{point.x, point.y, point.x + 1, point.y + 1};
    MarkWorkingChanged(bmp, pixel);
    RepaintImageRect(view, pixel);
}

void EraseBegin(tagVIEWINFO* view, POINT point)
{
    ActiveHandle = 1;
    SetEditPhase(ImageOfView(view), kPhaseTracking);
    EraseSquare(view, point);
}

// The right colour goes in for the left one (for every colour when the left one is clear)
// under the square; dithered colours and patterns cannot be taken out.
void EraseSquare(tagVIEWINFO* view, POINT point)
{
    const int put = GetCurrColor(1), take = GetCurrColor(0);
    if (put < 0 || take >= 16)
        return;
    MoveEraseCsr(GetViewWnd(view), view, point);  // where this press or move is, at the pen's size
    SetRollOverFlag(1);
    tagBMPINFO* bmp = ImageOfView(view);
    RECT r;
    CalcEraseCsrRect(view, &r);
    if (IsRectEmpty(&r))
        return;
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC dc = OpenImageDC(bmp->hWorking);
    HGDIOBJ oldBrush = SelectObject(dc, BrushTbl[put]);
    if (take < 0) {
        PatBlt(dc, r.left, r.top, w, h, PATCOPY);
    } else {
        if (!hEraseBM)
            hEraseBM = CreateBitmap(kEraseSide, kEraseSide, 1, 1, nullptr);
        if (HDC mask = hEraseBM ? OpenImageDC(hEraseBM) : nullptr) {
            MaskOfColor(mask, dc, bmp->hWorking, r.left, r.top, w, h, ColorTbl[take]);  // its pixels become 1
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            BitBlt(dc, r.left, r.top, w, h, mask, 0, 0, DSPDxax);
            CloseImageDC(mask);
        }
    }
    SelectObject(dc, oldBrush);
    CloseImageDC(dc);
    MarkWorkingChanged(bmp, r);
    RepaintImageRect(view, r);
}

void FreehandEnd(tagVIEWINFO* view, POINT) { SetEditPhase(ImageOfView(view), kPhaseIdle); }

void EraseOver(tagVIEWINFO* view, POINT point) { MoveEraseCsr(GetViewWnd(view), view, point); }

// A thicker or thinner pen shows its square from the next move on.
void EraseRedraw(tagVIEWINFO*, UINT command)
{
    if (command == IDM_THICKER || command == IDM_THINNER)
        RemoveEraseCsr();
}

void DeleteEraseBM()
{
    if (hEraseBM)
        DeleteObject(hEraseBM);
    hEraseBM = nullptr;
}
