// USER: window classes and windows, messages, painting, input, timers, cursors, scroll bars,
// menus, accelerators, the multiple-document interface, dialogs, controls and the clipboard.
// One section per subject, each with its values, records and functions:
//
//   1. Window procedures
//   2. Messages
//   3. Window classes
//   4. Windows
//   5. Painting
//   6. Mouse, keyboard and focus
//   7. Cursors, icons and bitmaps
//   8. Timers
//   9. Scroll bars
//  10. System metrics and colours
//  11. Menus and accelerators
//  12. MDI
//  13. The message box and the beep
//  14. Dialogs
//  15. List boxes and combo boxes
//  16. Edit controls
//  17. Buttons, statics and scroll-bar controls
//  18. The clipboard
//
// The platform's own services beyond these (resource registration, diagnostics) are in
// win/dvextras.h.
#pragma once

#include "win/gdi.h"
#include "win/types.h"

// ---- 1. Window procedures ----
// Window handles fit in 16 bits, so that a WM_COMMAND notification can carry one in the low word
// of lParam as the program expects.
using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT_PTR, DWORD);
using WNDENUMPROC = BOOL(CALLBACK*)(HWND, LPARAM);

// ---- 2. Messages ----
constexpr UINT WM_NULL = 0x0000;
// WM_CREATE arrives while CreateWindow is still running, before the caller has the handle, and an
// answer of -1 there makes the creation fail. WM_NCCREATE comes first although its number is
// higher. At the other end WM_DESTROY reaches a window while its children still exist, and
// WM_NCDESTROY is the last message, so it is the place to free per-window data.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
// WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH carry the window's text. The size given to
// WM_GETTEXT counts the terminator and the length reported does not, so a buffer needs the length
// plus one byte.
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// WM_PAINT comes out of the queue only when nothing else is waiting, and for as long as the window
// has an invalid area. A handler that neither calls BeginPaint nor validates the area is therefore
// asked again without end.
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUERYENDSESSION = 0x0011;
// WM_QUIT belongs to the message loop and not to a window: PostQuitMessage asks for it, and
// GetMessage returns 0 on taking it, so no window procedure should wait for it.
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_QUERYOPEN = 0x0013;
// The answer matters: nonzero says that the background has been erased. Zero leaves fErase set in
// the PAINTSTRUCT that the next BeginPaint fills.
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_SHOWWINDOW = 0x0018;
// One message serves every kind of control: the CTLCOLOR_ code in lParam's high word tells them
// apart. The answer is the brush for the control's background, and the program that made the brush
// keeps ownership of it.
constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_WININICHANGE = 0x001A;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_FONTCHANGE = 0x001D;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_CHILDACTIVATE = 0x0022;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_PAINTICON = 0x0026;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
// For WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM and WM_COMPAREITEM lParam is the address of a
// record that lives only during the call. Copy what is needed later and do not keep the pointer.
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DELETEITEM = 0x002D;
constexpr UINT WM_VKEYTOITEM = 0x002E;
constexpr UINT WM_CHARTOITEM = 0x002F;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_COMPAREITEM = 0x0039;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
// Each non-client mouse message is its client counterpart less 0x0160: WM_MOUSEMOVE 0x0200 gives
// 0x00A0 and WM_MBUTTONDBLCLK 0x0209 gives 0x00A9. The parameters differ, though: wParam is a
// hit-test code (HT*) instead of MK_ bits, and the point is in screen coordinates.
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_NCMBUTTONUP = 0x00A8;
constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
// WM_KEYFIRST and WM_KEYLAST bound the keyboard messages, 0x0100 to 0x0108, for use as the two
// filter arguments of PeekMessage and GetMessage. WM_KEYFIRST is the same number as WM_KEYDOWN, so
// the two cannot both be cases of one switch.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
// A typed character comes as one WM_CHAR for each of its UTF-8 bytes, in order, one after the
// other in the queue: wParam is always a byte, so ASCII is one message as it always was, and a
// window that appends the bytes it gets holds the character whole. The edit control, list boxes
// and combo boxes gather the bytes and act on whole characters.
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_DEADCHAR = 0x0103;
// The WM_SYS* forms are the plain key messages plus 4 (WM_KEYDOWN 0x0100 becomes 0x0104, WM_CHAR
// 0x0102 becomes 0x0106) and stand for keys pressed with Alt. Pass them on to DefWindowProc when
// they are not used, or the menu keys and Alt+F4 stop working.
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_SYSDEADCHAR = 0x0107;
constexpr UINT WM_KEYLAST = 0x0108;
// Sent to a dialog procedure once its controls exist and before the dialog is shown. TRUE lets the
// dialog set the focus to its first control; return FALSE after calling SetFocus, or that choice
// is overridden.
constexpr UINT WM_INITDIALOG = 0x0110;
// wParam is the id of the menu item or control. For a control, lParam has the window handle in its
// low word and the notification code in its high word, so EN_CHANGE from a control with handle
// 0x0042 gives lParam 0x03000042.
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
// A timer message has low priority and does not pile up: several periods that pass while the
// program is busy end as one WM_TIMER. Measure elapsed time with GetTickCount instead of counting
// messages.
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_MENUCHAR = 0x0120;
constexpr UINT WM_ENTERIDLE = 0x0121;
constexpr WPARAM MSGF_MENU = 2;  // WM_ENTERIDLE's wParam: a menu is waiting for input
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
// The range WM_MOUSEFIRST to WM_MOUSELAST ends at 0x0209. WM_MOUSEWHEEL is 0x020A, so a GetMessage
// or PeekMessage filter made of these two bounds does not take wheel messages.
constexpr UINT WM_MOUSELAST = 0x0209;
// The wheel, under the pointer: wParam holds the keys (MK_*) in its low word and the signed
// distance in its high word, WHEEL_DELTA a notch away from the user; lParam the screen point.
// DefWindowProc scrolls a window with the bar for it (Shift: the horizontal one) three lines a
// notch, and passes the message on to the parent of any other.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr int WHEEL_DELTA = 120;
// The cast to DWORD drops whatever lies above 32 bits, HIWORD takes the upper half, and the cast
// to short restores the sign. With wParam 0xFF880004 the high word is 0xFF88, which reads as -120:
// one notch towards the user, with MK_SHIFT in the low word. Without the last cast it would read
// as 65416.
inline short GET_WHEEL_DELTA_WPARAM(WPARAM wParam) { return static_cast<short>(HIWORD(static_cast<DWORD>(wParam))); }
// Posted once to the window that TrackMouseEvent tracks when the pointer leaves its client area
// (for another window, a child, the frame or nothing); the tracking ends with it.
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;
// The WM_MDI* requests are sent to the MDI client window, not to the frame or to a child.
// WM_MDIACTIVATE goes both ways: the frame sends it to choose a child, and the children concerned
// receive it as news of the change.
constexpr UINT WM_MDICREATE = 0x0220;
constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_MDIRESTORE = 0x0223;
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_MDIMAXIMIZE = 0x0225;
constexpr UINT WM_MDITILE = 0x0226;
constexpr UINT WM_MDICASCADE = 0x0227;
constexpr UINT WM_MDIICONARRANGE = 0x0228;
constexpr UINT WM_MDIGETACTIVE = 0x0229;
constexpr UINT WM_MDISETMENU = 0x0230;
constexpr UINT WM_DROPFILES = 0x0233;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
// The three messages of delayed rendering go to the clipboard's owner. WM_RENDERFORMAT asks for
// one promised format while another program holds the clipboard open, so the owner calls only
// SetClipboardData. WM_RENDERALLFORMATS comes when the owner is about to go away, and there it has
// to open and close the clipboard itself.
constexpr UINT WM_RENDERFORMAT = 0x0305;
constexpr UINT WM_RENDERALLFORMATS = 0x0306;
constexpr UINT WM_DESTROYCLIPBOARD = 0x0307;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTEISCHANGING = 0x0310;
// Every top-level window hears of it, including the one whose palette caused it, which wParam
// names. A window that finds its own handle there must not realize its palette again, or the
// change would announce itself in a loop.
constexpr UINT WM_PALETTECHANGED = 0x0311;
// First number free for private messages. The control messages below (DM_, LB_, CB_, EM_, STM_)
// are built on it too, so one number means different things to different classes: WM_USER + 0 is
// DM_GETDEFID, CB_GETEDITSEL, EM_GETSEL and STM_SETICON. Send such a message only to a window
// whose class is known.
constexpr UINT WM_USER = 0x0400;

