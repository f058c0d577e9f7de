// Handles, DCs and object lifetimes: what the program relies on when it creates, selects and
// deletes GDI objects, and what happens when it gets them wrong.
#include <gtest/gtest.h>

#include <windows.h>

#include "gdi/display.h"
#include "kernel/memory_budget.h"

namespace {

int LiveGdiObjects()
{
    // The sum covers six object kinds, DCs included. It is useful as a difference: a test takes it
    // before and after, so objects that were alive beforehand cancel out.
    int n = 0;
    for (DvObjectKind k : {DVOBJ_PEN, DVOBJ_BRUSH, DVOBJ_FONT, DVOBJ_PALETTE, DVOBJ_BITMAP, DVOBJ_DC})
        n += DvLiveObjectCount(k);
    return n;
}

// Walks one full life cycle. The new objects are selected, the previous ones are put back, and
// then the new ones are deleted.
TEST(GdiObjects, CountsReturnToStartAfterCreateSelectDelete)
{
    int before = LiveGdiObjects();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(16, 16, 1, 1, nullptr);
    HPEN pen = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldBm = SelectObject(dc, bm);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // The 4 is one DC, one bitmap, one pen and one brush. Selecting an object does not change the
    // count.
    EXPECT_EQ(LiveGdiObjects(), before + 4);
    // The previous objects go back before the deletes, because DeleteObject refuses an object that
    // a DC still holds.
    SelectObject(dc, oldBm);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    EXPECT_TRUE(DeleteObject(bm));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(LiveGdiObjects(), before);
}

TEST(GdiObjects, SelectedAndStockObjectsAreNotDeleted)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(4, 4, 1, 1, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // The previous bitmap is not kept, because this bitmap stays selected until the DC itself is
    // deleted. The brush takes the other way out and is swapped back.
    SelectObject(dc, bm);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    EXPECT_FALSE(DeleteObject(bm));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_NE(GetStockObject(BLACK_PEN), nullptr);  // still there
    SelectObject(dc, oldBrush);
    EXPECT_TRUE(DeleteObject(brush));
    // Deleting the DC lets go of its bitmap.
    EXPECT_TRUE(DeleteDC(dc));
    // The same call failed above while the DC held the bitmap. The handle stayed valid through
    // that refusal and through DeleteDC, so the caller still has to delete the bitmap.
    EXPECT_TRUE(DeleteObject(bm));
}

TEST(GdiObjects, ABitmapLivesInOneMemoryDcAtATime)
{
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateBitmap(4, 4, 1, 1, nullptr);
    HGDIOBJ oldA = SelectObject(a, bm);
    EXPECT_NE(oldA, nullptr);
    // A refused selection returns null, and bm stays in a, as the next line shows by getting bm
    // back as the previous object.
    EXPECT_EQ(SelectObject(b, bm), nullptr);
    EXPECT_EQ(SelectObject(a, bm), bm);  // again into the same DC: fine
    // Putting the original bitmap back into a releases bm, so the call on b that failed before now
    // succeeds.
    SelectObject(a, oldA);
    EXPECT_NE(SelectObject(b, bm), nullptr);
    // bm is still selected in b here, so the DCs must go before the bitmap can be deleted.
    DeleteDC(a);
    DeleteDC(b);
    EXPECT_TRUE(DeleteObject(bm));
}

// Passes deleted, null and wrong-kind handles to calls of several kinds. The failure value depends
// on the call: null, FALSE, 0 or CLR_INVALID.
TEST(GdiObjects, StaleAndWrongHandlesFailWithDocumentedValues)
{
    HBITMAP bm = CreateBitmap(4, 4, 1, 1, nullptr);
    ASSERT_TRUE(DeleteObject(bm));
    HBITMAP again = CreateBitmap(4, 4, 1, 1, nullptr);  // may reuse the slot, never the handle
    EXPECT_NE(again, bm);
    BITMAP info;
    EXPECT_EQ(GetObject(bm, sizeof info, &info), 0);
    EXPECT_FALSE(DeleteObject(bm));
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(dc, bm), nullptr);
    // The bitmap is valid here, so the null DC alone causes the failure.
    EXPECT_EQ(SelectObject(nullptr, again), nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(dc)), nullptr);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
    // A live bitmap handle in place of a DC must fail too, so being alive is not enough: the kind
    // of object has to match.
    EXPECT_EQ(SetTextColor(reinterpret_cast<HDC>(again), 0), CLR_INVALID);
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(again)));
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(dc)));  // a DC goes with DeleteDC
    EXPECT_EQ(GetBitmapBits(nullptr, 10, &info), 0);
    EXPECT_EQ(CreatePen(99, 1, 0), nullptr);
    EXPECT_EQ(CreatePatternBrush(bm), nullptr);
    // The refused deletes above left both objects alive, so each still needs the delete call of
    // its own kind.
    DeleteDC(dc);
    DeleteObject(again);
}

