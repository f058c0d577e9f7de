// The dialog look of the program: the "MetalDlg" class that gives every dialog its grey metal
// face, the message box built on it, and the spinner attachments that ride on edit controls.
#pragma once

#include <windows.h>

// ---- the dialog look ----
// Colours of the look: the light grey face is the stock light grey brush.
constexpr COLORREF kMetalGrey = RGB(128, 128, 128);    // shadows
constexpr COLORREF kMetalSilver = RGB(192, 192, 192);  // neutral corner pixels

void InitMetal();  // at start-up: the "MetalDlg" and "Attachment" classes, the shared pictures
void WrapMetal();  // at exit
LRESULT CALLBACK METALDLGPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void MetalDialog(HWND dialog);
BOOL CALLBACK METALWIDGET(HWND child, LPARAM lParam);
LRESULT CALLBACK CHISELEDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ENGRAVEDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK METALBTNPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK METALGROUPBOX(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void HookWndProc(HWND hwnd, WNDPROC proc);
void UnhookWndProc(HWND hwnd, WNDPROC saved);
WNDPROC HookedWndProc(HWND hwnd);  // the procedure saved in "DHSEG"/"DHOFF"
LRESULT CallHookedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);  // on to the saved procedure
LRESULT UnhookAndPass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);   // at WM_DESTROY
// A procedure kept in a pair of properties, the high 32 bits of its address in the first.
void SetProcProps(HWND hwnd, LPCSTR highName, LPCSTR lowName, WNDPROC proc);
WNDPROC GetProcProps(HWND hwnd, LPCSTR highName, LPCSTR lowName);
void LoadMetalBitmaps();
void FreeMetalBitmaps();
constexpr int kMetalBitmapCount = 12;
HBITMAP GetMetalBitmap(int index);  // (radio ? 6 : 0) + checked * 3 + state (0 normal, 1 disabled, 2 pressed)
int GetMetalBitmapRefs();
void DrawBevel(HDC dc, const RECT* rect, HPEN penA, HPEN penB, COLORREF corner);
// A picture's top-left w x h pixels copied to (x, y); nothing for no picture.
void DrawMetalPicture(HDC dc, HBITMAP picture, int x, int y, int w, int h);
// A line from (x0, y0) up to, not including, (x1, y1) in the selected pen.
void MetalLine(HDC dc, int x0, int y0, int x1, int y1);
void DrawEngravedText(HDC dc, LPCSTR text, const RECT* rect, UINT format, COLORREF color);
void PaintMetalButton(const DRAWITEMSTRUCT* item, WORD state);
void PaintMetalCheck(const DRAWITEMSTRUCT* item, WORD state);

// A window handle as the 16-bit value tables, window words and commands hold, and back.
inline WORD WindowWord(HWND hwnd) { return static_cast<WORD>(reinterpret_cast<UINT_PTR>(hwnd)); }
inline HWND WindowOfWord(WORD value) { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(value)); }

// "DHBTN" state word of a converted button.
constexpr char kMetalButtonProp[] = "DHBTN";
inline WORD GetMetalButtonState(HWND button)
{
    return static_cast<WORD>(reinterpret_cast<UINT_PTR>(GetProp(button, kMetalButtonProp)));
}
constexpr WORD kMetalKindMask = 0x0007;
constexpr WORD kMetalRadio = 1, kMetalCheck = 2, kMetalAutoCheck = 3, kMetalPush = 4;
constexpr WORD kMetalChecked = 0x0008;
constexpr WORD kMetalDefault = 0x0010;

// ---- the message box ----
int MetalMsgBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
BOOL CALLBACK MSGBOXDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Where the messages go instead of a box, for the command-line tools and the tests: the hook's
// answer is the box's result. Returns the previous hook; null shows boxes again.
using METALMSGHOOK = int (*)(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
METALMSGHOOK SetMetalMsgBoxHook(METALMSGHOOK hook);
extern METALMSGHOOK MetalMsgBoxHook;

// ---- spinner attachments ----
constexpr WORD kSpinUp = 107, kSpinDown = 109;  // notification codes of a spinner
LRESULT CALLBACK SPINNERPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK INTERCEPT(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void BindAttachment(HWND attachment);
int AttachWidth(int kind, int height);
void FireAttachment(HWND attachment, int part);
void PaintAttachment(HWND attachment, HDC dc, int pressedPart);
