// Where MDI children go: default places, tiling, cascading, icons along the bottom, the
// maximised rectangle, and the client's scroll bars over children that lie outside it.
#include <algorithm>
#include <cmath>

#include "user/internal.h"
#include "user/mdi.h"
#include "user/nonclient_geometry.h"

namespace user::mdi {
namespace {

constexpr int kScrollLine = 8;

bool IsDefault(int v) { return v == CW_USEDEFAULT || v == static_cast<SHORT>(0x8000); }

// Each cascaded child sits one caption and frame lower and to the right of the one before.
int CascadeStep() { return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME); }

SIZE ClientSize(const Client& c)
{
    Window* w = Find(c.hwnd);
    gfx::Rect r = w ? ClientRect(*w) : gfx::Rect{};
    return {r.width(), r.height()};
}

// The client area's size with a choice of scroll bars shown.
SIZE ClientSizeWith(const Window& client, bool horizontal, bool vertical)
{
    const DWORD bars = (horizontal ? WS_HSCROLL : 0) | (vertical ? WS_VSCROLL : 0);
    const DWORD style = (client.style & ~(WS_HSCROLL | WS_VSCROLL)) | bars;
    const RECT in = NonClientInsets(style, client.exStyle, false);
    return {std::max(0, client.rect.width() - in.left - in.right), std::max(0, client.rect.height() - in.top - in.bottom)};
}

gfx::Rect IconCell(const Client& c, int index)
{
    const SIZE area = ClientSize(c);
    const int cell = GetSystemMetrics(SM_CXICONSPACING), icon = GetSystemMetrics(SM_CXICON);
    const int perRow = std::max(area.cx / cell, 1);
    const int x = (index % perRow) * cell + (cell - icon) / 2;
    // The icon sits near the top of its cell, its title below it.
    const int y = area.cy - (index / perRow + 1) * cell + (cell - icon) / 4;
    return gfx::Rect::FromSize(x, y, icon, icon);
}

// The children an arrangement moves: shown, not minimised, and enabled if asked; topmost first.
std::vector<Window*> Arranged(const Client& c, UINT how)
{
    std::vector<Window*> out;
    if (Window* client = Find(c.hwnd))
        for (Window* w : client->children)
            if (IsChildOf(c, w->handle) && (w->style & WS_VISIBLE) && !(w->style & WS_MINIMIZE) &&
                !((how & MDITILE_SKIPDISABLED) && (w->style & WS_DISABLED)))
                out.push_back(w);
    return out;
}

bool HasIcons(const Client& c)
{
    for (HWND h : c.children)
        if (Window* w = Find(h); w && (w->style & WS_MINIMIZE) && (w->style & WS_VISIBLE))
            return true;
    return false;
}

// The area left to tiled and cascaded children: the row of icons stays free.
SIZE ArrangeArea(const Client& c)
{
    SIZE area = ClientSize(c);
    if (HasIcons(c))
        area.cy = std::max(0, area.cy - GetSystemMetrics(SM_CYICONSPACING));
    return area;
}

// Arrangements undo a maximised child and set the icons in order before they share the area.
void PrepareArrangement(Client& c)
{
    if (IsWindow(c.merged))
        RestoreChild(c, c.merged);
    ArrangeIcons(c);
}

void MoveChild(Client& c, Window* w, const gfx::Rect& r)
{
    ++c.busy;
    SetWindowRect(w, r, true);
    --c.busy;
}

}  // namespace

gfx::Rect DefaultChildRect(Client& c, int x, int y, int cx, int cy)
{
    const SIZE area = ClientSize(c);
    if (IsDefault(cx)) {
        cx = area.cx * 3 / 4;
        cy = area.cy * 3 / 4;
    }
    cx = std::max(cx, GetSystemMetrics(SM_CXMINTRACK));
    cy = std::max(cy, GetSystemMetrics(SM_CYMINTRACK));
    if (IsDefault(x)) {
        const int step = CascadeStep();
        const int fits = std::max(1, std::min((area.cx - cx) / step, (area.cy - cy) / step) + 1);
        const int slot = c.nextDefault % fits;
        c.nextDefault = slot + 1;
        x = y = slot * step;
    }
    return gfx::Rect::FromSize(x, y, cx, cy);
}

gfx::Rect MaximizedRect(const Client& c, const Window& child)
{
    const SIZE area = ClientSize(c);
    // The frame and caption lie outside the client; the child's own scroll bars stay inside.
    const DWORD style = child.style & ~(WS_HSCROLL | WS_VSCROLL | WS_MINIMIZE | WS_MAXIMIZE);
    const RECT in = NonClientInsets(style, child.exStyle, false);
    return {-in.left, -in.top, area.cx + in.right, area.cy + in.bottom};
}

// Vertical tiling puts the children side by side in rows of columns, horizontal tiling one
// above another in columns of rows; a grid of about the square root of their number either
// way, the later rows (or columns) taking the extra ones.
void Tile(Client& c, UINT how)
{
    PrepareArrangement(c);
    const std::vector<Window*> windows = Arranged(c, how);
    const int n = static_cast<int>(windows.size());
    if (n == 0)
        return;
    const SIZE area = ArrangeArea(c);
    const bool horizontal = (how & MDITILE_HORIZONTAL) != 0;
    const int bands = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    const int across = horizontal ? area.cx : area.cy;  // the bands divide this length
    const int along = horizontal ? area.cy : area.cx;   // and each band's windows this one
    int index = 0;
    for (int band = 0; band < bands; ++band) {
        const int inBand = n / bands + (band >= bands - n % bands ? 1 : 0);
        const int b0 = band * across / bands, b1 = (band + 1) * across / bands;
        for (int k = 0; k < inBand; ++k, ++index) {
            const int a0 = k * along / inBand, a1 = (k + 1) * along / inBand;
            const gfx::Rect r = horizontal ? gfx::Rect{b0, a0, b1, a1} : gfx::Rect{a0, b0, a1, b1};
            MoveChild(c, windows[static_cast<std::size_t>(index)], r);
        }
    }
    UpdateScrollBars(c);
}

