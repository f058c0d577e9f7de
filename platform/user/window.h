// The window layer's records: classes and windows, and the lookups every USER function starts
// with. Window rectangles are kept relative to the parent's client area (screen coordinates for
// top-level windows); a top-level window owns the surface its whole family paints into.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "gfx/region.h"
#include "gfx/surface.h"
#include "win/user.h"

namespace user {

struct WindowClass {
    std::string name;
    WNDCLASS wc{};
    std::string menuName;
    ATOM atom = 0;
    bool system = false;  // registered by the platform (MDIClient, controls)
};

struct ScrollBarState {
    int min = 0, max = 0, pos = 0;  // the bar shows while its window has WS_VSCROLL / WS_HSCROLL
    UINT disabledArrows = 0;        // ESB_* bits
};

struct Window {
    HWND handle = nullptr;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HINSTANCE instance = nullptr;

    Window* parent = nullptr;  // null for top-level windows
    Window* owner = nullptr;
    std::vector<Window*> children;  // z-order, topmost first

    gfx::Rect rect;              // window rectangle in parent-client (or screen) coordinates
    gfx::Rect restoreRect;       // before minimising or maximising
    std::string text;
    WORD id = 0;                 // child windows
    HMENU menu = nullptr;        // top-level windows
    HMENU systemMenu = nullptr;  // made on first use, destroyed with the window
    std::vector<BYTE> extra;     // cbWndExtra
    std::vector<std::pair<std::string, HANDLE>> props;
    ScrollBarState hscroll, vscroll;

    // Painting
    gfx::Region update;          // client coordinates
    bool eraseNeeded = false;
    bool frameNeeded = false;    // the non-client area wants WM_NCPAINT
    bool painting = false;       // inside BeginPaint/EndPaint
    bool captionActive = false;  // as WM_NCACTIVATE last said
    LRESULT pressedBox = 0;      // a caption box held down (its hit-test code)
    int pressedScroll = 0;       // a scroll bar held down: 1 horizontal, 2 vertical
    int pressedPart = 0;         // which of its parts (a ScrollPart)

    // Top-level windows only: the family's surface, its dirty rectangles and native window.
    std::unique_ptr<gfx::Surface> surface;
    gfx::Region dirty;           // surface coordinates
    backend::NativeWindow native = 0;

    bool destroying = false;
    bool dead = false;           // destroyed; the record waits for its messages to return
    bool created = false;        // WM_CREATE returned
    int sendDepth = 0;           // messages being handled right now (destroying waits for them)
};

// ---- lookups ----
Window* Find(HWND h);
// All windows in creation order (top-level and children), for enumeration and counts.
const std::vector<Window*>& AllWindows();
std::vector<Window*> TopLevelWindows();  // z-order, topmost first
WindowClass* FindClass(const char* name, HINSTANCE instance);

// ---- geometry ----
bool HasMenuBar(const Window& w);
gfx::Rect ClientRect(const Window& w);        // client area in window coordinates (scroll bars out)
Window* TopLevelOf(Window* w);
gfx::Point WindowOrigin(const Window& w);     // window's top left in screen coordinates
gfx::Point SurfaceOrigin(const Window& w);    // window's top left in its top-level's surface
bool IsVisible(const Window& w);              // itself and every ancestor visible

// ---- the message layer ----
LRESULT Send(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace user