// One queue entry. GetMessage or PeekMessage fills it, and TranslateMessage and DispatchMessage
// then read it. time and pt describe the moment the message was queued, not the moment it is
// handled; pt is in screen coordinates.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

// PM_NOREMOVE is 0 and cannot be tested as a bit. It leaves the message queued, so a loop that
// peeks this way and does not fetch the message afterwards sees the same one each time.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// SendMessage calls the window procedure and returns its answer, while PostMessage only queues the
// message and returns at once. Parameters of a posted message must not point to the caller's local
// data, which may be gone by the time the message is handled.
LRESULT WINAPI SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void WINAPI PostQuitMessage(int exitCode);
// Both filter bounds 0 mean no filtering. Unlike GetMessage, PeekMessage does not wait: its result
// says whether there was a message, so a loop built on it has to look for WM_QUIT itself.
BOOL WINAPI PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
BOOL WINAPI GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
void WINAPI WaitMessage();
// Belongs between GetMessage and DispatchMessage. It turns key messages into character messages
// placed in the queue and leaves msg as it was, so the WM_KEYDOWN is still dispatched first and
// its WM_CHAR bytes follow.
BOOL WINAPI TranslateMessage(const MSG* msg);
LRESULT WINAPI DispatchMessage(const MSG* msg);
DWORD WINAPI GetMessagePos();
LONG WINAPI GetMessageTime();
BOOL WINAPI InSendMessage();
// A message number shared by every window that registers the same name (letter case ignored):
// 0xC000 and up, the same number for the same name; 0 for a null or empty name or a full table.
UINT WINAPI RegisterWindowMessage(LPCSTR name);

// ---- 3. Window classes ----
constexpr UINT CS_VREDRAW = 0x0001;
// CS_HREDRAW and CS_VREDRAW invalidate the whole client area when its width or height changes.
// Without them only the newly uncovered part is repainted, which leaves stale pixels in windows
// that centre or scale their contents.
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_KEYCVTWINDOW = 0x0004;
// Without this style a window gets no WM_*BUTTONDBLCLK messages: the second press arrives as an
// ordinary button-down.
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;
constexpr UINT CS_NOCLOSE = 0x0200;
constexpr UINT CS_SAVEBITS = 0x0800;
constexpr UINT CS_BYTEALIGNCLIENT = 0x1000;
constexpr UINT CS_BYTEALIGNWINDOW = 0x2000;
constexpr UINT CS_GLOBALCLASS = 0x4000;

// Description of a class for RegisterClass, and the record that GetClassInfo fills. Clear the
// fields that are not used: cbClsExtra and cbWndExtra are byte counts of extra storage, and
// garbage in them asks for memory or makes the registration fail.
struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;  // a brush, or a system colour index + 1
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
using LPWNDCLASS = WNDCLASS*;

// Must succeed before the first CreateWindow that names the class; 0 means failure, for instance
// because the name is already registered.
ATOM WINAPI RegisterClass(const WNDCLASS* wc);
BOOL WINAPI UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL WINAPI GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);
int WINAPI GetClassName(HWND hwnd, LPSTR name, int size);
LONG WINAPI GetClassLong(HWND hwnd, int index);
WORD WINAPI GetClassWord(HWND hwnd, int index);
WORD WINAPI SetClassWord(HWND hwnd, int index, WORD value);

// ---- 4. Windows ----
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Two bits, so test a title bar with (style & WS_CAPTION) == WS_CAPTION. A plain "and" is already
// nonzero for a window that has only WS_BORDER.
constexpr DWORD WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
// WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX (0x00020000 and
// 0x00010000). Controls read them as the start of a group and a Tab stop, windows with a caption
// as the two title bar boxes.
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// The parts add up to 0x00CF0000. WS_OVERLAPPED contributes nothing because it is 0, so an
// overlapped window is recognised by the absence of WS_POPUP and WS_CHILD.
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr DWORD WS_CHILDWINDOW = WS_CHILD;
constexpr DWORD WS_ICONIC = WS_MINIMIZE;
constexpr DWORD WS_SIZEBOX = WS_THICKFRAME;
constexpr DWORD WS_TILED = WS_OVERLAPPED;
constexpr DWORD WS_TILEDWINDOW = WS_OVERLAPPEDWINDOW;

constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;

// The cast gives the smallest int, -2147483648, a position no real window uses. Negative
// coordinates are otherwise valid, so compare with this constant and do not test for "less than
// zero".
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);  // as a 32-bit int

// The arguments of CreateWindowEx in reverse order, from param back to exStyle, which is why cy
// stands before cx and y before x. lParam of WM_NCCREATE and WM_CREATE points to it, and
// lpCreateParams is how a program hands its own object to the new window. Name the fields when
// filling it by hand, since the order is easy to get wrong.
struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// lParam of WM_GETMINMAXINFO points to this record, already filled with defaults. A handler
// changes only the limits it cares about: ptMaxSize and ptMaxPosition rule the maximized window,
// the two track sizes rule dragging the border.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

// Carried by WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED. During the first a handler may still
// alter the fields and so the coming move; in the second they only report what happened. x, y, cx
// and cy count only where flags lacks SWP_NOMOVE or SWP_NOSIZE.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

// For WM_NCCALCSIZE with a nonzero wParam. rgrc[0] comes in as the proposed window rectangle and
// must go out as the client rectangle; the other two describe the old window and its old client
// area, from which the bits to keep are worked out.
struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos;
};

