// Printer DCs of the built-in printers: the "Test Printer" (its pages are PNG files), the
// "PDF File" printer, the printing escapes with and without bands, the abort procedure, and the
// printer drivers' modules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gdi/printer_driver.h"
#include "gdi/test_printer.h"
#include "kernel_temp_home.h"
#include "support/pdf_render.h"
#include "support/png_reader.h"
#include "windows.h"

namespace {

// A page as text: '#' black, '.' white, 'r' red, 'b' blue, '?' anything else. A renderer's
// colours count when every channel is within 12 of the colour (poppler leaks a trace of a
// neighbour into an edge pixel).
char Classify(std::uint32_t rgb)
{
    // The four colours lie far apart, so a pixel can match just one. 0xFF0A00 is 'r', its green
    // being 10 off; 0xF00000 is '?', its red being 15 off.
    static const std::pair<std::uint32_t, char> colours[] = {
        {0x000000, '#'}, {0xFFFFFF, '.'}, {0xFF0000, 'r'}, {0x0000FF, 'b'}};
    for (const auto& [colour, letter] : colours) {
        bool near = true;
        for (int shift : {0, 8, 16})
            near = near && std::abs(int((rgb >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) <= 12;
        if (near)
            return letter;
    }
    return '?';
}

// Stops at the picture's own size, so one that is too small gives fewer or shorter rows and fails
// the comparison instead of being read outside its bounds.
std::vector<std::string> Art(const dvtest::Png& png, int width, int height)
{
    std::vector<std::string> rows;
    for (int y = 0; y < height && y < png.height; ++y) {
        std::string row;
        for (int x = 0; x < width && x < png.width; ++x)
            row += Classify(png.rgb(x, y));
        rows.push_back(row);
    }
    return rows;
}

int Escape0(HDC dc, int escape) { return Escape(dc, escape, 0, nullptr, nullptr); }

int StartDoc(HDC dc, const char* title = "Test Job")
{
    return Escape(dc, STARTDOC, static_cast<int>(std::strlen(title)), title, nullptr);
}

bool Supports(HDC dc, int escape)
{
    // QUERYESCSUPPORT reads the escape's number through the input pointer as a 16-bit value, so it
    // needs a WORD of its own with that size.
    const WORD asked = static_cast<WORD>(escape);
    return Escape(dc, QUERYESCSUPPORT, sizeof asked, reinterpret_cast<LPCSTR>(&asked), nullptr) != 0;
}

// A red box with a blue bar through it, drawn the same way whatever part of the page is there.
void DrawBoxes(HDC dc)
{
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
    // Right and bottom edges are left out: the box fills columns 2 to 9 of rows 1 to 7, the bar
    // columns 4 and 5 of rows 3 to 6. The bar has to be drawn second, or the box would cover it.
    RECT box{2, 1, 10, 8}, bar{4, 3, 6, 7};
    FillRect(dc, &box, red);
    FillRect(dc, &bar, blue);
    DeleteObject(red);
    DeleteObject(blue);
}

// What DrawBoxes leaves on a page of 12 x 9 dots. The bare rim shows up drawing that is shifted or
// spills over.
const std::vector<std::string> kBoxes = {
    "............",
    "..rrrrrrrr..",
    "..rrrrrrrr..",
    "..rrbbrrrr..",
    "..rrbbrrrr..",
    "..rrbbrrrr..",
    "..rrbbrrrr..",
    "..rrrrrrrr..",
    "............",
};

// The abort procedure the tests steer: it answers from a list, then TRUE; it counts its calls.
std::vector<BOOL> abortAnswers;
int abortCalls = 0;
BOOL CALLBACK SteeredAbort(HDC, int)
{
    ++abortCalls;
    if (abortAnswers.empty())
        return TRUE;
    // Answers are used up from the front: with {TRUE, FALSE} the first call goes on, the second
    // cancels and later ones go on again.
    BOOL answer = abortAnswers.front();
    abortAnswers.erase(abortAnswers.begin());
    return answer;
}

class PrinterDC : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // The log, the answers and the call count outlive a fixture, so each test starts by
        // emptying them.
        gdi::ClearTestPrinterLog();
        abortAnswers.clear();
        abortCalls = 0;
        // Nine rows in bands of four give three bands, the last a single row high.
        usePage(12, 9, 100, 4);
    }
    // The test printer's settings: a page of width x height dots at dpi, bands of `bands` rows.
    void usePage(int width, int height, int dpi, int bands)
    {
        // Replaces the whole win.ini, so each call must give all the settings. Call it before
        // open(); extra_ goes last and so falls in the same section.
        writeFile(path("win.ini"), "[Test Printer]\nResolution=" + std::to_string(dpi) + "\nPageWidth=" +
                                       std::to_string(width) + "\nPageHeight=" + std::to_string(height) +
                                       "\nBandHeight=" + std::to_string(bands) + "\nPages=" + path("pages") + "\n" +
                                       extra_);
        // Without this, profile reads could still answer from the file as it was before.
        kernel::ForgetProfileCache();
    }
    // Further lines for the printer's section, each ending in a newline. They take effect at the
    // next usePage.
    std::string extra_;
    HDC open() { return CreateDC("TEST", "Test Printer", "PAGES:", nullptr); }
    // Prints the boxes in bands when the printer bands, else straight onto the page.
    void printBoxes(HDC dc)
    {
        // A failed ASSERT leaves this helper but not the test that called it, so callers check the
        // pages afterwards.
        ASSERT_GT(StartDoc(dc), 0);
        if (Supports(dc, NEXTBAND)) {
            RECT band;
            // The limit of 100 keeps a driver that never gives an empty band from hanging the
            // test. The finest banding of the small test page, one row each, needs nine.
            for (int i = 0; i < 100 && Escape(dc, NEXTBAND, 0, nullptr, &band) > 0 && !IsRectEmpty(&band); ++i)
                DrawBoxes(dc);
        } else {
            DrawBoxes(dc);
            // Just for the unbanded way: after bands the page has already ended, and a NEWFRAME
            // would add a blank one.
            EXPECT_GT(Escape0(dc, NEWFRAME), 0);
        }
        EXPECT_GT(Escape0(dc, ENDDOC), 0);
    }
    // The folder may not exist when nothing was printed, which counts as 0 pages.
    int pageFiles() const
    {
        int n = 0;
        if (std::filesystem::exists(path("pages")))
            for (const auto& e : std::filesystem::directory_iterator(path("pages")))
                n += e.path().extension() == ".png";
        return n;
    }
    // Pages are numbered from 1. A missing one comes back as a row of text, so a failed comparison
    // says which page was absent.
    std::vector<std::string> page(int n)
    {
        dvtest::Png png;
        if (!dvtest::ReadPng(path("pages/page" + std::to_string(n) + ".png"), png))
            return {"no page " + std::to_string(n)};
        return Art(png, png.width, png.height);
    }
};

TEST_F(PrinterDC, TestPrinterReportsItsSettingsAsARasterPrinter)
{
    struct Case {
        int width, height, dpi, bands;
    } cases[] = {{12, 9, 100, 4}, {2550, 3300, 300, 100}, {600, 400, 72, 0}};
    // The last case has a band height of 0, which turns banding off: RC_BANDING, NEXTBAND and
    // BANDINFO must then all be absent together.
    for (const Case& c : cases) {
        usePage(c.width, c.height, c.dpi, c.bands);
        HDC dc = open();
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width);
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.height);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), c.dpi);
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), c.dpi);
        // The product holds whether the 24 bits are given as one plane of 24 or three of 8.
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES), 24);
        EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_STRETCHDIB);
        EXPECT_EQ((GetDeviceCaps(dc, RASTERCAPS) & RC_BANDING) != 0, c.bands > 0);
        EXPECT_EQ(Supports(dc, NEXTBAND), c.bands > 0);
        EXPECT_EQ(Supports(dc, BANDINFO), c.bands > 0);
        for (int escape : {NEWFRAME, ABORTDOC, QUERYESCSUPPORT, SETABORTPROC, STARTDOC, ENDDOC})
            EXPECT_TRUE(Supports(dc, escape)) << escape;
        EXPECT_FALSE(Supports(dc, 4000));
        DeleteDC(dc);
    }
    // An empty printer name and an unknown driver each give no DC.
    EXPECT_EQ(CreateDC("TEST", "", "PAGES:", nullptr), nullptr);
    EXPECT_EQ(CreateDC("NOSUCH", "Test Printer", "PAGES:", nullptr), nullptr);
}

