// The layout of a list box's items, shared by its window procedure and its painting.
#pragma once

#include <algorithm>

#include "user/control_lists.h"

namespace user::listbox {

// Works out where items lie from the window's live style and client size, the item height, the
// column width and the top index. Painting and hit testing share these sums, so they agree on what
// a row, a column and a page are. Item height and column width must be above zero, as both are
// divisors.
inline DWORD StyleOf(const ListBox& lb) { return static_cast<DWORD>(GetWindowLong(lb.hwnd, GWL_STYLE)); }
inline bool OwnerDrawn(const ListBox& lb) { return StyleOf(lb) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
inline bool HasStrings(const ListBox& lb) { return !OwnerDrawn(lb) || (StyleOf(lb) & LBS_HASSTRINGS); }
inline bool ManySelections(const ListBox& lb) { return StyleOf(lb) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
inline bool MultiColumn(const ListBox& lb) { return StyleOf(lb) & LBS_MULTICOLUMN; }
inline int Count(const ListBox& lb) { return static_cast<int>(lb.items.size()); }

inline RECT Client(const ListBox& lb)
{
    RECT r{};
    GetClientRect(lb.hwnd, &r);
    return r;
}

// Counts whole rows only, so 100 / 16 gives 6, but never less than one.
inline int RowsPerPage(const ListBox& lb) { return std::max(1, static_cast<int>(Client(lb).bottom) / lb.itemHeight); }

inline int ColumnsPerPage(const ListBox& lb) { return std::max(1, static_cast<int>(Client(lb).right) / lb.columnWidth); }

inline int ItemsPerPage(const ListBox& lb) { return RowsPerPage(lb) * (MultiColumn(lb) ? ColumnsPerPage(lb) : 1); }

// Items scrolled out of view get coordinates outside the client area. With 10 rows, top 10,
// columns of 80 and items of 16, index 25 is in column 2 - 1 = 1 and row 5, so its corner is (80,
// 80).
inline RECT ItemRect(const ListBox& lb, int index)
{
    const RECT client = Client(lb);
    if (MultiColumn(lb)) {
        const int rows = RowsPerPage(lb);
        const int column = index / rows - lb.top / rows;
        const int x = column * lb.columnWidth;
        const int y = (index % rows) * lb.itemHeight;
        return {x, y, x + lb.columnWidth, y + lb.itemHeight};
    }
    const int y = (index - lb.top) * lb.itemHeight;
    return {0, y, client.right, y + lb.itemHeight};
}

// The index must be valid, since it is not checked for lists with many selections.
inline bool ItemSelected(const ListBox& lb, int index)
{
    return ManySelections(lb) ? lb.items[static_cast<std::size_t>(index)].selected : index == lb.current;
}

// Drawing (control_listbox_paint.cpp): one item at once outside WM_PAINT (a selection or
// focus change), and the whole list on WM_PAINT.
void RedrawItem(const ListBox& lb, int index, UINT action);
void Paint(ListBox& lb);

}  // namespace user::listbox
