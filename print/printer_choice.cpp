// The printers as the profile lists them: the default printer, a printer's driver and port, its
// device context, and its driver's own setup dialog.
#include <cstdio>
#include <cstring>

#include "print/print.h"

namespace {

// The fields of a profile value: separated by commas (and, in a "devices" entry, blanks).
const char* NextField(const char* p, const char* separators, char* field, int size)
{
    while (*p && std::strchr(separators, *p))
        ++p;
    int n = 0;
    while (*p && !std::strchr(separators, *p)) {
        if (n < size - 1)
            field[n++] = *p;
        ++p;
    }
    field[n] = '\0';
    return p;
}

}  // namespace

void TakeDefaultPrinter()
{
    if (PrinterName[0])
        return;
    char device[kPathSize];
    GetProfileString("windows", "device", ",,,", device, sizeof device);
    NextField(device, ",", PrinterName, kPrinterNameSize);
}

BOOL ReadPrinterEntry(const char* device, char* driver, int driverSize, char* port, int portSize)
{
    char entry[kPathSize];
    GetProfileString("devices", device, "", entry, sizeof entry);
    const char* p = NextField(entry, ", ", driver, driverSize);
    NextField(p, ", ", port, portSize);
    return driver[0] != '\0';
}

HDC FetchPrinterDC()
{
    char driver[kPathSize], port[kPathSize];
    if (!ReadPrinterEntry(PrinterName, driver, sizeof driver, port, sizeof port))
        return nullptr;
    return CreateDC(driver, PrinterName, port, nullptr);
}

void FreePrinterDriver()
{
    if (reinterpret_cast<UINT_PTR>(hPrtDLL) >= 32)
        FreeLibrary(hPrtDLL);
    hPrtDLL = nullptr;
}

// The driver "<driver>.DRV" shows its own setup dialog over the print dialog; it stays loaded
// until the next setup or the end of the program.
void RunPrinterSetup(HWND dialog, const char* device)
{
    char driver[kPathSize], port[kPathSize];
    if (!ReadPrinterEntry(device, driver, sizeof driver - 4, port, sizeof port)) {
        MessageBeep(0);
        return;
    }
    std::strcat(driver, ".DRV");
    FreePrinterDriver();
    hPrtDLL = LoadLibrary(driver);
    if (reinterpret_cast<UINT_PTR>(hPrtDLL) < 32) {
        MessageBeep(0);
        return;
    }
    auto setup = reinterpret_cast<DEVMODEPROC>(GetProcAddress(hPrtDLL, "DEVICEMODE"));
    if (!setup) {
        MessageBeep(0);
        return;
    }
    char name[kPrinterNameSize];
    std::snprintf(name, sizeof name, "%s", device);
    setup(dialog, hPrtDLL, name, port);
}
