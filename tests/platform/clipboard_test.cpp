// The clipboard: formats and ownership, the bitmaps it owns, CF_DIB and CF_BITMAP made from
// each other, and the desktop's side through the headless backend's MIME data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>
#include <windows.h>

#include "backend/sdl_backend.h"
#include "kernel/memory_budget.h"
#include "support/case_folder.h"
#include "user/clipboard_images.h"
#include "support/headless_fixture.h"
#include "support/xvfb_server.h"

namespace {

using dvtest::HeadlessTest;
using Bytes = std::vector<std::uint8_t>;

// Six different colours, so a picture that is upside down, mirrored or has red and blue exchanged
// cannot pass. The width of 3 matters as well: a row of 24-bit pixels is 9 bytes and has to be
// padded to 12 in a DIB.
constexpr COLORREF kPixels[2][3] = {{RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255)},
                                    {RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128)}};

// The caller owns the result until SetClipboardData accepts it; after that the clipboard deletes
// it.
HBITMAP MakePicture()
{
    HDC screen = GetDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(screen, 3, 2);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bm);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixel(dc, x, y, kPixels[y][x]);
    // The bitmap must be out of the DC before it is handed on, as one that is still selected
    // cannot be selected elsewhere or deleted properly.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bm;
}

// Leaves the bitmap alone apart from reading it, since the clipboard owns the ones passed here. A
// failed ASSERT returns from this function but not from the test that called it.
void ExpectPicture(HBITMAP bm)
{
    ASSERT_NE(bm, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObject(bm, sizeof info, &info), int(sizeof info));
    ASSERT_EQ(info.bmWidth, 3);
    ASSERT_EQ(info.bmHeight, 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(GetPixel(dc, x, y), kPixels[y][x]) << x << "," << y;
    // Deselected again so that the clipboard can delete the bitmap when it is emptied or closed.
    SelectObject(dc, old);
    DeleteDC(dc);
}

HGLOBAL TextBlock(const char* text)
{
    // Clipboard data has to be a movable block, and CF_TEXT ends at a zero byte, hence the + 1.
    // The block is unlocked before it is returned, and it belongs to the caller until the
    // clipboard accepts it.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, DWORD(std::strlen(text) + 1));
    std::strcpy(static_cast<char*>(GlobalLock(h)), text);
    GlobalUnlock(h);
    return h;
}

std::string Text(HGLOBAL h)
{
    // The text is copied while the block is locked, so the string stays valid after the clipboard
    // has freed the block. A null handle reads as an empty string.
    std::string s = h ? static_cast<const char*>(GlobalLock(h)) : "";
    if (h)
        GlobalUnlock(h);
    return s;
}

std::string AsString(const std::optional<Bytes>& b) { return b ? std::string(b->begin(), b->end()) : "<none>"; }

// Two windows are needed because ownership and opening belong to a window: `owner` fills the
// clipboard and `other` reads it or takes it over.
class Clipboard : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        owner = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
        other = MakeWindow(WS_OVERLAPPEDWINDOW, 120, 0, 100, 100);
    }
    void TearDown() override
    {
        // Closes what a test left open, either by design after ReadBitmap or because an ASSERT
        // ended it early. If the clipboard is already closed, the call just fails.
        CloseClipboard();
        HeadlessTest::TearDown();
    }
    // Puts the program's picture (and text) on the clipboard from `owner`.
    void Put(HANDLE picture, UINT format, const char* text = nullptr)
    {
        // The order is fixed: EmptyClipboard needs the clipboard open and makes the opener its
        // owner, and data can be set only after that. The handles passed in belong to the
        // clipboard afterwards, so callers must not delete them.
        ASSERT_TRUE(OpenClipboard(owner));
        ASSERT_TRUE(EmptyClipboard());
        if (text) {
            ASSERT_TRUE(SetClipboardData(CF_TEXT, TextBlock(text)));
        }
        if (picture) {
            ASSERT_TRUE(SetClipboardData(format, picture));
        }
        ASSERT_TRUE(CloseClipboard());
    }
    HBITMAP ReadBitmap()
    {
        // Leaves the clipboard open on purpose: the bitmap belongs to the clipboard, and one made
        // from the desktop's data is deleted on closing. Callers close it once they have finished
        // with the handle.
        EXPECT_TRUE(OpenClipboard(other));
        auto bm = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
        return bm;
    }
    HWND owner = nullptr, other = nullptr;
};

