// The image operations' own declarations: the turns' paths by bit layout and their working
// buffers. What other folders use is in frame/dravelin.h.
#pragma once

#include <cstdint>

#include "frame/dravelin.h"

// The quarter turns of bitmaps of one plane of one byte (the 256-colour layout) or four bytes
// (true colour) a pixel; TurnBMLeft and TurnBMRight hand such bitmaps to them.
HBITMAP Turn256BMLeft(HBITMAP bitmap);
HBITMAP TurnPixelsBMLeft(HBITMAP bitmap);
HBITMAP TurnPixelsBMRight(HBITMAP bitmap);
inline BOOL BytesPerPixelLayout(const BITMAP& info)
{
    return info.bmPlanes == 1 && (info.bmBitsPixel == 8 || info.bmBitsPixel == 32);
}

// A working buffer of a turn: a moveable, zero-filled global block, locked while it is held.
struct tagTURNBUF {
    HGLOBAL block;
    BYTE* bytes;
};
// Both buffers of a turn, or neither: "Insufficient Memory to Rotate Image" when either cannot
// be had (sizes beyond what a block holds included), and FALSE.
BOOL GetTurnBuffers(tagTURNBUF* first, std::uint64_t firstBytes, tagTURNBUF* second, std::uint64_t secondBytes);
void FreeTurnBuffer(tagTURNBUF* buffer);
void SayNoMemoryToTurn();  // "Insufficient Memory to Rotate Image"
