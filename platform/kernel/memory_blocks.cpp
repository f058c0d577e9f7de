// Global and local memory blocks. Every block lives in one table; its bytes are charged to the
// platform's memory ceiling, so a program can be shown running out of memory on purpose.
#include "kernel/memory_blocks.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "kernel/block_extent.h"
#include "kernel/memory_budget.h"
#include "kernel/slot_table.h"
#include "win/kernel.h"

namespace kernel {
namespace {

struct Block {
    unsigned char* data = nullptr;  // null while empty or discarded
    DWORD size = 0;
    DWORD capacity = 0;  // bytes allocated and charged to the ceiling
    bool moveable = false;
    bool discardable = false;
    bool discarded = false;
    unsigned locks = 0;  // only moveable blocks count locks
};

// The table lives as long as the process: blocks still held at exit (a clipboard's data, say)
// stay reachable, and nothing is torn down under a late caller.
std::mutex tableLock;
SlotTable<Block>& blocks = *new SlotTable<Block>();
std::map<const unsigned char*, std::uint32_t>& blockAt = *new std::map<const unsigned char*, std::uint32_t>();  // start -> handle

std::uint32_t HandleValue(HGLOBAL h) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(h)); }
HGLOBAL MakeHandle(std::uint32_t v) { return reinterpret_cast<HGLOBAL>(static_cast<std::uintptr_t>(v)); }

// Allocates the block's bytes, charged to the ceiling; false leaves nothing reserved.
bool AllocateBytes(Block& b, DWORD bytes, bool zero)
{
    if (!ReserveMemory(bytes))
        return false;
    void* p = zero ? std::calloc(bytes, 1) : std::malloc(bytes);
    if (!p) {
        ReleaseMemory(bytes);
        return false;
    }
    AdviseLargeBlock(p, bytes);
    b.data = static_cast<unsigned char*>(p);
    b.size = b.capacity = bytes;
    return true;
}

void FreeBytes(Block& b)
{
    if (b.data) {
        blockAt.erase(b.data);
        std::free(b.data);
        ReleaseMemory(b.capacity);
    }
    b.data = nullptr;
    b.size = b.capacity = 0;
}

// Resizes by moving the bytes (realloc); the block's old bytes stay valid on failure.
bool MoveBytes(Block& b, DWORD bytes)
{
    if (bytes > b.capacity && !ReserveMemory(bytes - b.capacity))
        return false;
    void* p = std::realloc(b.data, bytes);
    if (!p) {
        if (bytes > b.capacity)
            ReleaseMemory(bytes - b.capacity);
        return false;
    }
    if (bytes < b.capacity)
        ReleaseMemory(b.capacity - bytes);
    b.data = static_cast<unsigned char*>(p);
    b.capacity = bytes;
    return true;
}

HGLOBAL Alloc(UINT flags, DWORD bytes, bool discardable)
{
    Block b;
    b.moveable = (flags & GMEM_MOVEABLE) != 0;
    b.discardable = discardable;
    if (bytes == 0) {
        b.discarded = b.moveable;  // a moveable block of no bytes starts out discarded
    } else if (!AllocateBytes(b, bytes, flags & GMEM_ZEROINIT)) {
        return nullptr;
    }
    std::uint32_t h = blocks.insert(b);
    if (!h) {
        FreeBytes(b);
        return nullptr;
    }
    if (b.data)
        blockAt[b.data] = h;
    return MakeHandle(h);
}

HGLOBAL Resize(std::uint32_t h, Block& b, DWORD bytes, UINT flags)
{
    bool locked = b.locks > 0;
    if (bytes == 0) {
        if (locked)
            return nullptr;
        FreeBytes(b);
        b.discarded = b.moveable;
        return MakeHandle(h);
    }
    bool zero = (flags & GMEM_ZEROINIT) != 0;
    if (!b.data) {  // discarded or empty: allocate afresh
        if (!AllocateBytes(b, bytes, zero))
            return nullptr;
        b.discarded = false;
        blockAt[b.data] = h;
        return MakeHandle(h);
    }
    // A locked or fixed block moves only when the caller allows it with GMEM_MOVEABLE.
    bool inPlaceOnly = (!b.moveable || locked) && !(flags & GMEM_MOVEABLE);
    DWORD old = b.size;
    if (bytes > b.capacity || (!inPlaceOnly && bytes != b.capacity)) {
        if (inPlaceOnly)
            return nullptr;
        unsigned char* before = b.data;
        if (!MoveBytes(b, bytes))
            return nullptr;
        if (b.data != before) {
            blockAt.erase(before);
            blockAt[b.data] = h;
        }
    }
    b.size = bytes;
    if (zero && bytes > old)
        std::memset(b.data + old, 0, bytes - old);
    return MakeHandle(h);
}

HGLOBAL ReAlloc(HGLOBAL mem, DWORD bytes, UINT flags, bool discardable)
{
    std::lock_guard guard(tableLock);
    std::uint32_t h = HandleValue(mem);
    Block* b = blocks.find(h);
    if (!b)
        return nullptr;
    if (flags & GMEM_MODIFY) {
        if (flags & GMEM_MOVEABLE)
            b->moveable = true;
        b->discardable = discardable;
        return mem;
    }
    return Resize(h, *b, bytes, flags);
}