TEST_F(Clipboard, FormatsOwnershipAndTheBitmapsItOwns)
{
    HBITMAP picture = MakePicture();
    Put(picture, CF_BITMAP, "hello");
    EXPECT_EQ(GetClipboardOwner(), owner);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));  // made from the bitmap on demand
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_PALETTE));
    // Text, the bitmap, and the DIB that can be made from it.
    EXPECT_EQ(CountClipboardFormats(), 3);

    ASSERT_TRUE(OpenClipboard(other));
    EXPECT_FALSE(OpenClipboard(owner)) << "open elsewhere";
    // The enumeration starts from 0 and ends when 0 comes back. The formats that were set come
    // first, in the order they were set, and the one that can be made comes after them.
    std::vector<UINT> formats;
    for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f))
        formats.push_back(f);
    EXPECT_EQ(formats, (std::vector<UINT>{CF_TEXT, CF_BITMAP, CF_DIB}));
    EXPECT_EQ(GetClipboardData(CF_BITMAP), picture);
    EXPECT_EQ(Text(GetClipboardData(CF_TEXT)), "hello");

    // Drops the messages so far, so that WM_DESTROYCLIPBOARD can come only from the emptying
    // below.
    log.clear();
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_THAT(MessagesOf(owner), testing::Contains(WM_DESTROYCLIPBOARD));
    BITMAP info;
    EXPECT_EQ(GetObject(picture, sizeof info, &info), 0) << "the clipboard deletes the bitmap it owned";
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_TRUE(CloseClipboard());
    // Ownership passed to the window that emptied the clipboard, and it stays after closing even
    // though no data was set.
    EXPECT_EQ(GetClipboardOwner(), other);

    // Without opening, nothing is read or written.
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    // A refused block is not taken over, so it has to be freed here; an accepted one must not be.
    HGLOBAL refused = TextBlock("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, refused), nullptr);
    GlobalFree(refused);  // still the program's
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
}

TEST_F(Clipboard, DibAndBitmapAreMadeFromEachOther)
{
    HBITMAP picture = MakePicture();
    Put(picture, CF_BITMAP);
    ASSERT_TRUE(OpenClipboard(other));
    HGLOBAL dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    // Into a fresh clipboard as CF_DIB alone: CF_BITMAP is made from it.
    DWORD size = GlobalSize(dib);
    // A copy is needed because the DIB belongs to the clipboard and goes with EmptyClipboard,
    // before it could be set again.
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(copy), GlobalLock(dib), size);
    GlobalUnlock(copy);
    GlobalUnlock(dib);
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(SetClipboardData(CF_DIB, copy));
    HBITMAP made = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    ExpectPicture(made);
    EXPECT_EQ(GetClipboardData(CF_BITMAP), made) << "made once, kept by the clipboard";
    // Making the bitmap adds no third entry: CF_DIB and CF_BITMAP are counted once each, whichever
    // was set.
    EXPECT_EQ(CountClipboardFormats(), 2);
}

// One-pixel packed DIBs whose bits start after `tableBytes` of masks and colour table: the
// table's entries are grey but for entry 1, the pixel is red (index 1 or the red value), so bits
// looked for anywhere else come out grey.
struct DibCase {
    const char* name;
    std::uint32_t headerSize;
    std::uint16_t bitCount;
    std::uint32_t compression, colorsUsed;
    std::uint32_t tableBytes;  // where the bits start after the header
};

void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(v >> (8 * i));
}