TEST_F(PrinterDC, BandsCoverThePageTopToBottomEachInItsOwnRows)
{
    HDC dc = open();
    ASSERT_GT(StartDoc(dc), 0);
    std::vector<RECT> bands;
    RECT band;
    BANDINFOSTRUCT info{};
    // Stops at ten bands, so a driver that never ends the page fails the count below instead of
    // looping for ever.
    while (Escape(dc, NEXTBAND, 0, nullptr, &band) > 0 && !IsRectEmpty(&band) && bands.size() < 10) {
        bands.push_back(band);
        // Asked while the band is open, and info serves as both input and output. The rectangle
        // for graphics must be the very band NEXTBAND gave.
        ASSERT_EQ(Escape(dc, BANDINFO, sizeof info, reinterpret_cast<LPCSTR>(&info), &info), 1);
        EXPECT_TRUE(EqualRect(&info.rcGraphics, &band));
    }
    ASSERT_EQ(bands.size(), 3u);
    // Bands of 4 rows on a page of 9: rows 0 to 3, 4 to 7, then row 8 alone. The last is cut to
    // the page.
    const RECT expected[] = {{0, 0, 12, 4}, {0, 4, 12, 8}, {0, 8, 12, 9}};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(EqualRect(&bands[static_cast<std::size_t>(i)], &expected[i])) << "band " << i;
    EXPECT_GT(Escape0(dc, ENDDOC), 0);
    DeleteDC(dc);
    // Three bands make a single "page" entry: bands are parts of a page, not pages.
    EXPECT_EQ(gdi::TestPrinterLog(), (std::vector<std::string>{"STARTDOC Test Job", "page", "ENDDOC"}));
}

