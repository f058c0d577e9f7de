// Realised fonts: a logical font matched, sized and ready to measure and draw, with its glyphs
// rendered one bit deep on first use. Realised once per LOGFONT and kept in a small cache.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gdi/objects.h"
#include "gfx/glyphs.h"
#include "win/gdi.h"

namespace gdi {

// Rows (from the cell top) and thickness of the lines the font draws across text.
struct FontLines {
    int underlineTop = 0;
    int underlineThickness = 0;
    int strikeTop = 0;
    int strikeThickness = 0;
};

class RealizedFont {
public:
    // Matches and sizes the font; with no font on the machine it is empty: zero metrics, no ink.
    explicit RealizedFont(const LOGFONT& logFont);
    ~RealizedFont();
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    bool empty() const { return !face_; }
    bool bitmap() const { return bitmap_; }
    const TEXTMETRIC& metrics() const { return tm_; }
    const std::string& faceName() const { return faceName_; }
    const FontLines& lines() const { return lines_; }
    bool underlined() const { return tm_.tmUnderlined != 0; }
    bool struckOut() const { return tm_.tmStruckOut != 0; }
    // Design-unit figures for NEWTEXTMETRIC (pixels for bitmap faces).
    UINT sizeEM() const { return sizeEM_; }
    UINT designCellHeight() const { return designCellHeight_; }
    UINT designAvgWidth() const { return designAvgWidth_; }

    // The glyph drawn for a character: the face's own, else one borrowed from a face that has
    // it (at the same em, on the same baseline), else the face's missing-glyph box. Control
    // characters and 0 draw the missing-glyph box too.
    const gfx::GlyphBitmap& glyph(char32_t code);
    int advance(char32_t code) { return glyph(code).advance; }
    int textWidth(std::string_view utf8);

private:
    struct Face;
    void setUpBitmap();
    void setUpScalable(int height, int width);
    gfx::GlyphBitmap render(char32_t code);
    gfx::GlyphBitmap renderFrom(const Face& face, unsigned index);
    const Face* fallbackFor(char32_t code);

    std::unique_ptr<Face> face_;
    bool bitmap_ = false;
    bool fakeBold_ = false;
    bool fakeItalic_ = false;
    int boldStrength_ = 1;
    TEXTMETRIC tm_{};
    std::string faceName_;
    FontLines lines_;
    UINT sizeEM_ = 0;
    UINT designCellHeight_ = 0;
    UINT designAvgWidth_ = 0;
    long emSize_ = 0;  // in 26.6 pixels: the size borrowed glyphs are drawn at
    BYTE familyBits_ = FF_DONTCARE;  // the class whose faces are asked first for borrowed glyphs
    std::array<std::unique_ptr<gfx::GlyphBitmap>, 256> glyphs_;  // the first 256 characters
    std::unordered_map<char32_t, gfx::GlyphBitmap> otherGlyphs_;
    std::vector<std::unique_ptr<Face>> fallbacks_;  // faces glyphs were borrowed from
};

// The realised font for a LOGFONT, from the cache when it was realised before.
std::shared_ptr<RealizedFont> RealizeFont(const LOGFONT& logFont);
// The font selected into the DC (the system font when the selection is not a font).
std::shared_ptr<RealizedFont> FontOfDC(const DcObj& dc);

}  // namespace gdi