// Cascading starts with the bottom child at the top left, so that the topmost ends lowest and
// fully visible; each is as large as the area allows with all the steps.
void Cascade(Client& c, UINT how)
{
    PrepareArrangement(c);
    std::vector<Window*> windows = Arranged(c, how);
    std::reverse(windows.begin(), windows.end());
    const int n = static_cast<int>(windows.size());
    if (n == 0)
        return;
    const SIZE area = ArrangeArea(c);
    const int step = CascadeStep();
    const int cx = std::max(area.cx - (n - 1) * step, area.cx / 2);
    const int cy = std::max(area.cy - (n - 1) * step, area.cy / 2);
    const int fits = std::max(1, std::min((area.cx - cx) / step, (area.cy - cy) / step) + 1);
    for (int i = 0; i < n; ++i) {
        const int at = (i % fits) * step;
        MoveChild(c, windows[static_cast<std::size_t>(i)], gfx::Rect::FromSize(at, at, cx, cy));
    }
    UpdateScrollBars(c);
}

void ArrangeIcons(Client& c)
{
    int index = 0;
    for (HWND h : std::vector<HWND>(c.children))
        if (Window* w = Find(h); w && (w->style & WS_MINIMIZE) && (w->style & WS_VISIBLE))
            MoveChild(c, w, IconCell(c, index++));
    UpdateScrollBars(c);
}

void PlaceIcon(Client& c, HWND child)
{
    Window* w = Find(child);
    if (!w)
        return;
    auto taken = [&](const gfx::Rect& cell) {
        for (HWND h : c.children)
            if (Window* o = Find(h); o && o != w && (o->style & WS_MINIMIZE) && o->rect == cell)
                return true;
        return false;
    };
    int index = 0;
    while (taken(IconCell(c, index)) && index < 4096)
        ++index;
    MoveChild(c, w, IconCell(c, index));
}

void UpdateScrollBars(Client& c)
{
    Window* client = Find(c.hwnd);
    if (c.busy || !client || client->destroying || !c.scrollStyles)
        return;
    gfx::Rect extent;
    if (!IsWindow(c.merged))
        for (HWND h : c.children)
            if (Window* w = Find(h); w && (w->style & WS_VISIBLE))
                extent = extent.united(w->rect);
    // A bar takes room from the other axis: decide both twice.
    bool horizontal = false, vertical = false;
    for (int pass = 0; pass < 2; ++pass) {
        const SIZE s = ClientSizeWith(*client, horizontal, vertical);
        horizontal = (c.scrollStyles & WS_HSCROLL) && !extent.empty() && (extent.left < 0 || extent.right > s.cx);
        vertical = (c.scrollStyles & WS_VSCROLL) && !extent.empty() && (extent.top < 0 || extent.bottom > s.cy);
    }
    const SIZE s = ClientSizeWith(*client, horizontal, vertical);
    // Position 0 is what the client shows now; the range reaches the farthest child each way.
    ++c.busy;
    const HWND h = c.hwnd;
    SetScrollRange(h, SB_HORZ, horizontal ? std::min(0, extent.left) : 0, horizontal ? std::max(0, extent.right - s.cx) : 0, TRUE);
    SetScrollPos(h, SB_HORZ, 0, TRUE);
    SetScrollRange(h, SB_VERT, vertical ? std::min(0, extent.top) : 0, vertical ? std::max(0, extent.bottom - s.cy) : 0, TRUE);
    SetScrollPos(h, SB_VERT, 0, TRUE);
    if (Client* again = ClientOf(h))
        --again->busy;
}

void Scroll(Client& c, bool vertical, WPARAM code, int thumb)
{
    const int bar = vertical ? SB_VERT : SB_HORZ;
    int minPos = 0, maxPos = 0;
    GetScrollRange(c.hwnd, bar, &minPos, &maxPos);
    const int pos = GetScrollPos(c.hwnd, bar);
    const SIZE area = ClientSize(c);
    const int page = vertical ? area.cy : area.cx;
    int to = pos;
    switch (code) {
    case SB_LINEUP: to = pos - kScrollLine; break;
    case SB_LINEDOWN: to = pos + kScrollLine; break;
    case SB_PAGEUP: to = pos - page; break;
    case SB_PAGEDOWN: to = pos + page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: to = thumb; break;
    case SB_TOP: to = minPos; break;
    case SB_BOTTOM: to = maxPos; break;
    }
    to = std::clamp(to, minPos, maxPos);
    const HWND h = c.hwnd;
    if (to != pos) {
        const int dx = vertical ? 0 : pos - to, dy = vertical ? pos - to : 0;
        ++c.busy;
        // The icons' titles follow their icons.
        for (HWND m : std::vector<HWND>(c.children))
            if (Window* w = Find(m))
                SetWindowRect(w, w->rect.translated(dx, dy), true);
        Client* again = ClientOf(h);
        if (!again)
            return;
        --again->busy;
        SetScrollPos(h, bar, to, TRUE);
    }
    // While the thumb is dragged the range holds still; afterwards it is measured again.
    if (code != SB_THUMBTRACK)
        if (Client* again = ClientOf(h))
            UpdateScrollBars(*again);
}

}  // namespace user::mdi