HGLOBAL Free(HGLOBAL mem)
{
    std::lock_guard guard(tableLock);
    std::uint32_t h = HandleValue(mem);
    Block* b = blocks.find(h);
    if (!b)
        return mem;
    FreeBytes(*b);
    blocks.erase(h);
    return nullptr;
}

LPVOID Lock(HGLOBAL mem)
{
    std::lock_guard guard(tableLock);
    Block* b = blocks.find(HandleValue(mem));
    if (!b || !b->data || b->size == 0)
        return nullptr;
    if (b->moveable && b->locks < GMEM_LOCKCOUNT)
        ++b->locks;
    return b->data;
}

BOOL Unlock(HGLOBAL mem)
{
    std::lock_guard guard(tableLock);
    Block* b = blocks.find(HandleValue(mem));
    if (!b)
        return FALSE;
    if (!b->moveable)
        return TRUE;
    if (b->locks == 0)
        return FALSE;
    return --b->locks > 0;
}

DWORD Size(HGLOBAL mem)
{
    std::lock_guard guard(tableLock);
    Block* b = blocks.find(HandleValue(mem));
    return b ? b->size : 0;
}

// Lock count, discarded state and whether discardable, with the caller's flag for the latter.
UINT Flags(HGLOBAL mem, UINT discardableFlag)
{
    std::lock_guard guard(tableLock);
    Block* b = blocks.find(HandleValue(mem));
    if (!b)
        return GMEM_INVALID_HANDLE;
    return b->locks | (b->discardable ? discardableFlag : 0) | (b->discarded ? GMEM_DISCARDED : 0);
}

HGLOBAL HandleOf(LPCVOID address)
{
    std::lock_guard guard(tableLock);
    auto it = blockAt.find(static_cast<const unsigned char*>(address));
    return it == blockAt.end() ? nullptr : MakeHandle(it->second);
}

// Local blocks name discardable with a wider mask; everything else matches the global flags.
UINT LocalToGlobalFlags(UINT flags)
{
    return (flags & ~LMEM_DISCARDABLE) | ((flags & LMEM_DISCARDABLE) ? GMEM_DISCARDABLE : 0);
}

}  // namespace

int LiveBlockCount()
{
    std::lock_guard guard(tableLock);
    return static_cast<int>(blocks.size());
}

std::size_t BytesAvailableAt(const void* p)
{
    std::lock_guard guard(tableLock);
    auto at = static_cast<const unsigned char*>(p);
    auto it = blockAt.upper_bound(at);
    if (it == blockAt.begin())
        return SIZE_MAX;
    --it;
    Block* b = blocks.find(it->second);
    if (!b || at >= b->data + b->size)
        return SIZE_MAX;
    return static_cast<std::size_t>(b->data + b->size - at);
}

}  // namespace kernel

HGLOBAL WINAPI GlobalAlloc(UINT flags, DWORD bytes)
{
    std::lock_guard guard(kernel::tableLock);
    return kernel::Alloc(flags, bytes, flags & GMEM_DISCARDABLE);
}
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags)
{
    return kernel::ReAlloc(mem, bytes, flags, flags & GMEM_DISCARDABLE);
}
HGLOBAL WINAPI GlobalFree(HGLOBAL mem) { return kernel::Free(mem); }
LPVOID WINAPI GlobalLock(HGLOBAL mem) { return kernel::Lock(mem); }
BOOL WINAPI GlobalUnlock(HGLOBAL mem) { return kernel::Unlock(mem); }
DWORD WINAPI GlobalSize(HGLOBAL mem) { return kernel::Size(mem); }
UINT WINAPI GlobalFlags(HGLOBAL mem) { return kernel::Flags(mem, GMEM_DISCARDABLE); }
HGLOBAL WINAPI GlobalHandle(LPCVOID address) { return kernel::HandleOf(address); }

HLOCAL WINAPI LocalAlloc(UINT flags, UINT bytes)
{
    std::lock_guard guard(kernel::tableLock);
    return kernel::Alloc(kernel::LocalToGlobalFlags(flags), bytes, flags & LMEM_DISCARDABLE);
}
HLOCAL WINAPI LocalReAlloc(HLOCAL mem, UINT bytes, UINT flags)
{
    return kernel::ReAlloc(mem, bytes, kernel::LocalToGlobalFlags(flags), flags & LMEM_DISCARDABLE);
}
HLOCAL WINAPI LocalFree(HLOCAL mem) { return kernel::Free(mem); }
LPVOID WINAPI LocalLock(HLOCAL mem) { return kernel::Lock(mem); }
BOOL WINAPI LocalUnlock(HLOCAL mem) { return kernel::Unlock(mem); }
UINT WINAPI LocalSize(HLOCAL mem) { return kernel::Size(mem); }
UINT WINAPI LocalFlags(HLOCAL mem) { return kernel::Flags(mem, LMEM_DISCARDABLE); }
HLOCAL WINAPI LocalHandle(LPCVOID address) { return kernel::HandleOf(address); }