// Arguments for ShowWindow, numbered values and not bits. SW_SHOWNOACTIVATE, SW_SHOWMINNOACTIVE
// and SW_SHOWNA show a window without taking the activation away from the current one.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// The SWP_NO* flags switch off parts of SetWindowPos, so with flags 0 it moves, resizes, restacks
// and activates at once. To change only the size, pass SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE,
// which is 0x0016.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_DRAWFRAME = SWP_FRAMECHANGED;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
// These are markers for the insertAfter argument of SetWindowPos and not real windows. They are
// inline const because a reinterpret_cast is not allowed in a constant expression. HWND_TOP is
// null, so a null insertAfter without SWP_NOZORDER raises the window to the top.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-2));

constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// Negative indexes name the system's own fields; indexes from 0 up are byte offsets into the extra
// bytes reserved by cbWndExtra or cbClsExtra. The window and class sets overlap (-12 is both
// GWW_ID and GCW_HCURSOR), so the function called decides which field is meant.
constexpr int GWL_WNDPROC = -4;
constexpr int GWW_HINSTANCE = -6;
constexpr int GWW_HWNDPARENT = -8;
constexpr int GWW_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GCL_WNDPROC = -24;
constexpr int GCW_HBRBACKGROUND = -10;
constexpr int GCW_HCURSOR = -12;
constexpr int GCW_HICON = -14;
constexpr int GCW_STYLE = -26;

// WM_SIZE, WM_ACTIVATE, WM_MOUSEACTIVATE, WM_SHOWWINDOW codes
constexpr WPARAM SIZE_RESTORED = 0;
// A minimized window gets WM_SIZE with SIZE_MINIMIZED and a client size of 0 by 0. Layout code
// should leave early on it, before it divides by a width or moves children into nothing.
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;
constexpr WPARAM SIZE_MAXSHOW = 3;
constexpr WPARAM SIZE_MAXHIDE = 4;
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;
constexpr LRESULT MA_ACTIVATE = 1;
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;

// Hit-test codes
constexpr LRESULT HTERROR = -2;
// As the answer to WM_NCHITTEST, HTTRANSPARENT passes the mouse on to the window beneath, and
// HTCAPTION lets the user drag a window by its client area.
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTSYSMENU = 3;
constexpr LRESULT HTSIZE = 4;
constexpr LRESULT HTGROWBOX = 4;
constexpr LRESULT HTMENU = 5;
constexpr LRESULT HTHSCROLL = 6;
constexpr LRESULT HTVSCROLL = 7;
constexpr LRESULT HTMINBUTTON = 8;
constexpr LRESULT HTREDUCE = 8;
constexpr LRESULT HTMAXBUTTON = 9;
constexpr LRESULT HTZOOM = 9;
// The eight border codes run without a gap from HTLEFT (10) to HTBOTTOMRIGHT (17), so a range test
// finds a resize edge or corner. HTBORDER (18) lies outside it: it is the border of a window that
// cannot be resized.
constexpr LRESULT HTLEFT = 10;
constexpr LRESULT HTRIGHT = 11;
constexpr LRESULT HTTOP = 12;
constexpr LRESULT HTTOPLEFT = 13;
constexpr LRESULT HTTOPRIGHT = 14;
constexpr LRESULT HTBOTTOM = 15;
constexpr LRESULT HTBOTTOMLEFT = 16;
constexpr LRESULT HTBOTTOMRIGHT = 17;
constexpr LRESULT HTBORDER = 18;

// WM_SYSCOMMAND codes
constexpr WPARAM SC_SIZE = 0xF000;
// The system uses the low four bits of wParam for itself, so mask before comparing: 0xF012 &
// 0xFFF0 is 0xF010, SC_MOVE. The codes in this list all have those four bits clear.
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_PREVWINDOW = 0xF050;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_VSCROLL = 0xF070;
constexpr WPARAM SC_HSCROLL = 0xF080;
constexpr WPARAM SC_MOUSEMENU = 0xF090;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_ARRANGE = 0xF110;
constexpr WPARAM SC_RESTORE = 0xF120;
constexpr WPARAM SC_TASKLIST = 0xF130;

