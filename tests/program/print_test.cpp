// Printing as a user does it: Ctrl+P, the print dialog, and the page that comes out of the
// "Test Printer" (PNG files in the home folder) or the "PDF File" printer; the dialog's fields,
// spinners and clamps, Printer Setup, Cancel in the progress dialog, and the settings kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/dravelin.h"
#include "gdi/test_printer.h"
#include "kernel/memory_budget.h"
#include "print/print.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"
#include "support/png_reader.h"
#include "user/window.h"
#include "views/outline.h"

namespace {

// The picture: 100 x 50 with a colour of its own in every 10 x 10 square.
std::uint32_t PictureColour(int x, int y)
{
    static const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFFFF00, 0x00FFFF, 0xFF00FF};
    return colours[(x / 10 + 3 * (y / 10)) % 7];
}

// A 300-dpi page of width x height dots in bands of `bands` rows.
std::string TestPrinterProfile(int bands, const std::string& more = "", int width = 900, int height = 700)
{
    return "[Test Printer]\nResolution=300\nPageWidth=" + std::to_string(width) + "\nPageHeight=" +
           std::to_string(height) + "\nBandHeight=" + std::to_string(bands) + "\n" + more;
}

struct PrintApp {
    explicit PrintApp(const std::string& profile, dvtest::AppOptions options = {})
    {
        dvtest::WriteBmp24(picture, 100, 50, PictureColour);
        options.cmdLine = picture;
        options.profile = profile;
        gdi::ClearTestPrinterLog();
        // The print settings as a fresh start has them (the cases may share a process).
        PrinterName[0] = '\0';
        PrtDotSize = PrtOutlineOnly = PrtZoomIdx = PrtGridLines = 0;
        PrtMargID[0] = PrtMargID[1] = 0;
        PrtMarg[0] = PrtMarg[1] = 1.0;
        app = std::make_unique<dvtest::App>(WinMain, options);
    }
    dvtest::CaseFolder folder;
    std::string picture = folder.file("picture.bmp");
    std::unique_ptr<dvtest::App> app;

    HWND openDialog(const char* caption = "Print")
    {
        app->press('P', dvtest::kCtrl);
        HWND dialog = app->activeWindow();
        EXPECT_EQ(app->windowText(dialog), caption);
        return dialog;
    }
    void clickItem(HWND dialog, int id)
    {
        const RECT r = app->windowRect(app->findChild(dialog, id));
        app->click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    std::string text(HWND dialog, int id) { return app->windowText(app->findChild(dialog, id)); }
    std::string pagePath(int n) const { return app->home() + "/page" + std::to_string(n) + ".png"; }
    std::vector<std::string> log() { return gdi::TestPrinterLog(); }
};

// The smallest rectangle of the page's pixels that are not white.
RECT Inked(const dvtest::Png& page)
{
    RECT r{page.width, page.height, 0, 0};
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.rgb(x, y) != 0xFFFFFF) {
                r.left = std::min(r.left, x), r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1), r.bottom = std::max(r.bottom, y + 1);
            }
    return r;
}

// "same", or where two pages first differ.
std::string Compare(const std::string& pathA, const std::string& pathB)
{
    dvtest::Png a, b;
    if (!dvtest::ReadPng(pathA, a) || !dvtest::ReadPng(pathB, b))
        return "unreadable";
    if (a.width != b.width || a.height != b.height)
        return "sizes differ";
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.rgb(x, y) != b.rgb(x, y))
                return "differ first at " + std::to_string(x) + "," + std::to_string(y);
    return "same";
}

