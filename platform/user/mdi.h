// The multiple-document interface's shared state: one record per MDI client window, holding its
// children in window-list order, the active child, the frame's menu while a maximised child's
// caption is merged into it, and the client's scroll origin.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "user/window.h"

namespace user::mdi {

constexpr const char* kClientClass = "MDIClient";
constexpr const char* kIconTitleClass = "DvMDIIconTitle";
constexpr int kWindowListSize = 9;  // "&1 title" ... "&9 title"

struct Client {
    HWND hwnd = nullptr;
    HWND frame = nullptr;
    HMENU windowMenu = nullptr;  // the popup the window list is appended to
    UINT firstId = 0;
    std::vector<HWND> children;  // window-list order; child i has the id firstId + i
    HWND active = nullptr;

    // While a maximised child's caption lives in the frame: the child, the menu holding its
    // system menu and restore box, and the frame's own title.
    HWND merged = nullptr;
    HMENU mergedMenu = nullptr;
    HMENU mergedSystemMenu = nullptr;
    std::string frameTitle;

    std::map<HWND, HWND> iconTitles;  // a minimised child and its title window
    bool listSeparator = false;       // the separator before the window list is ours
    int nextDefault = 0;              // the cascade slot of the next default-placed child
    DWORD scrollStyles = 0;           // the scroll bars it was made with
    int height = 0;                   // the client area's height as WM_SIZE last said
    int busy = 0;                     // inside an arrangement: the scroll bars wait
};

// ---- mdi_client.cpp ----
Client* ClientOf(HWND client);
// The client record of an MDI child (its parent's), or null.
Client* ClientOfChild(HWND child);
bool IsChildOf(const Client& c, HWND child);
// Makes a child the active one (null: none), with the messages of the documented order; a
// maximised active child hands its maximised state on.
void ActivateChild(Client& c, HWND child);
// A child is going: it leaves the list, and the next child becomes active.
void ForgetChild(Client& c, HWND child);
void UpdateWindowList(Client& c);

// ---- mdi_child.cpp ----
void MaximizeChild(Client& c, HWND child);
void RestoreChild(Client& c, HWND child);
void MinimizeChild(Client& c, HWND child);
// Brings the merged caption, the icon title and the scroll bars in line with the child's
// state (after any change of size, whoever made it).
void SyncChildState(Client& c, HWND child);
void DestroyIconTitle(Client& c, HWND child);
void RedrawIconTitle(Client& c, HWND child);
LRESULT CALLBACK IconTitleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- mdi_frame.cpp ----
void MergeCaption(Client& c, HWND child);
void UnmergeCaption(Client& c);
// The frame's title: its own, with " - [child title]" while a child is maximised.
void UpdateFrameTitle(Client& c);

// ---- mdi_arrange.cpp ----
// The default rectangle of a new child (CW_USEDEFAULT position or size).
gfx::Rect DefaultChildRect(Client& c, int x, int y, int cx, int cy);
void Tile(Client& c, UINT how);
void Cascade(Client& c, UINT how);
void ArrangeIcons(Client& c);
// An icon's place: the first free cell along the bottom of the client.
void PlaceIcon(Client& c, HWND child);
// The maximised rectangle of a child: its client area covers the MDI client's.
gfx::Rect MaximizedRect(const Client& c, const Window& child);
void UpdateScrollBars(Client& c);
void Scroll(Client& c, bool vertical, WPARAM code, int thumb);

}  // namespace user::mdi
