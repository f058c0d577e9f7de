// The menu bar, its items and popup menu items.
#include <string>

#include "user/classic_ink.h"
#include "user/classic_painter.h"

namespace user {
namespace {

using ink::Height;

// The check mark of a checked popup item, in the item's text colour.
constexpr int kCheckMarkSize = 7;
// The context points to the COLOR_ index of the item's text, so the mark changes colour with the
// highlight.
int CheckMarkColour(char c, const void* context) { return c == '#' ? *static_cast<const int*>(context) : -1; }

// A popup item's text and its accelerator (what follows the first tab).
struct ItemText {
    // The accelerator is empty both without a tab and when the tab ends the text; the drawing and
    // measuring code treats the two alike.
    std::string label, accel;
};
ItemText SplitItemText(const char* text)
{
    // Null counts as empty text. "Open\tCtrl+O" splits into "Open" and "Ctrl+O"; a second tab
    // would stay in the accelerator.
    const std::string all = text ? text : "";
    const std::size_t tab = all.find('\t');
    if (tab == std::string::npos)
        return {all, {}};
    return {all.substr(0, tab), all.substr(tab + 1)};
}

void DrawItemText(HDC dc, const std::string& text, const RECT& r, UINT format, bool grayed, int sysColor)
{
    // Graying takes precedence over sysColor, so a grayed item that is highlighted keeps grey text
    // on the highlight colour.
    if (grayed)
        ink::GrayText(dc, text.c_str(), r, format, nullptr);
    else
        ink::Text(dc, text.c_str(), r, format, nullptr, sysColor);
}

}  // namespace

void DrawMenuBar(HDC dc, const RECT& bar)
{
    if (Height(bar) <= 0)
        return;
    ink::Fill(dc, RECT{bar.left, bar.top, bar.right, bar.bottom - 1}, COLOR_MENU);
    ink::Fill(dc, RECT{bar.left, bar.bottom - 1, bar.right, bar.bottom}, COLOR_WINDOWFRAME);
}

SIZE MeasureMenuBarItem(HDC dc, const char* text)
{
    const SIZE size = ink::TextSize(dc, text, nullptr);
    // Text 30 pixels wide gives an item 46 wide; DrawMenuBarItem centres the text, which puts the
    // padding on both sides.
    return {size.cx + 2 * kMenuBarPadding, kMenuHeight};
}

void DrawMenuBarItem(HDC dc, const RECT& r, const char* text, bool highlighted, bool grayed)
{
    ink::Fill(dc, r, highlighted ? COLOR_HIGHLIGHT : COLOR_MENU);
    DrawItemText(dc, text ? text : "", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, grayed,
                 highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
}

SIZE MeasureMenuItem(HDC dc, const char* text)
{
    const ItemText parts = SplitItemText(text);
    const SIZE label = ink::TextSize(dc, parts.label.c_str(), nullptr);
    const SIZE accel = ink::TextSize(dc, parts.accel.c_str(), nullptr);
    // The line height comes from a fixed letter, so an item with an empty label keeps its height.
    const int lineHeight = ink::TextSize(dc, "X", nullptr).cy;
    int width = kMenuCheckWidth + label.cx + kMenuRightMargin;
    // A label of 40 alone needs 16 + 40 + 16 = 72 pixels; an accelerator of 50 adds 16 + 50,
    // making 138.
    if (!parts.accel.empty())
        width += kMenuAccelGap + accel.cx;
    return {width, lineHeight + 3};
}

void DrawMenuItem(HDC dc, const RECT& r, const char* text, bool checked, bool grayed, bool highlighted)
{
    const int textColour = highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    ink::Fill(dc, r, highlighted ? COLOR_HIGHLIGHT : COLOR_MENU);
    if (checked) {
        // The 7 x 7 mark starts (16 - 7) / 2 = 4 pixels into the left margin.
        ink::Art(dc, r.left + (kMenuCheckWidth - kCheckMarkSize) / 2, r.top + (Height(r) - kCheckMarkSize) / 2,
                 {
                     "......#",
                     ".....##",
                     "#...###",
                     "##.###.",
                     "#####..",
                     ".###...",
                     "..#....",
                 },
                 CheckMarkColour, &textColour);
    }
    const ItemText parts = SplitItemText(text);
    // Label and accelerator share this area, one from each end. At the width MeasureMenuItem gives
    // they stay kMenuAccelGap apart: 138 - 32 = 106 = 40 + 16 + 50.
    const RECT area{r.left + kMenuCheckWidth, r.top, r.right - kMenuRightMargin, r.bottom};
    DrawItemText(dc, parts.label, area, DT_LEFT | DT_VCENTER | DT_SINGLELINE, grayed, textColour);
    if (!parts.accel.empty())
        DrawItemText(dc, parts.accel, area, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, grayed, textColour);
}

void DrawSeparator(HDC dc, const RECT& r)
{
    ink::Fill(dc, r, COLOR_MENU);
    // With kMenuSeparatorHeight rows the line falls in row 9 / 2 = 4, leaving four rows above and
    // four below.
    ink::Fill(dc, RECT{r.left, r.top + Height(r) / 2, r.right, r.top + Height(r) / 2 + 1}, COLOR_MENUTEXT);
}

void DrawPopupMenuFrame(HDC dc, const RECT& r) { ink::Frame(dc, r, COLOR_WINDOWFRAME); }

}  // namespace user
