// The "Test Printer": a printer whose resolution, page and bands are settings of WIN.INI's
// section "Test Printer" and whose pages become PNG files, so that tests see exactly what was
// printed. Keys: "Resolution" (dots per inch, 300), "PageWidth" and "PageHeight" (dots, a US
// Letter page), "BandHeight" (rows, 100; 0 does not band), "Pages" (the folder of the files
// page1.png, page2.png ..., the home folder) and "Refuse" ("STARTDOC" or "ENDDOC": that escape fails).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <strings.h>

#include "gdi/png_writer.h"
#include "gdi/printer_driver.h"
#include "gdi/test_printer.h"
#include "kernel/home.h"
#include "win/gdi.h"
#include "win/kernel.h"

namespace gdi {
namespace {

constexpr const char* kSection = "Test Printer";

// Guards the list behind Log(), which outlives the jobs and grows until ClearTestPrinterLog.
std::mutex logLock;
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

void Note(const std::string& event)
{
    std::lock_guard hold(logLock);
    Log().push_back(event);
}

int Setting(const char* key, int fallback)
{
    const int value = static_cast<int>(GetProfileInt(kSection, key, fallback));
    return value;
}

std::string TextSetting(const char* key)
{
    char value[4096];
    GetProfileString(kSection, key, "", value, sizeof value);
    return value;
}

// The lower bound keeps the resolution usable as a divisor in TestCapabilities.
int Resolution() { return std::clamp(Setting("Resolution", 300), 10, 2400); }

// The settings are read again at each call, so a change shows in the next query. Without any, the
// page is 2550 x 3300 dots at 300 dpi.
std::optional<PrinterCaps> TestCapabilities(const std::string&)
{
    const int dpi = Resolution();
    const int width = std::clamp(Setting("PageWidth", dpi * 17 / 2), 1, 20000);
    const int height = std::clamp(Setting("PageHeight", dpi * 11), 1, 20000);
    PrinterCaps caps;
    // Rounds to the nearest hundredth of a millimetre: 2550 dots at 300 dpi are 21590. As the
    // resolution stays below 2540, that rounding is less than half a dot, and Dots in the layout
    // gives the same count back.
    const auto hundredthsMm = [&](int dots) { return static_cast<int>((static_cast<long long>(dots) * 2540 + dpi / 2) / dpi); };
    caps.media.push_back({"test-page", "Test Page", hundredthsMm(width), hundredthsMm(height)});
    caps.resolutions = {dpi};
    caps.defaultResolution = dpi;
    // Zero is kept as it is, since MakeLayout works out a band height only for negative values.
    caps.bandRows = std::clamp(Setting("BandHeight", 100), 0, height);
    return caps;
}

class TestPrinterJob : public PrinterJob {
public:
    explicit TestPrinterJob(const PrinterLayout& layout) : layout_(layout) {}

    int start(const std::string& title) override
    {
        // A refused start leaves nothing in the log.
        if (strcasecmp(TextSetting("Refuse").c_str(), "STARTDOC") == 0)
            return SP_ERROR;
        Note("STARTDOC " + title);
        return 1;
    }
    bool beginPage() override
    {
        page_ = gfx::Surface(layout_.width, layout_.height, gfx::PixelFormat::TrueColor);
        // The row counter belongs to the page, so it starts again with the new surface.
        row_ = 0;
        return page_.valid();
    }
    bool addRows(const gfx::Surface& rows, int count) override
    {
        // row_ runs on between calls and stacks the bands: after a first band of 100 rows the next
        // one starts at row 100. Rows below the page's end are dropped, and the shorter stride
        // limits each copy.
        for (int y = 0; y < count && row_ < page_.height(); ++y, ++row_)
            std::memcpy(page_.row(row_), rows.row(y), std::min(page_.stride(), rows.stride()));
        return true;
    }
    bool endPage() override
    {
        Note("page");
        pages_.push_back(std::move(page_));
        // The finished surface has been moved into pages_, so an empty one takes its place until
        // the next beginPage.
        page_ = gfx::Surface(0, 0, gfx::PixelFormat::TrueColor);
        return true;
    }
    // The pages stay in memory until here, so a job that is aborted or refused writes no file.
    // keepGoing is asked once, before the first page.
    int finish(const std::function<bool()>& keepGoing) override
    {
        if (!keepGoing())
            return SP_APPABORT;
        if (strcasecmp(TextSetting("Refuse").c_str(), "ENDDOC") == 0) {
            Note("ENDDOC refused");
            return SP_ERROR;
        }
        std::string folder = TextSetting("Pages");
        if (folder.empty())
            folder = kernel::HomeDirectory();
        kernel::MakeDirectories(folder);
        int number = 0;
        for (const gfx::Surface& page : pages_) {
            std::string name;
            // The number counts on from page to page and passes over names in use: if page1.png
            // and page2.png exist, the first page becomes page3.png.
            do  // the pages of earlier jobs stay
                name = folder + "/page" + std::to_string(++number) + ".png";
            while (std::filesystem::exists(name));
            // A failed write ends the job without an "ENDDOC" entry; pages already written remain
            // in the folder.
            if (!WriteSurfacePng(page, name.c_str()))
                return SP_OUTOFDISK;
        }
        Note("ENDDOC");
        return 1;
    }
    void cancel() override
    {
        pages_.clear();
        Note("cancelled");
    }

private:
    PrinterLayout layout_;
    gfx::Surface page_{0, 0, gfx::PixelFormat::TrueColor};
    int row_ = 0;
    std::vector<gfx::Surface> pages_;
};

std::unique_ptr<PrinterJob> NewTestJob(const std::string&, const PrinterLayout& layout)
{
    return std::make_unique<TestPrinterJob>(layout);
}

}  // namespace

const PrinterDriver kTestPrinterDriver = {"TEST", TestCapabilities, NewTestJob};

std::vector<std::string> TestPrinterLog()
{
    // The return value is copied while the lock is held, so later events do not alter the caller's
    // list.
    std::lock_guard hold(logLock);
    return Log();
}

void ClearTestPrinterLog()
{
    std::lock_guard hold(logLock);
    Log().clear();
}

}  // namespace gdi
