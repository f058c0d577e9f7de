// The "BUTTON" control: push buttons, check boxes, radio buttons, group boxes and owner-drawn
// buttons. All its state lives in the window's extra bytes, so a subclassed button behaves the
// same: a state word (check state, pressed, focus, and how it is being pressed) and the font.
#include "user/classic_painter.h"
#include "user/control_common.h"
#include "user/internal.h"

#include <algorithm>
#include <string>

namespace user {
namespace {

constexpr int kStateOffset = 0;  // WORD
// A 64-bit handle at offset 8 ends exactly at kExtraBytes; another field needs a larger total.
constexpr int kFontOffset = 8;   // HFONT
constexpr int kExtraBytes = 16;

// The check value is a number (0, 1 or 2), not two flags. It and the next two bits match the BST_
// values, so BM_GETSTATE can return the word merely masked.
constexpr WORD kCheckMask = 0x0003;
constexpr WORD kPushed = 0x0004;   // BST_PUSHED
constexpr WORD kFocused = 0x0008;  // BST_FOCUS
// These record what started a press, while kPushed records how the button looks. Dragging the
// pointer off the button clears kPushed but keeps kMouseDown.
constexpr WORD kMouseDown = 0x0010;
constexpr WORD kSpaceDown = 0x0020;

constexpr int kTextGap = 4;  // between a check box or radio circle and its text

// The low four style bits hold one number, so kinds are compared for equality and not tested as
// flags.
DWORD Kind(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & 0x0F; }
WORD State(HWND h) { return GetWindowWord(h, kStateOffset); }
void SetState(HWND h, WORD s) { SetWindowWord(h, kStateOffset, s); }

bool IsCheckKind(DWORD k) { return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE; }
bool IsRadioKind(DWORD k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }

std::string TextOf(HWND h)
{
    // One byte more than the length, for the terminating zero; the second resize cuts it off
    // again.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(h)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(h, text.data(), static_cast<int>(text.size()))));
    return text;
}

void SendDrawItem(HWND h, HDC dc, UINT action)
{
    // The item state comes from the stored word, so callers must store a change before drawing.
    WORD s = State(h);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = GetWindowWord(h, GWW_ID);
    dis.itemAction = action;
    dis.itemState = ((s & kPushed) ? ODS_SELECTED : 0) | ((s & kFocused) ? ODS_FOCUS : 0) |
                    (IsWindowEnabled(h) ? 0 : ODS_DISABLED);
    dis.hwndItem = h;
    dis.hDC = dc;
    GetClientRect(h, &dis.rcItem);
    // The structure lives on this stack frame, which is enough because SendMessage returns only
    // after the parent has handled it.
    if (HWND parent = GetParent(h))
        SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// A check box's or radio button's box and text: the box at the left (right with BS_LEFTTEXT),
// centred down the client area, the text beside it in the colour the parent chose.
void PaintCheckOrRadio(HWND h, HDC dc, const RECT& client, DWORD style, WORD s, HFONT font, bool enabled)
{
    const bool radio = IsRadioKind(style & 0x0F);
    const int size = radio ? kRadioButtonSize : kCheckBoxSize;
    const bool leftText = (style & BS_LEFTTEXT) != 0;
    // Leaves equal space above and below: a 13-pixel box in a 20-pixel client area starts 3 pixels
    // down.
    const int top = client.top + (client.bottom - client.top - size) / 2;
    RECT box{leftText ? client.right - size : client.left, top, 0, 0};
    box.right = box.left + size;
    box.bottom = box.top + size;
    const bool pressed = (s & kPushed) != 0;
    if (radio)
        DrawRadioButton(dc, box, (s & kCheckMask) != 0, pressed, enabled);
    else
        DrawCheckBox(dc, box, s & kCheckMask, pressed, enabled);

    std::string text = TextOf(h);
    RECT area = leftText ? RECT{client.left, client.top, box.left - kTextGap, client.bottom}
                         : RECT{box.right + kTextGap, client.top, client.right, client.bottom};
    const UINT format = DT_SINGLELINE | DT_VCENTER | (leftText ? DT_RIGHT : DT_LEFT);
    // Stays selected until the end, because the focus frame below measures the text with the same
    // font.
    HGDIOBJ oldFont = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    if (enabled) {
        int oldMode = SetBkMode(dc, TRANSPARENT);
        RECT r = area;
        DrawText(dc, text.c_str(), -1, &r, format);
        SetBkMode(dc, oldMode);
    } else {
        DrawControlText(dc, text.c_str(), area, format, font, false);
    }
    if ((s & kFocused) && !text.empty()) {
        // DT_CALCRECT serves only for the size here, and the position is worked out from the
        // alignment. Right-aligned text 30 wide in an area ending at 80 starts at 50, and its
        // frame runs from 49 to 81.
        RECT measure = area;
        DrawText(dc, text.c_str(), -1, &measure, format | DT_CALCRECT);
        int width = measure.right - measure.left, height = measure.bottom - measure.top;
        int left = leftText ? area.right - width : area.left;
        int textTop = area.top + (area.bottom - area.top - height) / 2;
        DrawFocusFrame(dc, RECT{left - 1, textTop - 1, left + width + 1, textTop + height + 1});
    }
    SelectObject(dc, oldFont);
}

void Paint(HWND h, HDC dc, UINT ownerAction)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
    const DWORD kind = style & 0x0F;
    // The parent draws an owner-drawn button completely, so no colours are asked for and no
    // background is filled.
    if (kind == BS_OWNERDRAW) {
        SendDrawItem(h, dc, ownerAction);
        return;
    }
    RECT client;
    GetClientRect(h, &client);
    HBRUSH brush = ControlColors(h, dc, CTLCOLOR_BTN);
    const WORD s = State(h);
    const bool enabled = IsWindowEnabled(h) != FALSE;
    const HFONT font = ControlFont(h, kFontOffset);
    // Must return before the FillRect below, which would paint over the controls inside the box.
    if (kind == BS_GROUPBOX) {
        DrawGroupBox(dc, client, TextOf(h).c_str(), font, enabled);
        return;
    }
    if (kind == BS_USERBUTTON) {
        NotifyParent(h, BN_PAINT);
        return;
    }
    FillRect(dc, &client, brush);
    if (IsCheckKind(kind) || IsRadioKind(kind))
        PaintCheckOrRadio(h, dc, client, style, s, font, enabled);
    else
        DrawPushButton(dc, client, (s & kPushed) != 0, kind == BS_DEFPUSHBUTTON, (s & kFocused) != 0, enabled,
                       TextOf(h).c_str(), font);
}

// Draws the button now (after a change of state), as the owner-drawn action says.
void Redraw(HWND h, UINT ownerAction)
{
    // Nothing is lost for a hidden button: the state is already stored, and WM_PAINT draws from it
    // once the window is shown.
    if (!IsWindowVisible(h))
        return;
    // Drawing directly instead of invalidating shows the change at once and lets an owner-drawn
    // button's parent learn the action; WM_PAINT always reports ODA_DRAWENTIRE.
    HDC dc = GetDC(h);
    Paint(h, dc, ownerAction);
    ReleaseDC(h, dc);
}

void SetPushed(HWND h, bool pushed)
{
    WORD s = State(h);
    // WM_MOUSEMOVE calls this for every move during a press, so without this test the button would
    // be redrawn and the parent notified each time.
    if (((s & kPushed) != 0) == pushed)
        return;
    // Stored before Redraw, because Paint reads the state back from the window.
    SetState(h, static_cast<WORD>(pushed ? s | kPushed : s & ~kPushed));
    Redraw(h, ODA_SELECT);
    if (Kind(h) == BS_USERBUTTON)
        NotifyParent(h, pushed ? BN_HILITE : BN_UNHILITE);
}

void SetCheck(HWND h, WORD check)
{
    WORD s = State(h);
    // Setting the same check again draws nothing.
    if ((s & kCheckMask) == check)
        return;
    SetState(h, static_cast<WORD>((s & ~kCheckMask) | check));
    Redraw(h, ODA_SELECT);
}

bool IsAutoRadio(HWND h) { return h && Kind(h) == BS_AUTORADIOBUTTON; }
bool StartsGroup(HWND h) { return (static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & WS_GROUP) != 0; }

// An auto radio button checks itself and unchecks the other auto radio buttons of its group:
// the siblings from the last one with WS_GROUP up to (not including) the next one with it.
void CheckInGroup(HWND h)
{
    HWND first = h;
    // Walks back to the start of the group, or to the first sibling when none carries WS_GROUP.
    while (!StartsGroup(first)) {
        HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev)
            break;
        first = prev;
    }
    for (HWND s = first; s; s = GetWindow(s, GW_HWNDNEXT)) {
        // The first window normally has WS_GROUP itself and must not end the loop. With A (group),
        // B, C, D (group) and a click on C, the loop visits A, B and C and stops at D.
        if (s != first && StartsGroup(s))
            break;
        // Sent as messages so that a subclassed sibling sees them too. The others are cleared
        // before this button is set, so two are not shown checked in between.
        if (s != h && IsAutoRadio(s) && SendMessage(s, BM_GETCHECK, 0, 0))
            SendMessage(s, BM_SETCHECK, 0, 0);
    }
    SendMessage(h, BM_SETCHECK, 1, 0);
}

// A completed click: the automatic kinds change their check first, then the parent hears.
void Click(HWND h)
{
    const DWORD kind = Kind(h);
    // Read once, before it changes. An automatic check box turns 0 into 1 and anything else into
    // 0; the three-state kind cycles 0, 1, 2, 0.
    const WORD check = State(h) & kCheckMask;
    if (kind == BS_AUTOCHECKBOX)
        SendMessage(h, BM_SETCHECK, check ? 0 : 1, 0);
    else if (kind == BS_AUTO3STATE)
        SendMessage(h, BM_SETCHECK, (check + 1) % 3, 0);
    else if (kind == BS_AUTORADIOBUTTON)
        CheckInGroup(h);
    // Comes last: the parent can already query the new check, and nothing here uses the window
    // afterwards, should the handler destroy it.
    NotifyParent(h, BN_CLICKED);
}

// Ends a press by mouse or Space without a click (focus or capture lost).
void CancelPress(HWND h)
{
    WORD s = State(h);
    // A pushed look set by BM_SETSTATE has neither flag and is left alone.
    if (!(s & (kMouseDown | kSpaceDown)))
        return;
    // Cleared before the capture is released, so messages caused by the release find no press in
    // progress.
    SetState(h, static_cast<WORD>(s & ~(kMouseDown | kSpaceDown)));
    if (GetCapture() == h)
        ReleaseCapture();
    SetPushed(h, false);
}

// A group box paints no background: for a new title the parent repaints the band of the old
// one (and the box over it).
void EraseGroupTitle(HWND h)
{
    HWND parent = GetParent(h);
    if (!parent)
        return;
    HDC dc = GetDC(h);
    // The title's height depends on the font, so it is measured with the one the box is drawn in.
    HGDIOBJ oldFont = SelectObject(dc, ControlFont(h, kFontOffset) ? ControlFont(h, kFontOffset) : GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, oldFont);
    ReleaseDC(h, dc);
    RECT band;
    GetClientRect(h, &band);
    // One pixel more than the text height, but no taller than the box: a 16-pixel font gives a
    // band of 17.
    band.bottom = std::min<LONG>(band.bottom, tm.tmHeight + 1);
    // InvalidateRect expects the parent's client coordinates, so both corners travel through
    // screen coordinates.
    POINT corners[2] = {{band.left, band.top}, {band.right, band.bottom}};
    for (POINT& p : corners) {
        ClientToScreen(h, &p);
        ScreenToClient(parent, &p);
    }
    RECT inParent{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    InvalidateRect(parent, &inParent, TRUE);
}

// Dialog keyboard handling uses these codes, for example to move the default border between push
// buttons. A group box answers as static text.
LRESULT DialogCode(DWORD kind)
{
    switch (kind) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

bool Inside(HWND h, LPARAM lParam)
{
    RECT r;
    GetClientRect(h, &r);
    // The coordinates are signed. While the mouse is captured, a point 5 pixels left of the button
    // arrives as 0xFFFB and must read as -5, not 65531.
    int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

LRESULT CALLBACK ButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Read anew for each message, since BM_SETSTYLE can change the kind of a living button.
    const DWORD kind = Kind(h);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        Paint(h, dc, ODA_DRAWENTIRE);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;  // painting fills the background itself
    case WM_NCHITTEST:
        // Lets the mouse reach the windows that the box surrounds.
        if (kind == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;
    case WM_GETDLGCODE: return DialogCode(kind);
    // The second press of a double click arrives as its own message, so it is handled as a press
    // too; otherwise fast clicking would lose every other click.
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONDOWN:
        if (kind == BS_GROUPBOX)
            return 0;
        if (msg == WM_LBUTTONDBLCLK && (kind == BS_USERBUTTON || IsRadioKind(kind) || kind == BS_OWNERDRAW))
            NotifyParent(h, BN_DOUBLECLICKED);
        if (GetFocus() != h)
            SetFocus(h);
        // Capture keeps the moves and the release coming here when the pointer leaves the button.
        SetCapture(h);
        SetState(h, State(h) | kMouseDown);
        SetPushed(h, true);
        return 0;
    case WM_MOUSEMOVE:
        // During a press the button rises when the pointer leaves it and sinks again when it
        // returns.
        if (State(h) & kMouseDown)
            SetPushed(h, Inside(h, lParam));
        return 0;
    case WM_LBUTTONUP: {
        WORD s = State(h);
        if (!(s & kMouseDown))
            return 0;
        SetState(h, static_cast<WORD>(s & ~kMouseDown));
        if (GetCapture() == h)
            ReleaseCapture();
        // Must be worked out before SetPushed clears the flag. Releasing outside the button ends
        // the press without a click.
        bool click = (State(h) & kPushed) && Inside(h, lParam);
        // If Space is also held, the button stays down until that key is released.
        if (!(State(h) & kSpaceDown))
            SetPushed(h, false);
        if (click)
            Click(h);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && kind != BS_GROUPBOX) {
            // A held key repeats WM_KEYDOWN; only the first one starts a press, and none does
            // during a mouse press.
            if (!(State(h) & (kSpaceDown | kMouseDown))) {
                SetState(h, State(h) | kSpaceDown);
                SetPushed(h, true);
            }
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE && (State(h) & kSpaceDown)) {
            SetState(h, static_cast<WORD>(State(h) & ~kSpaceDown));
            // Read before the next line clears it. If the button was raised in the meantime, the
            // key's release does not click.
            bool click = (State(h) & kPushed) != 0;
            SetPushed(h, false);
            if (click)
                Click(h);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        SetState(h, State(h) | kFocused);
        Redraw(h, ODA_FOCUS);
        return 0;
    case WM_KILLFOCUS:
        // The release of the key would go to the window that now has the focus, so the press has
        // to end here.
        CancelPress(h);
        SetState(h, static_cast<WORD>(State(h) & ~kFocused));
        Redraw(h, ODA_FOCUS);
        return 0;
    case WM_CANCELMODE: CancelPress(h); return 0;
    case WM_ENABLE:
        // A disabled window gets no more mouse or keyboard input, so a press under way could not
        // finish.
        if (!wParam) {
            CancelPress(h);
            if (kind == BS_USERBUTTON)
                NotifyParent(h, BN_DISABLE);
        }
        InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_SETTEXT: {
        // The default procedure stores the new text before the repaint is requested.
        LRESULT r = DefWindowProc(h, msg, wParam, lParam);
        if (kind == BS_GROUPBOX)
            EraseGroupTitle(h);
        InvalidateRect(h, nullptr, TRUE);
        return r;
    }
    case WM_SETFONT:
    case WM_GETFONT: {
        LRESULT r = 0;
        FontMessage(h, kFontOffset, msg, wParam, lParam, &r);
        return r;
    }
    case BM_GETCHECK: return (IsCheckKind(kind) || IsRadioKind(kind)) ? (State(h) & kCheckMask) : 0;
    case BM_SETCHECK: {
        if (!IsCheckKind(kind) && !IsRadioKind(kind))
            return 0;
        bool threeState = kind == BS_3STATE || kind == BS_AUTO3STATE;
        // The value 2 counts only for three-state kinds: a plain check box or radio button takes
        // it as 1, as any other nonzero value is.
        WORD check = wParam == 2 && threeState ? 2 : (wParam ? 1 : 0);
        SetCheck(h, check);
        return 0;
    }
    // The mouse and Space flags stay private to the control.
    case BM_GETSTATE: return State(h) & (kCheckMask | kPushed | kFocused);
    case BM_SETSTATE: SetPushed(h, wParam != 0); return 0;
    case BM_SETSTYLE: {
        DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
        // Only the low word holds button styles. The high word keeps the window's own bits, such
        // as WS_GROUP, which CheckInGroup depends on.
        SetWindowLong(h, GWL_STYLE, static_cast<LONG_PTR>((style & 0xFFFF0000u) | (wParam & 0xFFFFu)));
        // The low word of lParam says whether to repaint, and UpdateWindow does so before the
        // message returns.
        if (LOWORD(lParam)) {
            InvalidateRect(h, nullptr, TRUE);
            UpdateWindow(h);
        }
        return 0;
    }
    case BM_CLICK:
        if (IsWindowEnabled(h) && kind != BS_GROUPBOX) {
            // Shows a brief press and then clicks, without taking focus or capture.
            SetPushed(h, true);
            SetPushed(h, false);
            Click(h);
        }
        return 0;
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterButtonClass()
{
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive. The extra bytes must cover both the state
    // word and the font handle.
    RegisterControlClass("BUTTON", ButtonProc, CS_DBLCLKS, kExtraBytes);
}

}  // namespace user
