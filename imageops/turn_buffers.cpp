// The turns' working buffers. Their sizes are counted in 64 bits: a large true-colour picture
// has more bytes than 32 bits count, and such a size is refused, not wrapped round.
#include "imageops/imageops.h"
#include "metal/metal.h"

namespace {

constexpr std::uint64_t kLargestBlock = 0xFFFFFFFFu;  // what a global block's size can say

BOOL GetTurnBuffer(tagTURNBUF* buffer, std::uint64_t bytes)
{
    *buffer = {nullptr, nullptr};
    if (bytes > kLargestBlock)
        return FALSE;
    buffer->block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(bytes ? bytes : 1));
    if (!buffer->block)
        return FALSE;
    buffer->bytes = static_cast<BYTE*>(GlobalLock(buffer->block));
    if (buffer->bytes)
        return TRUE;
    GlobalFree(buffer->block);
    buffer->block = nullptr;
    return FALSE;
}

}  // namespace

BOOL GetTurnBuffers(tagTURNBUF* first, std::uint64_t firstBytes, tagTURNBUF* second, std::uint64_t secondBytes)
{
    *second = {nullptr, nullptr};
    if (GetTurnBuffer(first, firstBytes) && GetTurnBuffer(second, secondBytes))
        return TRUE;
    FreeTurnBuffer(first);
    FreeTurnBuffer(second);
    SayNoMemoryToTurn();
    return FALSE;
}

void SayNoMemoryToTurn() { MetalMsgBox(hMain, "Insufficient Memory to Rotate Image", nullptr, MB_ICONHAND); }

void FreeTurnBuffer(tagTURNBUF* buffer)
{
    if (buffer->block) {
        GlobalUnlock(buffer->block);
        GlobalFree(buffer->block);
    }
    *buffer = {nullptr, nullptr};
}