TEST_F(PrinterDC, BandedAndUnbandedPagesAreTheSame)
{
    // No bands, bands that don't divide the page evenly, one row at a time, two bands of 5 and 4
    // rows, and a band taller than the page.
    for (int bands : {0, 4, 1, 5, 100}) {
        usePage(12, 9, 100, bands);
        HDC dc = open();
        printBoxes(dc);
        DeleteDC(dc);
    }
    // Each job adds one file, and the numbers run on from job to job, so pages 1 to 5 follow the
    // order of the heights above.
    ASSERT_EQ(pageFiles(), 5);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(page(n), kBoxes) << "page " << n;
}

TEST_F(PrinterDC, PagesOfADocument)
{
    // How many pages each way of ending a page gives: a NEWFRAME after the bands' empty band
    // starts a second, blank page; a page drawn and not ended is printed by ENDDOC.
    struct Case {
        const char* what;
        int bands;
        std::function<void(HDC)> print;
        int pages;
    } cases[] = {
        {"bands", 4, [](HDC dc) { RECT r; while (Escape(dc, NEXTBAND, 0, nullptr, &r) > 0 && !IsRectEmpty(&r)) DrawBoxes(dc); }, 1},
        {"bands, then NEWFRAME", 4,
         [](HDC dc) {
             RECT r;
             while (Escape(dc, NEXTBAND, 0, nullptr, &r) > 0 && !IsRectEmpty(&r))
                 DrawBoxes(dc);
             Escape0(dc, NEWFRAME);
         },
         2},
        {"drawn, NEWFRAME", 0, [](HDC dc) { DrawBoxes(dc); Escape0(dc, NEWFRAME); }, 1},
        {"drawn, no NEWFRAME", 0, [](HDC dc) { DrawBoxes(dc); }, 1},
        {"two NEWFRAMEs", 0, [](HDC dc) { Escape0(dc, NEWFRAME); Escape0(dc, NEWFRAME); }, 2},
    };
    for (const Case& c : cases) {
        usePage(12, 9, 100, c.bands);
        // Emptied for each case, so the count of "page" entries below is that case's alone. The
        // page files are kept and go on counting.
        gdi::ClearTestPrinterLog();
        HDC dc = open();
        ASSERT_GT(StartDoc(dc), 0);
        c.print(dc);
        EXPECT_GT(Escape0(dc, ENDDOC), 0);
        DeleteDC(dc);
        std::vector<std::string> log = gdi::TestPrinterLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "page"), c.pages) << c.what;
    }
    // Page 1 is from the first case; pages 2 and 3 are from the second, whose NEWFRAME printed the
    // blank one.
    EXPECT_EQ(page(1), kBoxes);
    EXPECT_EQ(page(2), kBoxes);
    EXPECT_EQ(page(3), std::vector<std::string>(9, "............"));  // the blank second page
}

