// The settings in the profile section "Dravelin 1.1": read once at start-up and written once at
// exit. The values may have been edited by hand, so each one is read on its own and anything
// that is not a sound value keeps the program's built-in one.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/frame.h"
#include "metal/metal.h"

namespace {

constexpr int kValueSize = 256;       // longer than any value the program writes
constexpr int kMaxZoomFactor = 127;   // a factor is a signed byte
constexpr double kMaxMargin = 100.0;  // inches; more is no page
constexpr COLORREF kRgbMask = 0x00FFFFFF;
constexpr int kDithFirst = 16;
constexpr int kDithCount = 4;

const char* const SettingKeyTbl[] = {"Window", "Zoomed", "Dithered", "ZoomTo", "PrintAs", "ShowMovie"};
const char* const VertPlaceTbl[3] = {"Top", "Center", "Bottom"};
const char* const HorzPlaceTbl[3] = {"Left", "Center", "Right"};

// The settings have been written before when any of their keys is there.
bool SettingsStored()
{
    char value[kValueSize];
    for (const char* key : SettingKeyTbl)
        if (GetProfileString(PgmName, key, "", value, kValueSize) > 0)
            return true;
    return false;
}

bool ReadValue(const char* key, char* value)
{
    return GetProfileString(PgmName, key, "", value, kValueSize) > 0;
}

// The next comma-separated token of a value, cut out in place; null after the last one.
char* NextToken(char** rest)
{
    if (!*rest)
        return nullptr;
    char* token = *rest;
    char* comma = std::strchr(token, ',');
    if (comma) {
        *comma = '\0';
        *rest = comma + 1;
    } else {
        *rest = nullptr;
    }
    return token;
}

bool OnlySpacesFrom(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    return *text == '\0';
}

// A whole decimal number, spaces around it allowed.
bool ParseNumber(const char* token, long* number)
{
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(token, &end, 10);
    if (end == token || errno == ERANGE || !OnlySpacesFrom(end))
        return false;
    *number = n;
    return true;
}

bool ParseMargin(const char* token, double* margin)
{
    char* end = nullptr;
    double m = std::strtod(token, &end);
    if (end == token || !OnlySpacesFrom(end) || !std::isfinite(m) || m < 0.0 || m > kMaxMargin)
        return false;
    *margin = m;
    return true;
}

// The index of a placement name, ignoring case: the second and third names count, anything
// else is the first.
BYTE PlaceOfName(const char* token, const char* const* names)
{
    while (*token == ' ')
        ++token;
    for (BYTE i = 2; i >= 1; --i)
        if (lstrcmpi(token, names[i]) == 0)
            return i;
    return 0;
}

// The frame's place only when all four corners are there, make a window of the 16-bit
// coordinates and leave its caption on the screen (a place kept from a larger screen, or typed
// by hand, must not lose the frame); otherwise the platform chooses.
constexpr long kReachable = 32;  // pixels of the caption the pointer must be able to grab

void LoadWindowRect()
{
    MainWndRect = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
    char value[kValueSize];
    if (!ReadValue("Window", value))
        return;
    long edge[4];
    char* rest = value;
    for (long& e : edge) {
        const char* token = NextToken(&rest);
        if (!token || !ParseNumber(token, &e) || e < -32768 || e > 32767)
            return;
    }
    if (edge[2] <= edge[0] || edge[3] <= edge[1])
        return;
    const long screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const long across = std::min(edge[2], screenWidth) - std::max(edge[0], 0L);
    if (across < kReachable || edge[1] < 0 || edge[1] > screenHeight - kReachable)
        return;
    MainWndRect = {int(edge[0]), int(edge[1]), int(edge[2]), int(edge[3])};
}

// A flag written as "%d": any number but 0 is on; no number keeps the built-in state.
void LoadFlag(const char* key, BYTE* flag)
{
    char value[kValueSize];
    long n;
    if (ReadValue(key, value) && ParseNumber(value, &n))
        *flag = n != 0;
}

void LoadDithered()
{
    char value[kValueSize];
    if (!ReadValue("Dithered", value))
        return;
    char* rest = value;
    for (int i = 0; i < kDithCount; ++i) {
        const char* token = NextToken(&rest);
        long colour;
        if (!token)
            return;
        if (ParseNumber(token, &colour) && colour >= 0 && colour <= long(kRgbMask))
            ColorTbl[kDithFirst + i] = COLORREF(colour);
    }
}

void LoadZoomTo()
{
    char value[kValueSize];
    if (!ReadValue("ZoomTo", value))
        return;
    char* rest = value;
    for (signed char& factor : ZoomSzTbl) {
        const char* token = NextToken(&rest);
        long n;
        if (!token)
            return;
        if (ParseNumber(token, &n) && n >= 1 && n <= kMaxZoomFactor)
            factor = static_cast<signed char>(n);
    }
}

void LoadPrintAs()
{
    char value[kValueSize];
    if (!ReadValue("PrintAs", value))
        return;
    char* rest = value;
    for (int i = 0; i < 2; ++i) {
        const char* name = NextToken(&rest);
        if (!name)
            return;
        PrtMargID[i] = PlaceOfName(name, i == 0 ? VertPlaceTbl : HorzPlaceTbl);
        const char* margin = NextToken(&rest);
        if (!margin)
            return;
        ParseMargin(margin, &PrtMarg[i]);
    }
}

// Why the first value of this save that could not be written failed; empty while all were.
char UnsavedReason[kValueSize];

void WriteSetting(const char* key, const char* value)
{
    if (!WriteProfileString(PgmName, key, value) && !UnsavedReason[0] &&
        !DvProfileWriteError(UnsavedReason, kValueSize))
        std::snprintf(UnsavedReason, kValueSize, "the file could not be written");
}

void WriteNumber(const char* key, long n)
{
    char value[24];
    std::snprintf(value, sizeof value, "%ld", n);
    WriteSetting(key, value);
}

// Settings that cannot be saved are lost at exit: the user is told once, on standard error
// (the desktop may be going away) and in a message box.
void ReportUnsavedSettings()
{
    char folder[kPathSize];
    if (!GetWindowsDirectory(folder, kPathSize))
        folder[0] = '\0';
    char text[kPathSize + 2 * kValueSize];
    std::snprintf(text, sizeof text, "Cannot save the settings in %s/win.ini: %s", folder, UnsavedReason);
    std::fprintf(stderr, "dravelin: %s\n", text);
    MetalMsgBox(IsWindow(hMain) ? hMain : nullptr, text, nullptr, MB_ICONHAND);
}

const char* PlaceName(BYTE place, const char* const* names) { return names[place <= 2 ? place : 0]; }

}  // namespace

