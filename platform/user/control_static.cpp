// The "STATIC" control: text (wrapped, or on one line), an icon, or a filled or framed
// rectangle in the window-frame, desktop or window colour. It takes no input: clicks pass
// through to the parent. Its icon and font live in the window's extra bytes.
#include <string>

#include "user/classic_painter.h"
#include "user/control_common.h"
#include "user/internal.h"
#include "user/metrics.h"

namespace user {
namespace {

constexpr int kIconOffset = 0;  // HICON
constexpr int kFontOffset = 8;  // HFONT
constexpr int kExtraBytes = 16;

DWORD Kind(HWND h) { return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & 0x1F; }

UINT TextFormat(DWORD style)
{
    UINT prefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    switch (style & 0x1F) {
    case SS_CENTER: return DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS | prefix;
    case SS_RIGHT: return DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS | prefix;
    case SS_SIMPLE: return DT_LEFT | DT_SINGLELINE | prefix;
    case SS_LEFTNOWORDWRAP: return DT_LEFT | DT_EXPANDTABS | prefix;
    default: return DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | prefix;
    }
}

// The system colour of the rectangle and frame kinds, or -1.
int ShapeColor(DWORD kind)
{
    switch (kind) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME: return COLOR_WINDOWFRAME;
    case SS_GRAYRECT:
    case SS_GRAYFRAME: return COLOR_BACKGROUND;
    case SS_WHITERECT:
    case SS_WHITEFRAME: return COLOR_WINDOW;
    default: return -1;
    }
}

void Paint(HWND h, HDC dc)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
    const DWORD kind = style & 0x1F;
    RECT client;
    GetClientRect(h, &client);
    if (int color = ShapeColor(kind); color >= 0) {
        if (kind >= SS_BLACKFRAME)
            FrameRect(dc, &client, SysColorBrush(color));
        else
            FillRect(dc, &client, SysColorBrush(color));
        return;
    }
    if (kind == SS_USERITEM)
        return;
    HBRUSH brush = ControlColors(h, dc, CTLCOLOR_STATIC);
    if (kind == SS_ICON) {
        FillRect(dc, &client, brush);
        if (HICON icon = reinterpret_cast<HICON>(GetWindowLong(h, kIconOffset)))
            DrawIcon(dc, 0, 0, icon);
        return;
    }
    FillRect(dc, &client, brush);
    std::string text(static_cast<std::size_t>(GetWindowTextLength(h)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(h, text.data(), static_cast<int>(text.size()))));
    const HFONT font = reinterpret_cast<HFONT>(GetWindowLong(h, kFontOffset));
    if (!IsWindowEnabled(h)) {
        DrawControlText(dc, text.c_str(), client, TextFormat(style), font, false);
        return;
    }
    HGDIOBJ oldFont = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), -1, &client, TextFormat(style));
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

// An icon static names its icon in its text, loaded from the instance that made it, and takes
// the icon's size.
void LoadIconFromText(HWND h, HINSTANCE instance)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLength(h)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(h, text.data(), static_cast<int>(text.size()))));
    HICON icon = text.empty() ? nullptr : LoadIcon(instance, text.c_str());
    SetWindowLong(h, kIconOffset, reinterpret_cast<LONG_PTR>(icon));
    if (icon)
        SetWindowPos(h, nullptr, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK StaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        if (Kind(h) == SS_ICON)
            LoadIconFromText(h, reinterpret_cast<const CREATESTRUCT*>(lParam)->hInstance);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        Paint(h, dc);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;  // painting fills what it covers; frames leave the parent's inside
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(h, msg, wParam, lParam);
        if (Kind(h) == SS_ICON)
            if (Window* w = Find(h))
                LoadIconFromText(h, w->instance);
        InvalidateRect(h, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_SETFONT:
    case WM_GETFONT: {
        LRESULT r = 0;
        FontMessage(h, kFontOffset, msg, wParam, lParam, &r);
        return r;
    }
    case STM_GETICON: return GetWindowLong(h, kIconOffset);
    case STM_SETICON: {
        LRESULT old = GetWindowLong(h, kIconOffset);
        SetWindowLong(h, kIconOffset, static_cast<LONG_PTR>(wParam));
        InvalidateRect(h, nullptr, TRUE);
        return old;
    }
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void RegisterStaticClass()
{
    RegisterControlClass("STATIC", StaticProc, 0, kExtraBytes);
}

}  // namespace user
