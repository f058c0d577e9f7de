// Pinning a view up: its picture moves from the MDI child into the pin-up window, a window of the
// desktop owned by the frame that floats above it, and back into the child where the pin-up
// window then is. The pin-up window has no menu: Alt with a letter of the frame's menu, and
// Alt+Space, are handed to the frame, while Alt+minus opens the pin-up window's own system menu.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "metal/metal.h"
#include "views/bmpwnd.h"

BYTE AltMinusPending;
BYTE MnemonicCnt;
BYTE MnemonicTbl[kMnemonicTblMax];

namespace {

constexpr WPARAM kMinusKey = 189;                       // the minus key of the main keyboard
constexpr LPARAM kAltSpaceParam = MAKELPARAM(1, 0x2039);  // Alt held, Space's scan code
constexpr LPARAM kAltDownParam = MAKELPARAM(1, 0x2038);   // Alt held, Alt's scan code
constexpr int kMenuTextMax = 30;
constexpr int kLeastWidth = 100, kLeastHeight = 50;  // of a view coming back into the frame

// The pin-up window asks for the frame's menu: the character of the key it passed on is not
// the pin-up window's to handle too.
BYTE SysCharPassed;

BOOL PinUpAvailable()
{
    const DWORD version = GetVersion();
    const int major = LOBYTE(LOWORD(version)), minor = HIBYTE(LOWORD(version));
    return major > 3 || (major == 3 && minor >= 10);
}

// The frame's bar by position, each item's upper-case mnemonic or 0. It is read again at each
// use: a maximised view puts its system menu at the bar's first place and moves the others on.
void BuildMnemonicTbl()
{
    HMENU bar = GetMenu(hMain);
    const int count = bar ? std::clamp(GetMenuItemCount(bar), 0, kMnemonicTblMax) : 0;
    MnemonicCnt = static_cast<BYTE>(count);
    for (int i = 0; i < count; ++i) {
        char text[kMenuTextMax + 1] = "";
        GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const char* amp = std::strchr(text, '&');
        MnemonicTbl[i] = amp ? static_cast<BYTE>(std::toupper(static_cast<unsigned char>(amp[1]))) : 0;
    }
}

// The bar's enabled item whose mnemonic the letter is.
BOOL IsFrameMenuKey(WPARAM key)
{
    if (key < 'A' || key > 'Z')
        return FALSE;
    BuildMnemonicTbl();
    for (int i = 0; i < MnemonicCnt; ++i)
        if (MnemonicTbl[i] == key)
            return !(GetMenuState(GetMenu(hMain), static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
    return FALSE;
}

// The frame comes to the top and hears Alt and then the key, as if typed in it.
void PassToFrame(UINT msg, WPARAM key, LPARAM lParam)
{
    BringWindowToTop(hMain);
    PostMessage(hMain, WM_SYSKEYDOWN, VK_MENU, kAltDownParam);
    PostMessage(hMain, msg, key, lParam);
    SysCharPassed = 1;
}

// The part of a window that hangs out over the client's left (top) edge is cut off, and the
// window keeps at least `least` pixels; it starts within the client, far enough in from the
// right (bottom) edge that that much of it shows.
void ComeBackInside(LONG* at, LONG* extent, int least, int clientExtent)
{
    if (*at < 0) {
        *extent += *at;
        *at = 0;
        if (*extent < least) {
            *at = *extent - least;
            *extent = least;
        }
    }
    *at = std::clamp<LONG>(*at, 0, std::max(0, clientExtent - least));
}

void PinUp(tagVIEWINFO* view)
{
    RECT r{};
    GetWindowRect(view->hChild, &r);
    SendMessage(hClient, WM_MDINEXT, reinterpret_cast<WPARAM>(view->hChild), 1);
    ShowWindow(view->hChild, SW_HIDE);
    EnableWindow(view->hChild, FALSE);
    MoveWindow(view->hPinUp, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    ShowWindow(view->hPinUp, SW_SHOWNORMAL);
    BringWindowToTop(view->hPinUp);
}

void Unpin(tagVIEWINFO* view)
{
    const HWND active = WindowOfWord(LOWORD(SendMessage(hClient, WM_MDIGETACTIVE, 0, 0)));
    const BOOL maximised = IsWindow(active) && IsZoomed(active);
    RECT r{}, client{};
    GetWindowRect(view->hPinUp, &r);
    GetClientRect(hClient, &client);
    POINT at{r.left, r.top};
    ScreenToClient(hClient, &at);
    LONG w = r.right - r.left, h = r.bottom - r.top;
    ComeBackInside(&at.x, &w, kLeastWidth, client.right);
    ComeBackInside(&at.y, &h, kLeastHeight, client.bottom);
    // The hidden child may have taken the maximised state on while its pin-up window was active:
    // restored first, it is placed where the pin-up window was.
    if (IsZoomed(view->hChild))
        SendMessage(hClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(view->hChild), 0);
    ShowWindow(view->hPinUp, SW_HIDE);
    MoveWindow(view->hChild, at.x, at.y, w, h, TRUE);
    ShowWindow(view->hChild, SW_SHOWNORMAL);
    BringWindowToTop(view->hChild);
    EnableWindow(view->hChild, TRUE);
    if (maximised)
        SendMessage(hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(view->hChild), 0);
    SetFocus(view->hChild);
}

}  // namespace

void TogglePinStat(tagVIEWINFO* view)
{
    if (!view->hChild || !view->hPinUp)
        return;
    view->flags2 ^= kViewPinned;
    if (view->flags2 & kViewPinned)
        PinUp(view);
    else
        Unpin(view);
}

LRESULT PinUpCommand(tagVIEWINFO* view)
{
    const int index = ViewIndex(view);
    if (PinUpAvailable())
        TogglePinStat(view);
    else
        MetalMsgBox(hMain, "The Pin-Up Feature is NOT Available\nIn Windows Versions Prior to 3.1", "Function Not Available",
                    MB_ICONHAND);
    // The moves and activations may have closed views: the record is looked up again.
    if (index < ViewTblSz && &ViewTbl[index] == view)
        SetOptButton(IDM_PINUP, (view->flags2 & kViewPinned) != 0);
    return 0;
}

BOOL PinUpMenuKey(HWND hwnd, tagVIEWINFO* view, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!(view->flags2 & kViewPinned) || hwnd != view->hPinUp)
        return FALSE;
    if (msg == WM_SYSCHAR) {
        const BOOL passed = SysCharPassed;
        SysCharPassed = 0;
        return wParam == '-' || passed;
    }
    SysCharPassed = 0;
    if (wParam == kMinusKey) {
        AltMinusPending = 1;
        PostMessage(hwnd, WM_SYSKEYDOWN, VK_SPACE, kAltSpaceParam);
        return TRUE;
    }
    if (wParam == VK_SPACE && AltMinusPending) {
        AltMinusPending = 0;
        return FALSE;  // the pin-up window's own system menu
    }
    if (wParam != VK_SPACE && !IsFrameMenuKey(wParam))
        return FALSE;
    PassToFrame(msg, wParam, lParam);
    return TRUE;
}
