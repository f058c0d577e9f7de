// The fast paths of a magnified view against the plain ones, in every pixel format: whole-factor
// enlargements replicate each source pixel as the general map would place it, and the grid
// drawn into the stretch gives the pixels of the stretch with its lines drawn afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <random>
#include <vector>

#include "gdi/display.h"
#include "gdi/objects.h"
#include "gfx/stretch.h"

namespace {

using gfx::PixelFormat;

constexpr PixelFormat kFormats[] = {PixelFormat::Mono, PixelFormat::Planar16, PixelFormat::Indexed256,
                                    PixelFormat::TrueColor};

gfx::Surface Noise(int w, int h, PixelFormat format, unsigned seed)
{
    gfx::Surface s(w, h, format);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.setPixel(x, y, rng());
    return s;
}

// Enlarging source extent s onto d: destination index i takes floor(((2i + 1)s - 1) / 2d).
int SourceIndex(int i, int s, int d) { return ((2 * i + 1) * s - 1) / (2 * d); }

// Whole factors across (the rows whole or not), from a source area inside or partly outside the
// source, onto clip pieces that cut cells anywhere.
TEST(ZoomFastPaths, WholeFactorsReplicateAsTheGeneralMapPlacesPixels)
{
    struct Case {
        int srcX, srcY, srcW, srcH, destW, destH;
    };
    const Case cases[] = {
        {0, 0, 12, 9, 96, 72},   // x 8 both ways
        {3, 2, 7, 5, 21, 15},    // x 3 from inside the source
        {0, 0, 10, 6, 20, 15},   // x 2 across, 2.5 down
        {-2, 1, 9, 4, 72, 32},   // x 8 with the first two source columns outside it
        {5, 0, 1, 3, 8, 24},     // a single column
    };
    const std::vector<gfx::Rect> clip = {{0, 0, 37, 13}, {41, 13, 90, 50}, {5, 50, 11, 71}};
    for (PixelFormat format : kFormats)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "format " << int(format) << " source " << c.srcX << "," << c.srcY << " "
                                            << c.srcW << "x" << c.srcH << " onto " << c.destW << "x" << c.destH);
            const gfx::Surface src = Noise(12, 9, format, unsigned(c.srcW * 31 + c.destH));
            gfx::Surface dest = Noise(100, 80, format, 5);
            const gfx::Surface before = Noise(100, 80, format, 5);
            const gfx::Point at{2, 3};
            gfx::Stretch({&dest, clip}, {at.x, at.y, c.destW, c.destH}, src, {c.srcX, c.srcY, c.srcW, c.srcH}, nullptr,
                         {}, 0xCC, gfx::StretchMode::AndScans);
            int wrong = 0;
            for (int y = 0; y < dest.height(); ++y)
                for (int x = 0; x < dest.width(); ++x) {
                    std::uint32_t want = before.pixel(x, y);
                    const int i = x - at.x, j = y - at.y;
                    bool inClip = false;
                    for (const gfx::Rect& r : clip)
                        inClip = inClip || r.contains(x, y);
                    if (inClip && i >= 0 && i < c.destW && j >= 0 && j < c.destH) {
                        const int sx = c.srcX + SourceIndex(i, c.srcW, c.destW);
                        const int sy = c.srcY + SourceIndex(j, c.srcH, c.destH);
                        if (src.bounds().contains(sx, sy))
                            want = src.pixel(sx, sy);
                    }
                    wrong += dest.pixel(x, y) != want;
                }
            EXPECT_EQ(wrong, 0);
        }
}

// The grid of the views' magnified paint as it was drawn before it went into the stretch: the
// stretch, then a strip of line ends (white, black every step) ANDed down over the cells, and
// one black fill per horizontal line.
void PlainStretchWithGrid(HDC dc, int x, int y, int w, int h, HDC src, int srcX, int srcY, int p)
{
    StretchBlt(dc, x, y, w * p, h * p, src, srcX, srcY, w, h, SRCCOPY);
    const int cx = w * p, cy = h * p;
    HBITMAP columns = CreateCompatibleBitmap(dc, cx + 1, 1);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, columns);
    PatBlt(mem, 0, 0, cx + 1, 1, WHITENESS);
    for (int i = 0; i < cx + 1; i += p)
        PatBlt(mem, i, 0, 1, 1, BLACKNESS);
    StretchBlt(dc, x, y, cx + 1, cy, mem, 0, 0, cx + 1, 1, SRCAND);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(columns);
    for (int j = 0; j <= h; ++j)
        PatBlt(dc, x, y + j * p, cx, 1, BLACKNESS);
}

// DvStretchBltGrid against the plain drawing, in the four display modes, through a clip that
// cuts cells, with the area reaching past the bitmap's edge.
TEST(ZoomFastPaths, TheGridInTheStretchGivesThePixelsOfTheGridDrawnAfter)
{
    struct Case {
        int srcX, srcY, w, h, p;
        POINT at;
    };
    const Case cases[] = {{0, 0, 12, 9, 8, {0, 0}}, {3, 2, 6, 5, 3, {5, 4}}, {1, 1, 10, 7, 16, {-7, 9}},
                          {0, 0, 12, 9, 5, {40, 30}}};
    for (gdi::DisplayMode mode : {gdi::DisplayMode::Mono, gdi::DisplayMode::Colors16, gdi::DisplayMode::Colors256,
                                  gdi::DisplayMode::TrueColor}) {
        gdi::SetDisplayMode(mode);
        HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        HBITMAP picture = CreateCompatibleBitmap(screen, 12, 9);
        gdi::FindBitmap(picture)->surface = Noise(12, 9, gdi::FindBitmap(picture)->surface.format(), 3);
        HDC pictureDc = CreateCompatibleDC(screen);
        SelectObject(pictureDc, picture);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " factor " << c.p << " at " << c.at.x << ","
                                            << c.at.y);
            HBITMAP targets[2];
            for (int k = 0; k < 2; ++k) {
                targets[k] = CreateCompatibleBitmap(screen, 120, 100);
                HDC dc = CreateCompatibleDC(screen);
                HGDIOBJ old = SelectObject(dc, targets[k]);
                PatBlt(dc, 0, 0, 120, 100, WHITENESS);
                IntersectClipRect(dc, 1, 2, 97, 61);
                if (k == 0)
                    PlainStretchWithGrid(dc, c.at.x, c.at.y, c.w, c.h, pictureDc, c.srcX, c.srcY, c.p);
                else
                    EXPECT_TRUE(DvStretchBltGrid(dc, c.at.x, c.at.y, c.w * c.p, c.h * c.p, pictureDc, c.srcX, c.srcY,
                                                 c.w, c.h, c.p));
                SelectObject(dc, old);
                DeleteDC(dc);
            }
            const gfx::Surface& plain = gdi::FindBitmap(targets[0])->surface;
            const gfx::Surface& fast = gdi::FindBitmap(targets[1])->surface;
            int wrong = 0;
            for (int y = 0; y < plain.height(); ++y)
                for (int x = 0; x < plain.width(); ++x)
                    wrong += plain.pixel(x, y) != fast.pixel(x, y);
            EXPECT_EQ(wrong, 0);
            DeleteObject(targets[0]);
            DeleteObject(targets[1]);
        }
        DeleteDC(pictureDc);
        DeleteObject(picture);
        DeleteDC(screen);
    }
}

}  // namespace
