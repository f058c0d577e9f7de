// Making printer DCs from a driver and a device, what GetDeviceCaps reports of them, and the
// surface drawing on them lands on.
#include "gdi/printer_dc.h"

#include "kernel/memory_budget.h"

namespace gdi {

constexpr std::uint32_t kWhite = 0xFFFFFF;

PrinterState::~PrinterState()
{
    // Only a document never ended still has its job here: EndDoc moves the job out before sending
    // it.
    if (job)
        job->cancel();
    dropSurface();
}

// Pixels take 4 bytes each and are charged to the memory budget before they are allocated. On
// failure the surface is left empty with nothing charged.
bool PrinterState::makeSurface(int width, int height)
{
    // NextBand asks for full-height bands even at the page's end, so a page's bands reuse one
    // surface and only need whitening.
    if (surface.valid() && surface.width() == width && surface.height() == height) {
        surface.fill(kWhite);
        return true;
    }
    // The old surface goes first, so that its bytes and the new ones are not charged together.
    dropSurface();
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (width <= 0 || height <= 0 || !kernel::ReserveMemory(bytes))
        return false;
    gfx::Surface made(width, height, gfx::PixelFormat::TrueColor, gfx::Surface::Unfilled{});
    if (!made.valid()) {
        kernel::ReleaseMemory(bytes);
        return false;
    }
    made.fill(kWhite);
    surface = std::move(made);
    reserved = bytes;
    return true;
}

// Can be called repeatedly, since reserved is 0 after the first. A DC's surface pointer is not
// touched, so callers that end a page clear it themselves.
void PrinterState::dropSurface()
{
    surface = gfx::Surface(0, 0, gfx::PixelFormat::TrueColor);
    kernel::ReleaseMemory(reserved);
    reserved = 0;
}

int PrinterDeviceCaps(const PrinterState& printer, int index)
{
    const PrinterLayout& page = printer.layout;
    const bool bands = page.bandRows > 0;
    switch (index) {
    case DRIVERVERSION: return 0x0300;
    case TECHNOLOGY: return DT_RASPRINTER;
    // Millimetres, rounded down, at 25.4 to the inch: 2480 dots at 300 per inch give 629920 / 3000
    // = 209.
    case HORZSIZE: return page.width * 254 / (page.resolution * 10);
    case VERTSIZE: return page.height * 254 / (page.resolution * 10);
    case HORZRES: return page.width;
    case VERTRES: return page.height;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case CURVECAPS: return 0xFF;
    case LINECAPS: return 0xFE;
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x0004;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT |
               RC_STRETCHDIB | (bands ? RC_BANDING : 0);
    case ASPECTX:
    case ASPECTY: return page.resolution;
    // The diagonal, by the square root of 2: 300 gives 424.
    case ASPECTXY: return page.resolution * 1414 / 1000;
    case LOGPIXELSX:
    case LOGPIXELSY: return page.resolution;
    case COLORRES: return 24;
    }
    return 0;
}

// Asks the device for its capabilities each time. The layout is worked out once here, so a later
// SetChoice does not alter an open DC.
std::shared_ptr<PrinterState> OpenPrinter(LPCSTR driverName, LPCSTR device, bool info)
{
    const PrinterDriver* driver = FindPrinterDriver(driverName);
    if (!driver || !device || !*device)
        return nullptr;
    std::optional<PrinterCaps> caps = driver->capabilities(device);
    if (!caps || caps->media.empty() || caps->resolutions.empty())
        return nullptr;
    auto printer = std::make_shared<PrinterState>();
    printer->driver = driver;
    printer->device = device;
    printer->layout = MakeLayout(*caps, ChoiceOf(*driver, device));
    printer->info = info;
    return printer;
}

void PreparePrinterPage(DcObj& dc)
{
    PrinterState* printer = dc.printer.get();
    // A page already under way keeps its surface: in Banding it belongs to NextBand, and in Whole
    // it holds the drawing so far.
    if (!printer || printer->info || !printer->job || printer->page != PrinterState::Page::None)
        return;
    // The page stays None without memory, so the next drawing tries again.
    if (!printer->makeSurface(printer->layout.width, printer->layout.height))
        return;
    printer->page = PrinterState::Page::Whole;
    dc.surface = &printer->surface;
    dc.origin = {0, 0};
}

}  // namespace gdi

