// The dialog look's buttons: owner-drawn push buttons with rounded black frames and raised
// bevels, and check boxes and radio buttons drawn from the shared pictures. The check state
// lives in the button's "DHBTN" word, so the ordinary button messages keep working.
#include "metal/metal.h"

namespace {

// Longest label in characters; the text buffers are one larger for the terminating null, and
// GetWindowText cuts a longer caption to fit.
constexpr int kButtonTextMax = 80;
constexpr int kPictureSize = 13;
// Measured from the left edge of the item, so 5 pixels stay free between the 13-pixel picture and
// the text.
constexpr int kCheckTextIndent = 18;


// Replaces the whole word, kind bits included, so callers read the word first and flip a single
// bit in it. The value itself is stored as the property's handle; there is nothing to free.
void SetGetMetalButtonState(HWND button, WORD state)
{
    SetProp(button, kMetalButtonProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(state)));
}

// UpdateWindow sends the paint message at once, so the new look shows before the caller continues.
void RepaintNow(HWND button)
{
    InvalidateRect(button, nullptr, FALSE);
    UpdateWindow(button);
}

// Returns the check as it was before the call. The XOR is right only because the bit is known to
// differ: 0x000B (a checked auto check box) set to unchecked becomes 0x0003 and 1 is returned. An
// unchanged check causes no repaint.
LRESULT SetMetalCheck(HWND button, bool checked)
{
    const WORD state = GetMetalButtonState(button);
    const bool was = (state & kMetalChecked) != 0;
    if (was != checked) {
        SetGetMetalButtonState(button, state ^ kMetalChecked);
        RepaintNow(button);
    }
    return was ? 1 : 0;
}

void SetMetalDefault(HWND button, bool isDefault)
{
    const WORD state = GetMetalButtonState(button);
    if (((state & kMetalDefault) != 0) == isDefault)
        return;
    SetGetMetalButtonState(button, state ^ kMetalDefault);
    RepaintNow(button);
}

// The dialog manager uses these codes to find the default push button. Both check box kinds get
// the plain DLGC_BUTTON.
LRESULT MetalDialogCode(WORD state)
{
    switch (state & kMetalKindMask) {
    case kMetalRadio: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case kMetalPush: return DLGC_BUTTON | ((state & kMetalDefault) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    }
    return DLGC_BUTTON;
}

DWORD StandardStyle(WORD state)
{
    switch (state & kMetalKindMask) {
    case kMetalRadio: return BS_RADIOBUTTON;
    case kMetalCheck: return BS_CHECKBOX;
    case kMetalAutoCheck: return BS_AUTOCHECKBOX;
    }
    return (state & kMetalDefault) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

// The button goes back to what it was before the dialog look took it over.
LRESULT RestoreButton(HWND button, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Must be read before the property is removed, since the style and check below are rebuilt
    // from it.
    const WORD state = GetMetalButtonState(button);
    FreeMetalBitmaps();
    WNDPROC saved = HookedWndProc(button);
    UnhookWndProc(button, saved);
    RemoveProp(button, kMetalButtonProp);
    // Sent after the unhooking, so that the button's own procedure takes the style and check;
    // METALBTNPROC would only change the "DHBTN" word.
    SendMessage(button, BM_SETSTYLE, StandardStyle(state), FALSE);
    if ((state & kMetalKindMask) != kMetalPush)
        SendMessage(button, BM_SETCHECK, (state & kMetalChecked) ? 1 : 0, 0);
    return saved ? CallWindowProc(saved, button, msg, wParam, lParam) : DefWindowProc(button, msg, wParam, lParam);
}

// The buffer must hold kButtonTextMax + 1 characters.
int ButtonText(HWND button, char* text)
{
    return GetWindowText(button, text, kButtonTextMax + 1);
}

// Returns the font to put back, or null when the button has no font set and the DC was left as it
// was.
HGDIOBJ SelectButtonFont(HDC dc, HWND button)
{
    HFONT font = reinterpret_cast<HFONT>(SendMessage(button, WM_GETFONT, 0, 0));
    return font ? SelectObject(dc, font) : nullptr;
}

// The face inside the frame: sunk while pressed, else raised by two-pixel bevels.
void PaintButtonFace(HDC dc, const RECT& r, bool pressed)
{
    HPEN grey = CreatePen(PS_SOLID, 1, kMetalGrey);
    HGDIOBJ oldPen = SelectObject(dc, grey);
    if (pressed) {
        MetalLine(dc, r.left, r.bottom - 1, r.left, r.top);
        LineTo(dc, r.right, r.top);
    } else {
        // Each line stops short of its end point and the next LineTo goes on from there, so grey
        // and white share no pixel. For a face of 20 x 10 at the origin, grey takes rows 8 and 9
        // and columns 18 and 19, white takes rows 0 and 1 and columns 0 and 1.
        MetalLine(dc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom - 1);
        LineTo(dc, r.right - 1, r.top + 1);
        MetalLine(dc, r.right - 2, r.top + 2, r.right - 2, r.bottom - 2);
        LineTo(dc, r.left + 1, r.bottom - 2);
        SelectObject(dc, GetStockObject(WHITE_PEN));
        MetalLine(dc, r.left, r.bottom - 2, r.left, r.top);
        LineTo(dc, r.right - 2, r.top);
        MetalLine(dc, r.right - 3, r.top + 1, r.left + 1, r.top + 1);
        LineTo(dc, r.left + 1, r.bottom - 2);
    }
    // The grey pen has to be out of the DC before it can be deleted.
    SelectObject(dc, oldPen);
    DeleteObject(grey);
}

void DrawGreyText(HDC dc, LPCSTR text, RECT* rect, UINT format)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kMetalGrey);
    DrawText(dc, text, -1, rect, format);
}

