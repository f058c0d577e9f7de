// MDI children: their default window procedure, maximising, minimising and restoring through
// the client, and the title windows under their icons.
#include <algorithm>

#include "user/classic_ink.h"
#include "user/internal.h"
#include "user/mdi.h"

namespace user::mdi {
namespace {

// Where an icon's title goes: centred under the icon, as wide as its text.
gfx::Rect IconTitleRect(HWND title, const Window& icon)
{
    // Without a device context the text counts as 0 wide and 13 high, so the title still gets a
    // usable rectangle.
    HDC dc = GetDC(title);
    SIZE text = dc ? ink::TextSize(dc, icon.text.c_str(), nullptr, DT_SINGLELINE | DT_NOPREFIX) : SIZE{0, 13};
    if (dc)
        ReleaseDC(title, dc);
    const int spacing = GetSystemMetrics(SM_CXICONSPACING);
    // Two pixels of margin go on each side, capped at the icon spacing: with a spacing of 75, text
    // 60 wide gives 64 and text 100 wide gives 75. For an icon from 10 to 46 the centre is 28, so
    // a title 64 wide starts at -4.
    const int width = std::min(std::max(text.cx, 0) + 4, spacing);
    const int centre = (icon.rect.left + icon.rect.right) / 2;
    return gfx::Rect::FromSize(centre - width / 2, icon.rect.bottom + 1, width, std::max(text.cy, 1) + 2);
}

// Both the icon's rectangle and its text decide where the title goes, so this runs after either
// changes. A child without a title is left alone.
void PlaceIconTitle(Client& c, HWND child)
{
    auto it = c.iconTitles.find(child);
    Window* icon = Find(child);
    Window* title = it == c.iconTitles.end() ? nullptr : Find(it->second);
    if (!icon || !title)
        return;
    SetWindowRect(title, IconTitleRect(title->handle, *icon), true);
    InvalidateRect(title->handle, nullptr, TRUE);
}

// The title window of an icon is a child of the client owned by the icon, so that walks over
// the client's descendants can tell it from the MDI children.
void MakeIconTitle(Client& c, HWND child)
{
    if (c.iconTitles.count(child))
        return;
    // The title starts hidden and empty in size, because its place can be worked out only once it
    // is tied to its icon below.
    HWND title = Create(WS_EX_NOPARENTNOTIFY, kIconTitleClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, c.hwnd, nullptr,
                        nullptr, nullptr);
    Window* t = Find(title);
    Window* icon = Find(child);
    if (!t || !icon)
        return;
    t->owner = icon;
    // The entry must be there before PlaceIconTitle runs, since that looks the title up in this
    // map.
    c.iconTitles[child] = title;
    PlaceIconTitle(c, child);
    ShowWindow(title, SW_SHOWNA);
}

void PaintIconTitle(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    Window* t = Find(hwnd);
    Window* icon = t ? t->owner : nullptr;
    if (dc && icon) {
        Client* c = ClientOfChild(icon->handle);
        // Being the active child is not enough: the caption must also be drawn active, so the
        // title loses its highlight when the frame does.
        const bool active = c && c->active == icon->handle && icon->captionActive;
        RECT r;
        GetClientRect(hwnd, &r);
        ink::Fill(dc, r, active ? COLOR_ACTIVECAPTION : COLOR_APPWORKSPACE);
        ink::Text(dc, icon->text.c_str(), r, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX,
                  nullptr, active ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT);
    }
    // Runs even when the icon is gone, because BeginPaint needs its EndPaint in every case.
    EndPaint(hwnd, &ps);
}

LRESULT SysCommand(Client& c, HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const WPARAM wp = reinterpret_cast<WPARAM>(hwnd);
    // The low four bits of a system command carry extra detail and are masked off: 0xF012 counts
    // as 0xF010, SC_MOVE.
    switch (wParam & 0xFFF0) {
    case SC_MAXIMIZE: return SendMessage(c.hwnd, WM_MDIMAXIMIZE, wp, 0), 0;
    case SC_RESTORE: return SendMessage(c.hwnd, WM_MDIRESTORE, wp, 0), 0;
    case SC_MINIMIZE: MinimizeChild(c, hwnd); return 0;
    // The child itself is the starting point of the step; the last argument is 0 for forward and 1
    // for backward.
    case SC_NEXTWINDOW: return SendMessage(c.hwnd, WM_MDINEXT, wp, 0), 0;
    case SC_PREVWINDOW: return SendMessage(c.hwnd, WM_MDINEXT, wp, 1), 0;
    case SC_MOVE:
    case SC_SIZE:
        if (IsZoomed(hwnd))
            return 0;  // a maximised child stays where it is
        break;
    case SC_KEYMENU:
        // Alt+minus opens the child's own system menu; other menu keys belong to the frame.
        if (lParam == '-')
            return DefWindowProc(hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return SendMessage(c.frame, WM_SYSCOMMAND, wParam, lParam);
    }
    return DefWindowProc(hwnd, WM_SYSCOMMAND, wParam, lParam);
}

LRESULT MinMaxInfo(const Client& c, HWND hwnd, LPARAM lParam)
{
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    Window* w = Find(hwnd);
    if (!info || !w)
        return 0;
    const gfx::Rect r = MaximizedRect(c, *w);
    info->ptMaxPosition = {r.left, r.top};
    info->ptMaxSize = {r.width(), r.height()};
    // The tracking limit is raised but not lowered, so that it can't cut the maximised size short:
    // a limit of 800 with a rectangle 812 wide becomes 812, while 1024 stays.
    info->ptMaxTrackSize.x = std::max(info->ptMaxTrackSize.x, r.width());
    info->ptMaxTrackSize.y = std::max(info->ptMaxTrackSize.y, r.height());
    return 0;
}

}  // namespace

void MaximizeChild(Client& c, HWND child)
{
    // Changing a window's state can run message handlers that destroy the client, and c with it.
    // The handle is kept so that the client can be looked up afresh after each such step; the
    // other state changes here do the same.
    const HWND clientHandle = c.hwnd;
    Window* w = Find(child);
    if (!w)
        return;
    // The child now merged into the frame gives up its maximised state first, so that two children
    // are not maximised together.
    if (Window* other = Find(c.merged); other && other != w && (other->style & WS_MAXIMIZE))
        ChangeState(other, 0);
    Client* now = ClientOf(clientHandle);
    if (!now || !Find(child))
        return;
    ChangeState(w, WS_MAXIMIZE);
    if ((now = ClientOf(clientHandle)) && Find(child)) {
        SyncChildState(*now, child);
        ActivateChild(*now, child);
    }
}

void RestoreChild(Client& c, HWND child)
{
    Window* w = Find(child);
    if (!w || !(w->style & (WS_MAXIMIZE | WS_MINIMIZE)))
        return;
    const HWND clientHandle = c.hwnd;
    ChangeState(w, 0);
    if (Client* now = ClientOf(clientHandle); now && Find(child))
        SyncChildState(*now, child);
}

void MinimizeChild(Client& c, HWND child)
{
    Window* w = Find(child);
    if (!w || (w->style & WS_MINIMIZE))
        return;
    const HWND clientHandle = c.hwnd;
    // A child that was maximised loses its place in the frame's menu bar too: SyncChildState finds
    // it still merged but without WS_MAXIMIZE, and unmerges it.
    ChangeState(w, WS_MINIMIZE);
    if (Client* now = ClientOf(clientHandle); now && Find(child))
        SyncChildState(*now, child);
}

// Brings the merged caption, the icon title and the scroll bars into line with the child's style
// bits. It is reached both directly and through WM_SIZE, so each step first checks what is already
// done and a repeated call does no harm.
void SyncChildState(Client& c, HWND child)
{
    Window* w = Find(child);
    if (!w || !IsChildOf(c, child))
        return;
    const HWND clientHandle = c.hwnd;
    if (w->style & WS_MAXIMIZE) {
        // Only one child is maximised: the one whose caption the frame shows.
        if (Window* other = Find(c.merged); other && other != w) {
            // Unmerging comes before the state change, so that a nested call for the other child
            // finds no caption left to take down.
            UnmergeCaption(c);
            if (other->style & WS_MAXIMIZE)
                ChangeState(other, 0);
        }
        Client* now = ClientOf(clientHandle);
        if (!now || !Find(child))
            return;
        // Merging twice would put a second system menu and restore box into the menu bar.
        if (now->merged != child)
            MergeCaption(*now, child);
    } else if (c.merged == child) {
        UnmergeCaption(c);
    }
    Client* now = ClientOf(clientHandle);
    if (!now || !Find(child))
        return;
    if (w->style & WS_MINIMIZE) {
        // Only a child that has just become an icon is placed; one that already has a title keeps
        // its position. PlaceIcon goes first because the title is laid out from the icon's
        // rectangle.
        if (!now->iconTitles.count(child)) {
            PlaceIcon(*now, child);
            MakeIconTitle(*now, child);
        }
    } else {
        DestroyIconTitle(*now, child);
    }
    if ((now = ClientOf(clientHandle)))
        UpdateScrollBars(*now);
}

void DestroyIconTitle(Client& c, HWND child)
{
    auto it = c.iconTitles.find(child);
    if (it == c.iconTitles.end())
        return;
    HWND title = it->second;
    // The entry goes before the window, so that anything running during DestroyWindow no longer
    // finds the title.
    c.iconTitles.erase(it);
    DestroyWindow(title);
}

void RedrawIconTitle(Client& c, HWND child)
{
    auto it = c.iconTitles.find(child);
    if (it != c.iconTitles.end())
        InvalidateRect(it->second, nullptr, TRUE);
}

LRESULT CALLBACK IconTitleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* t = Find(hwnd);
    HWND icon = t && t->owner ? t->owner->handle : nullptr;
    Client* c = icon ? ClientOfChild(icon) : nullptr;
    switch (msg) {
    case WM_PAINT: PaintIconTitle(hwnd); return 0;
    case WM_ERASEBKGND: return 1;  // the paint fills it all
    case WM_LBUTTONDOWN:
        // A click on the title is a click on its icon.
        if (c)
            SendMessage(c->hwnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(icon), 0);
        return 0;
    // The class has CS_DBLCLKS, without which this message would not arrive. The command goes to
    // the icon's own window procedure, which can act on it before the default one.
    case WM_LBUTTONDBLCLK:
        if (icon)
            SendMessage(icon, WM_SYSCOMMAND, SC_RESTORE, 0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace user::mdi

using namespace user;
using namespace user::mdi;

LRESULT WINAPI DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Client* c = ClientOfChild(hwnd);
    // A child that is still being created is not listed yet, and one already forgotten is no
    // longer listed. Both are treated as plain windows.
    if (!c || !IsChildOf(*c, hwnd))
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_SYSCOMMAND: return SysCommand(*c, hwnd, wParam, lParam);
    case WM_CHILDACTIVATE:
    case WM_SETFOCUS:
        // ActivateChild records the new active child before it sets the focus, so this test stops
        // the resulting WM_SETFOCUS from activating again.
        if (c->active != hwnd)
            ActivateChild(*c, hwnd);
        return 0;
    case WM_MOUSEACTIVATE: {
        // A click on an inactive child activates it through the client.
        LRESULT how = DefWindowProc(hwnd, msg, wParam, lParam);
        if (how != MA_NOACTIVATE)
            if ((c = ClientOfChild(hwnd)) && c->active != hwnd)
                ActivateChild(*c, hwnd);
        return how;
    }
    case WM_SETTEXT: {
        // The default procedure stores the new text first; the window list, the frame title and
        // the width of the icon title are all taken from it.
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        if ((c = ClientOfChild(hwnd))) {
            UpdateWindowList(*c);
            if (c->merged == hwnd)
                UpdateFrameTitle(*c);
            if (c->iconTitles.count(hwnd))
                PlaceIconTitle(*c, hwnd);
        }
        return r;
    }
    // This only invalidates the title; its painting follows later, when the default procedure has
    // handled the message.
    case WM_NCACTIVATE: RedrawIconTitle(*c, hwnd); break;
    case WM_GETMINMAXINFO: return MinMaxInfo(*c, hwnd, lParam);
    case WM_MENUCHAR: return SendMessage(c->frame, WM_MENUCHAR, wParam, lParam);
    case WM_SIZE:
        // Whoever changed the state, the frame's caption, the icon title and the activation follow.
        SyncChildState(*c, hwnd);
        if (wParam == SIZE_MAXIMIZED && (c = ClientOfChild(hwnd)) && c->active != hwnd)
            ActivateChild(*c, hwnd);
        break;
    case WM_MOVE:
        if (c->iconTitles.count(hwnd))
            PlaceIconTitle(*c, hwnd);
        UpdateScrollBars(*c);
        break;
    // The client takes the child off its list and picks a successor before it destroys the window.
    case WM_CLOSE: SendMessage(c->hwnd, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0); return 0;
    case WM_DESTROY: ForgetChild(*c, hwnd); break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}