TEST(GdiObjects, BitmapSizesAndFormats)
{
    struct Case {
        int width, height;
        UINT planes, bits;
        bool made;
        // Bytes in one row of one plane, rounded up to an even number. Refused cases put 0 here,
        // and it is not compared.
        int widthBytes;
    };
    // At 1 bit, 17 pixels need 3 bytes, padded to 4, while 16 pixels fit in 2. Nine pixels in 4
    // planes still give 2, because a row counts one plane. Three pixels at 8 bits take 3 bytes,
    // padded to 4. The refused rows cover 24 bits, 2 planes, negative sides and a width of 40000.
    const Case cases[] = {
        {17, 3, 1, 1, true, 4},   {16, 3, 1, 1, true, 2},     {9, 1, 4, 1, true, 2},   {3, 2, 1, 8, true, 4},
        {2, 2, 1, 32, true, 8},   {5, 5, 1, 24, false, 0},    {5, 5, 2, 1, false, 0},  {-1, 5, 1, 1, false, 0},
        {5, -1, 1, 8, false, 0},  {40000, 1, 1, 8, false, 0}, {0, 7, 1, 8, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.planes << "/" << c.bits);
        HBITMAP bm = CreateBitmap(c.width, c.height, c.planes, c.bits, nullptr);
        EXPECT_EQ(bm != nullptr, c.made);
        // A refused case has no bitmap to inspect, and its null result was already compared with
        // the table.
        if (!bm)
            continue;
        BITMAP info{};
        EXPECT_EQ(GetObject(bm, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.bmWidthBytes, c.widthBytes);
        EXPECT_EQ(info.bmWidthBytes % 2, 0);
        // The 0 x 7 case asks for 8 bits but gets one pixel of 1 bit, whose row is padded to 2
        // bytes.
        if (c.width == 0) {  // a zero side gives the 1 x 1 monochrome bitmap
            EXPECT_EQ(info.bmWidth, 1);
            EXPECT_EQ(info.bmBitsPixel, 1);
        }
        DeleteObject(bm);
    }
}

TEST(GdiObjects, MemoryCeilingRefusesBitmaps)
{
    // The ceiling outlives the test unless it is put back, so the old value is kept. The checks
    // below are EXPECTs, which carry on after a failure, so the restoring call is still reached.
    std::size_t old = kernel::SetMemoryCeiling(1000);
    // 100 x 100 pixels at 8 bits need 10000 bytes, ten times the ceiling. The 10 x 10 bitmap needs
    // about 100 and fits.
    EXPECT_EQ(CreateBitmap(100, 100, 1, 8, nullptr), nullptr);
    HBITMAP small = CreateBitmap(10, 10, 1, 8, nullptr);
    EXPECT_NE(small, nullptr);
    DeleteObject(small);
    kernel::SetMemoryCeiling(old);
}

TEST(GdiObjects, FreshMemoryDcIsMonochrome)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // The format comes from the bitmap selected in the DC, and a new memory DC starts with a
    // monochrome one. A colour bitmap therefore has to be made from a display DC.
    HBITMAP bm = CreateCompatibleBitmap(dc, 8, 8);
    BITMAP info{};
    GetObject(bm, sizeof info, &info);
    EXPECT_EQ(info.bmPlanes, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);
    DeleteObject(bm);
    DeleteDC(dc);
}