void LoadInitSettings()
{
    if (!SettingsStored()) {
        MainWndRect = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};  // the first run
        return;
    }
    LoadWindowRect();
    MainZoomed = 0;
    LoadFlag("Zoomed", &MainZoomed);
    LoadDithered();
    LoadZoomTo();
    LoadPrintAs();
    LoadFlag("ShowMovie", &ShowMovie);
}

void SaveInitSettings()
{
    UnsavedReason[0] = '\0';
    char value[kValueSize];
    std::snprintf(value, sizeof value, "%d,%d,%d,%d", MainWndRect.left, MainWndRect.top, MainWndRect.right,
                  MainWndRect.bottom);
    WriteSetting("Window", value);
    WriteNumber("Zoomed", MainZoomed ? 1 : 0);

    std::snprintf(value, sizeof value, "%ld,%ld,%ld,%ld", long(ColorTbl[16] & kRgbMask),
                  long(ColorTbl[17] & kRgbMask), long(ColorTbl[18] & kRgbMask), long(ColorTbl[19] & kRgbMask));
    WriteSetting("Dithered", value);

    int length = 0;
    for (int i = 0; i < ZoomSzTblSz; ++i)
        length += std::snprintf(value + length, sizeof value - length, i ? ",%d" : "%d", int(ZoomSzTbl[i]));
    WriteSetting("ZoomTo", value);

    std::snprintf(value, sizeof value, "%s,%4.2lf,%s,%4.2lf", PlaceName(PrtMargID[0], VertPlaceTbl), PrtMarg[0],
                  PlaceName(PrtMargID[1], HorzPlaceTbl), PrtMarg[1]);
    WriteSetting("PrintAs", value);
    WriteNumber("ShowMovie", ShowMovie ? 1 : 0);
    if (UnsavedReason[0])
        ReportUnsavedSettings();
}
