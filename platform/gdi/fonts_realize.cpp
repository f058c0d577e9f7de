// Realising a matched font with FreeType: metrics in whole pixels, glyphs rendered one bit deep
// (FT_LOAD_TARGET_MONO, no anti-aliasing), synthetic bold and italic where the family lacks them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "gdi/fonts.h"
#include "gdi/fonts_freetype.h"
#include "gdi/fonts_match.h"
#include "gdi/stock.h"
#include "kernel/utf8.h"

#include FT_BDF_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace gdi {

namespace {

// Bounds the cell or em height, lfWidth and the stretched horizontal em, so a huge LOGFONT cannot
// ask FreeType for enormous bitmaps.
constexpr int kMaxPixels = 1024;  // larger requests are drawn at this em height
constexpr std::size_t kCacheSize = 48;

enum class CharMap { Unicode, Symbol, Raw };

int RoundToInt(double v) { return static_cast<int>(std::lround(v)); }

// Turns a FreeType bitmap into on/off pixels. Grey pixels count as on from 128 up; formats other
// than mono and grey give an empty glyph.
gfx::GlyphBitmap FromFreeType(const FT_Bitmap& b)
{
    gfx::GlyphBitmap g = gfx::GlyphBitmap::Blank(static_cast<int>(b.width), static_cast<int>(b.rows));
    if (b.pixel_mode != FT_PIXEL_MODE_MONO && b.pixel_mode != FT_PIXEL_MODE_GRAY)
        return gfx::GlyphBitmap::Blank(0, 0);
    for (int y = 0; y < g.height; ++y) {
        // A negative pitch means the bottom row is stored first, so with 10 rows y = 0 reads at
        // offset 9 * -pitch.
        const unsigned char* row = b.pitch >= 0 ? b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch
                                                : b.buffer + static_cast<std::ptrdiff_t>(g.height - 1 - y) * -b.pitch;
        for (int x = 0; x < g.width; ++x) {
            // Mono rows pack eight pixels to a byte, the leftmost in the highest bit: x = 10 is
            // bit 5 of byte 1.
            bool on = b.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
            if (on)
                g.set(x, y);
        }
    }
    return g;
}

// The fallback covers a face without BDF properties, a missing name and a property that is not a
// number.
int BdfInteger(FT_Face face, const char* name, int fallback)
{
    BDF_PropertyRec p;
    if (FT_Get_BDF_Property(face, name, &p) != 0)
        return fallback;
    if (p.type == BDF_PROPERTY_TYPE_INTEGER)
        return p.u.integer;
    if (p.type == BDF_PROPERTY_TYPE_CARDINAL)
        return static_cast<int>(p.u.cardinal);
    return fallback;
}

}  // namespace

// Owns one open FT_Face and the style flags renderFrom reads. The flags belong to the face, not
// the font, because a borrowed face may lack a style that the main face has, or the reverse.
struct RealizedFont::Face {
    FT_Face ft = nullptr;
    CharMap charMap = CharMap::Raw;
    bool bitmap = false;
    bool fakeBold = false;
    bool fakeItalic = false;
    std::string path;  // the file and the face in it
    int index = 0;
    ~Face()
    {
        if (ft)
            FT_Done_Face(ft);
    }
    // Opens the face's file; false when FreeType cannot read it.
    bool open(const FaceFile& file)
    {
        path = file.path;
        index = file.index;
        if (!FreeTypeLibrary() || FT_New_Face(FreeTypeLibrary(), path.c_str(), index, &ft) != 0) {
            ft = nullptr;
            return false;
        }
        // Unicode wins when a face has both maps. With neither, charMap stays Raw and glyphIndex
        // passes codes below 0x100 through as glyph indices.
        if (FT_Select_Charmap(ft, FT_ENCODING_UNICODE) == 0)
            charMap = CharMap::Unicode;
        else if (FT_Select_Charmap(ft, FT_ENCODING_MS_SYMBOL) == 0)
            charMap = CharMap::Symbol;
        return true;
    }
    // The face's glyph for a character; 0 when it has none.
    FT_UInt glyphIndex(char32_t code) const
    {
        switch (charMap) {
        case CharMap::Unicode: return FT_Get_Char_Index(ft, code);
        // The symbol map holds its characters from 0xF000 up, so 0x41 is looked up as 0xF041.
        case CharMap::Symbol: return code < 0x100 ? FT_Get_Char_Index(ft, 0xF000 | code) : 0;
        case CharMap::Raw: break;
        }
        return code < 0x100 ? code : 0;
    }
};

