// The Dialogs menu's common dialogs: a picture file to open or to save (BMP, PCX or any file),
// and a screen font with its effects. The last choices are where the next dialog starts.
#include <string>

#include "windows_demo/demo_dialogs.h"

namespace {

const char FilterTbl[] = "Bitmaps (*.bmp)\0*.bmp\0PCX pictures (*.pcx)\0*.pcx\0All files (*.*)\0*.*\0";
char FileName[1024];     // the last file chosen, its whole path
DWORD FilterIndex = 1;   // the filter chosen last
LOGFONT ChosenFont;      // the font chosen last; the first dialog starts at 10 point sans
COLORREF ChosenColour;
HWND ChoicesFrame;       // the frame the choices were made for

// A new frame is a new run of the program: it starts without earlier choices.
void ForgetChoicesOfEarlierRuns(HWND frame)
{
    if (frame == ChoicesFrame)
        return;
    ChoicesFrame = frame;
    FileName[0] = '\0';
    FilterIndex = 1;
    ChosenFont = LOGFONT{};
    ChosenColour = RGB(0, 0, 0);
}

// The first dialog starts in the Windows directory; later ones where the last file was.
void StartInWindowsDirectory(OPENFILENAME* ofn, char* dir, UINT size)
{
    if (FileName[0])
        return;
    UINT n = GetWindowsDirectory(dir, size);
    ofn->lpstrInitialDir = n > 0 && n < size ? dir : nullptr;
}

void InitChosenFont()
{
    if (ChosenFont.lfFaceName[0])
        return;
    ChosenFont.lfHeight = -13;  // 10 point on the screen
    ChosenFont.lfWeight = FW_NORMAL;
    lstrcpy(ChosenFont.lfFaceName, "Liberation Sans");
}

std::string FontDescription(const CHOOSEFONT& cf)
{
    const LOGFONT& lf = *cf.lpLogFont;
    std::string s = std::string("Font: ") + lf.lfFaceName + ", " + std::to_string(cf.iPointSize / 10) + " pt";
    if (lf.lfWeight >= FW_BOLD)
        s += ", bold";
    if (lf.lfItalic)
        s += ", italic";
    if (lf.lfUnderline)
        s += ", underline";
    if (lf.lfStrikeOut)
        s += ", strikeout";
    char colour[16];
    wsprintf(colour, "%02X%02X%02X", GetRValue(cf.rgbColors), GetGValue(cf.rgbColors), GetBValue(cf.rgbColors));
    return s + ", colour " + colour;
}

// A dialog that ended without a choice: cancelled, or failed with the reason.
std::string NoChoice(const char* what)
{
    DWORD error = CommDlgExtendedError();
    if (!error)
        return std::string(what) + ": cancelled";
    char text[64];
    wsprintf(text, "%s: failed, error 0x%X", what, static_cast<unsigned>(error));
    return text;
}

}  // namespace

void RunOpenSaveDialog(HWND frame, bool save)
{
    ForgetChoicesOfEarlierRuns(frame);
    char dir[512];
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = frame;
    ofn.lpstrFilter = FilterTbl;
    ofn.nFilterIndex = FilterIndex;
    ofn.lpstrFile = FileName;
    ofn.nMaxFile = sizeof FileName;
    ofn.lpstrDefExt = "bmp";
    ofn.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | (save ? OFN_OVERWRITEPROMPT : OFN_CREATEPROMPT);
    StartInWindowsDirectory(&ofn, dir, sizeof dir);
    const char* what = save ? "Save As" : "Open";
    std::string result;
    if (save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn)) {
        FilterIndex = ofn.nFilterIndex;
        result = std::string(what) + ": " + FileName + " (filter " + std::to_string(FilterIndex) + ")";
    } else {
        result = NoChoice(what);
    }
    SetDemoStatus(result.c_str());
}

void RunFontChooser(HWND frame)
{
    ForgetChoicesOfEarlierRuns(frame);
    InitChosenFont();
    LOGFONT font = ChosenFont;
    CHOOSEFONT cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = frame;
    cf.lpLogFont = &font;
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    cf.rgbColors = ChosenColour;
    if (ChooseFont(&cf)) {
        ChosenFont = font;
        ChosenColour = cf.rgbColors;
        SetDemoStatus(FontDescription(cf).c_str());
    } else {
        SetDemoStatus(NoChoice("Font").c_str());
    }
}