void DrawPicture(HDC dc, HBITMAP picture, int x, int y) { DrawMetalPicture(dc, picture, x, y, kPictureSize, kPictureSize); }

}  // namespace

// Check and default-state messages are answered from the "DHBTN" word and do not reach the saved
// procedure, so that word is the one record of both.
LRESULT CALLBACK METALBTNPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case BM_GETCHECK: return (GetMetalButtonState(hwnd) & kMetalChecked) ? 1 : 0;
    case BM_SETCHECK: return SetMetalCheck(hwnd, wParam != 0);
    case BM_SETSTYLE: SetMetalDefault(hwnd, LOWORD(static_cast<DWORD>(wParam)) == BS_DEFPUSHBUTTON); return 0;
    case WM_GETDLGCODE: return MetalDialogCode(GetMetalButtonState(hwnd));
    case WM_SETTEXT: {
        // DefWindowProc stores the caption without involving the saved button procedure; the
        // repaint then draws it in this look.
        const LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
        RepaintNow(hwnd);
        return result;
    }
    case WM_DESTROY: return RestoreButton(hwnd, msg, wParam, lParam);
    }
    return CallHookedProc(hwnd, msg, wParam, lParam);
}

void PaintMetalButton(const DRAWITEMSTRUCT* item, WORD state)
{
    HDC dc = item->hDC;
    const RECT& r = item->rcItem;
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    FrameRect(dc, &r, black);
    SetPixel(dc, r.left, r.top, kMetalSilver);  // rounded corners
    SetPixel(dc, r.right - 1, r.top, kMetalSilver);
    SetPixel(dc, r.left, r.bottom - 1, kMetalSilver);
    SetPixel(dc, r.right - 1, r.bottom - 1, kMetalSilver);
    RECT face = r;
    InflateRect(&face, -1, -1);
    if (state & kMetalDefault) {
        FrameRect(dc, &face, black);
        InflateRect(&face, -1, -1);  // the bevels go inside the second frame
    }
    const bool pressed = (item->itemState & ODS_SELECTED) != 0;
    PaintButtonFace(dc, face, pressed);

    char text[kButtonTextMax + 1] = "";
    ButtonText(item->hwndItem, text);
    // Selected before measuring, because both the metrics and DT_CALCRECT depend on the font in
    // the DC.
    HGDIOBJ oldFont = SelectButtonFont(dc, item->hwndItem);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    RECT measure{0, 0, 0, 0};
    DrawText(dc, text, -1, &measure, DT_CALCRECT | DT_SINGLELINE);
    RECT label;
    label.left = r.left + (r.right - r.left - (measure.right - measure.left)) / 2;
    // Centres the capitals rather than the whole character cell. With a height of 24, an ascent of
    // 13 and an internal leading of 3, the top is (24 - 10) / 2 - 3 = 4, so the capitals span 7 to
    // 17 with 7 pixels free on either side.
    label.top = r.top + (r.bottom - r.top - (tm.tmAscent - tm.tmInternalLeading)) / 2 - tm.tmInternalLeading;
    label.right = label.left + (measure.right - measure.left);
    label.bottom = label.top + (measure.bottom - measure.top);
    if (pressed)
        OffsetRect(&label, 1, 1);
    if (item->itemState & ODS_DISABLED) {
        DrawGreyText(dc, text, &label, DT_SINGLELINE);
    } else {
        RECT engraved{label.left, label.top, label.right + 1, label.bottom + 1};
        DrawEngravedText(dc, text, &engraved, DT_SINGLELINE, RGB(0, 0, 0));
    }
    if (item->itemState & ODS_FOCUS) {
        // The bottom works out as the baseline plus the internal leading plus 1, which leaves the
        // same space below the capitals as above them.
        RECT focus{label.left - 2, label.top - 1, label.right + 2,
                   label.bottom + 1 + tm.tmInternalLeading - tm.tmDescent};
        DrawFocusRect(dc, &focus);
    }
    if (oldFont)
        SelectObject(dc, oldFont);
}

