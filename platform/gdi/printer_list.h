// The installed printers as WIN.INI tells them: the section "devices" (device name = driver,port)
// and the key "device" of "windows" (device name,driver,port of the default printer), answered
// from CUPS's destinations plus the built-in PDF printer. Headless the machine's printers are
// never asked: the list is a test printer and the PDF printer, so tests do not depend on them,
// and the queues of a scheduler only when CUPS_SERVER names one (a test's own).
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "kernel/profile.h"

namespace gdi {

// A CUPS destination: its name ("name/instance" for an instance) and whether it is the default.
struct PrinterDestination {
    std::string name;
    bool isDefault = false;
};
using PrinterDestinations = std::vector<PrinterDestination>;

inline constexpr const char* kPdfPrinterName = "PDF File";
inline constexpr const char* kTestPrinterName = "Test Printer";

// How long one answer of CUPS is used before CUPS is asked again.
inline constexpr std::chrono::seconds kPrinterListLifetime{5};

// Installs the providers of "devices" and "windows" (once; later calls do nothing). "windows"
// gives only "device", and not even that while the user's own win.ini names a printer that is
// installed (one of the list or of win.ini's own "devices"): the user's choice stands.
void InstallPrinterSections();

// CUPS's own queues, asked with a time-out; empty when CUPS is not there or fails.
PrinterDestinations QueryCupsDestinations(int timeoutMs);

// For tests: what stands for CUPS and the clock that ages its answer (empty functions restore
// CUPS and the steady clock), and forgetting the answer kept.
void SetPrinterSource(std::function<PrinterDestinations()> source);
void SetPrinterClock(std::function<std::chrono::steady_clock::time_point()> clock);
void ForgetPrinterList();

}  // namespace gdi
