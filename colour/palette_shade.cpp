// The solid colours taken from the 256-colour palette, and the marks of the two mouse buttons'
// colours in the palette viewer following them.
#include <initializer_list>

#include "colour/color_grid.h"
#include "colour/palette_viewer.h"

namespace {

constexpr int kSolidCount = 16;
constexpr BYTE kPaletteRelative = 0x02;  // PALETTERGB's marker in the top byte

// Per mouse button, the palette entry its mark was last drawn for; -1 for none (a colour that
// is not solid). Kept while the viewer is closed, and taken from the colours when it opens.
short LastPalIdx[2];

// The entry nearest a colour, or -1 without the palette.
int NearestEntry(COLORREF color)
{
    const UINT entry = h256Pal ? GetNearestPaletteIndex(h256Pal, color & 0xFFFFFF) : CLR_INVALID;
    return entry < 256 ? static_cast<int>(entry) : -1;
}

// The entry whose items show the mark of a colour index; -1 for none.
int MarkEntry(int index) { return index >= 0 && index < kSolidCount ? NearestEntry(ColorTbl[index]) : -1; }

void RepaintListItem(HWND list, int item)
{
    RECT r{};
    // Every item's rectangle, shown or not: the list clips what it does not show.
    if (SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
        return;
    InvalidateRect(list, &r, FALSE);
}

// The items that show a palette entry's colour repaint at once with their marks: every spectrum
// cell of the entry, and the first item of each named list with the colour.
void RepaintMarksOf(int entry)
{
    PALETTEENTRY e{};
    if (entry < 0 || !hPalViewer || !GetPaletteEntries(h256Pal, static_cast<UINT>(entry), 1, &e))
        return;
    const COLORREF color = RGB(e.peRed, e.peGreen, e.peBlue);
    HWND spectrum = GetDlgItem(hPalViewer, kSpectrumList);
    for (int n = 0; n < kSpectrumCount; ++n)
        if (SpectrumIdx[n] == entry)
            RepaintListItem(spectrum, n);
    for (int list : {kStdList, kMiscList}) {
        COLORREF item = 0;
        for (int n = 0; NamedItemColor(list, n, &item); ++n)
            if (item == color) {
                RepaintListItem(GetDlgItem(hPalViewer, list), n);
                break;
            }
    }
    for (int list : {kSpectrumList, kStdList, kMiscList})
        UpdateWindow(GetDlgItem(hPalViewer, list));
}

}  // namespace

void Set256ShadeRGB(COLORREF color, int index, int button)
{
    const int entry = NearestEntry(color);
    if (entry >= 0)
        Set256ShadeIdx(entry, index, button);
}

void Set256ShadeIdx(int entry, int index, int button)
{
    PALETTEENTRY e{};
    if (index < 0 || index >= kSolidCount || entry < 0 || !h256Pal ||
        !GetPaletteEntries(h256Pal, static_cast<UINT>(entry), 1, &e))
        return;
    ColorTbl[index] = RGB(e.peRed, e.peGreen, e.peBlue) | static_cast<COLORREF>(kPaletteRelative) << 24;
    if (BrushTbl[index])
        DeleteObject(BrushTbl[index]);
    BrushTbl[index] = MakeColorBrush(ColorTbl[index]);
    PaintColorBtnSmart(index);
    Set256PaletteBtn(button, index);
    // The other button's mark moves too when it has the same solid colour.
    if (GetCurrColor(1 - button) == index)
        Set256PaletteBtn(1 - button, index);
}

void SyncPaletteMarks()
{
    for (int button = 0; button < 2; ++button)
        LastPalIdx[button] = static_cast<short>(MarkEntry(GetCurrColor(button)));
}

void Set256PaletteBtn(int button, int index)
{
    if (button != 0 && button != 1)
        return;
    const int now = MarkEntry(index);
    const int old = LastPalIdx[button];
    if (now == old)
        return;
    LastPalIdx[button] = static_cast<short>(now);
    RepaintMarksOf(old);
    RepaintMarksOf(now);
}
