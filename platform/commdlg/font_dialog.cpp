// ChooseFont: the font dialog on the dialog manager. The face, style and size fields are what
// the dialog reads back; their lists only offer entries, so a typed face or size works too.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commdlg/common_errors.h"
#include "commdlg/font_dialog.h"
#include "user/dialogs.h"

namespace commdlg {
namespace {

constexpr DWORD kClassicStructSize = 46;  // the record as 16-bit programs fill it
constexpr DWORD kNoHookError = 0x000B;    // CDERR_NOHOOK
constexpr DWORD kDialogFailure = 0xFFFF;  // CDERR_DIALOGFAILURE
constexpr DWORD kMaxLessThanMin = 0x2002; // CFERR_MAXLESSTHANMIN
constexpr int kComboListId = 1000;        // the list inside a simple combo box
constexpr char kStateProp[] = "DvFontDialog";
constexpr char kCaption[] = "Font";

struct FontDialog {
    CHOOSEFONT* cf = nullptr;
    HDC dc = nullptr;  // whose fonts are listed
    std::vector<FontFace> faces;
    std::vector<FontStyle> styles;  // of `face`
    std::string face;               // the face whose styles and sizes are listed
    std::string startFace;          // what a template without a field keeps
    bool startBold = false, startItalic = false;
    int startPoints = 0;
    HFONT sampleFont = nullptr;
    bool initialised = false;
    bool filling = false;  // the dialog sets a field: the field's echoes are not the user's
};

// What the fields say now.
struct Choice {
    std::string faceName;
    const FontFace* face = nullptr;    // null: a name not in the list
    FontStyle style{"Regular"};
    bool styleListed = false;
    std::string styleText;
    int points = 0;                    // 0: the size field holds no number
    bool underline = false, strikeOut = false;
    COLORREF color = RGB(0, 0, 0);
};

FontDialog* StateOf(HWND dialog) { return static_cast<FontDialog*>(GetProp(dialog, kStateProp)); }

DWORD Flags(const FontDialog& d) { return d.cf->Flags; }

std::string FieldText(HWND dialog, int id)
{
    char text[256] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

const FontFace* FindFace(const FontDialog& d, const std::string& name)
{
    for (const FontFace& f : d.faces)
        if (strcasecmp(f.name.c_str(), name.c_str()) == 0)
            return &f;
    return nullptr;
}

const FontStyle* FindStyle(const FontDialog& d, const std::string& name)
{
    for (const FontStyle& s : d.styles)
        if (strcasecmp(s.name, name.c_str()) == 0)
            return &s;
    return nullptr;
}

bool Mentions(const std::string& text, const char* word)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

// A whole number of points from 1 to 999, spaces around it allowed; 0 otherwise.
int ParsePoints(const std::string& text)
{
    std::size_t i = text.find_first_not_of(' '), end = text.find_last_not_of(' ');
    if (i == std::string::npos)
        return 0;
    int points = 0;
    for (; i <= end; ++i) {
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

Choice ReadChoice(HWND dialog, const FontDialog& d)
{
    Choice c;
    c.faceName = FieldOrStart(dialog, cmb1, d.startFace);
    if ((c.face = FindFace(d, c.faceName)))
        c.faceName = c.face->name;
    c.styleText = FieldText(dialog, cmb2);
    if (const FontStyle* s = FindStyle(d, c.styleText)) {
        c.style = *s;
        c.styleListed = true;
    } else if (!GetDlgItem(dialog, cmb2)) {
        c.style.bold = d.startBold;
        c.style.italic = d.startItalic;
        c.styleListed = true;
    } else {
        c.style.bold = Mentions(c.styleText, "bold");
        c.style.italic = Mentions(c.styleText, "italic") || Mentions(c.styleText, "oblique");
    }
    c.points = GetDlgItem(dialog, cmb3) ? ParsePoints(FieldText(dialog, cmb3)) : d.startPoints;
    if (Flags(d) & CF_EFFECTS) {
        c.underline = IsDlgButtonChecked(dialog, chx2) == BST_CHECKED;
        c.strikeOut = IsDlgButtonChecked(dialog, chx1) == BST_CHECKED;
        const LRESULT index = SendDlgItemMessage(dialog, cmb4, CB_GETCURSEL, 0, 0);
        if (index >= 0) {
            const LRESULT entry = SendDlgItemMessage(dialog, cmb4, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
            if (entry >= 0 && entry < 16)
                c.color = StandardColorTbl[entry].rgb;
        } else if (!GetDlgItem(dialog, cmb4)) {
            c.color = d.cf->rgbColors & 0xFFFFFF;
        }
    }
    return c;
}

LOGFONT LogFontOf(const Choice& c)
{
    LOGFONT lf{};
    lf.lfHeight = -CharHeightOfPoints(c.points);
    lf.lfWeight = c.style.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = c.style.italic;
    lf.lfUnderline = c.underline;
    lf.lfStrikeOut = c.strikeOut;
    lf.lfCharSet = c.face ? c.face->charSet : ANSI_CHARSET;
    lf.lfPitchAndFamily = c.face ? c.face->pitchAndFamily : 0;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", c.faceName.c_str());
    return lf;
}

// ---- filling the fields ----

// Selects the list's entry that starts with the typed text, leaving the text as typed.
void TypeAhead(HWND dialog, int id, const std::string& text)
{
    if (text.empty())
        return;
    HWND combo = GetDlgItem(dialog, id);
    const LRESULT index = SendMessage(combo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(text.c_str()));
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

void FillStyles(HWND dialog, FontDialog& d, bool bold, bool italic)
{
    d.filling = true;
    SendDlgItemMessage(dialog, cmb2, CB_RESETCONTENT, 0, 0);
    int chosen = d.styles.empty() ? -1 : 0;
    for (std::size_t i = 0; i < d.styles.size(); ++i) {
        SendDlgItemMessage(dialog, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.styles[i].name));
        if (d.styles[i].bold == bold && d.styles[i].italic == italic)
            chosen = static_cast<int>(i);
    }
    d.filling = false;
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
        SendDlgItemMessage(dialog, cmb3, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
        if (sizes[i] == points ||
            (face.bitmap && (chosen < 0 || std::abs(sizes[i] - points) < std::abs(sizes[chosen] - points))))
            chosen = static_cast<int>(i);
    }
    d.filling = false;
    if (chosen >= 0) {
        SelectEntry(dialog, d, cmb3, chosen);
    } else if (points > 0) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", points);
        SetField(dialog, d, cmb3, text);
    }
}

// Lists the styles and sizes of a face, keeping the style and size where it can.
void ShowFace(HWND dialog, FontDialog& d, const FontFace& face, bool bold, bool italic, int points)
{
    d.face = face.name;
    d.styles = ListStyles(d.dc, face.name, Flags(d));
    FillStyles(dialog, d, bold, italic);
    FillSizes(dialog, d, face, points);
}

// ---- the sample ----

bool SampleRect(HWND dialog, RECT* r)
{
    // The sample's own control marks its place; without it, the inside of the "Sample" group.
    HWND place = GetDlgItem(dialog, stc5);
    const bool inGroup = !place;
    if (inGroup)
        place = GetDlgItem(dialog, grp2);
    if (!place || (inGroup && !IsWindowVisible(place)))
        return false;
    GetWindowRect(place, r);
    POINT corners[2] = {{r->left, r->top}, {r->right, r->bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    *r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    if (inGroup) {
        r->left += 6;
        r->right -= 6;
        r->top += 12;
        r->bottom -= 4;
    }
    return r->right > r->left && r->bottom > r->top;
}

const char* DescriptionOf(const Choice& c)
{
    if (!c.face)
        return "";
    if (c.face->bitmap)
        return c.styleListed && c.style.simulated ? "A bitmap font at its own sizes, this style drawn by the screen."
                                                  : "A bitmap font, drawn at its own sizes.";
    return "A scalable font: the same shapes at every size.";
}

int ItemHeight(HWND dialog);

// A template may put the description at the very edge: half a line of it says nothing.
bool DescriptionFits(HWND dialog)
{
    HWND line = GetDlgItem(dialog, stc6);
    if (!line)
        return false;
    RECT r{}, client{};
    GetWindowRect(line, &r);
    POINT top{r.left, r.top};
    ScreenToClient(dialog, &top);
    GetClientRect(dialog, &client);
    return top.y + ItemHeight(dialog) <= client.bottom;
}

void UpdateSample(HWND dialog, FontDialog& d)
{
    const Choice c = ReadChoice(dialog, d);
    if (DescriptionFits(dialog))
        SetDlgItemText(dialog, stc6, DescriptionOf(c));
    if (c.points <= 0)
        return;  // the sample keeps the last size that was a number
    const LOGFONT lf = LogFontOf(c);
    HFONT font = CreateFontIndirect(&lf);
    if (!font)
        return;
    if (d.sampleFont)
        DeleteObject(d.sampleFont);
    d.sampleFont = font;
    RECT r;
    if (SampleRect(dialog, &r))
        InvalidateRect(dialog, &r, TRUE);
}

void PaintSample(HWND dialog, const FontDialog& d)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    RECT r;
    if (dc && SampleRect(dialog, &r))
        DrawFontSample(dc, r, d.sampleFont, ReadChoice(dialog, d).color);
    EndPaint(dialog, &ps);
}

// ---- starting and ending ----

void ShowControl(HWND dialog, int id, bool show)
{
    if (HWND control = GetDlgItem(dialog, id))
        ShowWindow(control, show ? SW_SHOWNA : SW_HIDE);
}

void FillFacesAndColors(HWND dialog, FontDialog& d)
{
    for (std::size_t i = 0; i < d.faces.size(); ++i) {
        const LRESULT index =
            SendDlgItemMessage(dialog, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d.faces[i].name.c_str()));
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
        if (StandardColorTbl[i].rgb == (d.cf->rgbColors & 0xFFFFFF) || (i == 0 && chosen < 0))
            chosen = index;
    }
    SelectEntry(dialog, d, cmb4, chosen);
}

void InitFontDialog(HWND dialog, FontDialog& d)
{
    SetProp(dialog, kStateProp, &d);
    const DWORD flags = Flags(d);
    ShowControl(dialog, stc5, false);  // its place shows the sample the dialog paints
    ShowControl(dialog, psh3, flags & CF_APPLY);
    ShowControl(dialog, pshHelp, flags & CF_SHOWHELP);
    for (int id : {grp1, chx1, chx2, stc4, cmb4})
        ShowControl(dialog, id, flags & CF_EFFECTS);
    FillFacesAndColors(dialog, d);

    LOGFONT start{};
    if (flags & CF_INITTOLOGFONTSTRUCT)
        start = *d.cf->lpLogFont;
    else
        std::snprintf(start.lfFaceName, sizeof start.lfFaceName, "MS Sans Serif");
    int points = PointsOf(start);
    if (!(flags & CF_INITTOLOGFONTSTRUCT) || points <= 0)
        points = 10;
    bool bold = start.lfWeight >= FW_SEMIBOLD, italic = start.lfItalic != 0;
    if ((flags & CF_USESTYLE) && d.cf->lpszStyle && d.cf->lpszStyle[0]) {
        bold = Mentions(d.cf->lpszStyle, "bold");
        italic = Mentions(d.cf->lpszStyle, "italic") || Mentions(d.cf->lpszStyle, "oblique");
    }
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
    if (flags & CF_NOFACESEL)
        SelectEntry(dialog, d, cmb1, -1);
    if (flags & CF_NOSTYLESEL)
        SelectEntry(dialog, d, cmb2, -1);
    if (flags & CF_NOSIZESEL)
        SetField(dialog, d, cmb3, "");
    d.initialised = true;
    UpdateSample(dialog, d);
}

// The message, then the field to put right, its text selected.
bool Refuse(HWND dialog, int id, const char* message)
{
    MessageBox(dialog, message, kCaption, MB_OK | MB_ICONEXCLAMATION);
    if (HWND field = GetDlgItem(dialog, id)) {
        SetFocus(field);
        SendMessage(field, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
    }
    return false;
}

// OK: checks the fields and fills the caller's record; false when the dialog stays.
bool AcceptChoice(HWND dialog, FontDialog& d)
{
    const DWORD flags = Flags(d);
    Choice c = ReadChoice(dialog, d);
    if (c.faceName.empty() || (!c.face && (flags & CF_FORCEFONTEXIST)))
        return Refuse(dialog, cmb1, "There is no font with that name.\nChoose a font from the list of fonts.");
    if (!c.styleListed && (flags & CF_FORCEFONTEXIST))
        return Refuse(dialog, cmb2,
                      "There is no style of this font by that name.\nChoose a style from the list of styles.");
    if (c.points <= 0)
        return Refuse(dialog, cmb3, "Size must be a number.");
    if ((flags & CF_LIMITSIZE) && (c.points < d.cf->nSizeMin || c.points > d.cf->nSizeMax)) {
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
            c.points = *std::min_element(sizes.begin(), sizes.end(), [&](int a, int b) {
                return std::abs(a - c.points) < std::abs(b - c.points);
            });
        }
    }
    CHOOSEFONT& cf = *d.cf;
    *cf.lpLogFont = LogFontOf(c);
    cf.iPointSize = c.points * 10;
    if (flags & CF_EFFECTS)
        cf.rgbColors = c.color;
    cf.nFontType = SCREEN_FONTTYPE | (c.style.bold ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                   (c.style.italic ? ITALIC_FONTTYPE : 0) | (c.styleListed && c.style.simulated ? SIMULATED_FONTTYPE : 0);
    if ((flags & CF_USESTYLE) && cf.lpszStyle)
        std::snprintf(cf.lpszStyle, LF_FACESIZE, "%s", c.styleListed ? c.style.name : c.styleText.c_str());
    return true;
}

// ---- the dialog procedure ----

void FaceTyped(HWND dialog, FontDialog& d)
{
    const std::string text = FieldText(dialog, cmb1);
    TypeAhead(dialog, cmb1, text);
    if (const FontFace* face = FindFace(d, text); face && face->name != d.face) {
        const Choice c = ReadChoice(dialog, d);
        ShowFace(dialog, d, *face, c.style.bold, c.style.italic, c.points);
    }
    UpdateSample(dialog, d);
}

void FaceChosen(HWND dialog, FontDialog& d)
{
    const LRESULT index = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
    const LRESULT entry = index >= 0 ? SendDlgItemMessage(dialog, cmb1, CB_GETITEMDATA, static_cast<WPARAM>(index), 0) : -1;
    if (entry < 0 || static_cast<std::size_t>(entry) >= d.faces.size())
        return;
    const FontFace& face = d.faces[static_cast<std::size_t>(entry)];
    if (face.name != d.face) {
        const Choice c = ReadChoice(dialog, d);
        ShowFace(dialog, d, face, c.style.bold, c.style.italic, c.points);
    }
    UpdateSample(dialog, d);
}

BOOL Command(HWND dialog, FontDialog& d, int id, WORD code)
{
    switch (id) {
    case IDOK:
        if (AcceptChoice(dialog, d))
            EndDialog(dialog, TRUE);
        return TRUE;
    case IDCANCEL:
    case IDABORT: EndDialog(dialog, FALSE); return TRUE;
    case cmb1:
        if (code == CBN_SELCHANGE)
            FaceChosen(dialog, d);
        else if (code == CBN_EDITCHANGE)
            FaceTyped(dialog, d);
        return TRUE;
    case cmb2:
    case cmb3:
        if (code == CBN_EDITCHANGE)
            TypeAhead(dialog, id, FieldText(dialog, id));
        if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)
            UpdateSample(dialog, d);
        return TRUE;
    case cmb4:
        if (code == CBN_SELCHANGE)
            UpdateSample(dialog, d);
        return TRUE;
    case pshHelp:
        if (code == BN_CLICKED && d.cf->hwndOwner)
            SendMessage(d.cf->hwndOwner, RegisterWindowMessage(HELPMSGSTRING), reinterpret_cast<WPARAM>(dialog),
                        reinterpret_cast<LPARAM>(d.cf));
        return TRUE;
    case chx1:
    case chx2:
        if (code == BN_CLICKED)
            UpdateSample(dialog, d);
        return TRUE;
    default: return FALSE;
    }
}

int ItemHeight(HWND dialog)
{
    const user::DialogState* state = user::DialogOf(dialog);
    int height = 13;
    if (HDC dc = CreateCompatibleDC(nullptr)) {
        HGDIOBJ old = SelectObject(dc, state && state->font ? static_cast<HGDIOBJ>(state->font) : GetStockObject(SYSTEM_FONT));
        TEXTMETRIC tm{};
        if (GetTextMetrics(dc, &tm) && tm.tmHeight > 0)
            height = tm.tmHeight;
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    return height;
}

void DrawItem(const FontDialog* d, const DRAWITEMSTRUCT& item)
{
    switch (item.CtlID) {
    case cmb1: {
        const bool scalable = d && item.itemData < d->faces.size() && !d->faces[item.itemData].bitmap;
        DrawFaceItem(item, scalable);
        break;
    }
    case cmb3: DrawSizeItem(item); break;
    case cmb4: {
        DRAWITEMSTRUCT colour = item;
        colour.itemID = static_cast<int>(item.itemID) >= 0 && item.itemData < 16 ? static_cast<UINT>(item.itemData)
                                                                                  : static_cast<UINT>(-1);
        DrawColorItem(colour);
        break;
    }
    default: break;
    }
}

BOOL CALLBACK FontDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    FontDialog* d = StateOf(dialog);
    if (msg == WM_INITDIALOG) {
        d = reinterpret_cast<FontDialog*>(lParam);
        InitFontDialog(dialog, *d);
        if (Flags(*d) & CF_ENABLEHOOK)
            return static_cast<BOOL>(d->cf->lpfnHook(dialog, msg, wParam, reinterpret_cast<LPARAM>(d->cf)));
        return TRUE;
    }
    // The hook sees every message first; an answer other than 0 means it handled it.
    if (d && (Flags(*d) & CF_ENABLEHOOK)) {
        if (UINT answer = d->cf->lpfnHook(dialog, msg, wParam, lParam))
            return static_cast<BOOL>(answer);
        d = StateOf(dialog);
    }
    switch (msg) {
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        mis->itemHeight = static_cast<UINT>(ItemHeight(dialog) + (mis->CtlID == cmb4 ? 3 : 0));
        return TRUE;
    }
    case WM_DRAWITEM: DrawItem(d, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_PAINT:
        if (!d)
            return FALSE;
        PaintSample(dialog, *d);
        return TRUE;
    case WM_COMMAND:
        if (!d || d->filling)
            return d != nullptr;
        return Command(dialog, *d, static_cast<int>(wParam), HIWORD(static_cast<DWORD>(lParam)));
    case WM_DESTROY:
        if (d) {
            if (d->sampleFont)
                DeleteObject(d->sampleFont);
            d->sampleFont = nullptr;
            RemoveProp(dialog, kStateProp);
        }
        return FALSE;
    default: return FALSE;
    }
}

// Why the record cannot start a dialog, or 0.
DWORD CheckRecord(const CHOOSEFONT* cf)
{
    if (!cf)
        return CDERR_INITIALIZATION;
    if (cf->lStructSize != sizeof(CHOOSEFONT) && cf->lStructSize != kClassicStructSize)
        return CDERR_STRUCTSIZE;
    if (!cf->lpLogFont)
        return CDERR_INITIALIZATION;
    if (cf->hwndOwner && !IsWindow(cf->hwndOwner))
        return CDERR_INITIALIZATION;
    if ((cf->Flags & CF_ENABLEHOOK) && !cf->lpfnHook)
        return kNoHookError;
    if ((cf->Flags & CF_ENABLETEMPLATE) && !cf->lpTemplateName)
        return CDERR_NOTEMPLATE;
    if (cf->Flags & CF_ENABLETEMPLATEHANDLE)
        return CDERR_NOTEMPLATE;  // templates are named here, never handed over in memory
    if ((cf->Flags & CF_LIMITSIZE) && cf->nSizeMax < cf->nSizeMin)
        return kMaxLessThanMin;
    return 0;
}

}  // namespace
}  // namespace commdlg

using namespace commdlg;

BOOL WINAPI ChooseFont(LPCHOOSEFONT cf)
{
    SetCommDlgError(0);
    if (DWORD error = CheckRecord(cf)) {
        SetCommDlgError(error);
        return FALSE;
    }
    FontDialog d;
    d.cf = cf;
    // Printer fonts alone are the printer DC's; otherwise the screen's (the same fonts here).
    const bool printerOnly = (cf->Flags & CF_BOTH) == CF_PRINTERFONTS;
    HDC screen = (cf->Flags & CF_SCREENFONTS) ? GetDC(nullptr) : nullptr;
    d.dc = printerOnly ? cf->hDC : screen;
    if (d.dc)
        d.faces = ListFaces(d.dc, cf->Flags);
    if (d.faces.empty()) {
        if (screen)
            ReleaseDC(nullptr, screen);
        SetCommDlgError(CFERR_NOFONTS);
        return FALSE;
    }
    const LPARAM param = reinterpret_cast<LPARAM>(&d);
    const int result =
        (cf->Flags & CF_ENABLETEMPLATE)
            ? DialogBoxParam(cf->hInstance, cf->lpTemplateName, cf->hwndOwner, FontDialogProc, param)
            : DialogBoxIndirectParam(cf->hInstance, &StandardFontTemplate(), cf->hwndOwner, FontDialogProc, param);
    if (screen)
        ReleaseDC(nullptr, screen);
    if (result == -1) {
        // Never started: the program's template is not registered (or could not be made).
        SetCommDlgError(!d.initialised && (cf->Flags & CF_ENABLETEMPLATE) ? CDERR_FINDRESFAILURE : kDialogFailure);
        return FALSE;
    }
    return result == TRUE;
}
