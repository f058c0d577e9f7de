// Font enumeration: the alias faces and the catalogue's families, each font passed as an
// ENUMLOGFONT and a NEWTEXTMETRIC.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/fonts.h"
#include "gdi/fonts_match.h"
#include "gdi/objects.h"

namespace gdi {
namespace {

// A face name programs may ask for and the family that draws it.
struct ListedFamily {
    std::string name;
    const FontFamily* family;
};

// The alias faces first (those with something to draw), then the families not already named.
std::vector<ListedFamily> ListedFamilies()
{
    std::vector<ListedFamily> listed;
    for (const FontAlias& a : FontAliases()) {
        LOGFONT lf{};
        std::strncpy(lf.lfFaceName, a.name, LF_FACESIZE - 1);
        if (const FontFamily* f = MatchFont(lf).family)
            listed.push_back({a.name, f});
    }
    for (const FontFamily& f : FontFamilies())
        if (!FindAlias(f.name))
            listed.push_back({f.name, &f});
    return listed;
}

const char* StyleName(bool bold, bool italic)
{
    return bold ? (italic ? "Bold Italic" : "Bold") : (italic ? "Italic" : "Regular");
}

// Calls proc for one face of a family; a bitmap face at its own size, a scalable one at the
// default height.
int EnumFace(const ListedFamily& listed, const FaceFile& face, FONTENUMPROC proc, LPARAM data)
{
    LOGFONT lf{};
    lf.lfHeight = listed.family->bitmap ? -face.pixelSize : kDefaultCellHeight;
    lf.lfWeight = face.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = face.italic;
    lf.lfCharSet = ANSI_CHARSET;
    std::strncpy(lf.lfFaceName, listed.name.c_str(), LF_FACESIZE - 1);
    auto font = RealizeFont(lf);
    const TEXTMETRIC& tm = font->metrics();

    ENUMLOGFONT elf{};
    elf.elfLogFont = lf;
    elf.elfLogFont.lfHeight = tm.tmHeight;
    elf.elfLogFont.lfWidth = tm.tmAveCharWidth;
    elf.elfLogFont.lfWeight = tm.tmWeight;
    elf.elfLogFont.lfOutPrecision = listed.family->bitmap ? OUT_STRING_PRECIS : OUT_STROKE_PRECIS;
    elf.elfLogFont.lfClipPrecision = CLIP_STROKE_PRECIS;
    elf.elfLogFont.lfQuality = listed.family->bitmap ? DRAFT_QUALITY : PROOF_QUALITY;
    elf.elfLogFont.lfPitchAndFamily =
        ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH) | (tm.tmPitchAndFamily & 0xF0);
    const char* style = StyleName(face.bold, face.italic);
    std::snprintf(elf.elfStyle, sizeof elf.elfStyle, "%s", style);
    if (face.bold || face.italic)
        std::snprintf(elf.elfFullName, sizeof elf.elfFullName, "%s %s", listed.name.c_str(), style);
    else
        std::snprintf(elf.elfFullName, sizeof elf.elfFullName, "%s", listed.name.c_str());

    NEWTEXTMETRIC ntm{};
    static_cast<TEXTMETRIC&>(ntm) = tm;
    ntm.ntmFlags = (face.italic ? NTM_ITALIC : 0) | (face.bold ? NTM_BOLD : 0) |
                   (!face.bold && !face.italic ? NTM_REGULAR : 0);
    ntm.ntmSizeEM = font->sizeEM();
    ntm.ntmCellHeight = font->designCellHeight();
    ntm.ntmAvgWidth = font->designAvgWidth();
    int type = listed.family->bitmap ? RASTER_FONTTYPE : TRUETYPE_FONTTYPE;
    return proc(&elf.elfLogFont, &ntm, type, data);
}

int Enumerate(LPCSTR family, FONTENUMPROC proc, LPARAM data)
{
    int result = 0;
    std::vector<ListedFamily> listed = ListedFamilies();
    for (const ListedFamily& l : listed) {
        if (family && !SameFaceName(l.name, family))
            continue;
        if (!family) {
            const FaceFile* regular = ChooseFace(*l.family, false, false, kDefaultCellHeight);
            if (regular && (result = EnumFace(l, *regular, proc, data)) == 0)
                return 0;
            continue;
        }
        // One call per style, and for bitmap families per size too; of a scalable family's
        // several faces of one style only the one the mapper would draw.
        for (const FaceFile& face : l.family->faces) {
            if (!l.family->bitmap && ChooseFace(*l.family, face.bold, face.italic, kDefaultCellHeight) != &face)
                continue;
            if ((result = EnumFace(l, face, proc, data)) == 0)
                return 0;
        }
        return result;
    }
    return result;
}

}  // namespace
}  // namespace gdi

int WINAPI EnumFontFamilies(HDC dc, LPCSTR family, FONTENUMPROC proc, LPARAM data)
{
    if (!gdi::FindDC(dc) || !proc)
        return 0;
    return gdi::Enumerate(family, proc, data);
}

int WINAPI EnumFonts(HDC dc, LPCSTR face, OLDFONTENUMPROC proc, LPARAM data)
{
    return EnumFontFamilies(dc, face, proc, data);
}
