// The message box's layout: the box is sized around its text, the icon and the row of buttons,
// centred on its owner and kept on the screen with its caption. All numbers are pixels.
#include "metal/msgbox.h"

namespace {

constexpr int kMargin = 16;       // around the contents and between the buttons
constexpr int kIconBand = 48;     // the text is centred beside a band this high
constexpr int kTextLeft = 60;     // where the text starts when there is an icon
constexpr int kFrameSide = 4;     // the dialog frame around the client area
constexpr int kFrameTop = 21;     // caption and frame above it

// Every push button of the templates, each destroyed unless the box's type shows it.
const int MsgButtonIdTbl[] = {IDOK, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDCANCEL};

// All boxes share one button size (every template button has the same size) and the screen size.
SIZE MsgButtonSz;
SIZE MsgScreenSz;

SIZE ScreenSize()
{
    if (MsgScreenSz.cx <= 0 || MsgScreenSz.cy <= 0)
        MsgScreenSz = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return MsgScreenSz;
}

int CentreOf(LONG low, LONG high)
{
    return low + (high - low) / 2;
}

bool InRow(const tagMSGBOXREQ* req, int id)
{
    for (int k = 0; k < kMsgMaxButtons && req->buttonTbl[k]; ++k)
        if (req->buttonTbl[k] == id)
            return true;
    return false;
}

// Destroys the buttons the type does not show and measures the first one shown, once.
int KeepRowButtons(HWND dialog, const tagMSGBOXREQ* req)
{
    for (int id : MsgButtonIdTbl)
        if (!InRow(req, id))
            DestroyWindow(GetDlgItem(dialog, id));
    int count = MsgButtonCount(req);
    if (count > 0 && MsgButtonSz.cx <= 0) {
        RECT r{};
        GetClientRect(GetDlgItem(dialog, req->buttonTbl[0]), &r);
        MsgButtonSz = {r.right, r.bottom};
    }
    return count;
}

RECT ReferenceOf(const tagMSGBOXREQ* req, SIZE screen)
{
    RECT r{0, 0, screen.cx, screen.cy};
    if (req->owner && IsWindow(req->owner))
        GetWindowRect(req->owner, &r);
    return r;
}

void MoveItem(HWND dialog, int id, int x, int y, int w, int h)
{
    if (HWND item = GetDlgItem(dialog, id))
        MoveWindow(item, x, y, w, h, FALSE);
}

void SetDefaultButton(HWND dialog, const tagMSGBOXREQ* req, int count)
{
    if (count <= 0)
        return;
    // A default index past the row falls back to the first button, as the platform's box does.
    int index = req->defIndex >= 0 && req->defIndex < count ? req->defIndex : 0;
    HWND button = GetDlgItem(dialog, req->buttonTbl[index]);
    if (!button)
        return;
    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // Through the dialog, so that the first button, focused when the box appeared, loses its
    // default frame.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
}

}  // namespace

RECT MeasureMsgText(LPCSTR text, int screenWidth)
{
    RECT r{0, 0, screenWidth - 60, 0};
    HDC dc = GetDC(nullptr);
    if (!dc)
        return {0, 0, 1, 1};
    HFONT font = CreateFont(8, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    if (!DrawText(dc, text ? text : "", -1, &r, DT_CALCRECT | DT_CENTER))
        r = {0, 0, 0, 0};
    if (old)
        SelectObject(dc, old);
    if (font)
        DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return {0, 0, r.right - r.left + 1, r.bottom - r.top + 1};
}

tagMSGBOXPLACE PlaceMsgBox(RECT text, BOOL icon, int buttons, SIZE button, RECT reference, SIZE screen)
{
    tagMSGBOXPLACE place;
    RECT& t = place.text;
    RECT& r = place.row;
    RECT& g = place.client;
    t = text;
    if (icon) {
        int height = t.bottom - t.top;
        if (height < kMsgIconHeight) {  // a short text sits centred beside the icon
            int d = (kIconBand - height) / 2;
            t.top += d;
            t.bottom += 2 * d;
        }
        t.left = kTextLeft;
        t.right += kTextLeft;
    }
    OffsetRect(&t, kMargin, kMargin);
    g = {0, 0, t.right + kMargin, t.bottom + kMargin};

    r = {0, 0, 0, 0};
    if (buttons > 0)
        r = {0, 0, buttons * (button.cx + kMargin) - kMargin, button.cy};
    int content = t.right - kMargin;
    if (content >= r.right) {
        OffsetRect(&r, (content - r.right) / 2 + kMargin, 0);
    } else {  // the row is wider: the box grows to it and the text is centred above it
        int rowWidth = r.right;
        OffsetRect(&r, kMargin, 0);
        OffsetRect(&t, (rowWidth - content) / 2, 0);
        g.right = r.right + kMargin;
    }
    if (buttons > 0) {
        OffsetRect(&r, 0, g.bottom);
        g.bottom = r.bottom + kMargin;
    }

    OffsetRect(&g, CentreOf(reference.left, reference.right) - CentreOf(g.left, g.right),
               CentreOf(reference.top, reference.bottom) - CentreOf(g.top, g.bottom));
    if (g.left < kMargin)
        OffsetRect(&g, kMargin - g.left, 0);
    else if (g.right > screen.cx - kMargin)
        OffsetRect(&g, screen.cx - kMargin - g.right, 0);
    // The caption lies above the client area: at the top the window's own edge keeps the
    // distance its frame keeps at the other sides, so the whole caption stays on the screen.
    const int top = kMargin - kFrameSide + kFrameTop;
    if (g.top < top)
        OffsetRect(&g, 0, top - g.top);
    else if (g.bottom > screen.cy - kMargin)
        OffsetRect(&g, 0, screen.cy - kMargin - g.bottom);
    return place;
}

void LayOutMsgBox(HWND dialog, const tagMSGBOXREQ* req)
{
    SIZE screen = ScreenSize();
    RECT text = MeasureMsgText(req->text, screen.cx);
    if (req->iconId)
        MoveItem(dialog, kMsgIconItem, kMargin, kMargin, kMsgIconWidth, kMsgIconHeight);
    else
        DestroyWindow(GetDlgItem(dialog, kMsgIconItem));
    int count = KeepRowButtons(dialog, req);
    tagMSGBOXPLACE place = PlaceMsgBox(text, req->iconId != 0, count, MsgButtonSz, ReferenceOf(req, screen), screen);

    const RECT& t = place.text;
    MoveItem(dialog, kMsgTextItem, t.left, t.top, t.right - t.left, t.bottom - t.top);
    for (int k = 0; k < count; ++k)
        MoveItem(dialog, req->buttonTbl[k], place.row.left + k * (MsgButtonSz.cx + kMargin), place.row.top,
                 MsgButtonSz.cx, MsgButtonSz.cy);
    const RECT& g = place.client;
    MoveWindow(dialog, g.left - kFrameSide, g.top - kFrameTop, g.right - g.left + 2 * kFrameSide,
               g.bottom - g.top + kFrameTop + kFrameSide, TRUE);

    SetDlgItemText(dialog, kMsgTextItem, req->text ? req->text : "");
    if (req->caption)
        SetWindowText(dialog, req->caption);
    SetDefaultButton(dialog, req, count);
}
