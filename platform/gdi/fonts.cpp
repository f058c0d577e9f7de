// Logical fonts: CreateFont and CreateFontIndirect keep the LOGFONT; matching waits for first use.
#include <cstring>

#include "gdi/objects.h"

HFONT WINAPI CreateFontIndirect(const LOGFONT* font)
{
    if (!font)
        return nullptr;
    gdi::FontObj obj{*font};
    // Everything after the name is zeroed, so leftover bytes cannot make two equal fonts differ.
    // For "Arial" n is 5 and bytes 5 to 31 are cleared; a name without a terminator is cut to 31
    // characters.
    std::size_t n = strnlen(obj.logFont.lfFaceName, LF_FACESIZE - 1);
    std::memset(obj.logFont.lfFaceName + n, 0, LF_FACESIZE - n);
    return static_cast<HFONT>(gdi::AddObject(DVOBJ_FONT, std::move(obj)));
}

HFONT WINAPI CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                        BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                        BYTE quality, BYTE pitchAndFamily, LPCSTR face)
{
    LOGFONT lf{height,  width,       escapement, orientation,   weight,        italic,         underline,
               strikeOut, charSet, outPrecision, clipPrecision, quality,  pitchAndFamily, {}};
    // A null face leaves the name empty, and the last byte stays zero however long the name is.
    if (face)
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}