Bytes OnePixelDib(const DibCase& c)
{
    Bytes dib(c.headerSize + c.tableBytes, 0x40);
    std::fill(dib.begin(), dib.begin() + c.headerSize, 0);
    Put32(dib, 0, c.headerSize);
    std::uint32_t red = c.bitCount == 16 ? 0xF800 : 0xFF0000;
    if (c.headerSize == 12) {
        dib[4] = dib[6] = dib[8] = 1, dib[10] = std::uint8_t(c.bitCount);
    } else {
        Put32(dib, 4, 1), Put32(dib, 8, 1), dib[12] = 1, dib[14] = std::uint8_t(c.bitCount);
        Put32(dib, 16, c.compression), Put32(dib, 32, c.colorsUsed);
    }
    if (c.compression == BI_BITFIELDS) {  // in the longer headers, else right after the header
        std::size_t at = c.headerSize >= 52 ? 40 : c.headerSize;
        Put32(dib, at, red), Put32(dib, at + 4, c.bitCount == 16 ? 0x07E0 : 0xFF00);
        Put32(dib, at + 8, c.bitCount == 16 ? 0x001F : 0xFF);
    }
    const std::size_t entry = c.headerSize == 12 ? 3 : 4;
    if (c.bitCount <= 8) {
        std::size_t one = c.headerSize + entry;
        dib[one] = 0, dib[one + 1] = 0, dib[one + 2] = 0xFF;
    }
    Bytes bits(4, 0);
    if (c.bitCount <= 8)
        bits[0] = c.bitCount == 1 ? 0x80 : c.bitCount == 4 ? 0x10 : 1;
    else
        Put32(bits, 0, c.bitCount == 24 ? 0xFF0000 : red);
    dib.insert(dib.end(), bits.begin(), bits.end());
    return dib;
}

HGLOBAL BlockOf(const Bytes& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, DWORD(bytes.size()));
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

// CF_DIB, a BMP file from the desktop and the BMP file made for it find the bits where BMP files
// are read: after the colours-used entries when the field is set (for any depth, and however
// many), else one entry a pixel value up to 8 bits, and a 40-byte header's bit-fields masks.
TEST_F(Clipboard, PackedDibBitsStartWhereTheFileRuleSays)
{
    const DibCase cases[] = {
        {"8 bits, a full table", 40, 8, BI_RGB, 0, 1024},
        {"8 bits, 16 colours used", 40, 8, BI_RGB, 16, 64},
        {"8 bits, more colours used than 8 bits name", 40, 8, BI_RGB, 300, 1200},
        {"4 bits", 40, 4, BI_RGB, 0, 64},
        {"1 bit, core header", 12, 1, BI_RGB, 0, 6},
        {"8 bits, core header", 12, 8, BI_RGB, 0, 768},
        {"24 bits", 40, 24, BI_RGB, 0, 0},
        {"24 bits with a 4-colour table", 40, 24, BI_RGB, 4, 16},
        {"16-bit bit fields", 40, 16, BI_BITFIELDS, 0, 12},
        {"32-bit bit fields", 40, 32, BI_BITFIELDS, 0, 12},
        {"32-bit bit fields with a 2-colour table", 40, 32, BI_BITFIELDS, 2, 20},
        {"32-bit bit fields in a 108-byte header", 108, 32, BI_BITFIELDS, 0, 0},
    };
    for (const DibCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes dib = OnePixelDib(c);
        auto expectRed = [](HBITMAP bm) {
            ASSERT_NE(bm, nullptr);
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(dc, bm);
            EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
            SelectObject(dc, old);
            DeleteDC(dc);
        };
        Put(BlockOf(dib), CF_DIB);
        expectRed(ReadBitmap());
        CloseClipboard();

        Bytes file = user::clip::BmpFileOfDib(dib);
        ASSERT_GE(file.size(), 14u);
        DWORD offBits;
        std::memcpy(&offBits, file.data() + 10, 4);
        EXPECT_EQ(offBits, 14 + c.headerSize + c.tableBytes);
        headless->desktopSetsClipboard({{"image/bmp", file}});
        expectRed(ReadBitmap());
        CloseClipboard();
    }
}