namespace {

// Characters with a glyph of their own; the others draw the missing-glyph box.
bool Printable(char32_t code) { return code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0); }

}  // namespace

// Matches the LOGFONT, opens the file, then lets setUpBitmap or setUpScalable size the face and
// fill in metrics and line positions. On failure face_ stays or becomes null, the metrics are zero
// and glyph() answers with an empty bitmap, so callers get a usable object either way.
RealizedFont::RealizedFont(const LOGFONT& logFont)
{
    FontChoice choice = MatchFont(logFont);
    if (!choice.face)
        return;
    auto face = std::make_unique<Face>();
    if (!face->open(*choice.face))
        return;
    face->bitmap = bitmap_ = choice.family->bitmap;
    face->fakeBold = fakeBold_ = choice.fakeBold;
    face->fakeItalic = fakeItalic_ = choice.fakeItalic;
    // Both set-up methods work on face_ and reset it when sizing fails, so it must be in place
    // before they run.
    face_ = std::move(face);
    familyBits_ = choice.familyBits;
    faceName_ = choice.faceName;

    tm_.tmWeight = fakeBold_ ? FW_BOLD : std::clamp(choice.face->weight, 100, 900);
    tm_.tmItalic = choice.face->italic || fakeItalic_;
    tm_.tmUnderlined = logFont.lfUnderline != 0;
    tm_.tmStruckOut = logFont.lfStrikeOut != 0;
    tm_.tmFirstChar = 0x20;
    tm_.tmLastChar = 0xFF;
    tm_.tmDefaultChar = 0x81;  // undefined in Windows-1252, so it draws the default glyph
    tm_.tmBreakChar = 0x20;
    // In the Windows API TMPF_FIXED_PITCH set means variable pitch, the opposite of its name,
    // hence 0 for a fixed-pitch family.
    tm_.tmPitchAndFamily = choice.familyBits | (choice.family->fixedPitch ? 0 : TMPF_FIXED_PITCH) |
                           (bitmap_ ? 0 : TMPF_VECTOR | TMPF_TRUETYPE);
    tm_.tmCharSet = ANSI_CHARSET;
    tm_.tmOverhang = 0;
    tm_.tmDigitizedAspectX = 96;
    tm_.tmDigitizedAspectY = 96;

    // Bitmap faces keep their own size, so only scalable ones take the requested height and width.
    // A negative lfWidth becomes 0, which means no stretching.
    if (bitmap_)
        setUpBitmap();
    else
        setUpScalable(std::clamp(choice.height, -kMaxPixels, kMaxPixels), std::clamp(logFont.lfWidth, 0, kMaxPixels));
    if (!face_) {
        tm_ = TEXTMETRIC{};
        faceName_.clear();
        return;
    }
    tm_.tmHeight = tm_.tmAscent + tm_.tmDescent;
    int lowest = std::max(0, tm_.tmHeight - 1);
    // Keeps the underline inside the cell: no thicker than the descent, but at least one pixel
    // where there is no descent. The top is then limited using the reduced thickness, so this
    // order matters.
    lines_.underlineThickness = std::min(lines_.underlineThickness, std::max(1, tm_.tmDescent));
    lines_.underlineTop = std::clamp(lines_.underlineTop, 0, std::max(0, tm_.tmHeight - lines_.underlineThickness));
    lines_.strikeTop = std::clamp(lines_.strikeTop, 0, lowest);
    if (fakeBold_)
        tm_.tmMaxCharWidth += boldStrength_;
    // Drawing a glyph uses tmAscent and boldStrength_, so this measurement has to follow the
    // set-up. A synthetic bold outline already has the extra width in its advance, which is why
    // boldStrength_ is added only to an average taken from the file.
    int x = advance('x');
    if (tm_.tmAveCharWidth <= 0)
        tm_.tmAveCharWidth = x;
    else if (fakeBold_)
        tm_.tmAveCharWidth += boldStrength_;
    tm_.tmMaxCharWidth = std::max(tm_.tmMaxCharWidth, tm_.tmAveCharWidth);
}

RealizedFont::~RealizedFont() = default;

