// Replacing a control's window procedure: the old one is kept in two properties of the control,
// "DHSEG" (the high half of its address) and "DHOFF" (the low half), and put back when the
// control goes.
#include "metal/metal.h"

#include <cstdint>

namespace {

constexpr char kProcHigh[] = "DHSEG";
constexpr char kProcLow[] = "DHOFF";

HANDLE HalfAsProp(std::uint64_t half)
{
    return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(half & 0xFFFFFFFFu));
}

std::uint64_t PropAsHalf(HWND hwnd, LPCSTR name)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(GetProp(hwnd, name))) & 0xFFFFFFFFu;
}

}  // namespace

void SetProcProps(HWND hwnd, LPCSTR highName, LPCSTR lowName, WNDPROC proc)
{
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(proc));
    SetProp(hwnd, highName, HalfAsProp(address >> 32));
    SetProp(hwnd, lowName, HalfAsProp(address));
}

WNDPROC GetProcProps(HWND hwnd, LPCSTR highName, LPCSTR lowName)
{
    const std::uint64_t address = (PropAsHalf(hwnd, highName) << 32) | PropAsHalf(hwnd, lowName);
    return reinterpret_cast<WNDPROC>(static_cast<std::uintptr_t>(address));
}

void HookWndProc(HWND hwnd, WNDPROC proc)
{
    // A control hooked already keeps the procedure saved first: a second hook would save the
    // replacement as its own predecessor and call itself for ever.
    if (!IsWindow(hwnd) || !proc || HookedWndProc(hwnd))
        return;
    SetProcProps(hwnd, kProcHigh, kProcLow, reinterpret_cast<WNDPROC>(GetWindowLong(hwnd, GWL_WNDPROC)));
    SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
}

void UnhookWndProc(HWND hwnd, WNDPROC saved)
{
    if (!IsWindow(hwnd))
        return;
    if (saved)
        SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
    RemoveProp(hwnd, kProcHigh);
    RemoveProp(hwnd, kProcLow);
}

WNDPROC HookedWndProc(HWND hwnd)
{
    return GetProcProps(hwnd, kProcHigh, kProcLow);
}

LRESULT CallHookedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC saved = HookedWndProc(hwnd);
    return saved ? CallWindowProc(saved, hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT UnhookAndPass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC saved = HookedWndProc(hwnd);
    UnhookWndProc(hwnd, saved);
    return saved ? CallWindowProc(saved, hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
}
