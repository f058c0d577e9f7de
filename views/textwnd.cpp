// The text window, "Text Input": an MDI child filled by a multi-line edit field where the text of
// Text mode is typed, and the Text menu's commands. While the field has the focus, the program's
// accelerators that are editing keys there stay the field's own.
#include "views/textwnd.h"

HWND hTextWnd;
HWND hTextEdit;
BYTE TextOrient;
BYTE TextRelief;

namespace {

constexpr int kTextMenuPos = 4;  // "&Text" on the frame's bar, when no child is maximised
constexpr int kEditId = 1;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                             ES_AUTOHSCROLL | ES_NOHIDESEL | ES_WANTRETURN;

LRESULT CreateTextWindow(HWND hwnd)
{
    MakeFirstTextFont();
    hTextEdit = CreateWindow("EDIT", "", kEditStyle, 0, 0, 0, 0, hwnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), hInst, nullptr);
    if (!hTextEdit)
        return -1;
    SendMessage(hTextEdit, WM_SETFONT, reinterpret_cast<WPARAM>(hTextFont), FALSE);
    return 0;
}

// The Text popup's place on the bar: the fifth, or one further while a maximised child's system
// menu stands first.
int TextMenuPos(HMENU menu)
{
    for (int pos = kTextMenuPos; pos < GetMenuItemCount(menu); ++pos)
        if (HMENU popup = GetSubMenu(menu, pos); popup && GetMenuItemID(popup, 0) == IDM_FONT)
            return pos;
    return -1;
}

// The Text menu is there for the text window and for Text mode.
void EnableTextMenu(BOOL activating)
{
    HMENU menu = GetMenu(hMain);
    const int pos = menu ? TextMenuPos(menu) : -1;
    if (pos < 0)
        return;
    const BOOL on = activating || GetModeButton() == static_cast<int>(IDM_TEXT);
    EnableMenuItem(menu, static_cast<UINT>(pos), MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    DrawMenuBar(hMain);
}

// One check mark among the commands first .. first + count - 1.
void CheckOne(UINT first, int count, UINT chosen)
{
    HMENU menu = GetMenu(hMain);
    for (int i = 0; i < count; ++i)
        CheckMenuItem(menu, first + i, MF_BYCOMMAND | (first + i == chosen ? MF_CHECKED : MF_UNCHECKED));
}

LRESULT TextCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const UINT cmd = LOWORD(wParam);
    switch (cmd) {
    case IDM_CUT: SendMessage(hTextEdit, WM_CUT, 0, 0); return 0;
    case IDM_COPY: SendMessage(hTextEdit, WM_COPY, 0, 0); return 0;
    case IDM_PASTE: SendMessage(hTextEdit, WM_PASTE, 0, 0); return 0;
    case IDM_FONT: GetNewFont(); return 0;
    case IDM_TEXTNORMAL: case IDM_TEXTUPSIDEDOWN: case IDM_TEXTUPWARD: case IDM_TEXTDOWNWARD:
        TextOrient = static_cast<BYTE>(cmd - IDM_TEXTNORMAL);
        CheckOne(IDM_TEXTNORMAL, 4, cmd);
        return 0;
    case IDM_TEXTLEVEL: case IDM_TEXTRAISED: case IDM_TEXTSUNKEN:
        TextRelief = static_cast<BYTE>(cmd - IDM_TEXTLEVEL);
        CheckOne(IDM_TEXTLEVEL, 3, cmd);
        return 0;
    }
    // The frame gives the window every command while the field has the focus, after setting the
    // panels for some (zoom, pen, mode): the current view still carries them out.
    if (!lParam && CurrView >= 0 && CurrView < ViewTblSz) {
        SendMessage(GetViewWnd(&ViewTbl[CurrView]), msg, wParam, lParam);
        return 0;
    }
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK TEXTPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: return CreateTextWindow(hwnd);
    case WM_SIZE:  // the field's frame lies just outside the window's client
        MoveWindow(hTextEdit, 0, 0, LOWORD(lParam) + 1, HIWORD(lParam) + 1, TRUE);
        break;
    case WM_SETFOCUS: SetFocus(hTextEdit); return 0;
    case WM_CLOSE:
        if (GetModeButton() == static_cast<int>(IDM_TEXT))
            PostMessage(hMain, WM_COMMAND, IDM_OUTLINE, 0);  // no text to place any more
        break;
    case WM_DESTROY:
        hTextWnd = nullptr;
        hTextEdit = nullptr;
        break;
    case WM_MDIACTIVATE: EnableTextMenu(wParam != 0); break;  // TRUE: this window becomes the active one
    case WM_COMMAND: return TextCommand(hwnd, msg, wParam, lParam);
    }
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

BOOL RegisterTextWindowClass(HINSTANCE instance)
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = TEXTPROC;
    wc.cbWndExtra = 2;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(302));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "TextWindow";
    return RegisterClass(&wc) != 0;
}

// Keys the edit field takes for itself: Ctrl with V, S, R, P, L, I, O or Z as the characters they
// type (Ctrl+V pastes and Ctrl+Z undoes the typing), and Tab. Ctrl+Tab still goes from view to view.
BOOL TextEditKeepsKey(const MSG* msg)
{
    if (!hTextEdit || msg->hwnd != hTextEdit)
        return FALSE;
    if (msg->message == WM_KEYDOWN)
        return msg->wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0;
    if (msg->message != WM_CHAR)
        return FALSE;
    switch (msg->wParam) {
    case 0x16: case 0x13: case 0x12: case 0x10: case 0x0C: case 0x09: case 0x0F: case 0x1A: return TRUE;
    }
    return FALSE;
}
