// The printer drivers' table, the setup choices kept for the run, and the page layout a choice
// gives on a printer's paper.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <strings.h>

#include "gdi/printer_driver.h"

namespace gdi {
namespace {

// A point is 1/72 inch and an inch is 2540 hundredths of a millimetre, so a width of 21000 comes
// out as about 595.28 points.
constexpr double kPointsPerHundredthMm = 72.0 / 2540.0;
// A band holds about this many bytes of the page's true-colour rows.
constexpr std::size_t kBandBytes = std::size_t(4) << 20;

// Guards the map behind Choices(). ChoiceOf copies the entry out while it holds the lock, so no
// caller keeps a reference that a later SetChoice could change.
std::mutex choiceLock;
std::map<std::string, PrinterChoice>& Choices()
{
    static std::map<std::string, PrinterChoice> choices;
    return choices;
}

// Driver "PDF" and device "X" give "PDF,X". The device part is compared exactly, so a different
// letter case is a different entry.
std::string ChoiceKey(const PrinterDriver& driver, const std::string& device)
{
    return std::string(driver.name) + "," + device;
}

PrintFileChooser& FileChooser()
{
    static PrintFileChooser chooser;
    return chooser;
}

// Rounds to the nearest dot: 21000 at 300 dpi is 2480.31, so 2480. The product is formed in double
// and cannot overflow int.
int Dots(int hundredthsMm, int resolution)
{
    return static_cast<int>(std::lround(static_cast<double>(hundredthsMm) * resolution / 2540.0));
}

// Letter unless the system's paper size says otherwise; A4 where it says a4.
bool SystemPaperIsLetter()
{
    std::ifstream file("/etc/papersize");
    std::string line;
    while (std::getline(file, line)) {
        // On a line of blanks only the search gives npos, which erases the whole line, so the test
        // below skips it.
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty() || line[0] == '#')
            continue;
        // The first line with content decides, by its first six letters in either case; later
        // lines are not read.
        return strncasecmp(line.c_str(), "letter", 6) == 0;
    }
    // Reached when the file is missing or holds nothing but blank and comment lines; StandardMedia
    // then keeps A4 first.
    return false;
}

}  // namespace

// The name is matched without regard to case. Null and unknown names both give null.
const PrinterDriver* FindPrinterDriver(const char* name)
{
    if (!name)
        return nullptr;
    for (const PrinterDriver* d : {&kCupsPrinterDriver, &kPdfFilePrinterDriver, &kTestPrinterDriver})
        if (strcasecmp(d->name, name) == 0)
            return d;
    return nullptr;
}

std::optional<PrinterChoice> ChoiceOf(const PrinterDriver& driver, const std::string& device)
{
    std::lock_guard hold(choiceLock);
    auto it = Choices().find(ChoiceKey(driver, device));
    if (it == Choices().end())
        return std::nullopt;
    return it->second;
}

void SetChoice(const PrinterDriver& driver, const std::string& device, const PrinterChoice& choice)
{
    std::lock_guard hold(choiceLock);
    Choices()[ChoiceKey(driver, device)] = choice;
}

PrinterChoice DefaultChoice(const PrinterCaps& caps)
{
    PrinterChoice c;
    // An index past the end falls back to the last paper. The list must not be empty, or at()
    // throws.
    c.media = caps.media.at(std::min(caps.defaultMedia, caps.media.size() - 1)).name;
    c.resolution = caps.defaultResolution;
    c.monochrome = caps.defaultMonochrome;
    return c;
}

// Replaces only what the printer does not offer: an unknown paper or resolution becomes the
// default, and a printer without colour forces monochrome. Everything else, such as landscape,
// passes through.
PrinterChoice EffectiveChoice(const PrinterCaps& caps, const PrinterChoice& choice)
{
    PrinterChoice c = choice;
    if (std::none_of(caps.media.begin(), caps.media.end(), [&](const PrinterMedia& m) { return m.name == c.media; }))
        c.media = caps.media.at(std::min(caps.defaultMedia, caps.media.size() - 1)).name;
    if (std::find(caps.resolutions.begin(), caps.resolutions.end(), c.resolution) == caps.resolutions.end())
        c.resolution = caps.defaultResolution;
    if (!caps.offersColour)
        c.monochrome = true;
    return c;
}

PrinterLayout MakeLayout(const PrinterCaps& caps, const std::optional<PrinterChoice>& wanted)
{
    const PrinterChoice choice = EffectiveChoice(caps, wanted.value_or(DefaultChoice(caps)));
    // The search result needs no end check, because EffectiveChoice has just made sure that the
    // name is in the list.
    const PrinterMedia& m = *std::find_if(caps.media.begin(), caps.media.end(),
                                          [&](const PrinterMedia& media) { return media.name == choice.media; });
    PrinterLayout layout;
    layout.resolution = std::max(1, choice.resolution);
    layout.monochrome = choice.monochrome;
    // Landscape turns the paper a quarter to the left: its left margin becomes the bottom one.
    int width = m.width, length = m.length, left = m.left, right = m.right, top = m.top, bottom = m.bottom;
    if (choice.landscape) {
        std::swap(width, length);
        const int oldLeft = left;
        // Margins left 1, top 2, right 3, bottom 4 become left 2, top 3, right 4, bottom 1. The
        // old left is saved first because it is overwritten before the bottom margin needs it.
        left = top, top = right, right = bottom, bottom = oldLeft;
    }
    // The printable size is taken after the turn and is at least one dot, which also keeps the
    // band division below from dividing by zero.
    layout.width = std::max(1, Dots(width - left - right, layout.resolution));
    layout.height = std::max(1, Dots(length - top - bottom, layout.resolution));
    layout.paperWidth = width * kPointsPerHundredthMm;
    layout.paperHeight = length * kPointsPerHundredthMm;
    layout.left = left * kPointsPerHundredthMm;
    layout.top = top * kPointsPerHundredthMm;
    // Zero or more is the driver's own band height; a negative value asks for one worked out from
    // the width. At 2480 dots a row takes 9920 bytes, so 4 MiB holds 422 rows.
    if (caps.bandRows >= 0)
        layout.bandRows = caps.bandRows;
    else
        layout.bandRows = static_cast<int>(std::max<std::size_t>(16, kBandBytes / (4 * std::size_t(layout.width))));
    if (caps.mediaOption)
        layout.options.emplace_back("media", m.name);
    if (caps.resolutionOption)
        layout.options.emplace_back("printer-resolution", std::to_string(layout.resolution) + "dpi");
    if (caps.colourOption)
        layout.options.emplace_back("print-color-mode", layout.monochrome ? "monochrome" : "color");
    return layout;
}

std::vector<PrinterMedia> StandardMedia()
{
    std::vector<PrinterMedia> media = {
        {"iso_a4_210x297mm", "A4", 21000, 29700},
        {"na_letter_8.5x11in", "US Letter", 21590, 27940},
        {"na_legal_8.5x14in", "US Legal", 21590, 35560},
        {"iso_a5_148x210mm", "A5", 14800, 21000},
        {"iso_a3_297x420mm", "A3", 29700, 42000},
    };
    if (SystemPaperIsLetter())
        std::swap(media[0], media[1]);
    return media;
}

void SetPrintFileChooser(PrintFileChooser chooser) { FileChooser() = std::move(chooser); }

bool ChoosePrintFile(const std::string& suggestedName, std::string& path)
{
    // With no chooser set the answer is false, which the PDF file job reports as a user abort.
    return FileChooser() && FileChooser()(suggestedName, path);
}

}  // namespace gdi
