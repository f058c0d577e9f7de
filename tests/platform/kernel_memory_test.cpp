/*
 * Exercises the global and local memory calls through their handles: allocating, locking,
 * resizing, discarding and freeing, and the values returned on failure. The fixture tests share
 * one process-wide memory ceiling, which the fixture saves and restores so that a low limit set by
 * one test does not starve the next. Where a test looks at totals such as reserved bytes or live
 * blocks, it compares with a reading taken at its start, since other blocks may exist. Pixel
 * memory has its own pair of calls and is tested without the fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "kernel/block_extent.h"
#include "kernel/memory_blocks.h"
#include "kernel/memory_budget.h"
#include "kernel/pixel_memory.h"
#include "windows.h"

namespace {

// Restores the ceiling the process started with, whatever a test set.
class KernelMemory : public ::testing::Test {
protected:
    // SetMemoryCeiling returns the ceiling it replaces, so the inner call with SIZE_MAX serves to
    // read the value and the outer one puts it straight back.
    void SetUp() override { kernel::SetMemoryCeiling(startingCeiling = kernel::SetMemoryCeiling(SIZE_MAX)); }
    void TearDown() override { kernel::SetMemoryCeiling(startingCeiling); }
    std::size_t startingCeiling = 0;
};

bool AllZero(const void* p, std::size_t n)
{
    auto bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (bytes[i])
            return false;
    return true;
}

TEST_F(KernelMemory, ZeroInitFlagsGiveZeroedBlocksOfAnySize)
{
    // 200000 bytes, and 70000 for the local block below, exceed 65535, so a size squeezed into 16
    // bits anywhere would show.
    for (UINT flags : {GHND, GPTR, GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE}) {
        HGLOBAL h = GlobalAlloc(flags, 200000);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GlobalSize(h), 200000u);
        void* p = GlobalLock(h);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(AllZero(p, 200000));
        GlobalUnlock(h);
        EXPECT_EQ(GlobalFree(h), nullptr);
    }
    HLOCAL l = LocalAlloc(LPTR, 70000);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(AllZero(LocalLock(l), 70000));
    EXPECT_EQ(LocalFree(l), nullptr);
}

TEST_F(KernelMemory, LockCountsMoveableBlocksOnly)
{
    HGLOBAL m = GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, 16);
    void* p = GlobalLock(m);
    EXPECT_EQ(GlobalLock(m), p);
    // The low part of the flags is the lock count, 2 after two locks, joined with the attribute
    // the block was allocated with.
    EXPECT_EQ(GlobalFlags(m), 2u | GMEM_DISCARDABLE);
    EXPECT_TRUE(GlobalUnlock(m));    // still locked once
    EXPECT_FALSE(GlobalUnlock(m));   // now unlocked
    EXPECT_FALSE(GlobalUnlock(m));   // was not locked
    EXPECT_EQ(GlobalFlags(m), GMEM_DISCARDABLE);
    EXPECT_EQ(GlobalHandle(p), m);

    HGLOBAL f = GlobalAlloc(GMEM_FIXED, 16);
    ASSERT_NE(GlobalLock(f), nullptr);
    EXPECT_EQ(GlobalFlags(f), 0u);
    // A fixed block keeps no lock count: its flags stay 0 after a lock, and unlocking reports true
    // without anything to count down.
    EXPECT_TRUE(GlobalUnlock(f));
    GlobalFree(m);
    GlobalFree(f);
}

TEST_F(KernelMemory, ReAllocKeepsContentAndZeroesOnlyTheGrownPart)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 100);
    std::memset(GlobalLock(h), 0xAB, 100);
    GlobalUnlock(h);
    // A moveable block may change its address while growing but must keep its handle, so callers
    // need not store a new one.
    ASSERT_EQ(GlobalReAlloc(h, 300000, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    auto p = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_EQ(GlobalSize(h), 300000u);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(p[i], 0xAB) << i;
    EXPECT_TRUE(AllZero(p + 100, 300000 - 100));
    // Locked, it may only shrink in place unless GMEM_MOVEABLE allows moving.
    EXPECT_EQ(GlobalReAlloc(h, 400000, 0), nullptr);
    // The lock taken above is still held, so p must stay valid: shrinking to 50 bytes keeps the
    // address, which the next lock confirms.
    EXPECT_EQ(GlobalReAlloc(h, 50, 0), h);
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_EQ(GlobalSize(h), 50u);
    // Two unlocks, one for the lock before the resizing and one for the lock that checked the
    // address.
    GlobalUnlock(h);
    GlobalUnlock(h);
    // GMEM_MODIFY changes attributes only.
    EXPECT_EQ(GlobalReAlloc(h, 9, GMEM_MODIFY | GMEM_DISCARDABLE), h);
    EXPECT_EQ(GlobalSize(h), 50u);
    EXPECT_EQ(GlobalFlags(h), GMEM_DISCARDABLE);
    // Discarding keeps the handle; the block can be brought back.
    EXPECT_EQ(GlobalDiscard(h), h);
    EXPECT_EQ(GlobalFlags(h), GMEM_DISCARDABLE | GMEM_DISCARDED);
    EXPECT_EQ(GlobalLock(h), nullptr);
    // Nothing of the old contents is left after discarding, so all 10 bytes count as new and must
    // be zero.
    EXPECT_EQ(GlobalReAlloc(h, 10, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    EXPECT_TRUE(AllZero(GlobalLock(h), 10));
    GlobalFree(h);
}

// More than the machine has would not fail but get the program killed once the pages are used.
TEST_F(KernelMemory, TheCeilingStartsAtTheMachinesMemory)
{
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    ASSERT_GT(pages, 0);
    EXPECT_EQ(startingCeiling, static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize));
}

TEST_F(KernelMemory, CeilingMakesAllocationAndGrowthFailCleanly)
{
    std::size_t base = kernel::ReservedMemory();
    // The limit is set relative to what is already reserved, leaving room for exactly 1000 bytes;
    // a request for 1001 is the smallest that must fail.
    kernel::SetMemoryCeiling(base + 1000);
    EXPECT_EQ(GlobalAlloc(GHND, 1001), nullptr);
    EXPECT_EQ(LocalAlloc(LHND, 1001), nullptr);
    HGLOBAL h = GlobalAlloc(GHND, 600);
    ASSERT_NE(h, nullptr);
    static_cast<char*>(GlobalLock(h))[0] = 'x';
    GlobalUnlock(h);
    // 600 of the 1000 bytes are taken, so 400 remain and another 600 do not fit.
    EXPECT_EQ(GlobalAlloc(GHND, 600), nullptr);
    // 1200 exceeds the 1000 even if the block's own 600 bytes were given back first.
    EXPECT_EQ(GlobalReAlloc(h, 1200, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalSize(h), 600u);  // the old block survives a failed growth
    EXPECT_EQ(static_cast<char*>(GlobalLock(h))[0], 'x');
    GlobalUnlock(h);
    GlobalFree(h);
    EXPECT_EQ(kernel::ReservedMemory(), base);
}

TEST_F(KernelMemory, NullAndStaleHandlesFailWithTheDocumentedValues)
{
    int live = kernel::LiveBlockCount();
    HGLOBAL h = GlobalAlloc(GHND, 8);
    EXPECT_EQ(kernel::LiveBlockCount(), live + 1);
    ASSERT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(kernel::LiveBlockCount(), live);
    HGLOBAL reused = GlobalAlloc(GHND, 8);  // takes the same slot with a new generation
    EXPECT_NE(reused, h);
    // Three kinds of bad handle: one already freed whose slot is in use again, null, and a made-up
    // number. The stale one must not reach the block that now has its slot.
    for (HGLOBAL bad : {h, static_cast<HGLOBAL>(nullptr), reinterpret_cast<HGLOBAL>(std::uintptr_t{0x7FFF1234})}) {
        EXPECT_EQ(GlobalFree(bad), bad);
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_FALSE(GlobalUnlock(bad));
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_EQ(GlobalFlags(bad), GMEM_INVALID_HANDLE);
        EXPECT_EQ(GlobalReAlloc(bad, 10, GMEM_MOVEABLE), nullptr);
        EXPECT_EQ(LocalFlags(bad), LMEM_INVALID_HANDLE);
    }
    GlobalFree(reused);
}

TEST_F(KernelMemory, BytesAvailableAtCountsToTheEndOfTheBlock)
{
    HGLOBAL a = GlobalAlloc(GMEM_MOVEABLE, 1000);
    HGLOBAL b = GlobalAlloc(GMEM_FIXED, 10);
    auto pa = static_cast<unsigned char*>(GlobalLock(a));
    auto pb = static_cast<unsigned char*>(GlobalLock(b));
    EXPECT_EQ(kernel::BytesAvailableAt(pa), 1000u);
    EXPECT_EQ(kernel::BytesAvailableAt(pa + 999), 1u);
    // An address inside the block counts too: 10 bytes less the offset 4 leaves 6.
    EXPECT_EQ(kernel::BytesAvailableAt(pb + 4), 6u);
    int onStack = 0;
    // SIZE_MAX stands for an address in no known block, where no limit can be given.
    EXPECT_EQ(kernel::BytesAvailableAt(&onStack), SIZE_MAX);
    GlobalUnlock(a);
    GlobalReAlloc(a, 100, GMEM_MOVEABLE);
    // The block may have moved while unlocked, so the pointer is fetched again before it is used:
    // 100 - 40 leaves 60.
    pa = static_cast<unsigned char*>(GlobalLock(a));
    EXPECT_EQ(kernel::BytesAvailableAt(pa + 40), 60u);
    GlobalUnlock(a);
    GlobalFree(a);
    GlobalFree(b);
    // pb is not read here, only looked up; once its block is freed the address belongs to none.
    EXPECT_EQ(kernel::BytesAvailableAt(pb + 4), SIZE_MAX);
}

}  // namespace

// Pixel memory small enough for the heap and large enough to be mapped on its own: zeroed when
// asked, writable to its last byte, given back whole.
TEST(PixelMemory, SmallAndLargeBlocksAreZeroedWritableAndFreed)
{
    // The sizes are 1000 bytes, 40 MiB, and one byte over 32 MiB, which is no whole number of
    // pages.
    for (std::size_t bytes : {std::size_t{1000}, std::size_t{40} << 20, (std::size_t{32} << 20) + 1}) {
        auto* p = static_cast<unsigned char*>(kernel::AllocatePixels(bytes, true));
        ASSERT_NE(p, nullptr) << bytes;
        EXPECT_EQ(p[0] | p[bytes / 2] | p[bytes - 1], 0) << bytes;
        p[bytes - 1] = 0xA5;
        EXPECT_EQ(p[bytes - 1], 0xA5);
        kernel::FreePixels(p, bytes);
        // Without zeroing the contents are unspecified, so the block is filled before anything
        // else. The fill touches each byte up to the last, and the same size goes to FreePixels.
        auto* q = static_cast<unsigned char*>(kernel::AllocatePixels(bytes, false));
        ASSERT_NE(q, nullptr);
        std::memset(q, 0x5A, bytes);
        kernel::FreePixels(q, bytes);
    }
    kernel::FreePixels(nullptr, 40 << 20);  // nothing to give back
}
