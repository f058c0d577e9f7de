// Printing to a CUPS queue with a 40-character name on a private scheduler: the spooled PDF,
// rendered by poppler, shows the picture in its own colours, from a 256-colour display (whose
// pixels index the palette past its first 16 entries) and from a true-colour one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "frame/dravelin.h"
#include "gdi/printer_list.h"
#include "print/print.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/cups_server.h"
#include "support/driver.h"
#include "support/pdf_render.h"

namespace {

const std::string kQueue = "Second_Floor_Colour_Laser_Near_The_Lift1";

bool Near(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 12)
            return false;
    return true;
}

struct Case {
    const char* what;
    gdi::DisplayMode display;
    bool indexed;
};

// A private scheduler with the queue as its default printer, and poppler to read what it spools;
// the test skips where either is missing.
class CupsQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!dvtest::PdfToolsAvailable())
            GTEST_SKIP() << "poppler-utils is not installed";
        server.emplace();
        if (!server->running())
            GTEST_SKIP() << "cupsd (cups-daemon) is not installed or cannot start";
        ASSERT_TRUE(server->addQueue(kQueue));
        ASSERT_TRUE(server->makeDefault(kQueue));
        gdi::ForgetPrinterList();
    }
    std::optional<dvtest::CupsServer> server;
};

class PrintToCups : public CupsQueue, public ::testing::WithParamInterface<Case> {};
class PrintToCupsSetup : public CupsQueue {};

