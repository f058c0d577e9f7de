// CUPS queues as printers: what a queue offers (cupsCopyDestInfo) and its jobs ("Create-Job",
// then the document as application/pdf in pieces, or a cancel). Headless, CUPS is asked only
// when CUPS_SERVER names a scheduler: tests never reach the machine's printers.
#include <cups/cups.h>

#include <cstdlib>

#include "backend/backend.h"
#include "gdi/printer_pdf_job.h"
#include "win/gdi.h"

namespace gdi {
namespace {

// Bounds only the connect in OpenQueue.
constexpr int kConnectTimeoutMs = 5000;
// Bytes of the PDF sent between two calls of keepGoing, so a larger value makes a cancel slower to
// take hold.
constexpr std::size_t kChunk = 1 << 16;

// Only the variable's presence counts, whatever its value.
bool CupsAllowed() { return !backend::IsHeadless() || std::getenv("CUPS_SERVER"); }

// A connection to the scheduler with the queue and its information, freed together.
struct CupsQueue {
    http_t* http = nullptr;
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;

    CupsQueue() = default;
    CupsQueue(const CupsQueue&) = delete;
    CupsQueue& operator=(const CupsQueue&) = delete;
    // The destination and its information were obtained over the connection, so it is closed last.
    // Each test lets OpenQueue give up halfway: whatever it had opened by then is freed here.
    ~CupsQueue()
    {
        if (info)
            cupsFreeDestInfo(info);
        if (dest)
            cupsFreeDests(1, dest);
        if (http)
            httpClose(http);
    }
};

// "name" or "name/instance"; null when the scheduler or the queue cannot be reached.
std::unique_ptr<CupsQueue> OpenQueue(const std::string& device)
{
    if (!CupsAllowed())
        return nullptr;
    auto queue = std::make_unique<CupsQueue>();
    queue->http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectTimeoutMs,
                               nullptr);
    if (!queue->http)
        return nullptr;
    // "office/draft" gives the queue "office" and the instance "draft". Without a slash, find
    // returns npos, substr then takes the whole string, and the instance is passed as null.
    const std::size_t slash = device.find('/');
    const std::string name = device.substr(0, slash);
    const std::string instance = slash == std::string::npos ? std::string() : device.substr(slash + 1);
    queue->dest = cupsGetNamedDest(queue->http, name.c_str(), instance.empty() ? nullptr : instance.c_str());
    if (!queue->dest)
        return nullptr;
    queue->info = cupsCopyDestInfo(queue->http, queue->dest);
    if (!queue->info)
        return nullptr;
    return queue;
}

// The queue's default for an option as text, or an empty string when it states none. Callers treat
// empty as "not said".
std::string DefaultValue(CupsQueue& q, const char* option)
{
    ipp_attribute_t* attr = cupsFindDestDefault(q.http, q.dest, q.info, option);
    char text[256] = "";
    if (attr)
        ippAttributeString(attr, text, sizeof text);
    return text;
}

// The usual papers by their usual names ("A4", "US Letter"); others as CUPS words them.
std::string MediaText(CupsQueue& q, cups_size_t& size)
{
    // The match is on the name CUPS uses for the size, not on its dimensions.
    for (const PrinterMedia& known : StandardMedia())
        if (known.name == size.media)
            return known.text;
    const char* text = cupsLocalizeDestMedia(q.http, q.dest, q.info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
    return text && *text ? text : size.media;
}

void ReadMedia(CupsQueue& q, PrinterCaps& caps)
{
    const int count = cupsGetDestMediaCount(q.http, q.dest, q.info, CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size;
        // A size without a positive width and length would give a page with no area, so it is left
        // out. Positions in caps.media can therefore differ from CUPS's own index i.
        if (!cupsGetDestMediaByIndex(q.http, q.dest, q.info, i, CUPS_MEDIA_FLAGS_DEFAULT, &size) || size.width <= 0 ||
            size.length <= 0)
            continue;
        caps.media.push_back({size.media, MediaText(q, size), size.width, size.length, size.left, size.right,
                              size.top, size.bottom});
    }
    if (caps.media.empty()) {  // a queue that lists no paper gets the usual sizes
        // mediaOption stays false on this path, so the queue is not sent a paper name it never
        // listed.
        caps.media = StandardMedia();
        return;
    }
    caps.mediaOption = true;
    // The default is looked for by name, first from the option and then from CUPS's default size.
    // When neither names a listed paper, defaultMedia stays 0, the first one.
    std::string wanted = DefaultValue(q, "media");
    cups_size_t size;
    if (wanted.empty() && cupsGetDestMediaDefault(q.http, q.dest, q.info, CUPS_MEDIA_FLAGS_DEFAULT, &size))
        wanted = size.media;
    for (std::size_t i = 0; i < caps.media.size(); ++i)
        if (caps.media[i].name == wanted)
            caps.defaultMedia = i;
}

// One resolution of the attribute in dots per inch, taking the horizontal value only. Dots per
// centimetre are multiplied by 2.54 and rounded: 118 gives (29972 + 50) / 100 = 300.
int DotsPerInch(ipp_attribute_t* attr, int index)
{
    ipp_res_t units;
    int y = 0;
    const int x = ippGetResolution(attr, index, &y, &units);
    return units == IPP_RES_PER_CM ? (x * 254 + 50) / 100 : x;
}

void ReadResolutions(CupsQueue& q, PrinterCaps& caps)
{
    if (ipp_attribute_t* supported = cupsFindDestSupported(q.http, q.dest, q.info, "printer-resolution"))
        for (int i = 0; i < ippGetCount(supported); ++i)
            if (int dpi = DotsPerInch(supported, i); dpi > 0)
                caps.resolutions.push_back(dpi);
    if (caps.resolutions.empty()) {  // a PDF's pictures print at any resolution: ours is a choice
        caps.resolutions = {150, 300, 600};
        return;
    }
    caps.resolutionOption = true;
    // The first listed resolution stands in when the queue names no default.
    caps.defaultResolution = caps.resolutions.front();
    if (ipp_attribute_t* def = cupsFindDestDefault(q.http, q.dest, q.info, "printer-resolution"))
        caps.defaultResolution = DotsPerInch(def, 0);
}

void ReadColour(CupsQueue& q, PrinterCaps& caps)
{
    ipp_attribute_t* supported = cupsFindDestSupported(q.http, q.dest, q.info, CUPS_PRINT_COLOR_MODE);
    if (!supported)
        return;  // nothing said: colour, and the printer is not told
    caps.colourOption = true;
    // A queue counts as a colour printer if it lists either "color" or "auto". One that lists
    // neither starts out monochrome, whatever default it states.
    const bool colour = ippContainsString(supported, CUPS_PRINT_COLOR_MODE_COLOR) ||
                        ippContainsString(supported, "auto");
    caps.offersColour = colour;
    caps.defaultMonochrome = !colour || DefaultValue(q, CUPS_PRINT_COLOR_MODE) == CUPS_PRINT_COLOR_MODE_MONOCHROME;
}

// The connection lasts only for this call, since the result holds copies. A job opens its own in
// start.
std::optional<PrinterCaps> CupsCapabilities(const std::string& device)
{
    std::unique_ptr<CupsQueue> q = OpenQueue(device);
    if (!q)
        return std::nullopt;
    PrinterCaps caps;
    ReadMedia(*q, caps);
    ReadResolutions(*q, caps);
    ReadColour(*q, caps);
    return caps;
}

class CupsJob : public PdfDocumentJob {
public:
    CupsJob(const std::string& device, const PrinterLayout& layout) : PdfDocumentJob(layout), device_(device)
    {
        // cupsAddOption may move the array as it grows and returns the new count, so both members
        // are updated on each turn. The destructor needs the pair to free it.
        for (const auto& [name, value] : layout.options)
            optionCount_ = cupsAddOption(name.c_str(), value.c_str(), optionCount_, &options_);
    }
    ~CupsJob() override { cupsFreeOptions(optionCount_, options_); }

    // Creates the job on the scheduler without any document yet. The queue stays open in queue_
    // for deliver and cancel, and the title is kept because deliver names the document with it.
    int start(const std::string& title) override
    {
        title_ = title;
        queue_ = OpenQueue(device_);
        if (!queue_)
            return SP_ERROR;
        const ipp_status_t status = cupsCreateDestJob(queue_->http, queue_->dest, queue_->info, &job_, title.c_str(),
                                                      optionCount_, options_);
        // Status codes up to this one are IPP's successes, some with remarks such as ignored
        // options, so they are accepted. A job number is required too, as the later calls need it.
        return status <= IPP_STATUS_OK_EVENTS_COMPLETE && job_ > 0 ? 1 : SP_ERROR;
    }

    // Clearing job_ makes a second call do nothing. That happens when keepGoing says no: deliver
    // cancels through Fail, then EndDoc cancels again.
    void cancel() override
    {
        if (queue_ && job_ > 0)
            cupsCancelDestJob(queue_->http, queue_->dest, job_);
        job_ = 0;
    }

protected:
    // Relies on start having succeeded, as queue_ is used unchecked; StartDoc keeps a job only
    // then. The 1 passed last marks this as the job's only document, so the scheduler need not
    // wait for more.
    int deliver(const std::string& pdf, const std::function<bool()>& keepGoing) override
    {
        if (cupsStartDestDocument(queue_->http, queue_->dest, queue_->info, job_, title_.c_str(), CUPS_FORMAT_PDF, 0,
                                  nullptr, 1) != HTTP_STATUS_CONTINUE)
            return Fail(SP_ERROR);
        // A PDF of 150000 bytes goes out as 65536, 65536 and 18928. keepGoing is asked before each
        // piece, the first included, so a no there sends none of the PDF.
        for (std::size_t at = 0; at < pdf.size(); at += kChunk) {
            if (!keepGoing())
                return Fail(SP_APPABORT);
            if (cupsWriteRequestData(queue_->http, pdf.data() + at, std::min(kChunk, pdf.size() - at)) !=
                HTTP_STATUS_CONTINUE)
                return Fail(SP_ERROR);
        }
        if (cupsFinishDestDocument(queue_->http, queue_->dest, queue_->info) > IPP_STATUS_OK_EVENTS_COMPLETE)
            return Fail(SP_ERROR);
        // The scheduler has the whole document now. Forgetting the number keeps a later cancel
        // from stopping a job that was delivered.
        job_ = 0;
        return 1;
    }

private:
    // Cancels the job on the scheduler, so that a half-sent document is not left there, and hands
    // the code back for the return.
    int Fail(int code)
    {
        cancel();
        return code;
    }

    std::string device_;
    std::unique_ptr<CupsQueue> queue_;
    int job_ = 0;
    int optionCount_ = 0;
    cups_option_t* options_ = nullptr;
};

std::unique_ptr<PrinterJob> NewCupsJob(const std::string& device, const PrinterLayout& layout)
{
    return std::make_unique<CupsJob>(device, layout);
}

}  // namespace

// The unnamed namespace hides the two functions, so other files reach them through this table.
const PrinterDriver kCupsPrinterDriver = {"CUPS", CupsCapabilities, NewCupsJob};

}  // namespace gdi
