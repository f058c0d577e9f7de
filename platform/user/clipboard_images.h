// Bitmaps on the clipboard in the forms other programs read: packed DIBs (CF_DIB), PNG and BMP
// files. Everything read from outside is bounded: dimensions up to 32767 and blocks allocated
// under the memory ceiling, so a lying header fails cleanly.
#pragma once

#include <cstdint>
#include <vector>
#include <windows.h>

namespace user::clip {

// A packed DIB (header, colour table, bits) of the bitmap at 24 bits per pixel, or at 8 with
// its colour table in the 256-colour mode when `displayDepth` asks so; empty on failure.
std::vector<std::uint8_t> PackedDibOf(HBITMAP bitmap, bool displayDepth);
// The same, in a global block (CF_DIB); null on failure.
HGLOBAL DibBlockOf(HBITMAP bitmap);
// A bitmap in the display's format made from a packed DIB in a global block; null on failure.
HBITMAP BitmapOfDibBlock(HGLOBAL dib);

// A PNG file (8-bit RGB) of a 24-bit packed DIB; empty on failure.
std::vector<std::uint8_t> PngOfDib(const std::vector<std::uint8_t>& dib24);
// A BMP file: the file header and the packed DIB.
std::vector<std::uint8_t> BmpFileOfDib(const std::vector<std::uint8_t>& dib);

// A 24-bit packed DIB in a global block decoded from a PNG file, or the DIB of a BMP file;
// null for anything broken, too large or over the memory ceiling.
HGLOBAL DibBlockOfPng(const std::vector<std::uint8_t>& png);
HGLOBAL DibBlockOfBmpFile(const std::vector<std::uint8_t>& bmp);

}  // namespace user::clip