// Same as CreateWindowEx with an extended style of 0. For a WS_CHILD window the menu argument is
// not a menu but the child's id, cast to HMENU, which WM_COMMAND and GetDlgItem use later. The
// result is null on failure.
HWND WINAPI CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                         HWND parent, HMENU menu, HINSTANCE instance, void* param);
HWND WINAPI CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                           int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// Destroys the child and owned windows too, so their handles must not be used afterwards. A modal
// dialog is ended with EndDialog instead.
BOOL WINAPI DestroyWindow(HWND hwnd);
// The result tells whether the window was visible before the call, not whether the call worked.
BOOL WINAPI ShowWindow(HWND hwnd, int show);
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL WINAPI BringWindowToTop(HWND hwnd);
// GetWindowRect answers in screen coordinates and includes the frame; GetClientRect answers in the
// window's own coordinates, with left and top 0. To place a child from GetWindowRect, first
// convert both corners with ScreenToClient on the parent. Right and bottom lie just outside the
// area, so the width is right - left.
void WINAPI GetWindowRect(HWND hwnd, RECT* rect);
void WINAPI GetClientRect(HWND hwnd, RECT* rect);
void WINAPI ClientToScreen(HWND hwnd, POINT* point);
void WINAPI ScreenToClient(HWND hwnd, POINT* point);
HWND WINAPI WindowFromPoint(POINT point);
HWND WINAPI ChildWindowFromPoint(HWND parent, POINT point);
BOOL WINAPI IsWindow(HWND hwnd);
BOOL WINAPI IsIconic(HWND hwnd);
BOOL WINAPI IsZoomed(HWND hwnd);
BOOL WINAPI IsWindowVisible(HWND hwnd);
BOOL WINAPI IsChild(HWND parent, HWND hwnd);
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable);
BOOL WINAPI IsWindowEnabled(HWND hwnd);
HWND WINAPI GetParent(HWND hwnd);
HWND WINAPI SetParent(HWND hwnd, HWND parent);
HWND WINAPI GetWindow(HWND hwnd, UINT relation);
HWND WINAPI GetNextWindow(HWND hwnd, UINT relation);
HWND WINAPI GetTopWindow(HWND hwnd);
// The callback keeps the walk going by returning nonzero and stops it with FALSE. data is handed
// to it unchanged, the usual way to give it a place for its results.
BOOL WINAPI EnumWindows(WNDENUMPROC proc, LPARAM data);
BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM data);
HWND WINAPI GetDesktopWindow();
HWND WINAPI FindWindow(LPCSTR className, LPCSTR title);
WORD WINAPI GetWindowWord(HWND hwnd, int index);
WORD WINAPI SetWindowWord(HWND hwnd, int index, WORD value);
// LONG_PTR is as wide as a pointer, so a procedure or an object's address fits. GetWindowWord and
// SetWindowWord carry only 16 bits and would cut such a value.
LONG_PTR WINAPI GetWindowLong(HWND hwnd, int index);
// Returns the previous value. When GWL_WNDPROC is replaced, that value is the old procedure: keep
// it, hand it the messages that are not handled through CallWindowProc, and put it back before the
// replacement goes away.
LONG_PTR WINAPI SetWindowLong(HWND hwnd, int index, LONG_PTR value);
LRESULT WINAPI CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The window holds the value but does not own it. Take each property off with RemoveProp before
// the window is gone and free what it refers to; GetProp gives null for a name that is not set.
BOOL WINAPI SetProp(HWND hwnd, LPCSTR name, HANDLE value);
HANDLE WINAPI GetProp(HWND hwnd, LPCSTR name);
HANDLE WINAPI RemoveProp(HWND hwnd, LPCSTR name);
void WINAPI SetWindowText(HWND hwnd, LPCSTR text);
// size counts the terminator and a longer text is cut. Lengths are bytes of UTF-8, so "é" counts
// as two.
int WINAPI GetWindowText(HWND hwnd, LPSTR text, int size);
int WINAPI GetWindowTextLength(HWND hwnd);
LRESULT WINAPI DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- 5. Painting ----
struct PAINTSTRUCT {
    // The device context from BeginPaint, valid only until the matching EndPaint. It is clipped to
    // the area that needs painting, which rcPaint encloses in client coordinates.
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// Only for use while handling WM_PAINT. It marks the update area as valid, which ends the stream
// of WM_PAINT messages, and each call needs an EndPaint with the same record, also when nothing is
// drawn.
HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
void WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// Each GetDC or GetWindowDC needs a ReleaseDC for the same window. Put back the original objects
// first, because a pen or brush still selected into a device context must not be deleted.
HDC WINAPI GetDC(HWND hwnd);
HDC WINAPI GetWindowDC(HWND hwnd);
int WINAPI ReleaseDC(HWND hwnd, HDC dc);
// Only marks the area and adds it to what is already invalid; the drawing follows with a later
// WM_PAINT. A null rect means the whole client area.
void WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void WINAPI InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
void WINAPI ValidateRect(HWND hwnd, const RECT* rect);
BOOL WINAPI GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Sends WM_PAINT straight to the window procedure, past the queue, and does nothing when no area
// is invalid. Call it after InvalidateRect when the result must be on screen before long work
// starts.
void WINAPI UpdateWindow(HWND hwnd);
void WINAPI ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

// ---- 6. Mouse, keyboard and focus ----
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SELECT = 0x29;
constexpr int VK_PRINT = 0x2A;
constexpr int VK_EXECUTE = 0x2B;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_HELP = 0x2F;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A.
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_NUMPAD9 = 0x69;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SEPARATOR = 0x6C;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F4 = 0x73;
constexpr int VK_F5 = 0x74;
constexpr int VK_F6 = 0x75;
constexpr int VK_F7 = 0x76;
constexpr int VK_F8 = 0x77;
constexpr int VK_F9 = 0x78;
constexpr int VK_F10 = 0x79;
constexpr int VK_F11 = 0x7A;
constexpr int VK_F12 = 0x7B;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;
// The keys of the main keyboard's punctuation, as the US layout places them.
constexpr int VK_OEM_1 = 0xBA;       // ;:
constexpr int VK_OEM_PLUS = 0xBB;    // =+
constexpr int VK_OEM_COMMA = 0xBC;   // ,<
constexpr int VK_OEM_MINUS = 0xBD;   // -_
constexpr int VK_OEM_PERIOD = 0xBE;  // .>
constexpr int VK_OEM_2 = 0xBF;       // /?
constexpr int VK_OEM_3 = 0xC0;       // `~
constexpr int VK_OEM_4 = 0xDB;       // [{
constexpr int VK_OEM_5 = 0xDC;       // \|
constexpr int VK_OEM_6 = 0xDD;       // ]}
constexpr int VK_OEM_7 = 0xDE;       // '"

// The leave of one window at a time is tracked: a new window's replaces the last one's.
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
struct TRACKMOUSEEVENT {
    // Set to sizeof(TRACKMOUSEEVENT) before the call. To stop tracking, combine both flags:
    // TME_CANCEL | TME_LEAVE is 0x80000002.
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;  // hover tracking is not offered
};
BOOL WINAPI TrackMouseEvent(TRACKMOUSEEVENT* track);

// From here on mouse messages go to hwnd even when the pointer is outside it, with client
// coordinates that can then be negative or beyond the client size. A drag that starts here must
// call ReleaseCapture on every way out, or other windows stay deaf to the mouse.
HWND WINAPI SetCapture(HWND hwnd);
void WINAPI ReleaseCapture();
HWND WINAPI GetCapture();
// The limit applies to the whole desktop and not just to this program, so lift it with a null rect
// as soon as the drag is over.
void WINAPI ClipCursor(const RECT* rect);
void WINAPI GetClipCursor(RECT* rect);
void WINAPI SetCursorPos(int x, int y);
void WINAPI GetCursorPos(POINT* point);
// Negative (top bit set) while the key is down; the lowest bit is the toggle state, of use for
// VK_CAPITAL and VK_NUMLOCK. GetKeyState fits the message now being handled, GetAsyncKeyState the
// key at this very moment.
SHORT WINAPI GetKeyState(int key);
SHORT WINAPI GetAsyncKeyState(int key);
HWND WINAPI SetFocus(HWND hwnd);
HWND WINAPI GetFocus();
HWND WINAPI SetActiveWindow(HWND hwnd);
HWND WINAPI GetActiveWindow();

// ---- 7. Cursors, icons and bitmaps ----
// Predefined cursor and icon names are small integers in place of a resource name.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(i))))
// These stay macros because the reinterpret_cast inside cannot be constexpr. 32512 becomes the
// address 0x7F00, a number and not readable text, so such a name must not be passed to a string
// function. IDC_ARROW and IDI_APPLICATION are the same number; LoadCursor or LoadIcon decides
// which is meant.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// The choice lasts until the next mouse move over a window whose class has a cursor of its own.
// For a lasting change, set it in WM_SETCURSOR and return TRUE.
HCURSOR WINAPI SetCursor(HCURSOR cursor);
HCURSOR WINAPI GetCursor();
HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR WINAPI CreateCursor(HINSTANCE instance, int hotX, int hotY, int width, int height, const void* andMask,
                            const void* xorMask);
// For cursors made with CreateCursor. The predefined ones from LoadCursor are shared and must not
// be destroyed.
BOOL WINAPI DestroyCursor(HCURSOR cursor);
// Works as a counter: the cursor shows while the count is 0 or more. Two calls with FALSE need two
// with TRUE before it appears again, so keep the calls in pairs.
int WINAPI ShowCursor(BOOL show);
HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon);
HBITMAP WINAPI LoadBitmap(HINSTANCE instance, LPCSTR name);

// ---- 8. Timers ----
// Timers are a bounded resource, as on every desktop system: SetTimer fails (0) when the program
// already holds this many, until one is killed. Setting a window's timer again never fails.
constexpr int DV_TIMER_LIMIT = 10000;
// elapse is in milliseconds. With a null proc the ticks come as WM_TIMER with id in wParam. With a
// null hwnd the id argument is ignored and the result is the id to hand to KillTimer, so it must
// be kept.
UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id);