TEST(Print, PrinterDotsPutEveryPixelOnADotAtTheMargins)
{
    PrintApp p(TestPrinterProfile(64));
    HWND dialog = p.openDialog();
    EXPECT_EQ(p.text(dialog, 101), "Test Printer");  // the default printer, chosen at first
    p.clickItem(dialog, 103);                         // Dot Size Same As: Printer
    p.app->press(VK_RETURN);
    ASSERT_EQ(p.app->activeWindow(), hMain);
    EXPECT_EQ(p.log(), (std::vector<std::string>{"STARTDOC Dravelin Bitmap", "page", "ENDDOC"}));
    dvtest::Png page;
    ASSERT_TRUE(dvtest::ReadPng(p.pagePath(1), page));
    const RECT inked = Inked(page);
    EXPECT_EQ(inked.left, 300);
    EXPECT_EQ(inked.top, 300);
    EXPECT_EQ(inked.right, 400);
    EXPECT_EQ(inked.bottom, 350);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(page.rgb(300 + x, 300 + y), PictureColour(x, y)) << x << "," << y;
    EXPECT_TRUE(IsWindowEnabled(hMain));
    EXPECT_EQ(hPrtProgWnd, nullptr);
}

TEST(Print, ScreenDotsMakeThePictureAsLargeAsOnTheScreen)
{
    PrintApp p(TestPrinterProfile(64));
    p.openDialog();
    p.app->press(VK_RETURN);
    dvtest::Png page;
    ASSERT_TRUE(dvtest::ReadPng(p.pagePath(1), page));
    const RECT inked = Inked(page);
    // 100 x 300 / 96 = 312.5 and 50 x 300 / 96 = 156.25 dots, truncated.
    EXPECT_EQ(inked.right - inked.left, 312);
    EXPECT_EQ(inked.bottom - inked.top, 156);
    EXPECT_EQ(page.rgb(300, 300), PictureColour(0, 0));
    EXPECT_EQ(page.rgb(611, 455), PictureColour(99, 49));
}

TEST(Print, BandedPagesEqualTheUnbandedPage)
{
    // Zoom step 3 (4 dots a pixel, then 300 / 96 of that: 12.5) with grid lines, at the page's
    // corner: rows and lines that fall across band edges come out as on the page drawn at once.
    PrintApp p(TestPrinterProfile(0, "[Dravelin 1.1]\nPrintAs=Top,0.00,Left,0.00\n", 1300, 700));
    for (int bands : {0, 37, 1, 100}) {
        WriteProfileString("Test Printer", "BandHeight", std::to_string(bands).c_str());
        HWND dialog = p.openDialog();
        EXPECT_EQ(p.text(dialog, 104), "1");  // the view's own step each time
        SetDlgItemText(dialog, 104, "3");
        if (bands == 0)
            p.clickItem(dialog, 105);  // Include Grid Lines, kept for the next prints
        p.app->press(VK_RETURN);
    }
    ASSERT_EQ(p.log().size(), 12u);
    dvtest::Png page;
    ASSERT_TRUE(dvtest::ReadPng(p.pagePath(1), page));
    const RECT inked = Inked(page);
    EXPECT_EQ(inked.right, 1250 + 1);  // the last grid line lies on the picture's right edge
    EXPECT_EQ(inked.bottom, 625 + 1);
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(page.rgb((2 * i * 1250 + 100) / 200, 5), 0x000000u) << "grid line " << i;
    EXPECT_EQ(page.rgb(6, 6), PictureColour(0, 0));
    for (int n = 2; n <= 4; ++n)
        EXPECT_EQ(Compare(p.pagePath(1), p.pagePath(n)), "same") << "page " << n;
}

