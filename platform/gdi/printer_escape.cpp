// The printing escapes of a printer DC: the document from STARTDOC to ENDDOC, its pages whole or
// in bands, and the abort procedure asked between bands and while the document is sent.
#include <algorithm>
#include <cstring>

#include "gdi/printer_dc.h"

using namespace gdi;

namespace {

using Page = PrinterState::Page;

constexpr std::uint32_t kWhite = 0xFFFFFF;

// The escapes every printer DC answers; the band escapes only where the printer bands.
bool Supported(const PrinterState& printer, int escape)
{
    switch (escape) {
    case NEWFRAME: case ABORTDOC: case QUERYESCSUPPORT: case SETABORTPROC: case STARTDOC: case ENDDOC: return true;
    case NEXTBAND: case BANDINFO: return printer.layout.bandRows > 0;
    }
    return false;
}

// Ends the job without printing anything and forgets the page.
void DropJob(DcObj& dc)
{
    PrinterState& printer = *dc.printer;
    if (printer.job)
        printer.job->cancel();
    printer.job.reset();
    printer.page = Page::None;
    printer.dropSurface();
    dc.surface = nullptr;
    dc.origin = {0, 0};
}

// Asks the abort procedure whether to go on; a no drops the job. The procedure dispatches the
// program's messages, so the DC is looked up again afterwards (it may be gone).
bool KeepGoing(HDC h)
{
    DcObj* dc = FindDC(h);
    if (!dc || !dc->printer || !dc->printer->job)
        return false;
    std::shared_ptr<PrinterState> printer = dc->printer;
    if (!printer->abortProc)
        return true;
    const BOOL goOn = printer->abortProc(h, 0);
    dc = FindDC(h);
    if (!dc || dc->printer != printer || !printer->job)
        return false;
    if (!goOn)
        DropJob(*dc);
    return goOn != 0;
}

// White rows from `from` to the page's end, in pieces of the surface at hand.
bool AddWhiteRows(PrinterState& printer, int from)
{
    const int width = printer.layout.width, left = printer.layout.height - from;
    if (left <= 0)
        return true;
    if (!printer.makeSurface(width, std::min(left, std::max(1, printer.layout.bandRows > 0 ? printer.layout.bandRows : 64))))
        return false;
    for (int row = from; row < printer.layout.height; row += printer.surface.height())
        if (!printer.job->addRows(printer.surface, std::min(printer.surface.height(), printer.layout.height - row)))
            return false;
    return true;
}

// Finishes the page under way, or a blank one when none is: what NEWFRAME does.
bool FinishPage(DcObj& dc)
{
    PrinterState& printer = *dc.printer;
    bool ok = true;
    switch (printer.page) {
    case Page::Whole:
        ok = printer.job->beginPage() && printer.job->addRows(printer.surface, printer.layout.height);
        break;
    case Page::Banding:
        ok = printer.job->addRows(printer.surface, printer.bandCount) &&
             AddWhiteRows(printer, printer.bandTop + printer.bandCount);
        break;
    case Page::None: ok = printer.job->beginPage() && AddWhiteRows(printer, 0); break;
    }
    ok = ok && printer.job->endPage();
    printer.page = Page::None;
    printer.dropSurface();
    dc.surface = nullptr;
    dc.origin = {0, 0};
    return ok;
}

int StartDoc(DcObj& dc, int count, LPCSTR name)
{
    PrinterState& printer = *dc.printer;
    if (printer.job)
        return SP_ERROR;
    std::string title = name ? std::string(name, count > 0 ? strnlen(name, static_cast<std::size_t>(count)) : std::strlen(name))
                             : std::string();
    std::unique_ptr<PrinterJob> job = printer.driver->newJob(printer.device, printer.layout);
    if (!job)
        return SP_OUTOFMEMORY;
    const int result = job->start(title);
    if (result > 0)
        printer.job = std::move(job);
    return result;
}

// The next band of the page (its first at the start of one); an empty band ends the page.
int NextBand(HDC h, DcObj* dc, RECT* band)
{
    PrinterState* printer = dc->printer.get();
    if (!band)
        return SP_ERROR;
    if (printer->page == Page::Banding) {
        if (!printer->job->addRows(printer->surface, printer->bandCount)) {
            DropJob(*dc);
            return SP_OUTOFMEMORY;
        }
        printer->bandTop += printer->bandCount;
        if (!KeepGoing(h))
            return SP_APPABORT;
        dc = FindDC(h);
        printer = dc->printer.get();
    } else {
        // Drawn on outside bands so far: that drawing is not part of a banded page.
        printer->dropSurface();
        if (!printer->job->beginPage()) {
            DropJob(*dc);
            return SP_OUTOFMEMORY;
        }
        printer->page = Page::Banding;
        printer->bandTop = 0;
    }
    const PrinterLayout& page = printer->layout;
    if (printer->bandTop >= page.height) {
        const bool ended = printer->job->endPage();
        printer->page = Page::None;
        printer->dropSurface();
        dc->surface = nullptr;
        dc->origin = {0, 0};
        SetRectEmpty(band);
        if (!ended) {
            DropJob(*dc);
            return SP_OUTOFMEMORY;
        }
        return 1;
    }
    printer->bandCount = std::min(page.bandRows, page.height - printer->bandTop);
    if (!printer->makeSurface(page.width, page.bandRows)) {
        DropJob(*dc);
        return SP_OUTOFMEMORY;
    }
    dc->surface = &printer->surface;
    dc->origin = {0, -printer->bandTop};
    SetRect(band, 0, printer->bandTop, page.width, printer->bandTop + printer->bandCount);
    return 1;
}

int NewFrame(HDC h, DcObj& dc)
{
    if (!FinishPage(dc)) {
        DropJob(dc);
        return SP_OUTOFMEMORY;
    }
    return KeepGoing(h) ? 1 : SP_APPABORT;
}

int EndDoc(HDC h, DcObj& dc)
{
    // A page drawn on and not yet ended is printed, not lost.
    if (dc.printer->page != Page::None && !FinishPage(dc)) {
        DropJob(dc);
        return SP_OUTOFMEMORY;
    }
    // The job leaves the DC while it is sent: the abort procedure may dispatch anything.
    std::shared_ptr<PrinterState> printer = dc.printer;
    std::unique_ptr<PrinterJob> job = std::move(printer->job);
    bool cancelled = false;
    auto keepGoing = [&] {
        if (!printer->abortProc)
            return true;
        cancelled = cancelled || !printer->abortProc(h, 0);
        return !cancelled;
    };
    const int result = job->finish(keepGoing);
    if (cancelled)
        job->cancel();
    return cancelled ? SP_APPABORT : result;
}

}  // namespace

