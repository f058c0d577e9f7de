// The font dialog's fields: what they say, and filling them as the face changes. The face,
// style and size fields are what the dialog reads back; their lists only offer entries, so a
// typed face or size works too.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "commdlg/font_dialog.h"

namespace commdlg {
namespace {

// Reads the dialog's controls into a FontChoice and refills the style and size lists when the face
// changes. Typing and picking a face both end in ShowFace, which replaces d.styles and then fills
// the two lists from the new face. ReadChoice has to run before that, since the refill empties the
// fields it reads. The messages that change fields during a refill are sent with d.filling raised,
// so that the echoes can be told from the user's own input.
constexpr int kComboListId = 1000;  // the list inside a simple combo box

const FontStyle* FindStyle(const FontDialog& d, const std::string& name)
{
    for (const FontStyle& s : d.styles)
        if (strcasecmp(s.name, name.c_str()) == 0)
            return &s;
    return nullptr;
}

// A whole number of points from 1 to 999, spaces around it allowed; 0 otherwise.
int ParsePoints(const std::string& text)
{
    // Inner spaces fail the digit test, so " 12 " gives 12 and "1 2" gives 0.
    std::size_t i = text.find_first_not_of(' '), end = text.find_last_not_of(' ');
    if (i == std::string::npos)
        return 0;
    int points = 0;
    for (; i <= end; ++i) {
        // The limit is tested before the next digit is added: "100" passes with 10 so far, while a
        // fourth digit finds 100 and the result is 0. This also keeps the product from
        // overflowing.
        if (!std::isdigit(static_cast<unsigned char>(text[i])) || points > 99)
            return 0;
        points = points * 10 + (text[i] - '0');
    }
    return points;
}

// A template may leave a field out: what the dialog started with stands for it.
std::string FieldOrStart(HWND dialog, int id, const std::string& start)
{
    return GetDlgItem(dialog, id) ? FieldText(dialog, id) : start;
}

void FillStyles(HWND dialog, FontDialog& d, bool bold, bool italic)
{
    d.filling = true;
    SendDlgItemMessage(dialog, cmb2, CB_RESETCONTENT, 0, 0);
    // Without an exact match the first style is chosen; a face with no styles gives -1, which
    // clears the selection and the field.
    int chosen = d.styles.empty() ? -1 : 0;
    for (std::size_t i = 0; i < d.styles.size(); ++i) {
        SendDlgItemMessage(dialog, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.styles[i].name));
        if (d.styles[i].bold == bold && d.styles[i].italic == italic)
            chosen = static_cast<int>(i);
    }
    d.filling = false;
    // This comes after the flag is lowered because SelectEntry raises and lowers d.filling itself;
    // the flag does not nest.
    SelectEntry(dialog, d, cmb2, chosen);
}

// The sizes of the face; the size kept when the face has it (or, scalable, can draw it),
// else the nearest one it has.
void FillSizes(HWND dialog, FontDialog& d, const FontFace& face, int points)
{
    const std::vector<int> sizes = ListSizes(d.dc, face, Flags(d), d.cf->nSizeMin, d.cf->nSizeMax);
    d.filling = true;
    SendDlgItemMessage(dialog, cmb3, CB_RESETCONTENT, 0, 0);
    int chosen = -1;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", sizes[i]);
        // Inserting at -1 appends even in a sorted combo box, where CB_ADDSTRING would place "10"
        // before "8" as text. It also keeps list positions equal to the indexes in sizes, which
        // chosen relies on.
        SendDlgItemMessage(dialog, cmb3, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
        // Only a bitmap face falls back to the nearest size. The strict comparison keeps the
        // earlier of two equally near: with 10 and 12 listed and 11 wanted, 10 stays chosen.
        if (sizes[i] == points ||
            (face.bitmap && (chosen < 0 || std::abs(sizes[i] - points) < std::abs(sizes[chosen] - points))))
            chosen = static_cast<int>(i);
    }
    d.filling = false;
    if (chosen >= 0) {
        SelectEntry(dialog, d, cmb3, chosen);
    } else if (points > 0) {
        // Reached when no entry was chosen, as for a scalable face at 13 points: the number is
        // written into the field without a list entry behind it.
        char text[16];
        std::snprintf(text, sizeof text, "%d", points);
        SetField(dialog, d, cmb3, text);
    }
}

}  // namespace