void RealizedFont::setUpBitmap()
{
    FT_Face ft = face_->ft;
    if (ft->num_fixed_sizes < 1 || FT_Select_Size(ft, 0) != 0) {
        face_.reset();
        return;
    }
    // These metrics are in 1/64 pixel. The descender is negative below the baseline, so it is
    // negated before the shift: -192 gives a descent of 3.
    const FT_Size_Metrics& m = ft->size->metrics;
    int em = static_cast<int>(m.y_ppem);
    emSize_ = static_cast<long>(em) * 64;
    tm_.tmAscent = static_cast<int>(m.ascender >> 6);
    tm_.tmDescent = static_cast<int>(-m.descender >> 6);
    tm_.tmInternalLeading = std::max(0, tm_.tmAscent + tm_.tmDescent - em);
    tm_.tmMaxCharWidth = static_cast<int>(m.max_advance >> 6);
    // The face's own average (in tenths of a pixel); without one the width of "x", measured
    // once the face is ready.
    tm_.tmAveCharWidth = std::max(0, (BdfInteger(ft, "AVERAGE_WIDTH", 0) + 5) / 10);
    boldStrength_ = std::max(1, RoundToInt(em / 24.0));

    int thickness = std::max(1, RoundToInt(em / 12.0));
    int below = BdfInteger(ft, "UNDERLINE_POSITION", 1);
    lines_.underlineThickness = BdfInteger(ft, "UNDERLINE_THICKNESS", thickness);
    lines_.underlineTop = tm_.tmAscent + std::max(below, 0);
    int xHeight = BdfInteger(ft, "X_HEIGHT", em / 2);
    lines_.strikeThickness = thickness;
    // Centres the line on half the x-height: with ascent 11, x-height 6 and thickness 1 the top is
    // 11 - 3 - 0 = 8.
    lines_.strikeTop = tm_.tmAscent - (xHeight + 1) / 2 - thickness / 2;

    sizeEM_ = static_cast<UINT>(em);
    designCellHeight_ = static_cast<UINT>(tm_.tmAscent + tm_.tmDescent);
    designAvgWidth_ = 0;
}

// A positive height is the cell (the Windows ascent plus descent), a negative one the em.
void RealizedFont::setUpScalable(int height, int width)
{
    FT_Face ft = face_->ft;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    double upm = ft->units_per_EM > 0 ? ft->units_per_EM : 1000;
    // The Windows ascent and descent are taken together or not at all; the face's own pair
    // replaces them when the table is missing or both are zero. If that pair is no use either, the
    // em is split 80 to 20.
    double ascent = os2 && os2->usWinAscent + os2->usWinDescent > 0 ? os2->usWinAscent : ft->ascender;
    double descent = os2 && os2->usWinAscent + os2->usWinDescent > 0 ? os2->usWinDescent : -ft->descender;
    if (ascent + descent <= 0)
        ascent = upm * 0.8, descent = upm * 0.2;

    double em;
    if (height > 0) {
        // With 1000 units per em, ascent 900 and descent 300, a height of 24 gives em 20, ascent
        // 18 and descent 6. The descent is the remainder, so rounding never changes the requested
        // cell height.
        em = height * upm / (ascent + descent);
        tm_.tmAscent = RoundToInt(ascent * em / upm);
        tm_.tmDescent = height - tm_.tmAscent;
    } else {
        em = -height;
        // Rounds up so that glyphs are not cut off, but forgives an excess of up to 1/16 pixel:
        // 18.05 gives 18, 18.1 gives 19.
        tm_.tmAscent = static_cast<int>(std::ceil(ascent * em / upm - 1.0 / 16));
        tm_.tmDescent = static_cast<int>(std::ceil(descent * em / upm - 1.0 / 16));
    }
    double scale = em / upm;
    emSize_ = std::lround(std::max(em, 1.0) * 64);
    double emX = em;
    // Only the horizontal em is stretched. If the average character is naturally 10 pixels wide at
    // em 20, a width of 5 gives emX 10.
    if (width > 0 && os2 && os2->xAvgCharWidth > 0)
        emX = std::clamp(em * width / (os2->xAvgCharWidth * scale), 1.0, double(kMaxPixels));
    // At 72 dpi a point is a pixel, so the sizes are pixels times 64.
    if (FT_Set_Char_Size(ft, static_cast<FT_F26Dot6>(std::lround(emX * 64)),
                         static_cast<FT_F26Dot6>(std::lround(std::max(em, 1.0) * 64)), 72, 72) != 0) {
        face_.reset();
        return;
    }
    double scaleX = emX / upm;
    tm_.tmInternalLeading = std::max(0, tm_.tmAscent + tm_.tmDescent - RoundToInt(em));
    if (hhea)
        tm_.tmExternalLeading = std::max(0, RoundToInt((hhea->Line_Gap - (ascent + descent - upm)) * scale));
    // A 0 here tells the constructor to measure "x" instead.
    tm_.tmAveCharWidth = os2 && os2->xAvgCharWidth > 0 ? std::max(1, RoundToInt(os2->xAvgCharWidth * scaleX)) : 0;
    tm_.tmMaxCharWidth = static_cast<int>((ft->size->metrics.max_advance + 32) >> 6);
    boldStrength_ = std::max(1, RoundToInt(em / 24.0));

    lines_.underlineThickness = std::max(1, RoundToInt(ft->underline_thickness * scale));
    // FreeType gives the centre of the underline, negative below the baseline. At em 20 of 1000
    // units, position -100 and thickness 50 give centre 2 and thickness 1, so the top lies 2
    // pixels (1.5 rounded) below the ascent.
    double underlineCentre = -ft->underline_position * scale;
    lines_.underlineTop = tm_.tmAscent + std::max(0, RoundToInt(underlineCentre - lines_.underlineThickness / 2.0));
    if (os2 && os2->yStrikeoutSize > 0) {
        lines_.strikeThickness = std::max(1, RoundToInt(os2->yStrikeoutSize * scale));
        lines_.strikeTop = tm_.tmAscent - RoundToInt(os2->yStrikeoutPosition * scale);
    } else {
        lines_.strikeThickness = lines_.underlineThickness;
        lines_.strikeTop = tm_.tmAscent - RoundToInt(em * 0.3);
    }

    sizeEM_ = static_cast<UINT>(upm);
    designCellHeight_ = static_cast<UINT>(ascent + descent);
    designAvgWidth_ = os2 ? os2->xAvgCharWidth : 0;
}

