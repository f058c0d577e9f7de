// The demonstration's MDI children: each shows a numbered pattern of coloured tiles (or a pasted
// picture) and its client size, scrolls over its document, counts clicks, and draws a rubber band
// while the left button drags (the mouse captured and the pointer kept inside the child).
#include <algorithm>
#include <cstring>

#include "windows_demo/windows_demo.h"

namespace {

// Runs the demonstration's MDI children, whose state lives in a fixed table while the window's own
// extra word holds only a slot number. DemoChildProc receives the messages and looks the slot up
// through InfoOf before it hands the work to the paint, scroll and band helpers. WM_CREATE claims
// a slot and WM_DESTROY gives it back, so the helpers run only between the two. Scroll positions
// and the mark are kept in document coordinates, while the rubber band is kept in client
// coordinates until it ends.
constexpr int kMaxChildren = 64;
tagCHILDINFO ChildTbl[kMaxChildren];

const COLORREF TileColorTbl[] = {
    RGB(255, 0, 0), RGB(0, 255, 0),   RGB(0, 0, 255),     RGB(255, 255, 0),
    RGB(0, 255, 255), RGB(255, 0, 255), RGB(128, 128, 128), RGB(0, 0, 128),
};
constexpr int kTileColors = sizeof TileColorTbl / sizeof TileColorTbl[0];

// Returns null for a window of another class, whose extra word would mean something else, and for
// a child whose slot is not claimed yet or is already given back.
tagCHILDINFO* InfoOf(HWND hwnd)
{
    char name[32];
    if (!GetClassName(hwnd, name, sizeof name) || std::strcmp(name, kChildClass) != 0)
        return nullptr;
    // The word is the slot plus one, so the zero of a fresh window means no slot.
    int slot = GetWindowWord(hwnd, 0);
    if (slot < 1 || slot > kMaxChildren || !ChildTbl[slot - 1].used)
        return nullptr;
    return &ChildTbl[slot - 1];
}

bool CreateChild(HWND hwnd, const CREATESTRUCT* cs)
{
    for (int i = 0; i < kMaxChildren; ++i) {
        if (ChildTbl[i].used)
            continue;
        // Clears the counters, mark and scroll position that the slot's last owner left behind.
        ChildTbl[i] = tagCHILDINFO{};
        ChildTbl[i].used = true;
        // For an MDI child the create parameters point to the MDICREATESTRUCT, whose lParam
        // carries the pattern number.
        auto* mcs = cs ? static_cast<const MDICREATESTRUCT*>(cs->lpCreateParams) : nullptr;
        ChildTbl[i].number = mcs ? static_cast<int>(mcs->lParam) : 0;
        SetWindowWord(hwnd, 0, static_cast<WORD>(i + 1));
        return true;
    }
    return false;  // too many children: the window is not made
}

// Only the tiles under `area` are drawn.
void DrawTiles(HDC dc, int number, int docX, int docY, const RECT& area)
{
    // The area's right and bottom edges are exclusive, so the last tile is found from the pixel
    // before them.
    int firstCol = (area.left + docX) / kTileSize, lastCol = (area.right - 1 + docX) / kTileSize;
    int firstRow = (area.top + docY) / kTileSize, lastRow = (area.bottom - 1 + docY) / kTileSize;
    for (int row = std::max(firstRow, 0); row <= lastRow; ++row)
        for (int col = std::max(firstCol, 0); col <= lastCol; ++col) {
            // Document to client: subtracting the scroll offset may put the first tile partly left
            // of or above the area.
            RECT tile{col * kTileSize - docX, row * kTileSize - docY, 0, 0};
            tile.right = tile.left + kTileSize;
            tile.bottom = tile.top + kTileSize;
            HBRUSH brush = CreateSolidBrush(TileColorAt(number, col * kTileSize, row * kTileSize));
            FillRect(dc, &tile, brush);
            DeleteObject(brush);
        }
}

// A pasted picture on white: the document beyond the picture is empty paper.
void DrawPicture(HDC dc, HBITMAP picture, int docX, int docY, const RECT& area)
{
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    BITMAP bm{};
    GetObject(picture, sizeof bm, &bm);
    // With docX 30 and a picture 100 wide, the picture covers client x from -30 to 70. An area
    // from 50 to 200 leaves the part 50 to 70, copied from picture x 80.
    RECT shown{-docX, -docY, bm.bmWidth - docX, bm.bmHeight - docY}, part;
    if (!IntersectRect(&part, &shown, &area))
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture);
    BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, source, part.left + docX,
           part.top + docY, SRCCOPY);
    // The picture must leave the memory DC before the DC goes, because a bitmap can be selected
    // into only one DC at a time.
    SelectObject(source, old);
    DeleteDC(source);
}

