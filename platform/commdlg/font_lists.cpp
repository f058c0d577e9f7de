// What the font dialog offers: the faces, styles and sizes the font enumeration reports.
#include <algorithm>
#include <set>

#include "commdlg/font_dialog.h"
#include "gdi/fonts_catalog.h"
#include "gdi/fonts_match.h"

namespace commdlg {
namespace {

// Turns font enumeration callbacks into the lists the dialog shows, and converts between points
// and screen pixels. ListFaces gathers the families first and filters them by flags afterwards,
// while ListStyles and a bitmap face's ListSizes both enumerate one face into a FaceFonts.
// Scalable faces skip that for sizes and offer this fixed table. The conversions share
// ScaleRounded and the screen's vertical resolution, so sizes read from fonts and heights asked of
// them use the same scale.
constexpr int kScalableSizeTbl[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Halves away from zero, for converting between points and pixels.
int ScaleRounded(int value, int numerator, int denominator)
{
    // The product is widened before multiplying so that large values do not overflow int.
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    // Division truncates toward zero, so half is added or subtracted by sign. For 10 points at 96
    // pixels per inch, (960 + 36) / 72 gives 13; back again, (936 + 48) / 96 gives 10.
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

int ScreenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    // A failed query falls back to 96, which also keeps PointsOfPixels from dividing by zero.
    return dpi > 0 ? dpi : 96;
}

int PointsOfPixels(int pixels) { return ScaleRounded(pixels, 72, ScreenPixelsPerInch()); }

bool FaceAllowed(const FontFace& face, DWORD flags)
{
    if ((flags & (CF_SCALABLEONLY | CF_TTONLY)) && face.bitmap)
        return false;
    // The low two bits hold the pitch and the higher bits the family, so they are masked before
    // comparing.
    if ((flags & CF_FIXEDPITCHONLY) && (face.pitchAndFamily & 3) != FIXED_PITCH)
        return false;
    if ((flags & CF_ANSIONLY) && face.charSet != ANSI_CHARSET)
        return false;
    return true;
}

// data is the address of ListFaces' vector, and returning 1 keeps the enumeration going.
int CALLBACK CollectFace(const LOGFONT* lf, const TEXTMETRIC*, int type, LPARAM data)
{
    // The enumeration names the alias faces too; the list shows each family once.
    if (gdi::FindFamily(lf->lfFaceName)) {
        // Whatever is not reported as TrueType is taken for a bitmap face.
        FontFace face{lf->lfFaceName, (type & TRUETYPE_FONTTYPE) == 0, lf->lfCharSet, lf->lfPitchAndFamily};
        reinterpret_cast<std::vector<FontFace>*>(data)->push_back(face);
    }
    return 1;
}

// Sets drop the repeats that come from one style at several sizes, and keep the points ascending
// for ListSizes.
struct FaceFonts {
    std::set<std::pair<bool, bool>> styles;  // (bold, italic)
    std::set<int> points;
};

int CALLBACK CollectFaceFont(const LOGFONT* lf, const TEXTMETRIC* tm, int, LPARAM data)
{
    auto* fonts = reinterpret_cast<FaceFonts*>(data);
    // Weights from 600 up count as bold, so a medium 500 is listed as regular.
    fonts->styles.insert({lf->lfWeight >= FW_SEMIBOLD, lf->lfItalic != 0});
    // The point size measures the cell without its internal leading: a 16 pixel cell with 3 of
    // leading is 13 pixels, or 10 points at 96 per inch.
    fonts->points.insert(PointsOfPixels(tm->tmHeight - tm->tmInternalLeading));
    return 1;
}

FaceFonts FontsOf(HDC dc, const std::string& face)
{
    FaceFonts fonts;
    EnumFontFamilies(dc, face.c_str(), CollectFaceFont, reinterpret_cast<LPARAM>(&fonts));
    return fonts;
}

}  // namespace

std::vector<FontFace> ListFaces(HDC dc, DWORD flags)
{
    std::vector<FontFace> all, allowed;
    EnumFontFamilies(dc, nullptr, CollectFace, reinterpret_cast<LPARAM>(&all));
    for (const FontFace& f : all)
        if (FaceAllowed(f, flags))
            allowed.push_back(f);
    return allowed;
}

std::vector<FontStyle> ListStyles(HDC dc, const std::string& face, DWORD flags)
{
    static const FontStyle kStyleTbl[] = {
        {"Regular", false, false}, {"Italic", false, true}, {"Bold", true, false}, {"Bold Italic", true, true}};
    const FaceFonts fonts = FontsOf(dc, face);
    std::vector<FontStyle> styles;
    for (FontStyle s : kStyleTbl) {
        s.simulated = !fonts.styles.count({s.bold, s.italic});
        // A face with only a regular font gives four styles, three of them simulated, or just
        // Regular under CF_NOSIMULATIONS. A face that reported no fonts gives none, since there is
        // nothing to simulate from.
        if (!s.simulated || (!(flags & CF_NOSIMULATIONS) && !fonts.styles.empty()))
            styles.push_back(s);
    }
    return styles;
}

std::vector<int> ListSizes(HDC dc, const FontFace& face, DWORD flags, int sizeMin, int sizeMax)
{
    std::vector<int> sizes;
    if (face.bitmap) {
        const FaceFonts fonts = FontsOf(dc, face.name);
        sizes.assign(fonts.points.begin(), fonts.points.end());
    } else {
        sizes.assign(std::begin(kScalableSizeTbl), std::end(kScalableSizeTbl));
    }
    // Both ends are included, and a minimum above the maximum leaves the list empty.
    if (flags & CF_LIMITSIZE)
        std::erase_if(sizes, [&](int p) { return p < sizeMin || p > sizeMax; });
    return sizes;
}

std::string ListedFaceOf(const LOGFONT& lf)
{
    const gdi::FontChoice choice = gdi::MatchFont(lf);
    return choice.family ? choice.family->name : std::string(lf.lfFaceName);
}

int PointsOf(const LOGFONT& lf)
{
    constexpr int kLargest = 2000;  // pixels: beyond any size the dialog offers
    // A negative height is already a character height and needs no font. It is compared before
    // being negated, so the smallest int cannot overflow.
    if (lf.lfHeight < 0)
        return PointsOfPixels(lf.lfHeight < -kLargest ? kLargest : -lf.lfHeight);
    // A cell height (or the default) is known once the font is made.
    LOGFONT bounded = lf;
    bounded.lfHeight = std::min(lf.lfHeight, kLargest);
    int points = 0;
    if (HFONT font = CreateFontIndirect(&bounded)) {
        if (HDC dc = CreateCompatibleDC(nullptr)) {
            HGDIOBJ old = SelectObject(dc, font);
            TEXTMETRIC tm{};
            if (GetTextMetrics(dc, &tm))
                points = PointsOfPixels(tm.tmHeight - tm.tmInternalLeading);
            // The font must leave the DC before it is deleted.
            SelectObject(dc, old);
            DeleteDC(dc);
        }
        DeleteObject(font);
    }
    // Stays 0 when the font, the DC or its metrics could not be had.
    return points;
}

int CharHeightOfPoints(int points) { return ScaleRounded(points, ScreenPixelsPerInch(), 72); }

}  // namespace commdlg
