// The directory list of the platform's own file dialog draws each entry behind a folder, indented
// by its depth: open folders down to the current directory, closed ones for its subdirectories.
#include <cstring>

#include "commdlg/file_dialog.h"
#include "user/dialogs.h"
#include "user/metrics.h"

namespace commdlg {
namespace {

constexpr int kFolderW = 14, kFolderH = 10;  // pixels
constexpr int kIndent = 7;                    // pixels per level
constexpr int kGap = 4;                       // between the folder and the name

void DrawFolder(HDC dc, int x, int y, bool open)
{
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    // Yellow folders; white ones on a black-and-white display, where yellow would be a dither.
    const bool mono = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) == 1;
    HBRUSH body = CreateSolidBrush(mono ? RGB(255, 255, 255) : RGB(255, 255, 0));
    HGDIOBJ oldBrush = SelectObject(dc, body);
    // The tab along the top left, then the body under it.
    Rectangle(dc, x, y, x + 6, y + 3);
    Rectangle(dc, x, y + 2, x + kFolderW - (open ? 2 : 0), y + kFolderH);
    if (open) {
        // The front leaf tilted open over the body.
        const POINT leaf[] = {{x + 3, y + 5}, {x + kFolderW, y + 5}, {x + kFolderW - 3, y + kFolderH - 1},
                              {x, y + kFolderH - 1}};
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Polygon(dc, leaf, 4);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(body);
}

}  // namespace

void MeasureDirectoryItem(HWND dialog, MEASUREITEMSTRUCT* mis)
{
    const user::DialogState* state = user::DialogOf(dialog);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return;
    HGDIOBJ old = state && state->font ? SelectObject(dc, state->font) : nullptr;
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    if (old)
        SelectObject(dc, old);
    DeleteDC(dc);
    mis->itemHeight = static_cast<UINT>(tm.tmHeight > kFolderH + 2 ? tm.tmHeight : kFolderH + 2);
}

void DrawDirectoryItem(const DRAWITEMSTRUCT& dis)
{
    if (dis.itemID == static_cast<UINT>(-1))
        return;
    HDC dc = dis.hDC;
    const RECT& r = dis.rcItem;
    const bool selected = (dis.itemState & ODS_SELECTED) != 0;
    const int level = static_cast<int>(dis.itemData / 2);
    const bool open = (dis.itemData & 1) != 0;
    const int folderX = r.left + 2 + level * kIndent;
    const int textX = folderX + kFolderW + kGap;

    FillRect(dc, &r, user::SysColorBrush(COLOR_WINDOW));
    DrawFolder(dc, folderX, r.top + (r.bottom - r.top - kFolderH) / 2, open);

    char name[4096] = "";
    SendMessage(dis.hwndItem, LB_GETTEXT, dis.itemID, reinterpret_cast<LPARAM>(name));
    SIZE extent{};
    GetTextExtentPoint(dc, name, static_cast<int>(strnlen(name, sizeof name)), &extent);
    RECT textRect{textX - 1, r.top, textX + extent.cx + 1, r.bottom};
    if (textRect.right > r.right)
        textRect.right = r.right;
    if (selected)
        FillRect(dc, &textRect, user::SysColorBrush(COLOR_HIGHLIGHT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT clip{textX, r.top, r.right, r.bottom};
    DrawText(dc, name, -1, &clip, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_LEFT);
    if (dis.itemState & ODS_FOCUS)
        DrawFocusRect(dc, &textRect);
}

}  // namespace commdlg
