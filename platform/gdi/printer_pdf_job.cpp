/*
 * Gathers a job's pages and hands them as one PDF to the derived printer's deliver(); page_ holds
 * the page open between beginPage and endPage, pages_ the ended ones.
 */
#include "gdi/printer_pdf_job.h"

#include "win/gdi.h"

namespace gdi {

bool PdfDocumentJob::beginPage()
{
    PdfPagePlace place{layout_.paperWidth, layout_.paperHeight, layout_.left, layout_.top, layout_.resolution,
                       layout_.monochrome};
    page_.emplace(layout_.width, layout_.height, place);
    return true;
}

bool PdfDocumentJob::addRows(const gfx::Surface& rows, int count) { return page_ && page_->addRows(rows, count); }

bool PdfDocumentJob::endPage()
{
    // A page that fails to finish is not added to pages_.
    if (!page_ || !page_->finish())
        return false;
    pages_.push_back(std::move(*page_));
    page_.reset();
    return true;
}

int PdfDocumentJob::finish(const std::function<bool()>& keepGoing)
{
    if (pages_.empty()) {  // nothing to print: the job goes without a document
        cancel();
        // This counts as success, and deliver() is not called.
        return 1;
    }
    std::string pdf = AssemblePdf(pages_, title_);
    pages_.clear();
    return deliver(pdf, keepGoing);
}

}  // namespace gdi
