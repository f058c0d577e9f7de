// ChooseFont: the font dialog on the dialog manager; its procedure, the sample it paints and
// the checks of the caller's record.
#include "commdlg/common_errors.h"
#include "commdlg/font_dialog.h"
#include "user/dialogs.h"

namespace commdlg {
namespace {

constexpr DWORD kClassicStructSize = 46;   // the record as 16-bit programs fill it
constexpr DWORD kMaxLessThanMin = 0x2002;  // CFERR_MAXLESSTHANMIN
constexpr char kStateProp[] = "DvFontDialog";

// Null before WM_INITDIALOG has set the property and again after Forget, so the message handlers
// must allow for that.
FontDialog* StateOf(HWND dialog) { return static_cast<FontDialog*>(GetProp(dialog, kStateProp)); }

bool SampleRect(HWND dialog, RECT* r)
{
    // The sample's own control marks its place; without it, the inside of the "Sample" group.
    HWND place = GetDlgItem(dialog, stc5);
    const bool inGroup = !place;
    if (inGroup)
        place = GetDlgItem(dialog, grp2);
    // The visibility test is for the group alone: InitFontDialog hides stc5 on purpose, and a
    // hidden window still has a rectangle.
    if (!place || (inGroup && !IsWindowVisible(place)))
        return false;
    GetWindowRect(place, r);
    // GetWindowRect answers in screen coordinates, while painting and invalidating need those of
    // the dialog's client area.
    POINT corners[2] = {{r->left, r->top}, {r->right, r->bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    *r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    // Keeps clear of the group's frame, and of its caption at the top: a group of 100 by 40 leaves
    // 88 by 24. One too small for that fails the test below.
    if (inGroup) {
        r->left += 6;
        r->right -= 6;
        r->top += 12;
        r->bottom -= 4;
    }
    return r->right > r->left && r->bottom > r->top;
}

const char* DescriptionOf(const FontChoice& c)
{
    // A typed name that is no listed face has no description. The results are literals, so the
    // pointer stays valid.
    if (!c.face)
        return "";
    if (c.face->bitmap)
        return c.styleListed && c.style.simulated ? "A bitmap font at its own sizes, this style drawn by the screen."
                                                  : "A bitmap font, drawn at its own sizes.";
    return "A scalable font: the same shapes at every size.";
}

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
    // The client area starts at 0, so its bottom is its height. A line of 13 pixels at 190 needs
    // 203 and does not fit in 200.
    return top.y + DialogLineHeight(dialog) <= client.bottom;
}

void PaintSample(HWND dialog, const FontDialog& d)
{
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even when there is no sample to draw; without them the area
    // would stay invalid and WM_PAINT would keep coming.
    HDC dc = BeginPaint(dialog, &ps);
    RECT r;
    if (dc && SampleRect(dialog, &r))
        DrawFontSample(dc, r, d.sampleFont, ReadChoice(dialog, d).color);
    EndPaint(dialog, &ps);
}

}  // namespace

// ---- the sample ----

void UpdateSample(HWND dialog, FontDialog& d)
{
    const FontChoice c = ReadChoice(dialog, d);
    if (DescriptionFits(dialog))
        SetDlgItemText(dialog, stc6, DescriptionOf(c));
    if (c.points <= 0)
        return;  // the sample keeps the last size that was a number
    const LOGFONT lf = LogFontOf(c);
    // The new font is made before the old one is deleted, so a failure leaves the current sample
    // in place.
    HFONT font = CreateFontIndirect(&lf);
    if (!font)
        return;
    // d owns this font: each replacement deletes the one before, and Forget deletes the last.
    if (d.sampleFont)
        DeleteObject(d.sampleFont);
    d.sampleFont = font;
    RECT r;
    if (SampleRect(dialog, &r))
        InvalidateRect(dialog, &r, TRUE);
}

int DialogLineHeight(HWND dialog)
{
    const user::DialogState* state = user::DialogOf(dialog);
    // Used when no device context or font metrics can be had, so the callers always get a positive
    // height.
    int height = 13;
    if (HDC dc = CreateCompatibleDC(nullptr)) {
        HGDIOBJ old = SelectObject(dc, state && state->font ? static_cast<HGDIOBJ>(state->font) : GetStockObject(SYSTEM_FONT));
        TEXTMETRIC tm{};
        if (GetTextMetrics(dc, &tm) && tm.tmHeight > 0)
            height = tm.tmHeight;
        // The font belongs to the dialog or the system, so it is taken out of the context before
        // that is deleted.
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    return height;
}

// ---- the dialog procedure ----

namespace {

BOOL Command(HWND dialog, FontDialog& d, int id, WORD code)
{
    switch (id) {
    case IDOK:
        // A refused choice keeps the dialog open with the fields as they are. AcceptChoice has
        // filled the caller's record by the time EndDialog runs.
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
        // Completes the typed text first, so that the sample below is made from the completed
        // field.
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
        // Help is the owner's work: it gets the registered message with the dialog and the
        // caller's record. Without an owner the button does nothing.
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

void DrawItem(const FontDialog* d, const DRAWITEMSTRUCT& item)
{
    switch (item.CtlID) {
    case cmb1: {
        // The item data is the index stored by FillFacesAndColors. The bound also covers an item
        // without valid data, which is then drawn as not scalable.
        const bool scalable = d && item.itemData < d->faces.size() && !d->faces[item.itemData].bitmap;
        DrawFaceItem(item, scalable);
        break;
    }
    case cmb3: DrawSizeItem(item); break;
    case cmb4: {
        // Works on a copy because DrawColorItem is given the colour's table index, not its place
        // in the list: an entry at position 3 with data 7 is passed on as 7. An empty item or data
        // outside the 16 colours becomes -1.
        DRAWITEMSTRUCT colour = item;
        colour.itemID = static_cast<int>(item.itemID) >= 0 && item.itemData < 16 ? static_cast<UINT>(item.itemData)
                                                                                  : static_cast<UINT>(-1);
        DrawColorItem(colour);
        break;
    }
    default: break;
    }
}

void Forget(HWND dialog, FontDialog& d)
{
    if (d.sampleFont)
        DeleteObject(d.sampleFont);
    d.sampleFont = nullptr;
    // Later messages then find no state. The FontDialog itself is not freed, as it is a local of
    // ChooseFont.
    RemoveProp(dialog, kStateProp);
}

BOOL CALLBACK FontDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    FontDialog* d = StateOf(dialog);
    if (msg == WM_INITDIALOG) {
        d = reinterpret_cast<FontDialog*>(lParam);
        // Set before the fields are filled, because filling them sends messages back to this
        // procedure, which finds its state through the property.
        SetProp(dialog, kStateProp, d);
        InitFontDialog(dialog, *d);
        if (Flags(*d) & CF_ENABLEHOOK)
            return static_cast<BOOL>(d->cf->lpfnHook(dialog, msg, wParam, reinterpret_cast<LPARAM>(d->cf)));
        return TRUE;
    }
    // The hook sees every message first; an answer other than 0 means it handled it (the
    // dialog's own record goes with the window all the same).
    if (d && (Flags(*d) & CF_ENABLEHOOK)) {
        if (UINT answer = d->cf->lpfnHook(dialog, msg, wParam, lParam)) {
            if (msg == WM_DESTROY)
                Forget(dialog, *d);
            return static_cast<BOOL>(answer);
        }
        // Looked up again because the hook may have destroyed the dialog, in which case Forget has
        // run and the state is gone.
        d = StateOf(dialog);
    }
    switch (msg) {
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Needs no state, since a control can ask for its size while the dialog is still being
        // created. The colour list gets 3 pixels more per line.
        mis->itemHeight = static_cast<UINT>(DialogLineHeight(dialog) + (mis->CtlID == cmb4 ? 3 : 0));
        return TRUE;
    }
    case WM_DRAWITEM: DrawItem(d, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_PAINT:
        if (!d)
            return FALSE;
        PaintSample(dialog, *d);
        return TRUE;
    case WM_COMMAND:
        // Changes the dialog makes itself while filling are reported as handled and go no further;
        // without this they would be taken for the user's choices.
        if (!d || d->filling)
            return d != nullptr;
        // The control's id is in wParam and the notification code in the high word of lParam.
        return Command(dialog, *d, static_cast<int>(wParam), HIWORD(static_cast<DWORD>(lParam)));
    case WM_DESTROY:
        if (d)
            Forget(dialog, *d);
        return FALSE;
    default: return FALSE;
    }
}

// Why the record cannot start a dialog, or 0.
DWORD CheckRecord(const CHOOSEFONT* cf)
{
    if (!cf)
        return CDERR_INITIALIZATION;
    // Checked before any other field is read. Both the native size and the classic one are
    // accepted, and the first check that fails decides the error.
    if (cf->lStructSize != sizeof(CHOOSEFONT) && cf->lStructSize != kClassicStructSize)
        return CDERR_STRUCTSIZE;
    if (!cf->lpLogFont)
        return CDERR_INITIALIZATION;
    if (cf->hwndOwner && !IsWindow(cf->hwndOwner))
        return CDERR_INITIALIZATION;
    if ((cf->Flags & CF_ENABLEHOOK) && !cf->lpfnHook)
        return CDERR_NOHOOK;
    if ((cf->Flags & CF_ENABLETEMPLATE) && !cf->lpTemplateName)
        return CDERR_NOTEMPLATE;
    if (cf->Flags & CF_ENABLETEMPLATEHANDLE)
        return CDERR_NOTEMPLATE;  // templates are named here, never handed over in memory
    // Equal limits are allowed and leave a single size.
    if ((cf->Flags & CF_LIMITSIZE) && cf->nSizeMax < cf->nSizeMin)
        return kMaxLessThanMin;
    return 0;
}

}  // namespace

}  // namespace commdlg

using namespace commdlg;

BOOL WINAPI ChooseFont(LPCHOOSEFONT cf)
{
    // Cleared first, so that after FALSE an error of 0 means the user cancelled.
    SetCommDlgError(0);
    if (DWORD error = CheckRecord(cf)) {
        SetCommDlgError(error);
        return FALSE;
    }
    // The dialog keeps a pointer to this local; that holds because the call below returns after
    // the dialog has closed.
    FontDialog d;
    d.cf = cf;
    // Printer fonts alone are the printer DC's; otherwise the screen's (the same fonts here).
    const bool printerOnly = (cf->Flags & CF_BOTH) == CF_PRINTERFONTS;
    HDC screen = (cf->Flags & CF_SCREENFONTS) ? GetDC(nullptr) : nullptr;
    d.dc = printerOnly ? cf->hDC : screen;
    if (d.dc)
        d.faces = ListFaces(d.dc, cf->Flags);
    // Also reached when the caller set neither the screen nor the printer flag, as there is then
    // no device context to list from.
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
    // Released after the dialog has ended, since AcceptChoice still lists sizes from it. A printer
    // context belongs to the caller and is not released here.
    if (screen)
        ReleaseDC(nullptr, screen);
    if (result == -1) {
        // Never started: the program's template is not registered (or could not be made).
        SetCommDlgError(!d.initialised && (cf->Flags & CF_ENABLETEMPLATE) ? CDERR_FINDRESFAILURE : CDERR_DIALOGFAILURE);
        return FALSE;
    }
    // Any other result, such as a different value a hook passed to EndDialog, counts as no choice.
    return result == TRUE;
}