std::string FieldText(HWND dialog, int id)
{
    // Text beyond 255 characters is cut, and the buffer starts empty so that a failed read gives
    // an empty string.
    char text[256] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// The whole name must match, letter case aside. The pointer leads into d.faces and is good only
// until that vector changes.
const FontFace* FindFace(const FontDialog& d, const std::string& name)
{
    for (const FontFace& f : d.faces)
        if (strcasecmp(f.name.c_str(), name.c_str()) == 0)
            return &f;
    return nullptr;
}

// Only the text is lowered, so word must be given in lower case. Parts of words count too:
// "Semibold" mentions "bold".
bool Mentions(const std::string& text, const char* word)
{
    std::string lower = text;
    // The unsigned char parameter matters: passing a negative char to tolower is undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

FontChoice ReadChoice(HWND dialog, const FontDialog& d)
{
    FontChoice c;
    c.faceName = FieldOrStart(dialog, cmb1, d.startFace);
    // A listed face takes the list's spelling, so a typed "arial" becomes "Arial" when that is the
    // listed name; an unlisted one stays as typed.
    if ((c.face = FindFace(d, c.faceName)))
        c.faceName = c.face->name;
    c.styleText = FieldText(dialog, cmb2);
    // The text is looked up among d.styles, the styles of the face listed so far, which is another
    // reason to read before ShowFace replaces them.
    if (const FontStyle* s = FindStyle(d, c.styleText)) {
        c.style = *s;
        c.styleListed = true;
    } else if (!GetDlgItem(dialog, cmb2)) {
        c.style.bold = d.startBold;
        c.style.italic = d.startItalic;
        c.styleListed = true;
    } else {
        // A typed style that is not listed is judged by its words: "Bold Oblique" gives bold and
        // italic. styleListed stays false, so the caller can tell.
        c.style.bold = Mentions(c.styleText, "bold");
        c.style.italic = Mentions(c.styleText, "italic") || Mentions(c.styleText, "oblique");
    }
    c.points = GetDlgItem(dialog, cmb3) ? ParsePoints(FieldText(dialog, cmb3)) : d.startPoints;
    if (Flags(d) & CF_EFFECTS) {
        c.underline = IsDlgButtonChecked(dialog, chx2) == BST_CHECKED;
        c.strikeOut = IsDlgButtonChecked(dialog, chx1) == BST_CHECKED;
        const LRESULT index = SendDlgItemMessage(dialog, cmb4, CB_GETCURSEL, 0, 0);
        if (index >= 0) {
            // The entry's item data is the index into StandardColorTbl; a value outside 0 to 15
            // leaves the colour black.
            const LRESULT entry = SendDlgItemMessage(dialog, cmb4, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
            if (entry >= 0 && entry < 16)
                c.color = StandardColorTbl[entry].rgb;
        } else if (!GetDlgItem(dialog, cmb4)) {
            c.color = d.cf->rgbColors & 0xFFFFFF;
        }
    }
    return c;
}

LOGFONT LogFontOf(const FontChoice& c)
{
    LOGFONT lf{};
    // A negative height asks for the character height without internal leading: 12 points at 96
    // pixels per inch gives -16. With 0 points the height is 0, which asks for the default size.
    lf.lfHeight = -CharHeightOfPoints(c.points);
    lf.lfWeight = c.style.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = c.style.italic;
    lf.lfUnderline = c.underline;
    lf.lfStrikeOut = c.strikeOut;
    lf.lfCharSet = c.face ? c.face->charSet : ANSI_CHARSET;
    lf.lfPitchAndFamily = c.face ? c.face->pitchAndFamily : 0;
    // A name longer than lfFaceName is cut and still terminated.
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", c.faceName.c_str());
    return lf;
}

// Selects the list's entry that starts with the typed text, leaving the text as typed.
void TypeAhead(HWND dialog, int id, const std::string& text)
{
    if (text.empty())
        return;
    HWND combo = GetDlgItem(dialog, id);
    const LRESULT index = SendMessage(combo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(text.c_str()));
    // The selection goes to the inner list because CB_SETCURSEL on the combo box would overwrite
    // the typed text with the whole entry.
    if (index >= 0)
        SendMessage(GetDlgItem(combo, kComboListId), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void SetField(HWND dialog, FontDialog& d, int id, const char* text)
{
    d.filling = true;
    SetDlgItemText(dialog, id, text);
    d.filling = false;
}

void SelectEntry(HWND dialog, FontDialog& d, int id, LRESULT index)
{
    d.filling = true;
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    d.filling = false;
}

// Lists the styles and sizes of a face, keeping the style and size where it can.
void ShowFace(HWND dialog, FontDialog& d, const FontFace& face, bool bold, bool italic, int points)
{
    d.face = face.name;
    // FillStyles reads d.styles, so it must hold the new face's styles first.
    d.styles = ListStyles(d.dc, face.name, Flags(d));
    FillStyles(dialog, d, bold, italic);
    FillSizes(dialog, d, face, points);
}

void FaceTyped(HWND dialog, FontDialog& d)
{
    const std::string text = FieldText(dialog, cmb1);
    TypeAhead(dialog, cmb1, text);
    // Only a complete listed name switches the lists; a partial one merely moves the highlight.
    // Comparing with d.face avoids a refill when the same face is typed again.
    if (const FontFace* face = FindFace(d, text); face && face->name != d.face) {
        const FontChoice c = ReadChoice(dialog, d);
        ShowFace(dialog, d, *face, c.style.bold, c.style.italic, c.points);
    }
    UpdateSample(dialog, d);
}

void FaceChosen(HWND dialog, FontDialog& d)
{
    const LRESULT index = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
    // The position in the list is not the index in d.faces, as the face list can be sorted; the
    // item data carries that index.
    const LRESULT entry = index >= 0 ? SendDlgItemMessage(dialog, cmb1, CB_GETITEMDATA, static_cast<WPARAM>(index), 0) : -1;
    if (entry < 0 || static_cast<std::size_t>(entry) >= d.faces.size())
        return;
    const FontFace& face = d.faces[static_cast<std::size_t>(entry)];
    if (face.name != d.face) {
        const FontChoice c = ReadChoice(dialog, d);
        ShowFace(dialog, d, face, c.style.bold, c.style.italic, c.points);
    }
    UpdateSample(dialog, d);
}

}  // namespace commdlg