// ---- 9. Scroll bars ----
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINELEFT = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_LINERIGHT = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGELEFT = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_PAGERIGHT = 3;
// While the thumb is dragged SB_THUMBTRACK comes again and again, then SB_THUMBPOSITION once on
// release. The bar does not keep the new place by itself: the program has to call SetScrollPos, or
// the thumb jumps back.
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_LEFT = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_RIGHT = 7;
constexpr WPARAM SB_ENDSCROLL = 8;
constexpr UINT ESB_ENABLE_BOTH = 0x0000;
constexpr UINT ESB_DISABLE_LTUP = 0x0001;
constexpr UINT ESB_DISABLE_RTDN = 0x0002;
constexpr UINT ESB_DISABLE_BOTH = 0x0003;

// With SB_CTL, hwnd is the scroll bar control itself; with SB_HORZ or SB_VERT it is the window
// that carries the bar. A position outside the range is brought back to its nearest end, so set
// the range before the position.
int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int WINAPI GetScrollPos(HWND hwnd, int bar);
void WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
void WINAPI GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
void WINAPI ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL WINAPI EnableScrollBar(HWND hwnd, int bar, UINT arrows);

// ---- 10. System metrics and colours ----
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYKANJIWINDOW = 18;
constexpr int SM_MOUSEPRESENT = 19;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_DEBUG = 22;
constexpr int SM_SWAPBUTTON = 23;
constexpr int SM_CXMIN = 28;
constexpr int SM_CYMIN = 29;
constexpr int SM_CXSIZE = 30;
constexpr int SM_CYSIZE = 31;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXMINTRACK = 34;
constexpr int SM_CYMINTRACK = 35;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXICONSPACING = 38;
constexpr int SM_CYICONSPACING = 39;

constexpr int COLOR_SCROLLBAR = 0;
// Index 0 is a real colour (COLOR_SCROLLBAR), which is why a class background is given as index +
// 1: COLOR_WINDOW is 5 and goes into hbrBackground as 6. GetSysColor takes the index without the
// 1.
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;

int WINAPI GetSystemMetrics(int index);
DWORD WINAPI GetSysColor(int index);

// ---- 11. Menus and accelerators ----
constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
constexpr UINT MF_BYCOMMAND = 0x0000;
// Menu positions count from 0 and separators count too. MF_BYCOMMAND is 0 and therefore what
// applies when neither is given, so a position passed without MF_BYPOSITION is searched for as a
// command id.
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
// Several names in this list are 0 (MF_ENABLED, MF_UNCHECKED, MF_STRING) and cannot be tested with
// "and"; test for the absence of the opposite bit. Others share a bit and depend on the call:
// 0x0080 is MF_CHANGE, MF_HILITE and MF_END.
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_USECHECKBITMAPS = 0x0200;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;
constexpr UINT MF_END = 0x0080;  // the last item of a popup in menu resource data

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// One shortcut. With FVIRTKEY, key is a VK_ code and the FSHIFT, FCONTROL and FALT bits count;
// without it, key is a character code. Ctrl+S has fVirt 0x09 (FVIRTKEY | FCONTROL) and key 0x53.
struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

// A menu template: items in order, each popup followed by its own items; MF_END marks the last
// item of each level (as in the classic menu resource).
struct MENUITEMTEMPLATE {
    // An example of the order: "File" with MF_POPUP, "Open", "Exit" with MF_END, then "Help" with
    // MF_POPUP | MF_END, "About" with MF_END. The mark on "Help" closes the top level, yet its own
    // items still follow, so reading stops only when every opened level has met its MF_END.
    WORD mtOption;  // MF_POPUP, MF_END, MF_GRAYED, MF_CHECKED, MF_SEPARATOR ...
    WORD mtID;      // ignored for popups
    LPCSTR mtString;
};

HMENU WINAPI LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU WINAPI CreateMenu();
HMENU WINAPI CreatePopupMenu();
// Also destroys the submenus. A menu attached to a window goes with that window, so call this only
// for menus no window holds, such as one replaced through SetMenu.
BOOL WINAPI DestroyMenu(HMENU menu);
BOOL WINAPI SetMenu(HWND hwnd, HMENU menu);
HMENU WINAPI GetMenu(HWND hwnd);
HMENU WINAPI GetSubMenu(HMENU menu, int pos);
// id is as wide as a pointer because with MF_POPUP it carries the submenu's HMENU instead of a
// command id. From then on the submenu belongs to this menu.
BOOL WINAPI AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
BOOL WINAPI InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text);
// DeleteMenu destroys the submenu of a popup item, whereas RemoveMenu only detaches it, so fetch
// its handle with GetSubMenu first or it can no longer be reached or freed.
BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL WINAPI ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text);
BOOL WINAPI CheckMenuItem(HMENU menu, UINT item, UINT check);
BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT enable);
UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags);
int WINAPI GetMenuString(HMENU menu, UINT item, LPSTR text, int size, UINT flags);
int WINAPI GetMenuItemCount(HMENU menu);
UINT WINAPI GetMenuItemID(HMENU menu, int pos);
// Needed after a change to the menu bar of a window already on screen; altering the menu alone
// does not redraw the bar.
void WINAPI DrawMenuBar(HWND hwnd);
HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert);
BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);
BOOL WINAPI HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT hilite);
HACCEL WINAPI LoadAccelerators(HINSTANCE instance, LPCSTR name);
// Call it in the message loop before TranslateMessage. Nonzero means the key has become a command
// and was handled, so that message must not be translated or dispatched as well, or the key would
// act twice.
int WINAPI TranslateAccelerator(HWND hwnd, HACCEL accel, MSG* msg);
// There is no count argument: the MF_END marks alone end the array, and without the last of them
// reading would run past it.
HMENU WINAPI LoadMenuIndirect(const MENUITEMTEMPLATE* items);

// ---- 12. MDI ----
struct CLIENTCREATESTRUCT {
    HMENU hWindowMenu;
    UINT idFirstChild;
};

// Handed to the client through lParam of WM_MDICREATE. The new child finds this record's address
// in CREATESTRUCT::lpCreateParams, and its own parameter is the lParam field one step further in.
struct MDICREATESTRUCT {
    LPCSTR szClass;
    LPCSTR szTitle;
    HINSTANCE hOwner;
    int x;
    int y;
    int cx;
    int cy;
    DWORD style;
    LPARAM lParam;
};
constexpr UINT MDITILE_VERTICAL = 0x0000;
constexpr UINT MDITILE_HORIZONTAL = 0x0001;
constexpr UINT MDITILE_SKIPDISABLED = 0x0002;