TEST(Print, DialogStartsFromTheViewAndItsSettings)
{
    PrintApp p(TestPrinterProfile(64, "[Dravelin 1.1]\nPrintAs=Center,0.50,Right,2.25\n"));
    p.app->press('I', dvtest::kCtrl);
    p.app->press('I', dvtest::kCtrl);  // the view at the third zoom step
    HWND dialog = p.openDialog();
    EXPECT_EQ(p.text(dialog, 104), "3");
    EXPECT_EQ(p.text(dialog, 114), "0.5");
    EXPECT_EQ(p.text(dialog, 115), "2.2");  // "%3.1lf" of 2.25
    EXPECT_TRUE(IsDlgButtonChecked(dialog, 109));
    EXPECT_TRUE(IsDlgButtonChecked(dialog, 113));
    EXPECT_TRUE(IsDlgButtonChecked(dialog, 102));
    // Not in Outline mode: the outline cannot be printed alone.
    EXPECT_FALSE(IsWindowEnabled(p.app->findChild(dialog, 106)));
    // What the check boxes and radio buttons set stays, even after Cancel.
    p.clickItem(dialog, 105);
    p.clickItem(dialog, 110);
    p.app->press(VK_ESCAPE);
    EXPECT_EQ(PrtGridLines, 1);
    EXPECT_EQ(PrtMargID[0], 2);
    dialog = p.openDialog();
    EXPECT_TRUE(IsDlgButtonChecked(dialog, 105));
    p.app->press(VK_ESCAPE);
    p.app->quit();
    EXPECT_EQ(p.app->waitExit(), 0);
    char value[64];
    GetPrivateProfileString("Dravelin 1.1", "PrintAs", "", value, sizeof value, (p.app->home() + "/win.ini").c_str());
    EXPECT_STREQ(value, "Bottom,0.50,Right,2.25");
}

TEST(Print, SpinnersStepAndClampTheFields)
{
    PrintApp p(TestPrinterProfile(64));
    HWND dialog = p.openDialog();
    // The Up and Down keys in a field step it as its spinner does.
    struct Step {
        int field;
        unsigned key;
        int times;
        const char* shows;
    } steps[] = {
        {104, VK_UP, 12, "8"}, {104, VK_DOWN, 3, "5"}, {104, VK_DOWN, 9, "1"},
        {114, VK_UP, 1, "1.10"}, {114, VK_DOWN, 15, "0.00"}, {115, VK_DOWN, 3, "0.70"},
    };
    for (const Step& s : steps) {
        SetFocus(p.app->findChild(dialog, s.field));
        for (int i = 0; i < s.times; ++i)
            p.app->press(s.key);
        EXPECT_EQ(p.text(dialog, s.field), s.shows) << s.field;
    }
    // A click on a spinner's arrow steps too.
    const RECT spinner = p.app->windowRect(p.app->findChild(dialog, static_cast<int>(static_cast<WORD>(-115))));
    p.app->click((spinner.left + spinner.right) / 2, spinner.top + 2);
    EXPECT_EQ(p.text(dialog, 115), "0.80");

    // OK refuses a zoom step that is not 1 to 8 and keeps typed margins within bounds.
    const std::size_t beeps = p.app->beeps().size();
    for (const char* zoom : {"9", "0", "x"}) {
        SetFocus(p.app->findChild(dialog, 104));
        p.app->press(VK_END);
        p.app->press(VK_BACK);
        p.app->type(zoom);
        p.app->press(VK_RETURN);
        EXPECT_EQ(p.app->activeWindow(), dialog) << zoom;
    }
    EXPECT_EQ(p.app->beeps().size(), beeps + 3);
    SetFocus(p.app->findChild(dialog, 104));
    p.app->press(VK_BACK);
    p.app->type("2");
    SetDlgItemText(dialog, 114, "-3");
    SetDlgItemText(dialog, 115, "250");
    p.app->press(VK_ESCAPE);  // Cancel: the fields are not taken
    EXPECT_EQ(PrtMarg[0], 1.0);
    dialog = p.openDialog();
    SetDlgItemText(dialog, 114, "-3");
    SetDlgItemText(dialog, 115, "250");
    p.app->press(VK_RETURN);
    EXPECT_EQ(PrtMarg[0], 0.0);
    EXPECT_EQ(PrtMarg[1], kLargestMargin);
    EXPECT_EQ(p.log().size(), 3u);  // and it printed
}