TEST_F(Clipboard, WhatIsMadeOfTheDesktopsDataGoesWhenTheClipboardCloses)
{
    Put(MakePicture(), CF_BITMAP, "hello");
    Bytes png = *headless->readClipboard("image/png");
    Bytes text = *headless->readClipboard("text/plain;charset=utf-8");
    headless->desktopSetsClipboard({{"image/png", png}, {"text/plain;charset=utf-8", text}});
    EXPECT_EQ(GetClipboardOwner(), nullptr) << "taken over: the program's own data is gone";
    const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP), blocks = DvLiveObjectCount(DVOBJ_GLOBAL);
    ExpectPicture(ReadBitmap());
    EXPECT_EQ(Text(GetClipboardData(CF_TEXT)), "hello");
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps + 1);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_GLOBAL), blocks + 2) << "the DIB and the text";
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_GLOBAL), blocks);
    ExpectPicture(ReadBitmap());  // made again on the next opening
    CloseClipboard();
}

TEST_F(Clipboard, TheDesktopGetsPngBmpAndTextThatDecodeToTheSame)
{
    // UTF-8 goes out as it is; the bytes of an old text as the characters they show.
    Put(MakePicture(), CF_BITMAP, "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE \xE6\x97\xA5\xE6\x9C\xAC\r\ncaf\xE9 na\xEFve \x80");
    EXPECT_EQ(AsString(headless->readClipboard("text/plain;charset=utf-8")),
              "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE \xE6\x97\xA5\xE6\x9C\xAC\ncaf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC");
    EXPECT_FALSE(headless->readClipboard("text/plain")) << "one text form, the desktop's";
    auto png = headless->readClipboard("image/png");
    auto bmp = headless->readClipboard("image/bmp");
    ASSERT_TRUE(png && bmp);
    EXPECT_EQ(std::memcmp(png->data(), "\x89PNG", 4), 0);
    EXPECT_EQ(std::memcmp(bmp->data(), "BM", 2), 0);

    // Another program puts each back: the program's data goes and the desktop's is read.
    for (const char* type : {"image/png", "image/bmp"}) {
        SCOPED_TRACE(type);
        headless->desktopSetsClipboard({{type, std::string(type) == "image/png" ? *png : *bmp}});
        EXPECT_EQ(GetClipboardOwner(), nullptr);
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
        ExpectPicture(ReadBitmap());
        EXPECT_NE(GetClipboardData(CF_DIB), nullptr);
        CloseClipboard();
    }
}

TEST_F(Clipboard, DesktopTextArrivesAsUtf8WithTheProgramsLineEnds)
{
    headless->desktopSetsClipboard({{"text/plain;charset=utf-8", Bytes{'G', 'r', 0xC3, 0xBC, 0xC3, 0x9F, 'e', '\n',
                                                                        0xE2, 0x82, 0xAC, 0xE2, 0x98, 0x83}}});
    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_EQ(Text(GetClipboardData(CF_TEXT)), "Gr\xC3\xBC\xC3\x9F" "e\r\n\xE2\x82\xAC\xE2\x98\x83");
    EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
}

void PushBe32(Bytes& b, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(std::uint8_t(v >> s));
}

// The signature and a header; with `pixels` a few bytes of image data and the end after it.
Bytes PngHeaderClaiming(std::uint32_t width, std::uint32_t height, bool pixels = false)
{
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&b](const char* type, Bytes data) {
        PushBe32(b, std::uint32_t(data.size()));
        const std::size_t at = b.size();
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), data.begin(), data.end());
        PushBe32(b, std::uint32_t(crc32(0, b.data() + at, uInt(b.size() - at))));
    };
    Bytes header;
    PushBe32(header, width);
    PushBe32(header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0});
    chunk("IHDR", header);
    if (pixels) {
        chunk("IDAT", {0x78, 0x01, 0x01, 0x00, 0x00, 0xff, 0xff});
        chunk("IEND", {});
    }
    return b;
}