// Takes the place of DefWindowProc in the frame window. Unhandled WM_COMMAND messages must reach
// it too, because choosing a child from the window menu is done there.
LRESULT WINAPI DefFrameProc(HWND hwnd, HWND client, UINT msg, WPARAM wParam, LPARAM lParam);
// Takes the place of DefWindowProc in a child. WM_SIZE, WM_MOVE, WM_SETFOCUS, WM_CHILDACTIVATE,
// WM_GETMINMAXINFO, WM_MENUCHAR and WM_SYSCOMMAND have to be passed on even when the child handles
// them, or maximizing and activation go wrong.
LRESULT WINAPI DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI TranslateMDISysAccel(HWND client, MSG* msg);

// ---- 13. The message box and the beep ----
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
// Each hexadecimal digit is a numbered choice, so mask before comparing. MB_YESNO |
// MB_ICONQUESTION | MB_DEFBUTTON2 is 0x0124, and the masks give back 0x0004, 0x0020 and 0x0100.
// Testing bits alone would mislead: MB_ICONEXCLAMATION (0x0030) contains both MB_ICONHAND and
// MB_ICONQUESTION.
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

int WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
void WINAPI MessageBeep(UINT type);

// ---- 14. Dialogs ----
using DLGPROC = BOOL(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
// Lets the answer to DM_GETDEFID be told from "none": the low word is the default button's id only
// when the high word equals this value.
constexpr WORD DC_HASDEFID = 0x534B;  // DM_GETDEFID's high word when there is a default id
constexpr WPARAM MSGF_DIALOGBOX = 0;  // WM_ENTERIDLE's wParam: a dialog is waiting for input

constexpr DWORD DS_ABSALIGN = 0x01;
constexpr DWORD DS_SYSMODAL = 0x02;
constexpr DWORD DS_LOCALEDIT = 0x20;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;
constexpr DWORD DS_NOIDLEMSG = 0x100;

// The dialog's own words in its window extra bytes, each as wide as a pointer; the program's
// dialog classes allocate DLGWINDOWEXTRA bytes and keep their own data in properties.
constexpr int DWL_MSGRESULT = 0;
constexpr int DWL_DLGPROC = 8;
constexpr int DWL_USER = 16;
// The three slots of 8 bytes end at byte 24, inside these 30. A class used for dialogs must set
// cbWndExtra to at least this number, or the slots fall outside the window's storage.
constexpr int DLGWINDOWEXTRA = 30;
#define WC_DIALOG "#32770"  // the standard dialog class

constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
// DLGC_WANTALLKEYS and DLGC_WANTMESSAGE are the same bit. A control that answers WM_GETDLGCODE
// with it gets keys such as Enter, Esc and Tab itself, and the dialog no longer acts on them.
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// WM_CTLCOLOR's high word of lParam: what kind of control asks.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

// Owner-drawn controls and menu items
constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;

// The record behind WM_DRAWITEM. itemAction says what changed and itemState how the item must look
// now. itemID is (UINT)-1 for an empty list box or combo box, where only the focus may be drawn,
// so check it before asking for the item's text. Leave hDC with the objects it came with.
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    UINT_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// The record behind WM_MEASUREITEM: the handler fills in itemHeight, and itemWidth for a menu
// item. A control of a fixed-height style asks once, while it is being created and so before
// WM_INITDIALOG; a variable one asks for each item.
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    UINT_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// Button messages the dialog functions send (CheckDlgButton, DM_SETDEFID, mnemonics)
constexpr UINT BM_GETCHECK = 0x00F0;
// The BM_ numbers lie below WM_USER, unlike those of the other controls, so they do not meet the
// dialog's own DM_ messages.
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;
constexpr WORD BN_CLICKED = 0;

// A dialog template as resource data: the dialog's own line, then its controls in tab order.
struct DLGITEMDEF {
    LPCSTR className;  // "BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX", "SCROLLBAR" or any class
    WORD id;
    LPCSTR text;
    int x, y, cx, cy;  // dialog units
    DWORD style;       // WS_CHILD is added, and WS_VISIBLE unless the item is hidden
    // Last and with a default, so an item written with its first eight values only is a visible
    // one.
    BOOL hidden = FALSE;  // made without WS_VISIBLE, as "NOT WS_VISIBLE" in a resource script
};

struct DLGDEF {
    // With DS_SETFONT in the classic format the template names a font; here fontFace and
    // fontPoints hold that choice.
    DWORD style;        // WS_* and DS_* bits
    int x, y, cx, cy;   // dialog units; x, y from the owner's client origin
    LPCSTR caption;
    LPCSTR className;   // null: the standard dialog class
    LPCSTR fontFace;    // null: the system font
    int fontPoints;
    // A borrowed array: itemCount is the only bound for reading it, so it must match the array's
    // real length.
    const DLGITEMDEF* items;
    int itemCount;
};

// Runs its own message loop and returns only after EndDialog, with the value given there; -1 means
// that the dialog could not be made. The owner is disabled meanwhile, so pass the top-level window
// and not one of its children.
int WINAPI DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc);
int WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
int WINAPI DialogBoxIndirectParam(HINSTANCE instance, const DLGDEF* dialog, HWND owner, DLGPROC proc, LPARAM param);
// Returns at once with a modeless dialog. The program's own loop must then offer each message to
// IsDialogMessage, or Tab, Enter and Esc do nothing, and the dialog ends with DestroyWindow, not
// EndDialog.
HWND WINAPI CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc);
HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
HWND WINAPI CreateDialogIndirectParam(HINSTANCE instance, const DLGDEF* dialog, HWND owner, DLGPROC proc,
                                      LPARAM param);
// Does not destroy the dialog on the spot: it notes the result, and the dialog goes when its
// procedure has returned. Code after this call in the procedure still runs.
BOOL WINAPI EndDialog(HWND dialog, int result);
LRESULT WINAPI DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Nonzero means the message has been dealt with, so skip TranslateMessage and DispatchMessage for
// it.
BOOL WINAPI IsDialogMessage(HWND dialog, MSG* msg);
// Turns dialog units into pixels: x by a quarter of the average character width, y by an eighth of
// the character height. With an 8 by 16 font, 40 by 14 units become 80 by 28 pixels. It uses the
// dialog's own font, whereas GetDialogBaseUnits describes the system font, so the two can
// disagree.
BOOL WINAPI MapDialogRect(HWND dialog, RECT* rect);
LONG WINAPI GetDialogBaseUnits();

HWND WINAPI GetDlgItem(HWND dialog, int id);
int WINAPI GetDlgCtrlID(HWND control);
void WINAPI SetDlgItemText(HWND dialog, int id, LPCSTR text);
int WINAPI GetDlgItemText(HWND dialog, int id, LPSTR text, int size);
void WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// 0 is both a valid number and the answer for text that is no number; translated tells them apart
// and may be null when that does not matter. With isSigned, cast the result to int to get a
// negative value back.
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT WINAPI SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
void WINAPI CheckDlgButton(HWND dialog, int id, UINT check);
// Checks checkId and clears the other buttons with ids from firstId to lastId, so a group's ids
// must be consecutive and hold no other control.
void WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
UINT WINAPI IsDlgButtonChecked(HWND dialog, int id);
HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// ---- 15. List boxes and combo boxes ----
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOREDRAW = 0x0004;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_USETABSTOPS = 0x0080;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD LBS_MULTICOLUMN = 0x0200;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
// Two LBS_ bits and two WS_ bits, 0x00A00003 in all. It contains LBS_SORT, so the place of a new
// string is known only from the result of LB_ADDSTRING.
constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