// Saved states form a stack. Level 1 holds the black pen and text colour 1,1,1; level 2 holds the
// red pen and colour 2,2,2. The raster operation changes after both saves.
TEST(GdiObjects, SaveAndRestoreDcBringBackStateAndObjects)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SetTextColor(dc, RGB(1, 1, 1));
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    HGDIOBJ black = SelectObject(dc, red);
    SetTextColor(dc, RGB(2, 2, 2));
    EXPECT_EQ(SaveDC(dc), 2);
    SetROP2(dc, R2_XORPEN);
    // Just two levels are saved, so level 3 fails. The failure must leave the stack intact,
    // because the next restores use both levels.
    EXPECT_FALSE(RestoreDC(dc, 3));
    // A negative argument counts back from the newest save, so -1 restores level 2 and removes it.
    // The raster operation returns to its default, while the red pen and colour 2,2,2 stay.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
    // A positive argument names a level directly. This restores the state from before the red pen
    // was selected.
    EXPECT_TRUE(RestoreDC(dc, 1));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(SelectObject(dc, black), black);  // the black pen is back in the DC
    // Restoring level 1 used up the last saved state, so nothing is left to restore.
    EXPECT_FALSE(RestoreDC(dc, -1));
    // This succeeds because restoring took the red pen out of the DC without an explicit
    // SelectObject.
    EXPECT_TRUE(DeleteObject(red));
    DeleteDC(dc);
}

TEST(GdiObjects, GetObjectRecords)
{
    HPEN pen = CreatePen(PS_DASH, 3, RGB(9, 8, 7));
    LOGPEN lp{};
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_DASH);
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(9, 8, 7));
    // A null buffer asks for the size of the record, so a caller can find out how much room it
    // needs.
    EXPECT_EQ(GetObject(pen, 0, nullptr), static_cast<int>(sizeof lp));
    EXPECT_EQ(GetObject(pen, 4, &lp), 4);  // a short buffer gets what fits
    LOGBRUSH lb{};
    GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, BS_NULL);
    // For a palette, GetObject gives the number of entries as one WORD, not a structure.
    WORD entries = 0;
    GetObject(GetStockObject(DEFAULT_PALETTE), sizeof entries, &entries);
    EXPECT_EQ(entries, 20);
    LOGFONT lf{};
    EXPECT_EQ(GetObject(GetStockObject(SYSTEM_FONT), sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    DeleteObject(pen);
}

// One display mode with the values GetDeviceCaps should report for it.
struct ModeCaps {
    gdi::DisplayMode mode;
    int planes, bits, sizePalette, numColors;
};

class DeviceCaps : public testing::TestWithParam<ModeCaps> {};

TEST_P(DeviceCaps, DescribeTheDisplayMode)
{
    // The mode is set before the DC is created, so that both the DC and the compatible bitmap
    // describe it.
    gdi::SetDisplayMode(GetParam().mode);
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), GetParam().planes);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), GetParam().bits);
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), GetParam().sizePalette);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), GetParam().numColors);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 640);
    // The palette capability bit must be set in the 256-colour mode and clear in the other three.
    EXPECT_EQ((GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0, GetParam().sizePalette == 256);
    // Bitmaps compatible with the display have its planes and bits.
    HBITMAP bm = CreateCompatibleBitmap(dc, 10, 10);
    BITMAP info{};
    GetObject(bm, sizeof info, &info);
    EXPECT_EQ(info.bmPlanes, GetParam().planes);
    EXPECT_EQ(info.bmBitsPixel, GetParam().bits);
    DeleteObject(bm);
    DeleteDC(dc);
}

// Colours follow from planes times bits in the small modes: 4 planes of 1 bit give 16. The
// 256-colour mode reports 20, the size of the default palette, and true colour reports -1 because
// the number is too large to state.
INSTANTIATE_TEST_SUITE_P(AllModes, DeviceCaps,
                         testing::Values(ModeCaps{gdi::DisplayMode::Mono, 1, 1, 0, 2},
                                         ModeCaps{gdi::DisplayMode::Colors16, 4, 1, 0, 16},
                                         ModeCaps{gdi::DisplayMode::Colors256, 1, 8, 256, 20},
                                         ModeCaps{gdi::DisplayMode::TrueColor, 1, 32, 0, -1}));

}  // namespace
