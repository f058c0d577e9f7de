// The printers' setup dialog (each printer driver's "DEVICEMODE"): paper size, orientation,
// resolution and colour, from what the printer offers; the choice lasts while the program runs.
// And where the "PDF File" printer asks for its file: the platform's save dialog.
#pragma once

#include <string>

#include <windows.h>

namespace commdlg {

// The drivers' modules "CUPS.DRV", "PDF.DRV" and "TEST.DRV", each exporting its DEVICEMODE.
void RegisterPrinterDriverModules();
// The save dialog "Print To File"; true with the path chosen.
bool ChoosePrintFile(const std::string& suggestedName, std::string& path);
// The setup dialog for a device of a driver; IDOK when a choice was made.
int RunPrinterSetup(HWND owner, const char* driver, const char* device);

}  // namespace commdlg