// The LB_ and CB_ sets are numbered differently: WM_USER + 3 is LB_DELETESTRING for a list box but
// CB_ADDSTRING for a combo box. Mixing them up compiles and does something else.
constexpr UINT LB_ADDSTRING = WM_USER + 1;
// Puts the string at the given index, or at the end for -1, and does not sort even in a list with
// LBS_SORT.
constexpr UINT LB_INSERTSTRING = WM_USER + 2;
constexpr UINT LB_DELETESTRING = WM_USER + 3;
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
// LB_SETSEL is for lists with multiple selection and LB_SETCURSEL for those with a single one;
// each gives LB_ERR when used on the other kind.
constexpr UINT LB_SETSEL = WM_USER + 6;
constexpr UINT LB_SETCURSEL = WM_USER + 7;
constexpr UINT LB_GETSEL = WM_USER + 8;
constexpr UINT LB_GETCURSEL = WM_USER + 9;
constexpr UINT LB_GETTEXT = WM_USER + 10;
// The length is without the terminator, so LB_GETTEXT needs a buffer one byte larger. LB_GETTEXT
// takes no size argument, which makes asking for the length first the only protection against
// writing past the end.
constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr UINT LB_SELECTSTRING = WM_USER + 13;
constexpr UINT LB_DIR = WM_USER + 14;
constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
// Finds a string that begins with the given text, whatever its letter case; LB_FINDSTRINGEXACT
// needs the whole string to match. wParam is the index before the first one looked at, so -1
// searches from the top.
constexpr UINT LB_FINDSTRING = WM_USER + 16;
constexpr UINT LB_GETSELCOUNT = WM_USER + 17;
constexpr UINT LB_SETCOLUMNWIDTH = WM_USER + 22;
constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
constexpr UINT LB_GETITEMRECT = WM_USER + 25;
constexpr UINT LB_GETITEMDATA = WM_USER + 26;
constexpr UINT LB_SETITEMDATA = WM_USER + 27;
constexpr UINT LB_SETITEMHEIGHT = WM_USER + 33;
constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;
constexpr UINT LB_FINDSTRINGEXACT = WM_USER + 35;
constexpr LRESULT LB_OKAY = 0;
// Also the normal answer of LB_GETCURSEL when nothing is selected, so check for it before using
// the result as an index.
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;

// As a WORD this is 0xFFFE, while CBN_ERRSPACE is 0xFFFF. Notification codes overlap between kinds
// of control (1 is LBN_SELCHANGE, CBN_SELCHANGE and BN_PAINT), so look at the control's id before
// the code.
constexpr WORD LBN_ERRSPACE = static_cast<WORD>(-2);
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD LBN_SELCANCEL = 3;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;

// LB_DIR and CB_DIR: which entries besides read-write files are listed.
constexpr UINT DDL_READWRITE = 0x0000;
constexpr UINT DDL_READONLY = 0x0001;
constexpr UINT DDL_HIDDEN = 0x0002;
constexpr UINT DDL_SYSTEM = 0x0004;
constexpr UINT DDL_DIRECTORY = 0x0010;
constexpr UINT DDL_ARCHIVE = 0x0020;
constexpr UINT DDL_POSTMSGS = 0x2000;
constexpr UINT DDL_DRIVES = 0x4000;
// Leaves out the ordinary read-write files that are otherwise listed as well: DDL_DIRECTORY |
// DDL_EXCLUSIVE, 0x8010, lists directories alone.
constexpr UINT DDL_EXCLUSIVE = 0x8000;

constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
// The kind is a number in the low two bits, and 3 contains both other kinds. Compare (style & 3)
// with it, since a test for CBS_DROPDOWN alone also succeeds here.
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_OEMCONVERT = 0x0080;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;

constexpr UINT CB_GETEDITSEL = WM_USER + 0;
constexpr UINT CB_LIMITTEXT = WM_USER + 1;
constexpr UINT CB_SETEDITSEL = WM_USER + 2;
constexpr UINT CB_ADDSTRING = WM_USER + 3;
constexpr UINT CB_DELETESTRING = WM_USER + 4;
constexpr UINT CB_DIR = WM_USER + 5;
constexpr UINT CB_GETCOUNT = WM_USER + 6;
constexpr UINT CB_GETCURSEL = WM_USER + 7;
constexpr UINT CB_GETLBTEXT = WM_USER + 8;
constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
constexpr UINT CB_INSERTSTRING = WM_USER + 10;
constexpr UINT CB_RESETCONTENT = WM_USER + 11;
constexpr UINT CB_FINDSTRING = WM_USER + 12;
constexpr UINT CB_SELECTSTRING = WM_USER + 13;
constexpr UINT CB_SETCURSEL = WM_USER + 14;
constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;
constexpr UINT CB_GETITEMDATA = WM_USER + 16;
constexpr UINT CB_SETITEMDATA = WM_USER + 17;
constexpr UINT CB_GETDROPPEDCONTROLRECT = WM_USER + 18;
constexpr UINT CB_SETITEMHEIGHT = WM_USER + 19;
constexpr UINT CB_GETITEMHEIGHT = WM_USER + 20;
constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 23;
constexpr UINT CB_FINDSTRINGEXACT = WM_USER + 24;
constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;

constexpr WORD CBN_ERRSPACE = static_cast<WORD>(-1);
// Comes before the edit field shows the new choice, so read the text with CB_GETCURSEL and
// CB_GETLBTEXT and not with GetWindowText.
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
// Sent after the changed text is on screen; CBN_EDITUPDATE comes just before it is drawn.
// EN_CHANGE and EN_UPDATE are paired the same way in edit controls.
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;
constexpr WORD CBN_SELENDOK = 9;
constexpr WORD CBN_SELENDCANCEL = 10;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;  // WM_DRAWITEM for the selection field of a combo box

