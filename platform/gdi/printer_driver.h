// The printer drivers behind printer DCs: what a printer offers (paper, resolutions, colour),
// what its setup chose for this run, the page layout that follows, and the job that takes the
// finished pages. Three drivers: "CUPS" (a CUPS queue), "PDF" (the "PDF File" printer) and
// "TEST" (the "Test Printer", whose pages are image files).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gfx/surface.h"

namespace gdi {

// A paper size: the name the printer knows it by, the text the setup shows, and its size and
// unprintable margins in hundredths of a millimetre (CUPS's unit).
struct PrinterMedia {
    std::string name;
    std::string text;
    int width = 0, length = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
};

struct PrinterCaps {
    std::vector<PrinterMedia> media;  // never empty
    std::size_t defaultMedia = 0;
    std::vector<int> resolutions;  // dots per inch, never empty
    int defaultResolution = 300;
    bool offersColour = true;
    bool defaultMonochrome = false;
    // Whether the printer itself lists these choices: only then are they sent as job options
    // (a PDF carries its own page size and a printer that lists nothing is told nothing).
    bool mediaOption = false;
    bool resolutionOption = false;
    bool colourOption = false;
    int bandRows = -1;  // rows per band; -1: sized from the page, 0: the printer does not band
};

// What a printer's setup chose; a field naming nothing the printer offers takes its default.
struct PrinterChoice {
    std::string media;
    bool landscape = false;
    int resolution = 0;
    bool monochrome = false;
};

// A page as a printer DC sees it, all from its capabilities and the choice.
struct PrinterLayout {
    int resolution = 300;      // dots per inch, both ways
    int width = 0, height = 0;  // the printable area in dots
    double paperWidth = 0, paperHeight = 0;  // points, as the page is turned
    double left = 0, top = 0;                // the printable area's corner on the paper, points
    int bandRows = 0;                        // 0: no banding
    bool monochrome = false;
    std::vector<std::pair<std::string, std::string>> options;  // the job's options
};

// What a printer does with one document, from STARTDOC to ENDDOC or a cancel.
class PrinterJob {
public:
    virtual ~PrinterJob() = default;
    // > 0, or an SP_ code (SP_USERABORT when the user gave no file to print to).
    virtual int start(const std::string& title) = 0;
    // A page's rows arrive top first, all of them, between beginPage and endPage; false when
    // there is no memory for them.
    virtual bool beginPage() = 0;
    virtual bool addRows(const gfx::Surface& rows, int count) = 0;
    virtual bool endPage() = 0;
    // Sends the document; keepGoing is asked between its pieces and false cancels the job.
    // > 0, or an SP_ code.
    virtual int finish(const std::function<bool()>& keepGoing) = 0;
    // Drops the document: nothing of it is printed.
    virtual void cancel() = 0;
};

struct PrinterDriver {
    const char* name;
    // Null when the device cannot be reached or does not exist.
    std::optional<PrinterCaps> (*capabilities)(const std::string& device);
    std::unique_ptr<PrinterJob> (*newJob)(const std::string& device, const PrinterLayout& layout);
};

// By name, without regard to case; null for a driver there is not.
const PrinterDriver* FindPrinterDriver(const char* name);

// The setup's choice for a device, kept while the program runs; none until the setup made one.
std::optional<PrinterChoice> ChoiceOf(const PrinterDriver& driver, const std::string& device);
void SetChoice(const PrinterDriver& driver, const std::string& device, const PrinterChoice& choice);
PrinterChoice DefaultChoice(const PrinterCaps& caps);
// The choice with every field it names that the printer does not offer set to the default.
PrinterChoice EffectiveChoice(const PrinterCaps& caps, const PrinterChoice& choice);
PrinterLayout MakeLayout(const PrinterCaps& caps, const std::optional<PrinterChoice>& choice);

// The paper sizes every printer that lists none is offered, the default first where the
// system's paper size (/etc/papersize) says so.
std::vector<PrinterMedia> StandardMedia();

// Where the "PDF File" printer asks for its file: true with the path chosen. Set at start-up to
// the platform's save dialog; tests set their own.
using PrintFileChooser = std::function<bool(const std::string& suggestedName, std::string& path)>;
void SetPrintFileChooser(PrintFileChooser chooser);
bool ChoosePrintFile(const std::string& suggestedName, std::string& path);

extern const PrinterDriver kCupsPrinterDriver;
extern const PrinterDriver kPdfFilePrinterDriver;
extern const PrinterDriver kTestPrinterDriver;

}  // namespace gdi
