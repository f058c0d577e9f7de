/*
 * Answers the program's questions about sizes and colours with one fixed classic look; only the
 * screen's size comes from the display. Colours are read from a constant table, and solid brushes
 * are made from it on first use and then shared. A window class may name a colour instead of a
 * brush, and the resolving step turns that number into the shared brush.
 */
#include "user/metrics.h"

#include <array>
#include <cstdint>

#include "backend/backend.h"
#include "gdi/display.h"
#include "gdi/objects.h"

namespace {

// The classic desktop's default colour scheme.
constexpr std::array<COLORREF, user::kSysColorCount> SysColorTbl = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND (the desktop)
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};

constexpr int kCaption = 20;  // SM_CYCAPTION: the caption face and its bottom line

}  // namespace

int WINAPI GetSystemMetrics(int index)
{
    // Calling Current for its side effect has to come before ScreenRect is read, or the size could
    // be that of a display not yet chosen.
    if (index == SM_CXSCREEN || index == SM_CYSCREEN || index == SM_CXFULLSCREEN || index == SM_CYFULLSCREEN)
        backend::Current();  // the desktop's size is known once its backend is chosen
    const gfx::Rect screen = gdi::ScreenRect();
    switch (index) {
    case SM_CXSCREEN: return screen.width();
    case SM_CYSCREEN: return screen.height();
    case SM_CXFULLSCREEN: return screen.width();
    // The full-screen client height leaves room for a caption: 480 rows give 460.
    case SM_CYFULLSCREEN: return screen.height() - kCaption;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CXHTHUMB:
    case SM_CYVTHUMB: return 17;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CYMENU: return 18;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 100;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 28;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 64;
    case SM_MOUSEPRESENT: return 1;
    }
    // An index not listed above gives 0, so a caller cannot tell it from a metric that is zero.
    return 0;
}

DWORD WINAPI GetSysColor(int index)
{
    // An index out of range gives 0, the same value as black.
    return index >= 0 && index < user::kSysColorCount ? SysColorTbl[static_cast<std::size_t>(index)] : 0;
}

namespace user {

HBRUSH SysColorBrush(int index)
{
    // One brush per colour, kept for the whole run. A slot that is still null, also after a failed
    // creation, is tried again on the next call.
    static std::array<HBRUSH, kSysColorCount> brushes{};
    if (index < 0 || index >= kSysColorCount)
        return nullptr;
    HBRUSH& brush = brushes[static_cast<std::size_t>(index)];
    if (!brush) {
        brush = static_cast<HBRUSH>(gdi::AddObject(DVOBJ_BRUSH, gdi::MakeBrush(BS_SOLID, GetSysColor(index))));
        // Marked while the brush is new, before any caller has the handle.
        if (gdi::GdiObject* o = gdi::FindObject(brush))
            o->stock = true;  // shared by every class that names the colour: never deleted
    }
    return brush;
}

HBRUSH ResolveClassBrush(HBRUSH brush)
{
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Classes pass a colour as its index plus one, so that index 0 differs from a null brush.
    // COLOR_WINDOW is 5, so the value 6 leads to brush 5. Null and real handles above the range
    // are returned unchanged.
    if (value >= 1 && value <= static_cast<std::uintptr_t>(kSysColorCount))
        return SysColorBrush(static_cast<int>(value) - 1);
    return brush;
}

}  // namespace user