// The size of a child's document: its picture's, or the pattern's.
SIZE DocSize(const tagCHILDINFO* info)
{
    BITMAP bm{};
    if (info->picture && GetObject(info->picture, sizeof bm, &bm))
        return {bm.bmWidth, bm.bmHeight};
    return {kDocWidth, kDocHeight};
}

void PaintChild(HWND hwnd, tagCHILDINFO* info)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    ++info->paints;
    info->lastPaint = ps.rcPaint;
    DrawChildDocument(dc, *info, info->scrollX, info->scrollY, ps.rcPaint);
    if (info->hasMark) {
        RECT mark = info->mark;
        // The mark is stored in document coordinates, so it is shifted here to follow the scrolled
        // pattern.
        OffsetRect(&mark, -info->scrollX, -info->scrollY);
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        FrameRect(dc, &mark, black);
        // A second frame one pixel further in makes the mark two pixels thick.
        InflateRect(&mark, -1, -1);
        FrameRect(dc, &mark, black);
    }
    RECT client;
    GetClientRect(hwnd, &client);
    char text[64];
    int n = wsprintf(text, "%d: %d x %d", info->number, client.right, client.bottom);
    TextOut(dc, 4, 4, text, n);
    EndPaint(hwnd, &ps);
}

// The scroll range leaves the last page of the pattern at the window's edge.
void SetScrollRanges(HWND hwnd, tagCHILDINFO* info, int width, int height)
{
    SIZE doc = DocSize(info);
    // A picture 300 wide in a client 200 wide scrolls from 0 to 100; in a client 400 wide the
    // range is 0 and the position falls back to 0.
    int maxX = std::max(doc.cx - width, 0), maxY = std::max(doc.cy - height, 0);
    info->scrollX = std::min(info->scrollX, maxX);
    info->scrollY = std::min(info->scrollY, maxY);
    SetScrollRange(hwnd, SB_HORZ, 0, maxX, FALSE);
    SetScrollRange(hwnd, SB_VERT, 0, maxY, FALSE);
    SetScrollPos(hwnd, SB_HORZ, info->scrollX, TRUE);
    SetScrollPos(hwnd, SB_VERT, info->scrollY, TRUE);
}

// Works out a target from the scroll code, clamps it to the bar's range and moves the window by
// the difference. Codes without a case, such as SB_ENDSCROLL, change nothing.
LRESULT ScrollChild(HWND hwnd, tagCHILDINFO* info, bool vertical, WPARAM code, LPARAM lParam)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // A reference, so that storing the new position below updates the child's own field.
    int& pos = vertical ? info->scrollY : info->scrollX;
    int page = vertical ? client.bottom : client.right;
    int minPos, maxPos;
    GetScrollRange(hwnd, vertical ? SB_VERT : SB_HORZ, &minPos, &maxPos);
    int target = pos;
    switch (code) {
    case SB_LINEUP: target -= kLineStep; break;
    case SB_LINEDOWN: target += kLineStep; break;
    case SB_PAGEUP: target -= page; break;
    case SB_PAGEDOWN: target += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: target = LOWORD(static_cast<DWORD>(lParam)); break;
    case SB_TOP: target = minPos; break;
    case SB_BOTTOM: target = maxPos; break;
    default: return 0;
    }
    target = std::clamp(target, minPos, maxPos);
    if (target == pos)
        return 0;
    // Going down from 0 to 16 gives -16, which moves the contents up.
    int delta = pos - target;
    // The position must be stored before UpdateWindow, because PaintChild reads it to draw the
    // uncovered strip.
    pos = target;
    ScrollWindow(hwnd, vertical ? 0 : delta, vertical ? delta : 0, nullptr, nullptr);
    SetScrollPos(hwnd, vertical ? SB_VERT : SB_HORZ, pos, TRUE);
    UpdateWindow(hwnd);
    return 0;
}

// The band is drawn by inverting, so drawing it twice leaves the picture as it was.
void DrawBand(HWND hwnd, const tagCHILDINFO* info)
{
    HDC dc = GetDC(hwnd);
    SetROP2(dc, R2_NOT);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, info->anchor.x, info->anchor.y, info->last.x + 1, info->last.y + 1);
    SelectObject(dc, oldBrush);
    ReleaseDC(hwnd, dc);
}

POINT PointOf(LPARAM lParam)
{
    // The words are signed: while the mouse is captured a point left of the client arrives as
    // 0xFFFB, which must read as -5 and not 65531.
    return {static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))), static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)))};
}

