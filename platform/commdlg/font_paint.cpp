// The font dialog's owner-drawn items (faces with their kind's mark, sizes, colours with a
// swatch) and its sample text.
#include <string>

#include "commdlg/font_dialog.h"

namespace commdlg {

// Paints single list rows from a DRAWITEMSTRUCT, and the sample text. A normal row goes in layers:
// the background, which also sets the DC's text colour and transparent mode for what follows, then
// the mark or swatch, the text, and the focus rectangle last. Colour rows use their position in
// the list as the index into this table, so the list must be filled in the table's order.
// DrawFontSample stands apart and puts back the DC settings it changes.
const NamedColor StandardColorTbl[16] = {
    {RGB(0, 0, 0), "Black"},        {RGB(128, 0, 0), "Maroon"},  {RGB(0, 128, 0), "Green"},
    {RGB(128, 128, 0), "Olive"},    {RGB(0, 0, 128), "Navy"},    {RGB(128, 0, 128), "Purple"},
    {RGB(0, 128, 128), "Teal"},     {RGB(128, 128, 128), "Gray"}, {RGB(192, 192, 192), "Silver"},
    {RGB(255, 0, 0), "Red"},        {RGB(0, 255, 0), "Lime"},    {RGB(255, 255, 0), "Yellow"},
    {RGB(0, 0, 255), "Blue"},       {RGB(255, 0, 255), "Fuchsia"}, {RGB(0, 255, 255), "Aqua"},
    {RGB(255, 255, 255), "White"},
};

namespace {

constexpr int kMarkWidth = 18;  // the room left of a face's name for its mark

void FillSolid(HDC dc, const RECT& r, COLORREF color)
{
    // The brush belongs to this call and is freed at once; if none can be made, the area stays
    // unpainted.
    if (HBRUSH brush = CreateSolidBrush(color)) {
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
}

std::string ItemText(const DRAWITEMSTRUCT& item)
{
    // Combo boxes and list boxes answer to different messages for the same question, so the
    // control type picks the pair.
    const UINT get = item.CtlType == ODT_COMBOBOX ? CB_GETLBTEXT : LB_GETTEXT;
    const UINT getLength = item.CtlType == ODT_COMBOBOX ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    const LRESULT length = SendMessage(item.hwndItem, getLength, item.itemID, 0);
    // Covers an empty item as well as the negative error result, which must not reach the size
    // computation below.
    if (length <= 0)
        return {};
    // One extra character makes room for the terminator the control writes; the resize then drops
    // it.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(item.hwndItem, get, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool Selected(const DRAWITEMSTRUCT& item) { return (item.itemState & ODS_SELECTED) != 0; }

// The item's background and the text colour that goes with it.
void DrawItemBackground(const DRAWITEMSTRUCT& item)
{
    FillSolid(item.hDC, item.rcItem, GetSysColor(Selected(item) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(item.hDC, GetSysColor(Selected(item) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // Without this the text would paint its own background cells over the highlight.
    SetBkMode(item.hDC, TRANSPARENT);
}

// In the control's own font: a drop-down list's field is drawn with whatever its DC holds.
void DrawItemText(const DRAWITEMSTRUCT& item, int indent)
{
    const std::string text = ItemText(item);
    RECT r = item.rcItem;
    r.left += indent;
    HFONT font = reinterpret_cast<HFONT>(SendMessage(item.hwndItem, WM_GETFONT, 0, 0));
    // With no font from the control, the DC's current one is used and there is nothing to restore.
    HGDIOBJ old = font ? SelectObject(item.hDC, font) : nullptr;
    // DT_NOPREFIX shows an ampersand in a name as it is instead of underlining the next letter.
    DrawText(item.hDC, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (old)
        SelectObject(item.hDC, old);
}

void DrawFocus(const DRAWITEMSTRUCT& item)
{
    // DrawFocusRect inverts pixels, so it has to follow the other layers, and a second call on the
    // same rectangle would erase it.
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &item.rcItem);
}

// Two overlapping letters T, the back one grey: a scalable face.
void DrawScalableMark(HDC dc, int x, int y, bool selected)
{
    const COLORREF front = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    auto letter = [&](int left, int top, COLORREF color) {
        FillSolid(dc, RECT{left, top, left + 7, top + 2}, color);
        FillSolid(dc, RECT{left + 2, top + 2, left + 5, top + 9}, color);
    };
    // The grey letter goes first so that the front one covers it. Together they take 12 by 11
    // pixels: the front one starts 5 right and 2 down and is 7 wide and 9 high.
    letter(x, y, RGB(128, 128, 128));
    letter(x + 5, y + 2, front);
}

}  // namespace

void DrawFaceItem(const DRAWITEMSTRUCT& item, bool scalable)
{
    // An item ID of -1 means the control has no item to draw, as with an empty list that has the
    // focus; there is no text to fetch then.
    if (static_cast<int>(item.itemID) < 0) {
        FillSolid(item.hDC, item.rcItem, GetSysColor(COLOR_WINDOW));
        DrawFocus(item);
        return;
    }
    DrawItemBackground(item);
    // The 11 is the mark's height: in a row from 0 to 16 it starts at 2. Its 12 pixels from left +
    // 2 end at 14, inside kMarkWidth.
    if (scalable)
        DrawScalableMark(item.hDC, item.rcItem.left + 2, (item.rcItem.top + item.rcItem.bottom - 11) / 2,
                         Selected(item));
    // The indent applies to bitmap faces too, so that names line up with or without a mark.
    DrawItemText(item, kMarkWidth);
    DrawFocus(item);
}

void DrawSizeItem(const DRAWITEMSTRUCT& item)
{
    if (static_cast<int>(item.itemID) < 0) {
        FillSolid(item.hDC, item.rcItem, GetSysColor(COLOR_WINDOW));
        DrawFocus(item);
        return;
    }
    DrawItemBackground(item);
    DrawItemText(item, 2);
    DrawFocus(item);
}

void DrawColorItem(const DRAWITEMSTRUCT& item)
{
    DrawItemBackground(item);
    // itemID is unsigned, so the -1 of an empty control is a huge number and fails this test as
    // well; such a row gets only background and focus.
    if (item.itemID < 16) {
        const RECT swatch{item.rcItem.left + 2, item.rcItem.top + 2, item.rcItem.left + 22, item.rcItem.bottom - 2};
        FillSolid(item.hDC, swatch, StandardColorTbl[item.itemID].rgb);
        // The outline keeps a swatch visible when its colour equals the row's background, such as
        // White on a white window.
        if (HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT))) {
            FrameRect(item.hDC, &swatch, frame);
            DeleteObject(frame);
        }
        DrawItemText(item, 26);
    }
    DrawFocus(item);
}

void DrawFontSample(HDC dc, const RECT& place, HFONT font, COLORREF color)
{
    static const char kSample[] = "AaBbYyZz";
    // A null font means the sample is drawn in whatever the DC holds.
    HGDIOBJ oldFont = font ? SelectObject(dc, font) : nullptr;
    const COLORREF oldColor = SetTextColor(dc, color);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // DrawText takes a rectangle it may modify, so it works on a copy of the caller's.
    RECT r = place;
    DrawText(dc, kSample, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
    if (oldFont)
        SelectObject(dc, oldFont);
}

}  // namespace commdlg