TEST_F(PrinterDC, AbortProcedureCancelsTheJobBetweenBands)
{
    HDC dc = open();
    ASSERT_EQ(SetAbortProc(dc, SteeredAbort), 1);
    ASSERT_GT(StartDoc(dc), 0);
    // The procedure is not asked at the first NEXTBAND. The second gets TRUE and goes on, the
    // third gets FALSE and stops, hence two calls for three escapes.
    abortAnswers = {TRUE, FALSE};
    RECT band;
    EXPECT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &band), 1);
    EXPECT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &band), 1);  // asked once: go on
    EXPECT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &band), SP_APPABORT);
    EXPECT_EQ(abortCalls, 2);
    // The job is already gone, so there is nothing to end: the log has "cancelled" and no ENDDOC.
    EXPECT_LT(Escape0(dc, ENDDOC), 0);
    DeleteDC(dc);
    EXPECT_EQ(gdi::TestPrinterLog(), (std::vector<std::string>{"STARTDOC Test Job", "cancelled"}));
    EXPECT_EQ(pageFiles(), 0);
}

TEST_F(PrinterDC, UnfinishedJobsAreDropped)
{
    // A job can be dropped by ABORTDOC or just by deleting the DC in the middle of it. Both must
    // leave the same log.
    for (bool byAbortDoc : {true, false}) {
        gdi::ClearTestPrinterLog();
        HDC dc = open();
        ASSERT_GT(StartDoc(dc), 0);
        DrawBoxes(dc);
        // The refused second start doesn't disturb the open document, and the log below shows a
        // single STARTDOC.
        EXPECT_LT(StartDoc(dc), 0);  // one document at a time
        if (byAbortDoc) {
            EXPECT_EQ(Escape0(dc, ABORTDOC), 1);
        }
        DeleteDC(dc);
        // After ABORTDOC, DeleteDC finds no job left to cancel, so "cancelled" still appears once.
        EXPECT_EQ(gdi::TestPrinterLog(), (std::vector<std::string>{"STARTDOC Test Job", "cancelled"}));
    }
    EXPECT_EQ(pageFiles(), 0);
}

TEST_F(PrinterDC, RefusedEscapesFail)
{
    for (const char* refused : {"STARTDOC", "ENDDOC"}) {
        extra_ = std::string("Refuse=") + refused + "\n";
        // Rewrites win.ini with the Refuse line just set, so it must come after extra_ and before
        // open(). Without bands, DrawBoxes can draw straight away.
        usePage(12, 9, 100, 0);
        HDC dc = open();
        const int started = StartDoc(dc);
        if (std::string(refused) == "STARTDOC") {
            EXPECT_LT(started, 0);
        } else {
            ASSERT_GT(started, 0);
            DrawBoxes(dc);
            // The page had been drawn by now, yet a refused ENDDOC must leave no file, as the
            // count after the loop checks.
            EXPECT_LT(Escape0(dc, ENDDOC), 0);
        }
        DeleteDC(dc);
    }
    EXPECT_EQ(pageFiles(), 0);
}

TEST_F(PrinterDC, InformationContextsAnswerButDoNotPrint)
{
    HDC ic = CreateIC("TEST", "Test Printer", "PAGES:", nullptr);
    ASSERT_NE(ic, nullptr);
    EXPECT_EQ(GetDeviceCaps(ic, HORZRES), 12);
    // The driver says it supports STARTDOC, but the context refuses the call itself: a program
    // can't take this answer as leave to print.
    EXPECT_TRUE(Supports(ic, STARTDOC));
    EXPECT_LT(StartDoc(ic), 0);
    DeleteDC(ic);
}

// ---- the "PDF File" printer ----

class PdfFilePrinter : public PrinterDC {
protected:
    void SetUp() override
    {
        PrinterDC::SetUp();
        // Answers in place of a file dialog: an empty target_ acts as the user cancelling. The
        // suggested name is kept either way, for tests to check.
        gdi::SetPrintFileChooser([this](const std::string& suggested, std::string& chosen) {
            suggested_ = suggested;
            if (target_.empty())
                return false;
            chosen = target_;
            return true;
        });
        // US Letter upright at 150 dpi in colour, which fixes the page size the tests below
        // expect.
        gdi::SetChoice(*gdi::FindPrinterDriver("PDF"), "PDF File", {"na_letter_8.5x11in", false, 150, false});
    }
    void TearDown() override
    {
        // The chooser holds this fixture's address, so it must be gone before the fixture is.
        gdi::SetPrintFileChooser({});
        PrinterDC::TearDown();
    }
    std::string target_, suggested_;
};