void StartBand(HWND hwnd, tagCHILDINFO* info, POINT at)
{
    info->dragging = true;
    info->anchor = info->last = at;
    SetCapture(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    // ClipCursor takes screen coordinates, so both corners of the client are converted first.
    POINT topLeft{0, 0}, bottomRight{client.right, client.bottom};
    ClientToScreen(hwnd, &topLeft);
    ClientToScreen(hwnd, &bottomRight);
    RECT confine{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    ClipCursor(&confine);
    // The first band must be on the screen already, since MoveBand and EndBand begin by inverting
    // it away.
    DrawBand(hwnd, info);
}

void MoveBand(HWND hwnd, tagCHILDINFO* info, POINT at)
{
    // Erases the old band, so it has to run before the end point changes.
    DrawBand(hwnd, info);
    info->last = at;
    DrawBand(hwnd, info);
}

void EndBand(HWND hwnd, tagCHILDINFO* info, bool keep)
{
    DrawBand(hwnd, info);
    info->dragging = false;
    ClipCursor(nullptr);
    // Another window may hold the capture by now, and it must keep it.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (!keep || (info->anchor.x == info->last.x && info->anchor.y == info->last.y))
        return;
    // The band stays as a mark on the pattern.
    info->hasMark = true;
    // The corners are sorted and moved into the document. A drag from (50,40) to (20,60) with
    // scrollX 100 and scrollY 0 gives the mark (120,40)-(151,61), whose right and bottom are
    // exclusive.
    info->mark = {std::min(info->anchor.x, info->last.x) + info->scrollX,
                  std::min(info->anchor.y, info->last.y) + info->scrollY,
                  std::max(info->anchor.x, info->last.x) + 1 + info->scrollX,
                  std::max(info->anchor.y, info->last.y) + 1 + info->scrollY};
    InvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace

COLORREF TileColorAt(int number, int docX, int docY)
{
    // Column 2, row 3 of pattern 4 gives (2 + 3 + 4) % 8 = 1, which is green. The sum must not be
    // negative.
    int index = (docX / kTileSize + docY / kTileSize + number) % kTileColors;
    return TileColorTbl[index];
}

const tagCHILDINFO* ChildInfoOf(HWND child) { return InfoOf(child); }

void DrawChildDocument(HDC dc, const tagCHILDINFO& info, int docX, int docY, const RECT& area)
{
    if (info.picture)
        DrawPicture(dc, info.picture, docX, docY, area);
    else
        DrawTiles(dc, info.number, docX, docY, area);
}

// On success the child owns the bitmap and deletes it when it is replaced or the window is
// destroyed; on false it stays with the caller. A null picture brings the tiles back. Do not pass
// the bitmap the child already holds, because the old one is deleted first.
bool SetChildPicture(HWND child, HBITMAP picture)
{
    tagCHILDINFO* info = InfoOf(child);
    if (!info)
        return false;
    if (info->picture)
        DeleteObject(info->picture);
    info->picture = picture;
    info->scrollX = info->scrollY = 0;
    RECT client;
    GetClientRect(child, &client);
    SetScrollRanges(child, info, client.right, client.bottom);
    InvalidateRect(child, nullptr, TRUE);
    return true;
}

// A case that breaks goes on to DefMDIChildProc, while one that returns has dealt with the message
// fully. The info is null during WM_CREATE and after WM_DESTROY, so the cases test it.
LRESULT CALLBACK DemoChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LogDemoMessage(hwnd, msg, wParam);
    tagCHILDINFO* info = InfoOf(hwnd);
    switch (msg) {
    case WM_CREATE:
        // Returning -1 makes the window's creation fail.
        if (!CreateChild(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam)))
            return -1;
        UpdateDemoStatus();
        break;
    case WM_DESTROY:
        if (info) {
            // A band still being dragged would leave the pointer confined after the window is
            // gone.
            if (info->dragging)
                EndBand(hwnd, info, false);
            if (info->picture)
                DeleteObject(info->picture);
            info->used = false;
        }
        UpdateDemoStatus();
        break;
    case WM_SIZE:
        if (info && wParam != SIZE_MINIMIZED)
            SetScrollRanges(hwnd, info, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
        break;  // DefMDIChildProc must see WM_SIZE too
    case WM_PAINT:
        // Without a slot the default procedure has to validate the window, or WM_PAINT would keep
        // coming.
        if (!info)
            break;
        PaintChild(hwnd, info);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (info)
            return ScrollChild(hwnd, info, msg == WM_VSCROLL, wParam, lParam);
        break;
    case WM_LBUTTONDOWN:
        if (!info)
            break;
        ++info->clicks;
        StartBand(hwnd, info, PointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (info && info->dragging)
            MoveBand(hwnd, info, PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (info && info->dragging)
            EndBand(hwnd, info, true);
        return 0;
    // Replaces the second press of a double click, so no band starts and the button-up after it
    // finds nothing to end.
    case WM_LBUTTONDBLCLK:
        if (info)
            ++info->doubleClicks;
        return 0;
    case WM_RBUTTONDOWN:
        if (info)
            ++info->rightClicks;
        return 0;
    case WM_CANCELMODE:
        if (info && info->dragging)
            EndBand(hwnd, info, false);
        break;
    }
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}
