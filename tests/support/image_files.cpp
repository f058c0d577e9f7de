/*
 * Gives the image tests their file access, repeatable bytes, pixel comparison and a recorder in
 * place of the message box. RecordMessage adds to two lists shared by the whole process, and the
 * two Take functions empty them; the fixture clears them before each test and puts the platform's
 * settings back afterwards.
 */
#include "support/image_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "gdi/display.h"
#include "gdi/objects.h"
#include "kernel/atomic_file.h"
#include "kernel/memory_budget.h"

namespace dvtest {

namespace {

std::vector<std::string> Messages;
std::vector<UINT> Styles;

}  // namespace

Bytes ReadAll(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void Put16(Bytes& b, std::size_t at, unsigned v) { b[at] = std::uint8_t(v), b[at + 1] = std::uint8_t(v >> 8); }

void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

Bytes Noise(std::size_t n, unsigned seed)
{
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = std::uint8_t((i + seed) * 2654435761u >> 17);
    return b;
}

std::filesystem::path TestDataPath() { return DV_TESTDATA; }

// The lookup's result is used unchecked, so the handle must belong to an existing bitmap.
const gfx::Surface& SurfaceOf(HBITMAP bitmap) { return gdi::FindBitmap(bitmap)->surface; }

void ExpectSamePixels(HBITMAP want, HBITMAP got)
{
    // Format and size are compared first, because the row loop reads both surfaces with the sizes
    // of the first. A failed ASSERT leaves only this function; the calling test goes on.
    const gfx::Surface &a = SurfaceOf(want), &b = SurfaceOf(got);
    ASSERT_EQ(b.format(), a.format());
    ASSERT_EQ(b.width(), a.width());
    ASSERT_EQ(b.height(), a.height());
    const std::size_t rowBytes = std::size_t(a.width()) * gfx::BytesPerPixel(a.format());
    for (int y = 0; y < a.height(); ++y)
        ASSERT_EQ(std::memcmp(a.row(y), b.row(y), rowBytes), 0) << "row " << y;
}

int RecordMessage(HWND, LPCSTR text, LPCSTR, UINT flags)
{
    // A null text is recorded as an empty string, so the two lists keep the same length and order.
    Messages.push_back(text ? text : "");
    Styles.push_back(flags);
    return IDOK;
}

std::vector<std::string> TakeMessages()
{
    std::vector<std::string> taken;
    taken.swap(Messages);
    // The styles go too, so a test can take either the texts or the styles of a message, not both.
    Styles.clear();
    return taken;
}

std::vector<UINT> TakeMessageStyles()
{
    std::vector<UINT> taken;
    taken.swap(Styles);
    Messages.clear();
    return taken;
}

void ImageFileTest::SetUp()
{
    HeadlessTest::SetUp();
    Messages.clear();
    Styles.clear();
}

void ImageFileTest::TearDown()
{
    // These settings outlast a single test, so they are reset here before the base class takes the
    // platform down.
    kernel::SetWriteFailureAfter(-1);
    kernel::FailWriteAt(0, 0);
    kernel::SetMemoryCeiling(SIZE_MAX);
    gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
    HeadlessTest::TearDown();
}

}  // namespace dvtest