void PaintMetalCheck(const DRAWITEMSTRUCT* item, WORD state)
{
    HDC dc = item->hDC;
    const RECT& r = item->rcItem;
    // Disabled wins over pressed, so a greyed button never shows the pressed picture.
    const int look = (item->itemState & ODS_DISABLED) ? 1 : (item->itemState & ODS_SELECTED) ? 2 : 0;
    const bool radio = (state & kMetalKindMask) == kMetalRadio;
    // The order is fixed by GetMetalBitmap: a checked radio button held down gives 6 + 3 + 2 = 11,
    // the last of the 12 pictures.
    const int index = (radio ? 6 : 0) + ((state & kMetalChecked) ? 3 : 0) + look;
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    DrawPicture(dc, GetMetalBitmap(index), r.left, r.top + (r.bottom - r.top - kPictureSize) / 2);

    char text[kButtonTextMax + 1] = "";
    ButtonText(item->hwndItem, text);
    HGDIOBJ oldFont = SelectButtonFont(dc, item->hwndItem);
    RECT label{r.left + kCheckTextIndent, r.top, r.right, r.bottom};
    const UINT format = DT_SINGLELINE | DT_VCENTER;
    if (look == 1)
        DrawGreyText(dc, text, &label, format);
    else
        DrawEngravedText(dc, text, &label, format, RGB(0, 0, 0));
    if (item->itemState & ODS_FOCUS) {
        // DT_CALCRECT overwrites the rectangle it is given, so a copy is measured and the label
        // keeps its place.
        RECT measure = label;
        DrawText(dc, text, -1, &measure, format | DT_CALCRECT);
        const int h = measure.bottom - measure.top;
        // Only the measured height is used; the vertical position is worked out again here. In a
        // row of 24 with text 13 high, m is 5 and the focus frame runs from 3 to 21.
        const int m = (r.bottom - r.top - h) / 2;
        RECT focus{label.left - 2, r.top + m - 2, measure.right + 3, r.top + m + h + 3};
        DrawFocusRect(dc, &focus);
    }
    if (oldFont)
        SelectObject(dc, oldFont);
}