// Tries the font's own face, then a borrowed one, and ends at glyph 0, the missing-glyph box.
// Control codes go straight to the box without a search for a fallback.
gfx::GlyphBitmap RealizedFont::render(char32_t code)
{
    if (!Printable(code))
        return renderFrom(*face_, 0);
    if (FT_UInt index = face_->glyphIndex(code))
        return renderFrom(*face_, index);
    if (const Face* other = fallbackFor(code))
        return renderFrom(*other, other->glyphIndex(code));
    return renderFrom(*face_, 0);
}

// A face that draws the character, sized to this font's em: one borrowed before, or the one the
// font mapper finds.
const RealizedFont::Face* RealizedFont::fallbackFor(char32_t code)
{
    for (const auto& f : fallbacks_)
        if (f->glyphIndex(code))
            return f.get();
    const bool bold = tm_.tmWeight >= FW_SEMIBOLD, italic = tm_.tmItalic != 0;
    const FaceFile* file = FallbackFace(code, familyBits_, bold, italic);
    if (!file)
        return nullptr;
    for (const auto& f : fallbacks_)
        if (f->path == file->path && f->index == file->index)
            return nullptr;  // opened already, and it lacks the character after all
    auto face = std::make_unique<Face>();
    // The face joins fallbacks_ only after it is sized and proved to have the character. Width 0
    // makes FreeType use the height for both directions.
    if (!face->open(*file) || FT_Set_Char_Size(face->ft, 0, emSize_, 72, 72) != 0 || !face->glyphIndex(code))
        return nullptr;
    face->fakeBold = bold && !file->bold;
    face->fakeItalic = italic && !file->italic;
    fallbacks_.push_back(std::move(face));
    return fallbacks_.back().get();
}

