// The "PDF File" printer: every page size a desk printer has, no unprintable margins, and the
// document saved as a PDF file the user names when the job starts (written beside it and renamed
// over it only when complete).
#include "gdi/printer_pdf_job.h"
#include "kernel/atomic_file.h"
#include "win/gdi.h"

namespace gdi {
namespace {

constexpr std::size_t kChunk = 1 << 16;

std::optional<PrinterCaps> PdfFileCapabilities(const std::string&)
{
    PrinterCaps caps;
    caps.media = StandardMedia();
    caps.resolutions = {150, 300, 600};
    caps.defaultResolution = 300;
    return caps;
}

class PdfFileJob : public PdfDocumentJob {
public:
    using PdfDocumentJob::PdfDocumentJob;

    int start(const std::string& title) override
    {
        title_ = title;
        return ChoosePrintFile((title.empty() ? std::string("Printout") : title) + ".pdf", path_) ? 1 : SP_USERABORT;
    }
    void cancel() override {}

protected:
    int deliver(const std::string& pdf, const std::function<bool()>& keepGoing) override
    {
        kernel::TempFile file = kernel::CreateTempBeside(path_);
        if (file.fd < 0)
            return SP_OUTOFDISK;
        for (std::size_t at = 0; at < pdf.size(); at += kChunk) {
            if (!keepGoing()) {
                kernel::AbortTemp(file);
                return SP_APPABORT;
            }
            if (!kernel::WriteFully(file.fd, pdf.data() + at, std::min(kChunk, pdf.size() - at))) {
                kernel::AbortTemp(file);
                return SP_OUTOFDISK;
            }
        }
        return kernel::CommitTemp(file) ? 1 : SP_OUTOFDISK;
    }

private:
    std::string path_;
};

std::unique_ptr<PrinterJob> NewPdfFileJob(const std::string&, const PrinterLayout& layout)
{
    return std::make_unique<PdfFileJob>(layout);
}

}  // namespace

const PrinterDriver kPdfFilePrinterDriver = {"PDF", PdfFileCapabilities, NewPdfFileJob};

}  // namespace gdi
