// The DC's drawing attributes and current position.
#include "gdi/objects.h"

using namespace gdi;

namespace {

// Sets one field of a DC's state and returns the old value, or `failure` for a bad DC.
template <typename T, typename Field>
T Exchange(HDC h, Field DcState::*field, T value, T failure)
{
    // No value is checked here, so setters with a limited range test it before calling. The old
    // value is read before the new one is stored.
    DcObj* dc = FindDC(h);
    if (!dc)
        return failure;
    T old = static_cast<T>(dc->state.*field);
    dc->state.*field = value;
    return old;
}

template <typename T, typename Field>
T Read(HDC h, Field DcState::*field, T failure)
{
    DcObj* dc = FindDC(h);
    return dc ? static_cast<T>(dc->state.*field) : failure;
}

// Only the low 16 bits of each coordinate survive, x in the low word and y in the high one: (-1,
// 2) packs to 0x0002FFFF, and x = 70000 comes back as 4464.
DWORD PackPoint(POINT p) { return MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

}  // namespace

// The colour is stored as given, palette references included, and becomes a pixel only when
// DevicePixel is called.
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) { return Exchange(dc, &DcState::textColor, color, CLR_INVALID); }
COLORREF WINAPI GetTextColor(HDC dc) { return Read(dc, &DcState::textColor, CLR_INVALID); }
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) { return Exchange(dc, &DcState::bkColor, color, CLR_INVALID); }
COLORREF WINAPI GetBkColor(HDC dc) { return Read(dc, &DcState::bkColor, CLR_INVALID); }

// An unknown mode returns 0 and leaves the state as it was; the mode setters below do the same.
int WINAPI SetBkMode(HDC dc, int mode)
{
    return mode == TRANSPARENT || mode == OPAQUE ? Exchange(dc, &DcState::bkMode, mode, 0) : 0;
}
int WINAPI GetBkMode(HDC dc) { return Read(dc, &DcState::bkMode, 0); }

int WINAPI SetROP2(HDC dc, int mode)
{
    return mode >= R2_BLACK && mode <= R2_WHITE ? Exchange(dc, &DcState::rop2, mode, 0) : 0;
}
int WINAPI GetROP2(HDC dc) { return Read(dc, &DcState::rop2, 0); }

int WINAPI SetStretchBltMode(HDC dc, int mode)
{
    return mode >= BLACKONWHITE && mode <= COLORONCOLOR ? Exchange(dc, &DcState::stretchMode, mode, 0) : 0;
}
int WINAPI GetStretchBltMode(HDC dc) { return Read(dc, &DcState::stretchMode, 0); }

int WINAPI SetPolyFillMode(HDC dc, int mode)
{
    return mode == ALTERNATE || mode == WINDING ? Exchange(dc, &DcState::polyFillMode, mode, 0) : 0;
}
int WINAPI GetPolyFillMode(HDC dc) { return Read(dc, &DcState::polyFillMode, 0); }

// A bad DC also returns 0, which looks the same as an old origin of (0, 0).
DWORD WINAPI SetBrushOrg(HDC dc, int x, int y)
{
    return PackPoint(Exchange(dc, &DcState::brushOrg, POINT{x, y}, POINT{0, 0}));
}
DWORD WINAPI GetBrushOrg(HDC dc) { return PackPoint(Read(dc, &DcState::brushOrg, POINT{0, 0})); }

DWORD WINAPI MoveTo(HDC dc, int x, int y) { return PackPoint(Exchange(dc, &DcState::position, POINT{x, y}, POINT{0, 0})); }

// Reports the old position in full, where MoveTo packs it into 16 bits each. With a bad DC,
// oldPosition is not written.
BOOL WINAPI MoveToEx(HDC h, int x, int y, POINT* oldPosition)
{
    DcObj* dc = FindDC(h);
    if (!dc)
        return FALSE;
    if (oldPosition)
        *oldPosition = dc->state.position;
    dc->state.position = {x, y};
    return TRUE;
}

DWORD WINAPI GetCurrentPosition(HDC dc) { return PackPoint(Read(dc, &DcState::position, POINT{0, 0})); }

COLORREF WINAPI GetNearestColor(HDC h, COLORREF color)
{
    DcObj* dc = FindDC(h);
    if (!dc)
        return CLR_INVALID;
    // Goes to the DC's pixel and back, so the answer is a colour the format can hold, returned as
    // plain RGB even for a palette reference.
    gfx::Rgb c = PixelRgb(FormatOf(*dc), DevicePixel(*dc, color));
    return RGB(c.r, c.g, c.b);
}
