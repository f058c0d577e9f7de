// Printer device contexts: a driver's device with its page layout, the document under way and
// the surface drawing lands on (the current band, or the whole page for drawing outside bands).
#pragma once

#include "gdi/objects.h"
#include "gdi/printer_driver.h"

namespace gdi {

struct PrinterState {
    const PrinterDriver* driver = nullptr;
    std::string device;
    PrinterLayout layout;
    bool info = false;  // CreateIC: asked about, never drawn on
    ABORTPROC abortProc = nullptr;
    std::unique_ptr<PrinterJob> job;  // from STARTDOC to ENDDOC or a cancel

    enum class Page { None, Whole, Banding };
    Page page = Page::None;
    int bandTop = 0;    // the current band's first row
    int bandCount = 0;  // and its rows
    gfx::Surface surface{0, 0, gfx::PixelFormat::TrueColor};
    std::size_t reserved = 0;  // the surface's bytes charged to the memory ceiling

    PrinterState() = default;
    PrinterState(const PrinterState&) = delete;
    PrinterState& operator=(const PrinterState&) = delete;
    ~PrinterState();  // an unfinished job is dropped
    // A white surface of width x height for the next band or page; false without memory.
    bool makeSurface(int width, int height);
    void dropSurface();
};

// The device of a printer DC about to be made; null for a driver or device there is not.
std::shared_ptr<PrinterState> OpenPrinter(LPCSTR driver, LPCSTR device, bool info);
// The caps of a printer DC for GetDeviceCaps.
int PrinterDeviceCaps(const PrinterState& printer, int index);
// Drawing outside bands during a document goes to a page made at the first drawing.
void PreparePrinterPage(DcObj& dc);

}  // namespace gdi
