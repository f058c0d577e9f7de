// Functions the window layer's modules share (not part of the API).
#pragma once

#include "user/window.h"

namespace user {

// ---- windows.cpp ----
HWND Create(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int cx, int cy, HWND parent,
            HMENU menu, HINSTANCE instance, void* param);
void Destroy(Window* w);
// Frees a destroyed window's record once no message of it is being handled.
void ReleaseWindow(Window* w);
void SendSizeAndMove(Window* w, WPARAM sizeCode);
MINMAXINFO DefaultMinMaxInfo(const Window& w);
void SurfaceForTopLevel(Window* w);

// ---- geometry.cpp ----
// Moves and sizes a window (parent-client or screen coordinates), invalidating what changes
// and sending WM_SIZE / WM_MOVE.
void SetWindowRect(Window* w, const gfx::Rect& rect, bool repaint, bool sendMessages = true);
// Normal (0), WS_MINIMIZE or WS_MAXIMIZE, with the rectangles and messages that go with it.
void ChangeState(Window* w, DWORD newState);
void SetVisible(Window* w, bool visible);
// The desktop moved or sized a top-level window (a window manager did): the window layer takes
// its place over, with WM_SIZE / WM_MOVE, and asks the backend for nothing.
void TakeDesktopPlace(Window* w, const gfx::Rect& screenRect);

// ---- icons.cpp ----
// An icon's picture as 0xAARRGGBB pixels (transparent ones 0), rows top first; false for a
// handle that is no icon.
bool IconPicture(HICON icon, int* width, int* height, std::vector<std::uint32_t>* argb);

// ---- painting.cpp ----
// The visible part of a window (client area or whole window) in its top-level's surface.
gfx::Region VisibleRegion(const Window& w, bool clientOnly);
// Adds to a window's update region (client coordinates), and to its children's where it
// does not clip them.
void Invalidate(Window* w, const gfx::Region& clientRegion, bool erase);
// The parent (or, for a top-level window, nothing) must repaint what a window uncovered.
void InvalidateUncovered(Window* w, const gfx::Rect& oldRectInParent);
void InvalidateFrame(Window* w);
// A top-level window's surface was (re)made: its DCs point elsewhere now.
void SurfaceChanged(Window* top);
// Re-clips every DC handed out by GetDC, GetWindowDC and BeginPaint after windows moved.
void RefreshHandedOutDCs();
// Hands every top-level window's dirty rectangles to the backend.
void PresentAll();
// The window that should get WM_PAINT next (parents before their children), or null.
Window* NextWindowToPaint(HWND filter);

// ---- focus.cpp ----
// A window is going away, hiding or being disabled: focus, capture and activation let go of it.
void WindowLeaving(Window* w);
// A menu or a modal loop starts (within null), or `within` is disabled: the window holding the
// capture, when it is `within` or inside it, gets WM_CANCELMODE to end its drag first.
void CancelCaptureMode(Window* within);
void ActivateTopLevel(Window* w, bool byClick);

// ---- timers.cpp ----
void KillWindowTimers(Window* w);
// The earliest tick at which a timer is due, if any.
bool NextTimerDue(std::uint32_t* due);
bool TakeDueTimer(HWND filter, MSG* msg, bool remove);

// ---- messages.cpp ----
void PostToFront(const MSG& m);

// ---- input.cpp ----
// Turns backend events into queued input messages; true when something was queued.
bool PumpBackendEvents();
// Keeps an event that WaitMessage received for the next pump.
void QueueBackendEvent(backend::Event e);
// Every key and mouse button up, no toggle on and no input waiting: a program that ended while
// keys were held (the Alt of Alt+F4) leaves none down for the next one in the same process.
void ReleaseAllInput();
// The character a key gives with the current shift and control state (US layout), or -1.
int CharacterOfKey(int vkey);
// The shell's file drops take DropFiles events (registered by the shell layer).
using DropFilesHandler = void (*)(const backend::Event&);
DropFilesHandler& DropHandler();
bool TakeInputMessage(HWND filter, UINT min, UINT max, MSG* msg, bool remove);
std::uint32_t Now();

// ---- nonclient.cpp ----
// Sends WM_NCPAINT when the frame needs painting.
void PaintFrame(Window* w);
// Draws the whole non-client area (the default WM_NCPAINT).
void DrawNonClient(Window* w);
LRESULT HitTest(Window* w, gfx::Point screen);

// ---- tracking.cpp ----
void TrackMoveOrSize(Window* w, LRESULT hit, gfx::Point start);
void TrackCaptionBox(Window* w, LRESULT hit);
void TrackScrollBar(Window* w, bool vertical, gfx::Point start);

// ---- menu tracking (menu_loop.cpp) ----
// SC_KEYMENU (lParam: the mnemonic, 0 for the bar itself, ' ' for the system menu) and
// SC_MOUSEMENU (wParam's low bits: HTMENU or HTSYSMENU; lParam: the screen point).
void MenuSysCommand(Window* w, WPARAM command, LPARAM lParam);
// Draws the items of a window's menu bar onto its (already drawn) empty bar.
void DrawMenuBarItems(Window* w, HDC windowDC, const RECT& bar);

// ---- mdi_client.cpp ----
// The classes the platform provides (MDIClient, ...), registered before the first lookup.
void RegisterSystemClasses();
// Each module of the platform's own window classes registers them here (system_classes.cpp).
void RegisterMdiClasses();
// The standard controls (control_button.cpp, control_static.cpp, control_scrollbar.cpp).
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterScrollBarClass();
// A "SCROLLBAR" control keeps its SB_CTL bar in the window's horizontal bar state.
bool IsScrollBarControl(const Window& w);
void RegisterEditClass();  // control_edit.cpp
void RegisterListBoxClass();   // control_listbox.cpp
void RegisterComboBoxClass();  // control_combobox.cpp

// ---- scrollbars.cpp ----
void RedrawScrollBars(Window* w);

}  // namespace user
