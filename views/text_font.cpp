// The text tool's font: one for typing and for rendering, chosen with the font dialog. A new
// font is made before the old one goes, so a font that cannot be made leaves the old one.
#include <cstring>

#include "views/textwnd.h"

HFONT hTextFont;

void MakeFirstTextFont()
{
    if (hTextFont)
        return;
    LOGFONT lf{};
    lf.lfHeight = 8;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    hTextFont = CreateFontIndirect(&lf);
}

// The dialog's colour is not used: the text takes the mouse buttons' colours.
BOOL GetNewFont()
{
    LOGFONT lf{};
    if (hTextFont)
        GetObject(hTextFont, sizeof lf, &lf);
    CHOOSEFONT cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = hMain;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_ENABLETEMPLATE | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_FORCEFONTEXIST;
    cf.hInstance = hInst;
    cf.lpTemplateName = "FONTDLG";
    cf.nFontType = SCREEN_FONTTYPE;
    if (!ChooseFont(&cf))
        return FALSE;
    HFONT font = CreateFontIndirect(&lf);
    if (!font)
        return FALSE;
    if (hTextEdit)  // the field lets go of the old font before it goes
        SendMessage(hTextEdit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (hTextFont)
        DeleteObject(hTextFont);
    hTextFont = font;
    return TRUE;
}

void FreeTextFont()
{
    if (hTextFont)
        DeleteObject(hTextFont);
    hTextFont = nullptr;
}
