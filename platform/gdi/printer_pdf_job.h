// The part of a job that the PDF printers share: the pages become one PDF document, which the
// printer then delivers (to CUPS, or into a file).
#pragma once

#include <optional>

#include "gdi/pdf_writer.h"
#include "gdi/printer_driver.h"

namespace gdi {

class PdfDocumentJob : public PrinterJob {
public:
    explicit PdfDocumentJob(const PrinterLayout& layout) : layout_(layout) {}
    bool beginPage() override;
    bool addRows(const gfx::Surface& rows, int count) override;
    bool endPage() override;
    int finish(const std::function<bool()>& keepGoing) override;

protected:
    // The finished document; > 0 or an SP_ code.
    virtual int deliver(const std::string& pdf, const std::function<bool()>& keepGoing) = 0;
    std::string title_;

private:
    PrinterLayout layout_;
    std::vector<PdfPageImage> pages_;
    std::optional<PdfPageImage> page_;
};

}  // namespace gdi
