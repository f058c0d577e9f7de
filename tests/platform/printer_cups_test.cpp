// CUPS queues as printers, against a private scheduler of the test's own: what a queue offers,
// the jobs it is sent (one-page PDFs, read back with poppler), cancels and a scheduler that went.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "gdi/printer_driver.h"
#include "gdi/printer_list.h"
#include "kernel_temp_home.h"
#include "support/cups_server.h"
#include "support/pdf_render.h"
#include "windows.h"

namespace {

// 40 characters: longer than any fixed name buffer of old.
const std::string kLongQueue = "Second_Floor_Colour_Laser_Near_The_Lift1";

// 15 is the length of "Dravelin Bitmap", counted by hand, so a new title needs a new count. The
// driver is given the length beside the text.
int StartDoc(HDC dc)
{
    return Escape(dc, STARTDOC, 15, "Dravelin Bitmap", nullptr);
}

// A red square of side 30 dots at (10, 20) of the printable area, in bands.
void PrintSquare(HDC dc)
{
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // FillRect leaves out the right and bottom edges, so {10, 20, 40, 50} paints columns 10 to 39
    // and rows 20 to 49.
    RECT band, square{10, 20, 40, 50};
    // The square keeps its page coordinates in each band, and a band shows just the part that
    // falls in its rows. An empty band marks the end of the page; a result of 0 or less, as after
    // a cancel, ends the loop too.
    while (Escape(dc, NEXTBAND, 0, nullptr, &band) > 0 && !IsRectEmpty(&band))
        FillRect(dc, &square, red);
    DeleteObject(red);
}

// Global because the abort procedure gets no pointer of the caller's own. A test raises it to make
// the next question to AbortWhenAsked cancel the job.
bool cancelWhileSending = false;
BOOL CALLBACK AbortWhenAsked(HDC, int) { return !cancelWhileSending; }

class CupsPrinter : public TempHome {
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        if (!dvtest::PdfToolsAvailable())
            GTEST_SKIP() << "poppler-utils is not installed";
        // Started after the check for the tools, so a skip there costs no scheduler. TearDown
        // still runs after a skip, and server_ may then be null, which reset() accepts.
        server_ = std::make_unique<dvtest::CupsServer>();
        if (!server_->running())
            GTEST_SKIP() << "cupsd (cups-daemon) is not installed or cannot start";
        // A test that stopped at a failed ASSERT may have left this true, which would cancel the
        // next test's job.
        cancelWhileSending = false;
    }
    void TearDown() override
    {
        server_.reset();
        TempHome::TearDown();
    }
    // Copies the document spooled for a job into the temporary home, because the PDF helpers take
    // a file name. An empty result means nothing was spooled, so callers assert on it before they
    // read the file.
    std::string saveSpooled(const std::string& queue, int job)
    {
        std::optional<std::string> pdf = server_->spooled(queue, job);
        if (!pdf)
            return "";
        const std::string file = path(queue + "-" + std::to_string(job) + ".pdf");
        writeFile(file, *pdf);
        return file;
    }
    std::unique_ptr<dvtest::CupsServer> server_;
};

TEST_F(CupsPrinter, QueueWithALongNamePrintsOnePageWhereItWasDrawn)
{
    ASSERT_TRUE(server_->addQueue(kLongQueue));
    ASSERT_TRUE(server_->makeDefault(kLongQueue));
    // The list may have been built before the queue was added; dropping it lets the profile reads
    // below find the queue.
    gdi::ForgetPrinterList();
    char value[256];
    GetProfileString("devices", kLongQueue.c_str(), "", value, sizeof value);
    EXPECT_EQ(std::string(value), "CUPS," + kLongQueue);
    // The entry reads name, driver, port, with the queue's name as the port too: 40 + 6 + 40 = 86
    // characters, well within value.
    GetProfileString("windows", "device", "", value, sizeof value);
    EXPECT_EQ(std::string(value), kLongQueue + ",CUPS," + kLongQueue);

    HDC dc = CreateDC("CUPS", kLongQueue.c_str(), kLongQueue.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    // A4 at 300 dpi less the queue's margins of 6.35 mm at the sides and 12.7 mm at the ends.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    // The page is 594.992 points wide, which is 2479 dots at 300 dpi; two margins of 75 leave
    // 2329. The height is 3508 dots less two margins of 150, so 3208.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2329);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3208);
    EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_BANDING);
    ASSERT_GT(StartDoc(dc), 0);
    PrintSquare(dc);
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);

    const std::string pdf = saveSpooled(kLongQueue, 1);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(dvtest::PdfPageCount(pdf), 1);
    // Compares the first 13 characters, so a fraction of the height or a paper name after them
    // doesn't matter.
    EXPECT_EQ(dvtest::PdfPageSize(pdf).substr(0, 13), "594.992 x 842");
    // Rendered at the DC's own 300 dpi, so one printer dot is one pixel.
    std::optional<dvtest::Png> page = dvtest::RenderPdfPage(pdf, 300);
    ASSERT_TRUE(page);
    // The printable area starts 75 dots (6.35 mm) from the left and 150 (12.7 mm) from the top.
    const int left = 75, top = 150;
    // Takes printable-area coordinates, as PrintSquare does, and adds the margins to reach the
    // pixel on the sheet.
    auto red = [&](int x, int y) {
        const std::uint32_t c = page->rgb(left + x, top + y);
        return (c >> 16) > 0xF0 && ((c >> 8) & 0xFF) < 0x10 && (c & 0xFF) < 0x10;
    };
    // The four corner dots that must be painted, and the centre.
    for (auto [x, y] : {std::pair{10, 20}, {39, 20}, {10, 49}, {39, 49}, {25, 35}})
        EXPECT_TRUE(red(x, y)) << x << "," << y;
    // One dot beyond the left, right, top and bottom edges: an offset or a size wrong by a single
    // dot fails here or above.
    for (auto [x, y] : {std::pair{9, 20}, {40, 20}, {10, 19}, {10, 50}})
        EXPECT_FALSE(red(x, y)) << x << "," << y;
    EXPECT_EQ(server_->jobStates(kLongQueue), "completed");
}

