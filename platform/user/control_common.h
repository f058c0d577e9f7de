// What the standard controls share: the WM_CTLCOLOR question to the parent and the
// notifications in the packing of WM_COMMAND (the id in wParam, the control's 16-bit handle and
// the code in lParam).
#pragma once

#include <cstdint>

#include "win/user.h"
#include "win/gdi.h"
#include "user/window.h"

namespace user {

inline WORD HandleWord(HWND h) { return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(h)); }

// Asks the parent (or DefWindowProc for a control without one) for the colours of a control of
// a CTLCOLOR_* kind; the answer's text and background colours are left in the DC.
inline HBRUSH ControlColors(HWND control, HDC dc, UINT kind)
{
    HWND parent = GetParent(control);
    WPARAM w = reinterpret_cast<WPARAM>(dc);
    LPARAM l = MAKELPARAM(HandleWord(control), static_cast<WORD>(kind));
    LRESULT r = parent ? SendMessage(parent, WM_CTLCOLOR, w, l) : DefWindowProc(control, WM_CTLCOLOR, w, l);
    if (!r)
        r = DefWindowProc(control, WM_CTLCOLOR, w, l);
    return reinterpret_cast<HBRUSH>(r);
}

inline void NotifyParent(HWND control, WORD code)
{
    if (HWND parent = GetParent(control))
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetWindowWord(control, GWW_ID)),
                    MAKELPARAM(HandleWord(control), code));
}

// The font a control keeps in its extra bytes at `offset` (null: the system font).
inline HFONT ControlFont(HWND control, int offset) { return reinterpret_cast<HFONT>(GetWindowLong(control, offset)); }

// WM_SETFONT (repainting when lParam says so) and WM_GETFONT on that font; false for others.
inline bool FontMessage(HWND control, int offset, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg == WM_GETFONT) {
        *result = GetWindowLong(control, offset);
        return true;
    }
    if (msg != WM_SETFONT)
        return false;
    SetWindowLong(control, offset, static_cast<LONG_PTR>(wParam));
    if (LOWORD(lParam))
        InvalidateRect(control, nullptr, TRUE);
    *result = 0;
    return true;
}

// Registers one of the platform's control classes (arrow cursor, no background brush).
inline void RegisterControlClass(const char* name, WNDPROC proc, UINT style, int extraBytes)
{
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extraBytes;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClass(&wc);
    if (WindowClass* cls = FindClass(name, nullptr))
        cls->system = true;
}

}  // namespace user