// Loads one glyph and returns it placed relative to the top of the cell. Outlines are slanted and
// thickened before rendering, bitmaps afterwards on their pixels.
gfx::GlyphBitmap RealizedFont::renderFrom(const Face& face, unsigned index)
{
    FT_Face ft = face.ft;
    FT_Int32 flags = FT_LOAD_TARGET_MONO;
    if (face.bitmap)
        flags |= FT_LOAD_RENDER;
    else if (face.fakeBold || face.fakeItalic)
        flags |= FT_LOAD_NO_BITMAP;  // the synthetic styles work on outlines
    // A glyph that fails to load is replaced by glyph 0; when that fails too, the result is empty.
    if (FT_Load_Glyph(ft, index, flags) != 0 && (index == 0 || FT_Load_Glyph(ft, 0, flags) != 0))
        return gfx::GlyphBitmap::Blank(0, 0);

    FT_GlyphSlot slot = ft->glyph;
    FT_Pos advance = slot->advance.x;
    // Noted now because FT_Render_Glyph changes the slot's format to bitmap, and the check after
    // rendering would then apply the styles twice.
    bool outline = slot->format == FT_GLYPH_FORMAT_OUTLINE;
    if (outline) {
        if (face.fakeItalic) {
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (face.fakeBold) {
            // Thickens horizontally only, so the height still fits the cell. The saved advance has
            // to grow by hand to match.
            FT_Outline_EmboldenXY(&slot->outline, boldStrength_ * 64, 0);
            advance += boldStrength_ * 64;
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
            return gfx::GlyphBitmap::Blank(0, 0);
    }
    gfx::GlyphBitmap g = FromFreeType(slot->bitmap);
    g.left = slot->bitmap_left;
    // bitmap_top counts up from the baseline and g.top down from the cell top: ascent 13 and
    // bitmap_top 10 give 3.
    g.top = tm_.tmAscent - slot->bitmap_top;
    g.advance = static_cast<int>((advance + 32) >> 6);
    if (!outline) {
        if (face.fakeItalic)
            g = gfx::SlantGlyph(g, tm_.tmAscent, 4);
        if (face.fakeBold)
            g = gfx::EmboldenGlyph(g, boldStrength_);
    }
    return g;
}

// Renders a character on first use and keeps it, low codes in an array and the rest in a map. The
// reference points into the font, so the caller must hold the font while using it.
const gfx::GlyphBitmap& RealizedFont::glyph(char32_t code)
{
    static const gfx::GlyphBitmap none;
    if (!face_)
        return none;
    if (code < glyphs_.size()) {
        if (!glyphs_[code])
            glyphs_[code] = std::make_unique<gfx::GlyphBitmap>(render(code));
        return *glyphs_[code];
    }
    auto it = otherGlyphs_.find(code);
    if (it == otherGlyphs_.end())
        it = otherGlyphs_.emplace(code, render(code)).first;
    return it->second;
}

int RealizedFont::textWidth(std::string_view utf8)
{
    long long width = 0;
    // Capping at every step keeps the sum within int for text of any length.
    for (kernel::utf8::Char c : kernel::utf8::Chars(utf8))
        width = std::min(width + advance(c.code), 1LL << 28);
    return static_cast<int>(width);
}

// ---- the cache of realised fonts, by LOGFONT ----

namespace {

struct CacheEntry {
    std::shared_ptr<RealizedFont> font;
    std::uint64_t lastUse = 0;
};

std::map<std::string, CacheEntry>& Cache()
{
    static std::map<std::string, CacheEntry> cache;
    return cache;
}

// The LOGFONT's bytes with whatever follows the face name's terminator cleared.
std::string CacheKey(const LOGFONT& lf)
{
    LOGFONT copy = lf;
    // Leftover bytes after the terminator would otherwise give equal fonts different keys. A name
    // that fills the array has n equal to LF_FACESIZE, and nothing is cleared.
    std::size_t n = strnlen(copy.lfFaceName, LF_FACESIZE);
    std::memset(copy.lfFaceName + n, 0, LF_FACESIZE - n);
    return std::string(reinterpret_cast<const char*>(&copy), sizeof copy);
}

}  // namespace

// Returns the cached font for an equal LOGFONT or realises a new one, first dropping the least
// recently used when 48 are held. Callers share ownership, so a dropped font lives until its last
// user lets go. Fonts that failed to open are cached as well.
std::shared_ptr<RealizedFont> RealizeFont(const LOGFONT& logFont)
{
    static std::uint64_t clock = 0;
    auto& cache = Cache();
    std::string key = CacheKey(logFont);
    auto it = cache.find(key);
    if (it == cache.end()) {
        if (cache.size() >= kCacheSize) {
            auto oldest = std::min_element(cache.begin(), cache.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            });
            cache.erase(oldest);
        }
        it = cache.emplace(key, CacheEntry{std::make_shared<RealizedFont>(logFont), 0}).first;
    }
    it->second.lastUse = ++clock;
    return it->second.font;
}

void ClearRealizedFonts() { Cache().clear(); }

// A null or stale font handle falls back to the system font, and failing that to an all-zero
// LOGFONT.
std::shared_ptr<RealizedFont> FontOfDC(const DcObj& dc)
{
    const FontObj* font = FindFont(dc.state.font);
    if (!font)
        font = FindFont(static_cast<HFONT>(StockObject(SYSTEM_FONT)));
    return RealizeFont(font ? font->logFont : LOGFONT{});
}

}  // namespace gdi