TEST_F(CupsPrinter, SetupChoiceShapesThePageAndTheJob)
{
    ASSERT_TRUE(server_->addQueue("laser"));
    const gdi::PrinterDriver& cups = *gdi::FindPrinterDriver("CUPS");
    std::optional<gdi::PrinterCaps> caps = cups.capabilities("laser");
    ASSERT_TRUE(caps);
    ASSERT_EQ(caps->media.size(), 2u);
    EXPECT_EQ(caps->media[caps->defaultMedia].name, "iso_a4_210x297mm");
    EXPECT_EQ(caps->resolutions, (std::vector<int>{150, 300, 600}));
    EXPECT_TRUE(caps->offersColour);
    EXPECT_FALSE(caps->defaultMonochrome);

    // In order: the paper, turned on its side, 150 dpi, black and white. Set before CreateDC,
    // since the DC's size comes from it.
    gdi::SetChoice(cups, "laser", {"na_letter_8.5x11in", true, 150, true});
    HDC dc = CreateDC("CUPS", "laser", "laser", nullptr);
    ASSERT_NE(dc, nullptr);
    // US Letter turned: 11 x 8.5 inches less 12.7 mm at the sides and 6.35 mm at the ends.
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 150);
    // 11 inches are 1650 dots, less 2 x 75, so 1500; 8.5 inches are 1275, less 2 x 37.5, so 1200.
    // The margins turn with the paper.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1500);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 1200);
    ASSERT_GT(StartDoc(dc), 0);
    PrintSquare(dc);
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
    // Clears the choice, as other tests use a queue of the same name.
    gdi::SetChoice(cups, "laser", {});

    const std::string pdf = saveSpooled("laser", 1);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(dvtest::PdfPageSize(pdf).substr(0, 9), "792 x 612");
    std::optional<dvtest::Png> page = dvtest::RenderPdfPage(pdf, 150);
    ASSERT_TRUE(page);
    // 75 and 38 (37.5 rounded up) are the left and top margins; (25, 35) is the middle of the
    // square.
    const std::uint32_t grey = page->rgb(75 + 25, 38 + 35);  // the square, in black and white
    // Pure red would give 0xFF against 0, so equal red and blue show that the colour was dropped.
    // The limit below tells the square from white paper.
    EXPECT_EQ(grey >> 16, grey & 0xFF);
    EXPECT_LT(grey & 0xFF, 0xA0);
}

TEST_F(CupsPrinter, RawQueueGetsTheUsualPaperAndColour)
{
    ASSERT_TRUE(server_->addQueue("raw", false));
    std::optional<gdi::PrinterCaps> caps = gdi::FindPrinterDriver("CUPS")->capabilities("raw");
    ASSERT_TRUE(caps);
    EXPECT_EQ(caps->media.size(), gdi::StandardMedia().size());
    EXPECT_FALSE(caps->mediaOption);
    EXPECT_FALSE(caps->defaultMonochrome);
    EXPECT_EQ(caps->defaultResolution, 300);
    // An unknown queue gives no capabilities at all, unlike the raw one, which falls back to the
    // standard papers.
    EXPECT_FALSE(gdi::FindPrinterDriver("CUPS")->capabilities("no-such-queue"));
}

TEST_F(CupsPrinter, CancelledJobsSpoolNothing)
{
    ASSERT_TRUE(server_->addQueue("laser"));
    // Cancelled by the abort procedure between bands, then while the document is sent.
    for (bool whileSending : {false, true}) {
        HDC dc = CreateDC("CUPS", "laser", "laser", nullptr);
        ASSERT_NE(dc, nullptr);
        SetAbortProc(dc, AbortWhenAsked);
        ASSERT_GT(StartDoc(dc), 0);
        RECT band;
        ASSERT_GT(Escape(dc, NEXTBAND, 0, nullptr, &band), 0);
        if (whileSending) {
            // The first band was taken above, so this goes through the remaining ones up to the
            // empty band. The flag goes up after that, which leaves ENDDOC as the call that meets
            // the refusal.
            PrintSquare(dc);
            cancelWhileSending = true;
            EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_APPABORT);
        } else {
            cancelWhileSending = true;
            EXPECT_EQ(Escape(dc, NEXTBAND, 0, nullptr, &band), SP_APPABORT);
        }
        // The second pass must start with a procedure that answers "go on", or its first NEXTBAND
        // would fail.
        cancelWhileSending = false;
        DeleteDC(dc);
    }
    // One job per pass: even the pass stopped between bands has left a job in the queue, marked as
    // cancelled.
    EXPECT_EQ(server_->jobStates("laser"), "canceled canceled");
    EXPECT_EQ(server_->spooledCount("laser"), 0);
}

TEST_F(CupsPrinter, SchedulerGoneMakesEndDocFail)
{
    ASSERT_TRUE(server_->addQueue("laser"));
    HDC dc = CreateDC("CUPS", "laser", "laser", nullptr);
    ASSERT_NE(dc, nullptr);
    ASSERT_GT(StartDoc(dc), 0);
    PrintSquare(dc);
    // The page is complete by now, so the failure has to show up in ENDDOC.
    server_->stop();
    EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
    // The same call succeeded at the start of the test; with the scheduler gone the queue can't be
    // opened.
    EXPECT_EQ(CreateDC("CUPS", "laser", "laser", nullptr), nullptr);
}

}  // namespace