TEST_P(PrintToCups, PicturePrintsInItsOwnColours)
{

    const Case& c = GetParam();
    dvtest::CaseFolder folder;
    const std::string picture = folder.file("colours.bmp");
    const std::vector<std::uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF,
                                                0x000000, 0xFFFFFF, 0x808080, 0x800000, 0x008080, 0xC0C0C0};
    auto index = [&](int x, int y) { return (x / 4 + y / 4) % static_cast<int>(palette.size()); };
    if (c.indexed)
        dvtest::WriteBmpIndexed(picture, 48, 24, 8, palette, index);
    else
        dvtest::WriteBmp24(picture, 48, 24, [](int x, int y) { return std::uint32_t(0x102030 + x * 0x050000 + y * 0x000409); });
    dvtest::AppOptions options;
    options.cmdLine = picture;
    options.display = c.display;
    PrinterName[0] = '\0';
    PrtDotSize = PrtGridLines = PrtZoomIdx = 0;
    PrtMargID[0] = PrtMargID[1] = 0;
    PrtMarg[0] = PrtMarg[1] = 1.0;
    dvtest::App app(WinMain, options);

    app.press('P', dvtest::kCtrl);
    HWND dialog = app.activeWindow();
    ASSERT_EQ(app.windowText(dialog), "Print");
    EXPECT_EQ(app.windowText(app.findChild(dialog, 101)), kQueue);
    const RECT printerDots = app.windowRect(app.findChild(dialog, 103));
    app.click((printerDots.left + printerDots.right) / 2, (printerDots.top + printerDots.bottom) / 2);
    // Four dots a pixel: poppler smooths a picture it draws at nearly its own size, so each
    // pixel is read at the middle of its dots.
    SetDlgItemText(dialog, 104, "3");
    app.press(VK_RETURN);
    ASSERT_EQ(app.activeWindow(), hMain);

    // What the picture holds in the display's colours.
    std::vector<std::uint32_t> expected;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, BmpTbl[CurrBmp].hWorking);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 48; ++x) {
            const COLORREF v = GetPixel(dc, x, y);
            expected.push_back((GetRValue(v) << 16) | (GetGValue(v) << 8) | GetBValue(v));
        }
    SelectObject(dc, old);
    DeleteDC(dc);

    std::optional<std::string> pdf = server->spooled(kQueue, 1);
    ASSERT_TRUE(pdf) << "nothing spooled";
    const std::string file = folder.file("spooled.pdf");
    { std::ofstream(file, std::ios::binary) << *pdf; }
    EXPECT_EQ(dvtest::PdfPageCount(file), 1);
    std::optional<dvtest::Png> page = dvtest::RenderPdfPage(file, 300);
    ASSERT_TRUE(page);
    // One-inch margins inside the queue's own (6.35 mm = 75 dots, 12.7 mm = 150 dots).
    const int left = 75 + 300, top = 150 + 300;
    int wrong = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 48; ++x) {
            const std::uint32_t printed = page->rgb(left + 4 * x + 2, top + 4 * y + 2);
            const std::uint32_t want = expected[static_cast<std::size_t>(y * 48 + x)];
            if (!Near(printed, want) && ++wrong < 5)
                ADD_FAILURE() << c.what << ": pixel " << x << "," << y << " printed " << std::hex << printed << " for "
                              << want;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(page->rgb(left - 2, top + 2), 0xFFFFFFu);
    EXPECT_EQ(page->rgb(left + 4 * 48 + 1, top + 4 * 24 + 1), 0xFFFFFFu);
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

// Printer Setup offers the queue's own paper, resolutions and colour, and its choice shapes the job.
TEST_F(PrintToCupsSetup, OffersTheQueuesChoicesAndPrintsWithThem)
{
    dvtest::CaseFolder folder;
    const std::string picture = folder.file("red.bmp");
    dvtest::WriteBmp24(picture, 10, 10, [](int, int) { return 0xFF0000u; });
    dvtest::AppOptions options;
    options.cmdLine = picture;
    PrinterName[0] = '\0';
    dvtest::App app(WinMain, options);

    app.press('P', dvtest::kCtrl);
    HWND dialog = app.activeWindow();
    const RECT setupButton = app.windowRect(app.findChild(dialog, 107));
    app.click((setupButton.left + setupButton.right) / 2, (setupButton.top + setupButton.bottom) / 2);
    HWND setup = app.activeWindow();
    ASSERT_EQ(app.windowText(setup), "Printer Setup");
    auto items = [&](int id) {
        std::vector<std::string> texts;
        HWND list = app.findChild(setup, id);
        for (LRESULT i = 0, n = SendMessage(list, CB_GETCOUNT, 0, 0); i < n; ++i) {
            char text[128] = "";
            SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            texts.push_back(text);
        }
        return texts;
    };
    EXPECT_EQ(items(cmb1), (std::vector<std::string>{"A4", "US Letter"}));
    EXPECT_EQ(items(cmb2), (std::vector<std::string>{"150 dpi", "300 dpi", "600 dpi"}));
    EXPECT_EQ(app.windowText(app.findChild(setup, cmb1)), "A4");
    EXPECT_TRUE(IsDlgButtonChecked(setup, rad3));  // colour
    SendDlgItemMessage(setup, cmb1, CB_SETCURSEL, 1, 0);
    CheckRadioButton(setup, rad1, rad2, rad2);
    app.press(VK_RETURN);
    ASSERT_EQ(app.activeWindow(), dialog);
    app.press(VK_RETURN);

    std::optional<std::string> pdf = server->spooled(kQueue, 1);
    ASSERT_TRUE(pdf) << "nothing spooled";
    const std::string file = folder.file("spooled.pdf");
    { std::ofstream(file, std::ios::binary) << *pdf; }
    EXPECT_EQ(dvtest::PdfPageSize(file).substr(0, 9), "792 x 612");  // US Letter, turned
    app.quit();
    EXPECT_EQ(app.waitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, PrintToCups,
                         ::testing::Values(Case{"8-bit picture, 256 colours", gdi::DisplayMode::Colors256, true},
                                           Case{"true colour", gdi::DisplayMode::TrueColor, false}),
                         [](const auto& info) { return info.param.indexed ? "Indexed256" : "TrueColour"; });

}  // namespace
