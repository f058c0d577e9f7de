// The bitmap size dialog: the current image gets a new width and height, its picture either kept
// at the top left (cut at the right and bottom, padded with white) or stretched to the new size.
// Every view of the image measures itself again and the image counts as altered.
#include <algorithm>

#include "metal/metal.h"
#include "views/edit.h"

BYTE StretchToFit;

namespace {

constexpr int kWidthField = 101, kHeightField = 102, kStretchBox = 103;
constexpr int kLargestSide = 32767;  // an image's width and height are 16-bit numbers

void SelectField(HWND dialog, int id)
{
    HWND field = GetDlgItem(dialog, id);
    if (GetFocus() != field)
        SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, 32767));
}

// The field's side, a whole number from 1 to the largest an image may have; anything else is
// refused in the field (its text selected, a beep) and the dialog stays.
BOOL ReadSideField(HWND dialog, int id, int* side)
{
    BOOL read = FALSE;
    *side = static_cast<int>(GetDlgItemInt(dialog, id, &read, TRUE));
    if (read && *side >= 1 && *side <= kLargestSide)
        return TRUE;
    SelectField(dialog, id);
    MessageBeep(0);
    return FALSE;
}

// A spinner's step of one; a field holding no side, or a step past 1 or the largest side, beeps.
void StepSideField(HWND dialog, int id, WORD code)
{
    BOOL read = FALSE;
    const long long value = static_cast<int>(GetDlgItemInt(dialog, id, &read, TRUE)) + (code == kSpinUp ? 1LL : -1LL);
    if (!read || value < 1 || value > kLargestSide) {
        MessageBeep(0);
        return;
    }
    SetDlgItemInt(dialog, id, static_cast<UINT>(value), TRUE);
    SelectField(dialog, id);
}

// The picture onto the new bitmap, stretched or kept at the top left on white. A colour picture
// shrinks by keeping one of the pixels that meet, never a blend of their colour numbers; a black
// and white one keeps its black.
void DrawResized(const tagBMPINFO& bmp, HBITMAP resized, int width, int height)
{
    HDC from = CreateScreenDC();
    HDC to = CreateScreenDC();
    HGDIOBJ oldFrom = SelectObject(from, bmp.hWorking);
    HGDIOBJ oldTo = SelectObject(to, resized);
    if (StretchToFit) {
        SetStretchBltMode(to, (bmp.flags & kMonochrome) ? BLACKONWHITE : COLORONCOLOR);
        StretchBlt(to, 0, 0, width, height, from, 0, 0, bmp.width, bmp.height, SRCCOPY);
    } else {
        PatBlt(to, 0, 0, width, height, WHITENESS);
        BitBlt(to, 0, 0, std::min<int>(bmp.width, width), std::min<int>(bmp.height, height), from, 0, 0, SRCCOPY);
    }
    SelectObject(to, oldTo);
    SelectObject(from, oldFrom);
    DeleteDC(to);
    DeleteDC(from);
}

// The new size takes the image's place; FALSE, with the image as it was, when memory runs out.
BOOL ResizeImage(int bmpIdx, int width, int height)
{
    tagBMPINFO& bmp = BmpTbl[bmpIdx];
    BITMAP info{};
    GetObject(bmp.hWorking, sizeof info, &info);
    HBITMAP resized = CreateBitmap(width, height, info.bmPlanes, info.bmBitsPixel, nullptr);
    if (!resized) {
        MetalMsgBox(hMain, "Insufficient Memory!", nullptr, MB_ICONHAND);
        return FALSE;
    }
    DrawResized(bmp, resized, width, height);
    HBITMAP copy = CloneBitmap(resized);
    if (!copy) {
        DeleteObject(resized);
        MetalMsgBox(hMain, "Insufficient Memory!", nullptr, MB_ICONHAND);
        return FALSE;
    }
    bmp.width = static_cast<short>(width);
    bmp.height = static_cast<short>(height);
    HBITMAP old = bmp.hCommitted;
    DeleteObject(bmp.hWorking);
    bmp.hCommitted = resized;
    bmp.hWorking = copy;
    RecordReplacedBitmap(&bmp, old);  // Undo brings back the old size and its pixels
    return TRUE;
}

// Each view of the image finds its new scroll ranges, keeping its centre where it can.
void RemeasureViews(int bmpIdx)
{
    for (int i = 0; i < ViewTblSz; ++i) {
        if (ViewImage(&ViewTbl[i]) != bmpIdx)
            continue;
        HWND hwnd = GetViewWnd(&ViewTbl[i]);
        RECT client{};
        GetClientRect(hwnd, &client);
        ResetScrollers(&ViewTbl[i], client.right, client.bottom);
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
    }
}

void ChangeSize(HWND dialog)
{
    int width = 0, height = 0;
    if (!ReadSideField(dialog, kWidthField, &width) || !ReadSideField(dialog, kHeightField, &height))
        return;
    const int bmpIdx = CurrBmp;
    tagBMPINFO& bmp = BmpTbl[bmpIdx];
    if (width == bmp.width && height == bmp.height) {
        EndDialog(dialog, 0);
        return;
    }
    if (!ResizeImage(bmpIdx, width, height))
        return;
    RemeasureViews(bmpIdx);
    BmpAltered(&BmpTbl[bmpIdx]);
    EndDialog(dialog, 1);
}

}  // namespace

BOOL CALLBACK BMPSZPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG) {
        SetDlgItemInt(dialog, kWidthField, static_cast<UINT>(BmpTbl[CurrBmp].width), TRUE);
        SetDlgItemInt(dialog, kHeightField, static_cast<UINT>(BmpTbl[CurrBmp].height), TRUE);
        CheckDlgButton(dialog, kStretchBox, StretchToFit);
        SelectField(dialog, kWidthField);  // a new width can be typed at once
        return FALSE;
    }
    if (msg != WM_COMMAND)
        return FALSE;
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(lParam);
    if (id == kWidthField || id == kHeightField) {
        if (code != kSpinUp && code != kSpinDown)
            return FALSE;
        StepSideField(dialog, id, code);
        return TRUE;
    }
    switch (id) {
    case kStretchBox:
        StretchToFit = !StretchToFit;
        CheckDlgButton(dialog, kStretchBox, StretchToFit);
        return TRUE;
    case IDOK: ChangeSize(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    }
    return FALSE;
}

LRESULT BitmapSizeCommand(tagVIEWINFO* view)
{
    if (ImageOfView(view)->flags & kPatternMask) {
        MetalMsgBox(hMain, "Patterns MUST Be 8x8 Pixels!", "Fixed Size", MB_ICONASTERISK);
        return 0;
    }
    AcceptEdits(view);
    DialogBox(hInst, "SIZEDLG", hMain, BMPSZPROC);
    return 0;
}