Bytes BmpClaiming(std::int32_t width, std::int32_t height)
{
    // A file header of 14 bytes and an info header of 40. At 20000 x 20000 and 24 bits the claim
    // is 1.2 billion bytes of pixels, and 64 follow.
    Bytes b(14 + 40, 0);
    b[0] = 'B', b[1] = 'M';
    BITMAPINFOHEADER h{40, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(b.data() + 14, &h, sizeof h);
    b.resize(b.size() + 64, 0x55);  // far fewer bits than claimed
    return b;
}

TEST_F(Clipboard, BrokenOrHugeDesktopImagesAreRefused)
{
    Put(MakePicture(), CF_BITMAP);
    Bytes goodPng = *headless->readClipboard("image/png");
    Bytes truncated(goodPng.begin(), goodPng.begin() + goodPng.size() / 2);
    const std::vector<std::pair<const char*, std::pair<std::string, Bytes>>> cases = {
        {"garbage png", {"image/png", Bytes(300, 0xAB)}},
        {"truncated png", {"image/png", truncated}},
        {"png of 100000 pixels a side", {"image/png", PngHeaderClaiming(100000, 4)}},
        {"png claiming 30000 x 30000", {"image/png", PngHeaderClaiming(30000, 30000)}},
        {"bmp claiming more rows than it has", {"image/bmp", BmpClaiming(20000, 20000)}},
        {"bmp header only", {"image/bmp", Bytes{'B', 'M', 0, 0}}},
    };
    for (const auto& [name, offer] : cases) {
        SCOPED_TRACE(name);
        headless->desktopSetsClipboard({offer});
        EXPECT_EQ(ReadBitmap(), nullptr);
        EXPECT_EQ(GetClipboardData(CF_DIB), nullptr);
        CloseClipboard();
    }
    // A header claiming far more pixels than its bytes can hold is refused before the pixels'
    // memory, or libpng's rows, are asked for.
    headless->desktopSetsClipboard({{"image/png", PngHeaderClaiming(30000, 30000, true)}});
    const std::size_t base = kernel::ReservedMemory();
    kernel::ResetPeakReservedMemory();
    EXPECT_EQ(ReadBitmap(), nullptr);
    EXPECT_LT(kernel::PeakReservedMemory() - base, std::size_t{64} << 10);
    CloseClipboard();
    // A good image over the memory ceiling is refused too.
    headless->desktopSetsClipboard({{"image/png", goodPng}});
    std::size_t old = kernel::SetMemoryCeiling(kernel::ReservedMemory() + 8);
    EXPECT_EQ(ReadBitmap(), nullptr);
    CloseClipboard();
    kernel::SetMemoryCeiling(old);
    ExpectPicture(ReadBitmap());
    CloseClipboard();
}

}  // namespace