int WINAPI SetAbortProc(HDC h, ABORTPROC proc)
{
    DcObj* dc = FindDC(h);
    if (!dc || !dc->printer || dc->printer->info)
        return SP_ERROR;
    dc->printer->abortProc = proc;
    return 1;
}

int WINAPI Escape(HDC h, int escape, int inCount, LPCSTR inData, void* outData)
{
    DcObj* dc = FindDC(h);
    if (!dc || !dc->printer)
        return 0;
    PrinterState& printer = *dc->printer;
    if (escape == QUERYESCSUPPORT) {
        if (!inData || inCount < 2)
            return 0;
        WORD asked;
        std::memcpy(&asked, inData, sizeof asked);
        return Supported(printer, asked) ? 1 : 0;
    }
    if (!Supported(printer, escape))
        return 0;
    if (printer.info)
        return SP_ERROR;
    switch (escape) {
    case SETABORTPROC: return SetAbortProc(h, reinterpret_cast<ABORTPROC>(const_cast<char*>(inData)));
    case STARTDOC: return StartDoc(*dc, inCount, inData);
    }
    if (!printer.job)
        return SP_ERROR;
    switch (escape) {
    case NEXTBAND: return NextBand(h, dc, static_cast<RECT*>(outData));
    case BANDINFO:
        if (outData) {
            BANDINFOSTRUCT info{TRUE, TRUE, {}};
            if (printer.page == Page::Banding)
                SetRect(&info.rcGraphics, 0, printer.bandTop, printer.layout.width, printer.bandTop + printer.bandCount);
            std::memcpy(outData, &info, sizeof info);
        }
        return 1;
    case NEWFRAME: return NewFrame(h, *dc);
    case ENDDOC: return EndDoc(h, *dc);
    case ABORTDOC: DropJob(*dc); return 1;
    }
    return 0;
}
