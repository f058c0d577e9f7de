// Bitmap utilities every module shares: a copy of a bitmap and a bitmap like the display.
#include <climits>
#include <cstddef>

#include "frame/documents.h"
#include "metal/metal.h"

namespace {

// The copy by BitBlt, when no block for the bits could be had.
HBITMAP CloneByBlit(HBITMAP hbm, const BITMAP& info)
{
    HBITMAP copy = CreateBitmap(info.bmWidth, info.bmHeight, info.bmPlanes, info.bmBitsPixel, nullptr);
    if (!copy)
        return nullptr;
    HDC from = CreateScreenDC();
    HDC to = CreateCompatibleDC(from);
    HGDIOBJ oldFrom = SelectObject(from, hbm);
    HGDIOBJ oldTo = SelectObject(to, copy);
    BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
    // Both bitmaps leave their DCs before these are deleted, since a bitmap still selected in a DC
    // can be neither selected into another nor deleted.
    SelectObject(to, oldTo);
    SelectObject(from, oldFrom);
    DeleteDC(to);
    DeleteDC(from);
    return copy;
}

}  // namespace

HBITMAP CopyBitmapQuietly(HBITMAP hbm)
{
    BITMAP info{};
    return hbm && GetObject(hbm, sizeof info, &info) ? CloneByBlit(hbm, info) : nullptr;
}

HBITMAP CloneBitmap(HBITMAP hbm)
{
    if (!hbm)
        return nullptr;
    BITMAP info{};
    if (!GetObject(hbm, sizeof info, &info))
        return nullptr;
    // Bits beyond what one GetBitmapBits call can count (over 2 GB) go by BitBlt.
    const std::size_t bytes = static_cast<std::size_t>(info.bmWidthBytes) * info.bmHeight * info.bmPlanes;
    HBITMAP copy = nullptr;
    HGLOBAL block = bytes <= static_cast<std::size_t>(LONG_MAX)
                        ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(bytes))
                        : nullptr;
    if (block) {
        void* bits = GlobalLock(block);
        if (bits) {
            GetBitmapBits(hbm, static_cast<LONG>(bytes), bits);
            copy = CreateBitmap(info.bmWidth, info.bmHeight, info.bmPlanes, info.bmBitsPixel, bits);
            GlobalUnlock(block);
        }
        GlobalFree(block);
    } else {
        copy = CloneByBlit(hbm, info);
    }
    if (!copy)
        MetalMsgBox(hMain, "Insufficient Memory to Copy Bitmap Image", nullptr, MB_OK);
    return copy;
}

// The pixels start undefined, so the caller must paint them before use, and delete the bitmap
// afterwards. Failure returns null without a message.
HBITMAP MakeScreenBM(int width, int height)
{
    HDC dc = CreateScreenDC();
    const int planes = GetDeviceCaps(dc, PLANES);
    const int bits = GetDeviceCaps(dc, BITSPIXEL);
    DeleteDC(dc);
    return CreateBitmap(width, height, static_cast<UINT>(planes), static_cast<UINT>(bits), nullptr);
}
