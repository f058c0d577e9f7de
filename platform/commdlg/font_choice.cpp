// The font dialog's starting choice (from the caller's LOGFONT and flags) and its OK, which
// checks the fields and fills the caller's record.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commdlg/font_dialog.h"

namespace commdlg {
namespace {

constexpr char kCaption[] = "Font";

void ShowControl(HWND dialog, int id, bool show)
{
    // A program's own template may leave a control out, so a missing one is passed over.
    if (HWND control = GetDlgItem(dialog, id))
        ShowWindow(control, show ? SW_SHOWNA : SW_HIDE);
}

void FillFacesAndColors(HWND dialog, FontDialog& d)
{
    for (std::size_t i = 0; i < d.faces.size(); ++i) {
        const LRESULT index =
            SendDlgItemMessage(dialog, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.faces[i].name.c_str()));
        // The item data ties the entry to its place in d.faces, whatever position the combo box
        // gave it; DrawItem reads it back.
        if (index >= 0)
            SendDlgItemMessage(dialog, cmb1, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(i));
    }
    if (!(Flags(d) & CF_EFFECTS))
        return;
    LRESULT chosen = -1;
    for (int i = 0; i < 16; ++i) {
        const LRESULT index = SendDlgItemMessage(dialog, cmb4, CB_ADDSTRING, 0,
                                                 reinterpret_cast<LPARAM>(StandardColorTbl[i].name));
        if (index < 0)
            continue;
        SendDlgItemMessage(dialog, cmb4, CB_SETITEMDATA, static_cast<WPARAM>(index), i);
        // The first colour is the fallback and a later match replaces it. The mask drops the top
        // byte, which is not part of the red, green and blue values.
        if (StandardColorTbl[i].rgb == (d.cf->rgbColors & 0xFFFFFF) || (i == 0 && chosen < 0))
            chosen = index;
    }
    SelectEntry(dialog, d, cmb4, chosen);
}

// The message, then the field to put right, its text selected.
bool Refuse(HWND dialog, int id, const char* message)
{
    // The box is modal, so the focus is set after it has closed and stays in the field.
    MessageBox(dialog, message, kCaption, MB_OK | MB_ICONEXCLAMATION);
    if (HWND field = GetDlgItem(dialog, id)) {
        SetFocus(field);
        // 0 to 0xFFFF selects the whole text. The false returned below lets AcceptChoice refuse
        // and leave in one statement.
        SendMessage(field, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
    }
    return false;
}

}  // namespace

void InitFontDialog(HWND dialog, FontDialog& d)
{
    const DWORD flags = Flags(d);
    ShowControl(dialog, stc5, false);  // its place shows the sample the dialog paints
    ShowControl(dialog, psh3, flags & CF_APPLY);
    ShowControl(dialog, pshHelp, flags & CF_SHOWHELP);
    for (int id : {grp1, chx1, chx2, stc4, cmb4})
        ShowControl(dialog, id, flags & CF_EFFECTS);
    // The lists must be filled before the starting face can be searched for and selected.
    FillFacesAndColors(dialog, d);

    LOGFONT start{};
    if (flags & CF_INITTOLOGFONTSTRUCT)
        start = *d.cf->lpLogFont;
    else
        std::snprintf(start.lfFaceName, sizeof start.lfFaceName, "MS Sans Serif");
    int points = PointsOf(start);
    // Without a LOGFONT, or with one that gives no usable size, the dialog starts at 10 points.
    if (!(flags & CF_INITTOLOGFONTSTRUCT) || points <= 0)
        points = 10;
    bool bold = start.lfWeight >= FW_SEMIBOLD, italic = start.lfItalic != 0;
    if ((flags & CF_USESTYLE) && d.cf->lpszStyle && d.cf->lpszStyle[0]) {
        // Reads at most LF_FACESIZE characters, so a style buffer without a NUL is not overrun.
        const std::string style(d.cf->lpszStyle, strnlen(d.cf->lpszStyle, LF_FACESIZE));
        // A style text replaces both values from the LOGFONT: "Italic" gives bold false even when
        // lfWeight is 700.
        bold = Mentions(style, "bold");
        italic = Mentions(style, "italic") || Mentions(style, "oblique");
    }
    // Tries the listed face for the LOGFONT, then its plain name, then the first face. ChooseFont
    // refuses an empty face list, so front() is valid.
    const FontFace* face = FindFace(d, ListedFaceOf(start));
    if (!face)
        face = FindFace(d, start.lfFaceName);
    if (!face)
        face = &d.faces.front();
    d.startFace = face->name;
    d.startBold = bold;
    d.startItalic = italic;
    d.startPoints = points;
    SelectEntry(dialog, d, cmb1,
                SendDlgItemMessage(dialog, cmb1, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(face->name.c_str())));
    ShowFace(dialog, d, *face, bold, italic, points);
    if ((flags & CF_EFFECTS) && (flags & CF_INITTOLOGFONTSTRUCT)) {
        CheckDlgButton(dialog, chx1, start.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, chx2, start.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    }
    // These come after ShowFace, so that the fields it has set can be blanked again; the start
    // values in d are kept.
    if (flags & CF_NOFACESEL)
        SelectEntry(dialog, d, cmb1, -1);
    if (flags & CF_NOSTYLESEL)
        SelectEntry(dialog, d, cmb2, -1);
    if (flags & CF_NOSIZESEL)
        SetField(dialog, d, cmb3, "");
    // ChooseFont reads this when the dialog fails, to tell a template that never started from a
    // later failure.
    d.initialised = true;
    UpdateSample(dialog, d);
}

// OK: checks the fields and fills the caller's record; false when the dialog stays.
bool AcceptChoice(HWND dialog, FontDialog& d)
{
    // All checks come before the first write to the caller's record, so a refused OK leaves it
    // untouched.
    const DWORD flags = Flags(d);
    FontChoice c = ReadChoice(dialog, d);
    // An empty name is refused in any case, an unknown one just when the caller asks for existing
    // fonts.
    if (c.faceName.empty() || (!c.face && (flags & CF_FORCEFONTEXIST)))
        return Refuse(dialog, cmb1, "There is no font with that name.\nChoose a font from the list of fonts.");
    if (!c.styleListed && (flags & CF_FORCEFONTEXIST))
        return Refuse(dialog, cmb2,
                      "There is no style of this font by that name.\nChoose a style from the list of styles.");
    if (c.points <= 0)
        return Refuse(dialog, cmb3, "Size must be a number.");
    // Both ends are allowed: with 8 to 12, sizes 8 and 12 pass and 13 is refused.
    if ((flags & CF_LIMITSIZE) && (c.points < d.cf->nSizeMin || c.points > d.cf->nSizeMax)) {
        // The fixed text takes 34 characters and two ints at most 22, so with the NUL 57 bytes are
        // enough.
        char message[64];
        std::snprintf(message, sizeof message, "Size must be between %d and %d points.", d.cf->nSizeMin,
                      d.cf->nSizeMax);
        return Refuse(dialog, cmb3, message);
    }
    if (c.face && c.face->bitmap) {
        // A bitmap face draws its own sizes only: the nearest one is what the program gets.
        std::vector<int> sizes = ListSizes(d.dc, *c.face, flags, d.cf->nSizeMin, d.cf->nSizeMax);
        if (!sizes.empty() && std::find(sizes.begin(), sizes.end(), c.points) == sizes.end()) {
            if (flags & CF_FORCEFONTEXIST)
                return Refuse(dialog, cmb3, "This font does not come in that size.\nChoose a size from the list of sizes.");
            // With sizes 8, 10 and 14, a typed 11 lies 3, 1 and 3 away and becomes 10. On a tie
            // the earlier size in the list is kept.
            c.points = *std::min_element(sizes.begin(), sizes.end(), [&](int a, int b) {
                return std::abs(a - c.points) < std::abs(b - c.points);
            });
        }
    }
    CHOOSEFONT& cf = *d.cf;
    *cf.lpLogFont = LogFontOf(c);
    // In tenths of a point, so 12 points are stored as 120.
    cf.iPointSize = c.points * 10;
    if (flags & CF_EFFECTS)
        cf.rgbColors = c.color;
    // A caller that asks for both kinds of font gets the screen type; the printer type needs the
    // printer flag alone.
    const UINT device = (flags & CF_BOTH) == CF_PRINTERFONTS ? PRINTER_FONTTYPE : SCREEN_FONTTYPE;
    cf.nFontType = device | (c.style.bold ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                   (c.style.italic ? ITALIC_FONTTYPE : 0) | (c.styleListed && c.style.simulated ? SIMULATED_FONTTYPE : 0);
    // The caller's buffer must hold LF_FACESIZE characters; a longer name is cut to fit, with its
    // NUL.
    if ((flags & CF_USESTYLE) && cf.lpszStyle)
        std::snprintf(cf.lpszStyle, LF_FACESIZE, "%s", c.styleListed ? c.style.name : c.styleText.c_str());
    return true;
}

}  // namespace commdlg