TEST_F(PdfFilePrinter, SavesOnePagePdfOfThePageAtItsResolution)
{
    if (!dvtest::PdfToolsAvailable())
        GTEST_SKIP() << "pdftoppm and pdfinfo (poppler-utils) are not installed";
    target_ = path("out.pdf");
    HDC dc = CreateDC("PDF", "PDF File", "FILE:", nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1275);  // US Letter at 150 dpi, no margins
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 1650);
    printBoxes(dc);
    DeleteDC(dc);
    // The suggestion is the title given to STARTDOC with ".pdf" added.
    EXPECT_EQ(suggested_, "Test Job.pdf");
    EXPECT_EQ(dvtest::PdfPageCount(target_), 1);
    // The paper's size in points, 72 to the inch: 8.5 x 72 = 612 and 11 x 72 = 792.
    EXPECT_EQ(dvtest::PdfPageSize(target_).substr(0, 9), "612 x 792");
    std::optional<dvtest::Png> png = dvtest::RenderPdfPage(target_, 150);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 1275);
    // With no margins, dot (0, 0) of the DC is the first pixel of the sheet, so the top left 12 x
    // 9 pixels must match the test printer's page.
    EXPECT_EQ(Art(*png, 12, 9), kBoxes);
}

TEST_F(PdfFilePrinter, NoFileNameMeansNoJobAndAFailedSaveKeepsTheOldFile)
{
    target_.clear();
    HDC dc = CreateDC("PDF", "PDF File", "FILE:", nullptr);
    // The file is asked for at STARTDOC, so a user who cancels stops the job before anything is
    // drawn.
    EXPECT_EQ(StartDoc(dc), SP_USERABORT);
    DeleteDC(dc);

    target_ = path("kept.pdf");
    writeFile(target_, "the old file");
    dc = CreateDC("PDF", "PDF File", "FILE:", nullptr);
    ASSERT_GT(StartDoc(dc), 0);
    DrawBoxes(dc);
    // Set after the old file is written and the job begun, so the failure strikes while ENDDOC
    // saves the document.
    kernel::SetWriteFailureAfter(100);
    EXPECT_EQ(Escape0(dc, ENDDOC), SP_OUTOFDISK);
    DeleteDC(dc);
    // A save that breaks off part way must not have touched what was there under the same name.
    EXPECT_EQ(readFile(target_), "the old file");
}

// ---- the drivers' modules and the headless rule for CUPS ----

TEST(PrinterDrivers, OnlyThePlatformsOwnModulesLoad)
{
    struct Case {
        const char* name;
        bool loads;
    } cases[] = {{"CUPS.DRV", true}, {"pdf.drv", true}, {"Test.Drv", true}, {"HPPCL.DRV", false},
                 {"/usr/lib/x86_64-linux-gnu/libc.so.6", false}, {"", false}};
    for (const Case& c : cases) {
        HINSTANCE module = LoadLibrary(c.name);
        // LoadLibrary returns an error code below 32 in place of a handle when it fails; 2 means
        // file not found.
        const auto value = reinterpret_cast<std::uintptr_t>(module);
        EXPECT_EQ(value >= 32, c.loads) << c.name;
        if (!c.loads) {
            // A real shared library given by its full path gets the same answer as a name that
            // doesn't exist.
            EXPECT_EQ(value, 2u) << c.name;
            // There is no module to look into or free.
            continue;
        }
        EXPECT_NE(GetProcAddress(module, "DEVICEMODE"), nullptr);
        // DEVICEMODE is the setup entry these modules offer; the lookup must give null for
        // ExtDeviceMode, so that a program can tell it is absent.
        EXPECT_EQ(GetProcAddress(module, "ExtDeviceMode"), nullptr);
        FreeLibrary(module);
        // After FreeLibrary the old handle must no longer find anything.
        EXPECT_EQ(GetProcAddress(module, "DEVICEMODE"), nullptr) << "freed " << c.name;
    }
}

TEST(PrinterDrivers, HeadlessWithoutASchedulerCupsIsNeverAsked)
{
    // Removes any scheduler named in the environment the tests were started from. It changes the
    // whole process and is not put back, so tests that run later see it unset too.
    unsetenv("CUPS_SERVER");
    EXPECT_EQ(CreateDC("CUPS", "laser", "laser", nullptr), nullptr);
    // Information contexts follow the same rule as printing ones, so asking about a printer can't
    // get round it.
    EXPECT_EQ(CreateIC("CUPS", "laser", "laser", nullptr), nullptr);
}

}  // namespace