TEST(Print, PrinterSetupChoiceLastsForTheRun)
{
    PrintApp p(TestPrinterProfile(64));
    HWND dialog = p.openDialog();
    p.app->screenshot(dvtest::ScreenshotPath("print_dialog.png"));
    p.clickItem(dialog, 107);
    HWND setup = p.app->activeWindow();
    ASSERT_EQ(p.app->windowText(setup), "Printer Setup");
    EXPECT_EQ(p.text(setup, stc1), "Test Printer");
    p.app->windowShot(setup, dvtest::ScreenshotPath("setup_dialog.png"));
    p.clickItem(setup, rad2);  // Landscape
    p.app->press(VK_RETURN);
    ASSERT_EQ(p.app->activeWindow(), dialog);
    p.app->press(VK_RETURN);
    dvtest::Png page;
    ASSERT_TRUE(dvtest::ReadPng(p.pagePath(1), page));
    EXPECT_EQ(page.width, 700);
    EXPECT_EQ(page.height, 900);
    p.app->quit();
    EXPECT_EQ(p.app->waitExit(), 0);
}

TEST(Print, CancelStopsTheJobAndGivesTheFrameBack)
{
    // "PDF File" asks for its file first: the progress dialog is up behind that question.
    PrintApp p("[windows]\ndevice=PDF File,PDF,FILE:\n");
    HWND dialog = p.openDialog();
    EXPECT_EQ(p.text(dialog, 101), "PDF File");
    p.app->press(VK_RETURN);
    HWND ask = p.app->activeWindow();
    ASSERT_EQ(p.app->windowText(ask), "Print To File");
    HWND progress = p.app->findWindow(nullptr, "Printing");
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(IsWindowEnabled(hMain));
    EXPECT_EQ(p.text(progress, 103), "Dravelin 1.1 Printing:");
    EXPECT_EQ(p.text(progress, 102), "picture.bmp");
    p.app->windowShot(progress, dvtest::ScreenshotPath("progress_dialog.png"));

    // A second print while this one runs is refused with a beep.
    const std::size_t beeps = p.app->beeps().size();
    SendMessage(hMain, WM_COMMAND, IDM_PRINT, 0);
    EXPECT_EQ(p.app->beeps().size(), beeps + 1);
    EXPECT_EQ(p.app->activeWindow(), ask);

    // The desktop's close of the disabled frame is not taken.
    backend::Event close;
    close.type = backend::EventType::CloseRequest;
    close.window = user::Find(hMain)->native;
    p.app->headless().inject(close);
    p.app->waitIdle();
    EXPECT_TRUE(IsWindow(hMain));
    EXPECT_EQ(p.app->activeWindow(), ask);

    // The file is named; Cancel is pressed while the first bands are drawn.
    SetDlgItemText(ask, edt1, p.folder.file("out.pdf").c_str());
    const RECT cancel = p.app->windowRect(p.app->findChild(progress, IDCANCEL));
    const int x = (cancel.left + cancel.right) / 2, y = (cancel.top + cancel.bottom) / 2;
    // All queued at once: the file dialog takes Enter, the job's abort procedure the click.
    auto event = [&](backend::EventType type, unsigned vk = 0) {
        backend::Event e;
        e.type = type;
        e.vkey = vk;
        e.screen = {x, y};
        if (type == backend::EventType::MouseDown || type == backend::EventType::MouseUp)
            e.button = backend::MouseButton::Left;
        return e;
    };
    backend::HeadlessBackend& screen = p.app->headless();
    for (backend::EventType type : {backend::EventType::KeyDown, backend::EventType::KeyUp})
        screen.inject(event(type, VK_RETURN));
    for (backend::EventType type : {backend::EventType::MouseMove, backend::EventType::MouseDown, backend::EventType::MouseUp})
        screen.inject(event(type));
    p.app->waitIdle();
    EXPECT_EQ(PrintInProg, 0);
    EXPECT_EQ(hPrtProgWnd, nullptr);
    EXPECT_FALSE(IsWindow(progress));
    EXPECT_TRUE(IsWindowEnabled(hMain));
    EXPECT_FALSE(std::filesystem::exists(p.folder.file("out.pdf")));
    p.app->quit();
    EXPECT_EQ(p.app->waitExit(), 0);
}