// ---- 16. Edit controls ----
constexpr DWORD ES_LEFT = 0x0000;
// The alignment is a number in the low two bits with ES_LEFT as 0, so left alignment shows only as
// the absence of the other two.
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_OEMCONVERT = 0x0400;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr UINT EM_GETSEL = WM_USER + 0;
// A start of 0 with an end of -1 selects the whole text, and a start of -1 removes the selection.
constexpr UINT EM_SETSEL = WM_USER + 1;
constexpr UINT EM_GETRECT = WM_USER + 2;
constexpr UINT EM_SETRECT = WM_USER + 3;
constexpr UINT EM_SETRECTNP = WM_USER + 4;
constexpr UINT EM_SCROLL = WM_USER + 5;
constexpr UINT EM_LINESCROLL = WM_USER + 6;
constexpr UINT EM_GETMODIFY = WM_USER + 8;
constexpr UINT EM_SETMODIFY = WM_USER + 9;
constexpr UINT EM_GETLINECOUNT = WM_USER + 10;
// Gives the position of a line's first character, and for line -1 that of the line with the caret.
// EM_LINEFROMCHAR is the way back.
constexpr UINT EM_LINEINDEX = WM_USER + 11;
constexpr UINT EM_SETHANDLE = WM_USER + 12;
constexpr UINT EM_GETHANDLE = WM_USER + 13;
// wParam is a character position and not a line number: get it from EM_LINEINDEX first, or the
// length of some other line comes back.
constexpr UINT EM_LINELENGTH = WM_USER + 17;
constexpr UINT EM_REPLACESEL = WM_USER + 18;
// The first WORD of the buffer must hold the buffer's size before the message is sent. The copied
// line has no terminator, so add one at the returned length.
constexpr UINT EM_GETLINE = WM_USER + 20;
constexpr UINT EM_LIMITTEXT = WM_USER + 21;
constexpr UINT EM_CANUNDO = WM_USER + 22;
constexpr UINT EM_UNDO = WM_USER + 23;
constexpr UINT EM_FMTLINES = WM_USER + 24;
constexpr UINT EM_LINEFROMCHAR = WM_USER + 25;
constexpr UINT EM_SETTABSTOPS = WM_USER + 27;
constexpr UINT EM_SETPASSWORDCHAR = WM_USER + 28;
constexpr UINT EM_EMPTYUNDOBUFFER = WM_USER + 29;
constexpr UINT EM_GETFIRSTVISIBLELINE = WM_USER + 30;
constexpr UINT EM_SETREADONLY = WM_USER + 31;
// Notifications in WM_COMMAND's lParam high word (the control's handle in the low word).
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_ERRSPACE = 0x0500;
// Sent when typed or pasted text had to be cut because of the limit from EM_LIMITTEXT; EN_ERRSPACE
// means that memory ran out.
constexpr WORD EN_MAXTEXT = 0x0501;
constexpr WORD EN_HSCROLL = 0x0601;
constexpr WORD EN_VSCROLL = 0x0602;

// ---- 17. Buttons, statics and scroll-bar controls ----
// "BUTTON" styles (the low four bits are the kind)
constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
// The automatic kinds change their own check mark when clicked. With BS_CHECKBOX, BS_RADIOBUTTON
// and BS_3STATE the program has to do it, for example with CheckDlgButton.
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_3STATE = 0x05;
constexpr DWORD BS_AUTO3STATE = 0x06;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_USERBUTTON = 0x08;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
constexpr DWORD BS_OWNERDRAW = 0x0B;
// Lies outside the four kind bits, so mask first: a button with style 0x23 has the kind 0x23 &
// 0x0F = 3, BS_AUTOCHECKBOX, with its text on the left.
constexpr DWORD BS_LEFTTEXT = 0x20;
// BM_GETSTATE's bits besides the check state (BST_UNCHECKED, _CHECKED, _INDETERMINATE)
constexpr UINT BST_PUSHED = 0x0004;
// BM_GETSTATE packs three things: the check state in the low two bits, then pushed and focus. A
// result of 0x0009 is a checked button with the focus, so comparing the whole result with
// BST_CHECKED would miss it.
constexpr UINT BST_FOCUS = 0x0008;
// Notifications in WM_COMMAND's lParam high word besides BN_CLICKED
constexpr WORD BN_PAINT = 1;
constexpr WORD BN_HILITE = 2;
constexpr WORD BN_UNHILITE = 3;
constexpr WORD BN_DISABLE = 4;
constexpr WORD BN_DOUBLECLICKED = 5;

// "STATIC" styles (the low bits are the kind)
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_GRAYFRAME = 0x08;
constexpr DWORD SS_WHITEFRAME = 0x09;
constexpr DWORD SS_USERITEM = 0x0A;
constexpr DWORD SS_SIMPLE = 0x0B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
// Shows "&" as it is. Without this style it underlines the next character, so a file name or other
// outside text with "&" in it would look wrong.
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr UINT STM_SETICON = WM_USER + 0;
constexpr UINT STM_GETICON = WM_USER + 1;

// "SCROLLBAR" styles
constexpr DWORD SBS_HORZ = 0x00;
constexpr DWORD SBS_VERT = 0x01;
// The values 0x02 and 0x04 are shared, and the kind of bar decides their meaning: top or bottom
// for a horizontal one, left or right for SBS_VERT, a corner for SBS_SIZEBOX.
constexpr DWORD SBS_TOPALIGN = 0x02;
constexpr DWORD SBS_LEFTALIGN = 0x02;
constexpr DWORD SBS_BOTTOMALIGN = 0x04;
constexpr DWORD SBS_RIGHTALIGN = 0x04;
constexpr DWORD SBS_SIZEBOXTOPLEFTALIGN = 0x02;
constexpr DWORD SBS_SIZEBOXBOTTOMRIGHTALIGN = 0x04;
constexpr DWORD SBS_SIZEBOX = 0x08;

// ---- 18. The clipboard ----
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_SYLK = 4;
constexpr UINT CF_DIF = 5;
constexpr UINT CF_TIFF = 6;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_PALETTE = 9;
// The desktop sees CF_TEXT as UTF-8 text (UTF8_STRING, "text/plain;charset=utf-8"; the bytes
// of an old text as the characters they show) and a bitmap (CF_BITMAP or CF_DIB) as a PNG and a
// BMP image; what the desktop holds appears as those formats here.
BOOL WINAPI OpenClipboard(HWND hwnd);
// Pairs with each successful OpenClipboard. While one window holds the clipboard open others
// cannot open it, so close it on error paths too.
BOOL WINAPI CloseClipboard();
// Frees the old contents and makes the window given to OpenClipboard the owner. To copy, open,
// empty, set the data and close, in that order; without this step the old formats would stay
// beside the new ones.
BOOL WINAPI EmptyClipboard();
// On success the handle belongs to the clipboard and must no longer be freed or changed by the
// caller. A null data promises the format for later, and WM_RENDERFORMAT asks for it when someone
// needs it.
HANDLE WINAPI SetClipboardData(UINT format, HANDLE data);
// The handle stays the clipboard's: copy the contents before CloseClipboard and do not free it.
// Null means that the format is not there.
HANDLE WINAPI GetClipboardData(UINT format);
BOOL WINAPI IsClipboardFormatAvailable(UINT format);
// Start with 0 and pass each result back in for the next format; 0 ends the list. The clipboard
// must be open during the walk, unlike for IsClipboardFormatAvailable.
UINT WINAPI EnumClipboardFormats(UINT format);
int WINAPI CountClipboardFormats();
// The owner is the window that last emptied the clipboard, and it stays so after closing.
// GetOpenClipboardWindow names the one that has it open right now, so the two often differ.
HWND WINAPI GetClipboardOwner();
HWND WINAPI GetOpenClipboardWindow();
