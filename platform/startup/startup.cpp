// The platform's start-up: the few things a lower layer takes from a higher one are handed down
// here, so that no layer includes a layer above it. It runs before main() in every program that
// links the platform (the build asks the linker for dv_platform_started), and sets plain
// pointers only, which need no constructor of another file to have run.
#include "backend/backend.h"
#include "commdlg/printer_setup.h"
#include "gdi/display.h"
#include "gdi/printer_driver.h"
#include "gdi/printer_list.h"
#include "kernel/profile.h"
#include "shell/drops.h"

namespace {

bool StartPlatform()
{
    kernel::SetBeforeProfileRead(gdi::InstallPrinterSections);  // WIN.INI's printer sections
    shell::InstallDropHandler();                                  // the window layer's file drops
    backend::LinkScreenSize(gdi::ScreenRect, gdi::SetScreenSize);  // the display's screen size
    gdi::SetPrintFileChooser(commdlg::ChoosePrintFile);            // where "PDF File" prints to
    commdlg::RegisterPrinterDriverModules();                        // the printers' setup dialogs
    return true;
}

}  // namespace

extern "C" const bool dv_platform_started = StartPlatform();