TEST(Print, OutlinedPortionOnlyPrintsTheFloatingOutline)
{
    PrintApp p(TestPrinterProfile(64));
    SendMessage(hMain, WM_COMMAND, IDM_OUTLINE, 0);
    HWND view = GetViewWnd(&ViewTbl[CurrView]);
    auto at = [&](int x, int y) { return p.app->clientPoint(view, x, y); };
    p.app->drag(at(10, 10), at(29, 19));  // the selection, its to point inclusive
    p.app->drag(at(15, 15), at(25, 25));  // lifted and moved
    ASSERT_NE(hOrgOutlineBM, nullptr);
    HWND dialog = p.openDialog();
    ASSERT_TRUE(IsWindowEnabled(p.app->findChild(dialog, 106)));
    p.clickItem(dialog, 106);
    p.clickItem(dialog, 103);
    p.app->press(VK_RETURN);
    dvtest::Png page;
    ASSERT_TRUE(dvtest::ReadPng(p.pagePath(1), page));
    const RECT inked = Inked(page);
    EXPECT_EQ(inked.right - inked.left, 20);
    EXPECT_EQ(inked.bottom - inked.top, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(page.rgb(300 + x, 300 + y), PictureColour(10 + x, 10 + y)) << x << "," << y;
}

TEST(Print, SessionEndingMidJobEndsTheJobAndStillEndsTheProgram)
{
    PrintApp p("[windows]\ndevice=PDF File,PDF,FILE:\n");
    p.openDialog();
    p.app->press(VK_RETURN);
    HWND ask = p.app->activeWindow();
    ASSERT_EQ(p.app->windowText(ask), "Print To File");
    SetDlgItemText(ask, edt1, p.folder.file("out.pdf").c_str());
    // Enter starts the bands; the session's end reaches the abort procedure, whose dispatching
    // lets the frame agree and quit: the quit ends the job and then the program.
    for (backend::EventType type : {backend::EventType::KeyDown, backend::EventType::KeyUp,
                                    backend::EventType::EndSession}) {
        backend::Event e;
        e.type = type;
        e.vkey = VK_RETURN;
        p.app->headless().inject(e);
    }
    EXPECT_EQ(p.app->waitExit(), 0);
    EXPECT_EQ(PrintInProg, 0);
    EXPECT_EQ(hPrtProgWnd, nullptr);
    EXPECT_FALSE(std::filesystem::exists(p.folder.file("out.pdf")));
}

TEST(Print, PictureWithoutMemoryForItsDibDropsTheJob)
{
    PrintApp p(TestPrinterProfile(64));
    p.openDialog();
    const std::size_t beeps = p.app->beeps().size();
    // Room for the page's bands but not for the picture's 20 KB as a DIB.
    const std::size_t ceiling = kernel::SetMemoryCeiling(kernel::ReservedMemory() + 8 * 1024);
    p.app->press(VK_RETURN);
    kernel::SetMemoryCeiling(ceiling);
    EXPECT_EQ(p.log(), (std::vector<std::string>{"STARTDOC Dravelin Bitmap", "cancelled"}));
    EXPECT_GE(p.app->beeps().size(), beeps + 1);
    EXPECT_EQ(p.app->activeWindow(), hMain);  // no message beyond the beep
    EXPECT_TRUE(IsWindowEnabled(hMain));
    EXPECT_FALSE(std::filesystem::exists(p.pagePath(1)));
}

TEST(Print, FailuresAreSaid)
{
    for (const char* refused : {"STARTDOC", "ENDDOC"}) {
        PrintApp p(TestPrinterProfile(64, std::string("Refuse=") + refused + "\n"));
        p.openDialog();
        p.app->press(VK_RETURN);
        HWND box = p.app->activeWindow();
        EXPECT_NE(box, hMain) << refused;
        EXPECT_EQ(p.text(box, 102), "The Printer Did Not Take The Picture!") << refused;
        p.app->press(VK_RETURN);
        EXPECT_TRUE(IsWindowEnabled(hMain));
    }
}

}  // namespace