// ---- The desktop's clipboard on a private X server, read and filled by xclip ----
namespace {

Bytes ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty result, which the comparisons in the tests then
    // report.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class XClipboard : public testing::Test {
protected:
    void SetUp() override
    {
        if (std::system("command -v xclip >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xclip is not installed";
        server_ = std::make_unique<dvtest::XvfbServer>("640x480x24");
        if (server_->display().empty())
            GTEST_SKIP() << "Xvfb cannot start";
        setenv("DISPLAY", server_->display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        desktop_ = backend::CreateSdlBackend();
        if (!desktop_)
            GTEST_SKIP() << "no SDL display on Xvfb";
        path_ = folder_.file("xclip.out");
    }
    void TearDown() override
    {
        desktop_.reset();
        server_.reset();
    }
    // Runs a shell command (xclip) while the backend answers the X server, as the program's
    // message loop does; its exit status.
    int RunServing(const std::string& command)
    {
        pid_t pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        std::uint32_t deadline = desktop_->ticks() + 10000;
        int status = -1;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (desktop_->ticks() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            backend::Event e;
            desktop_->waitEvent(e, desktop_->ticks() + 10);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // xclip -i returns before its background copy owns the clipboard: serves the X server until
    // the clipboard is as expected (two seconds at most).
    bool WaitUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 100 && !done(); ++i) {
            backend::Event e;
            desktop_->waitEvent(e, desktop_->ticks() + 20);
        }
        return done();
    }
    std::unique_ptr<dvtest::XvfbServer> server_;
    std::unique_ptr<backend::Backend> desktop_;
    dvtest::CaseFolder folder_;
    std::string path_;
};

// A picture of noise, large enough that its PNG goes in pieces (INCR) both ways.
Bytes NoisePng()
{
    // 200 x 150 pixels of three colour bytes make 90000 bytes, and noise hardly compresses. The
    // seed is fixed, so the picture is the same each time.
    HBITMAP bm = CreateBitmap(200, 150, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    std::uint32_t seed = 12345;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            seed = seed * 1103515245 + 12345;
            // Drops the lowest 8 bits, which repeat after short periods in a generator of this
            // kind and would compress.
            SetPixel(dc, x, y, seed >> 8 & 0xFFFFFF);
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    Bytes png = user::clip::PngOfDib(user::clip::PackedDibOf(bm, false));
    DeleteObject(bm);
    return png;
}

TEST_F(XClipboard, ImagesAndTextGoBothWaysThroughXclip)
{
    Bytes png = NoisePng();
    ASSERT_GT(png.size(), 64u * 1024);
    std::string text = "h\xC3\xA9llo";
    desktop_->offerClipboard({{"text/plain;charset=utf-8", Bytes(text.begin(), text.end())}, {"image/png", png}});
    ASSERT_EQ(RunServing("xclip -selection clipboard -t image/png -o > " + path_), 0);
    EXPECT_TRUE(ReadFile(path_) == png) << "the PNG arrives whole";
    ASSERT_EQ(RunServing("xclip -selection clipboard -t TARGETS -o > " + path_), 0);
    std::string targets = AsString(ReadFile(path_));
    EXPECT_THAT(targets, testing::HasSubstr("image/png"));
    EXPECT_THAT(targets, testing::HasSubstr("UTF8_STRING"));
    ASSERT_EQ(RunServing("xclip -selection clipboard -o > " + path_), 0);
    EXPECT_EQ(AsString(ReadFile(path_)), text);

    // xclip takes the clipboard: our data is gone and xclip's is read.
    std::uint64_t serial = desktop_->clipboardSerial();
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    ASSERT_EQ(RunServing("xclip -selection clipboard -t image/png -i " + path_), 0);
    EXPECT_TRUE(WaitUntil([&] { return desktop_->clipboardSerial() != serial; }));
    EXPECT_TRUE(desktop_->clipboardOffers("image/png"));
    EXPECT_FALSE(desktop_->clipboardOffers("text/plain;charset=utf-8"));
    auto read = desktop_->readClipboard("image/png");
    ASSERT_TRUE(read);
    HGLOBAL dib = user::clip::DibBlockOfPng(*read);
    EXPECT_NE(dib, nullptr);
    GlobalFree(dib);
    EXPECT_TRUE(*read == png);

    ASSERT_EQ(RunServing("printf 'gr\\303\\274\\303\\237e\\nok' | xclip -selection clipboard -i"), 0);
    ASSERT_TRUE(WaitUntil([&] { return desktop_->clipboardOffers("text/plain;charset=utf-8"); })) << "xclip's text never came";
    EXPECT_EQ(AsString(desktop_->readClipboard("text/plain;charset=utf-8")), "gr\xC3\xBC\xC3\x9F" "e\nok");
    EXPECT_TRUE(desktop_->clipboardOffers("text/plain;charset=utf-8"));
    EXPECT_FALSE(desktop_->clipboardOffers("image/png")) << "xclip lists only text";
}

// A reader that gives up while its request waits (xclip killed) has no window left for the
// answer; that must not end the program, and the next reader still gets the whole picture.
TEST_F(XClipboard, AReaderThatGoesAwayLeavesTheProgramServing)
{
    Bytes png = NoisePng();  // in INCR pieces
    desktop_->offerClipboard({{"image/png", png}});
    // Forked here and not through RunServing, which would answer the request at once; this reader
    // has to be left waiting.
    pid_t reader = fork();
    if (reader == 0) {
        // The inner exec makes xclip take the shell's place, so the signal below reaches xclip
        // itself and not a shell in front of it.
        execl("/bin/sh", "sh", "-c", "exec xclip -selection clipboard -t image/png -o >/dev/null",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // its request waits, unanswered
    kill(reader, SIGKILL);
    waitpid(reader, nullptr, 0);
    backend::Event e;
    // Goes on until 300 ms pass without an event, by which time the waiting request has been
    // handled.
    while (desktop_->waitEvent(e, desktop_->ticks() + 300)) {  // the answer goes to a window that is gone
    }
    ASSERT_EQ(RunServing("xclip -selection clipboard -t image/png -o > " + path_), 0);
    EXPECT_TRUE(ReadFile(path_) == png);
}

}  // namespace
