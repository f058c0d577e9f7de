// The Owner-drawn dialog: a button, a list of colour swatches and a combo box of line widths
// that the dialog procedure draws itself, and a static it colours through WM_CTLCOLOR.
#include <iterator>
#include <string>

#include "windows_demo/demo_dialogs.h"

namespace {

// Shows a dialog whose list, combo box and button are painted by its own procedure, and logs the
// paint requests. InitOwnerDraw fills the controls from SwatchTbl and WidthTbl and stores each
// colour or width as item data, which the drawing code reads back from DRAWITEMSTRUCT.
// DrawOwnerItem logs a request, then passes it on by control type. The list's selection is the
// chosen colour: the button draws it, and a click moves it on and repaints the button. OK reads
// both selections into the status line, while the log stays readable until the next run.
const DLGITEMDEF OwnerDrawItemTbl[] = {
    {"STATIC", 0xFFFF, "&Colours:", 6, 6, 80, 8, SS_LEFT},
    {"LISTBOX", IDC_ODLIST, "", 6, 16, 80, 66,
     LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {"STATIC", 0xFFFF, "&Line width:", 94, 6, 80, 8, SS_LEFT},
    {"COMBOBOX", IDC_ODCOMBO, "", 94, 16, 80, 70,
     CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDC_ODBUTTON, "&Next colour", 94, 36, 80, 20, BS_OWNERDRAW | WS_TABSTOP | WS_GROUP},
    {"STATIC", IDC_ODSTATIC, "Coloured by WM_CTLCOLOR", 94, 62, 80, 20, SS_CENTER},
    {"BUTTON", IDOK, "OK", 182, 6, 46, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDCANCEL, "Cancel", 182, 24, 46, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

const DLGDEF OwnerDrawDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                             40, 30, 234, 88, "Owner-drawn Controls", nullptr, "Helv", 8,
                             OwnerDrawItemTbl, static_cast<int>(std::size(OwnerDrawItemTbl))};

struct tagSWATCH {
    const char* name;
    COLORREF color;
};
// The order matters: the list is filled in this order and has no LBS_SORT, so a list index is also
// an index into this table. DrawColourButton and ReportOwnerDraw depend on that.
const tagSWATCH SwatchTbl[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)}, {"Green", RGB(0, 128, 0)},
    {"Navy", RGB(0, 0, 128)},      {"Red", RGB(255, 0, 0)},    {"Lime", RGB(0, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Yellow", RGB(255, 255, 0)}, {"White", RGB(255, 255, 255)},
};
const int WidthTbl[] = {1, 2, 3, 5, 8};

// Once the log is full, further requests are still drawn but no longer recorded, so
// DemoDrawItemCount stops rising.
constexpr std::size_t kLogLimit = 10000;
std::vector<tagDRAWITEMLOG> DrawLogTbl;
HBRUSH StaticBrush;  // the coloured static's background, while the dialog is open

void FillWith(HDC dc, const RECT& r, COLORREF color)
{
    // The brush lives for this one call; deleting it here keeps repeated painting from using up
    // GDI objects.
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A rectangle's frame in one colour, one pixel wide.
void FrameWith(HDC dc, const RECT& r, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

// The background of an item, in the highlight colours when it is selected; the text colour to use.
COLORREF PaintItemBackground(HDC dc, const RECT& r, bool selected)
{
    FillWith(dc, r, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    return GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
}

void PaintItemText(HDC dc, RECT r, const char* text, COLORREF color)
{
    // An opaque background would paint the DC's background colour behind the letters, over the
    // highlight just filled in.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    DrawText(dc, text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void DrawSwatchItem(const DRAWITEMSTRUCT& dis)
{
    RECT r = dis.rcItem;
    COLORREF text = PaintItemBackground(dis.hDC, r, dis.itemState & ODS_SELECTED);
    // For an item from 0 to 18 the swatch spans 2 to 16 vertically and is 20 wide; the name starts
    // at 26, four pixels past its right edge.
    RECT swatch{r.left + 2, r.top + 2, r.left + 22, r.bottom - 2};
    FillWith(dis.hDC, swatch, static_cast<COLORREF>(dis.itemData));
    // The outline takes the text colour, which contrasts with the background in either state, so a
    // white swatch still shows on a white row.
    FrameWith(dis.hDC, swatch, text);
    char name[32] = "";
    // LB_GETTEXT gives the string only because the list has LBS_HASSTRINGS. It copies without a
    // length limit, so the names in SwatchTbl must fit this buffer.
    SendMessage(dis.hwndItem, LB_GETTEXT, dis.itemID, reinterpret_cast<LPARAM>(name));
    r.left += 26;
    PaintItemText(dis.hDC, r, name, text);
}

void DrawWidthItem(const DRAWITEMSTRUCT& dis)
{
    RECT r = dis.rcItem;
    COLORREF ink = PaintItemBackground(dis.hDC, r, dis.itemState & ODS_SELECTED);
    int width = static_cast<int>(dis.itemData);
    int middle = (r.top + r.bottom) / 2;
    // The bar is centred on the row: with a row from 0 to 16 and a width of 5, middle is 8 and the
    // bar runs from 6 to 11, exactly five pixels.
    RECT line{r.left + 4, middle - width / 2, r.left + 40, middle - width / 2 + width};
    FillWith(dis.hDC, line, ink);
    char name[32] = "";
    SendMessage(dis.hwndItem, CB_GETLBTEXT, dis.itemID, reinterpret_cast<LPARAM>(name));
    r.left += 46;
    PaintItemText(dis.hDC, r, name, ink);
}

// The button shows the chosen colour; pressed, its bevel turns in and its face moves down-right.
void DrawColourButton(HWND dialog, const DRAWITEMSTRUCT& dis)
{
    RECT r = dis.rcItem;
    bool pressed = dis.itemState & ODS_SELECTED;
    FillWith(dis.hDC, r, GetSysColor(COLOR_BTNFACE));
    FrameWith(dis.hDC, r, RGB(0, 0, 0));
    // What follows is laid out inside the black outline, so the bevel does not cover it.
    InflateRect(&r, -1, -1);
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    RECT top{r.left, r.top, r.right, r.top + 1}, left{r.left, r.top, r.left + 1, r.bottom};
    RECT bottom{r.left, r.bottom - 1, r.right, r.bottom}, right{r.right - 1, r.top, r.right, r.bottom};
    FillWith(dis.hDC, top, pressed ? dark : light);
    FillWith(dis.hDC, left, pressed ? dark : light);
    // The lower and right edges are drawn only when the button is up; when it is pressed, the dark
    // top and left edges alone make it look sunken.
    if (!pressed) {
        FillWith(dis.hDC, bottom, dark);
        FillWith(dis.hDC, right, dark);
    }
    int shift = pressed ? 1 : 0;
    LRESULT at = SendDlgItemMessage(dialog, IDC_ODLIST, LB_GETCURSEL, 0, 0);
    RECT swatch{r.left + 4 + shift, r.top + 4 + shift, r.left + 20 + shift, r.bottom - 4 + shift};
    // LB_GETCURSEL gives a negative value when nothing is selected; the swatch is then left out,
    // and the label keeps its place.
    if (at >= 0 && at < static_cast<LRESULT>(std::size(SwatchTbl))) {
        FillWith(dis.hDC, swatch, SwatchTbl[at].color);
        FrameWith(dis.hDC, swatch, RGB(0, 0, 0));
    }
    RECT label{swatch.right + 4, r.top + shift, r.right + shift, r.bottom + shift};
    SetBkMode(dis.hDC, TRANSPARENT);
    SetTextColor(dis.hDC, GetSysColor(COLOR_BTNTEXT));
    char text[64] = "";
    GetWindowText(dis.hwndItem, text, sizeof text);
    DrawText(dis.hDC, text, -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (dis.itemState & ODS_FOCUS) {  // the dotted frame hugs the text
        RECT extent = label;
        // DT_CALCRECT draws nothing and only sets extent to the size of the text. The text is
        // centred by DT_VCENTER, so its top must be worked out separately: for a label from 1 to
        // 19 and text 13 high, (20 - 13) / 2 gives 3.
        DrawText(dis.hDC, text, -1, &extent, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        int top = (label.top + label.bottom - (extent.bottom - extent.top)) / 2;
        RECT focus{label.left - 2, top - 1, label.left + (extent.right - extent.left) + 2, top + (extent.bottom - extent.top) + 1};
        DrawFocusRect(dis.hDC, &focus);
    }
}

// Lists: a change of focus alone toggles the dotted frame (it is drawn by inversion); anything
// else draws the whole item, with the frame when the item has the focus.
void DrawListItem(const DRAWITEMSTRUCT& dis)
{
    RECT focus = dis.rcItem;
    // Drawing the frame a second time removes it, so this one call serves both gaining and losing
    // the focus. It relies on the frame's present state matching the last request.
    if (dis.itemAction == ODA_FOCUS) {
        DrawFocusRect(dis.hDC, &focus);
        return;
    }
    if (dis.itemID == static_cast<UINT>(-1)) {  // an empty list or field: the focus frame only
        FillWith(dis.hDC, focus, GetSysColor(COLOR_WINDOW));
    } else if (dis.CtlType == ODT_LISTBOX) {
        DrawSwatchItem(dis);
    } else {
        DrawWidthItem(dis);
    }
    // The item's background has just been repainted, which wiped out any old frame, so this
    // inversion leaves the frame visible.
    if (dis.itemState & ODS_FOCUS)
        DrawFocusRect(dis.hDC, &focus);
}

void DrawOwnerItem(HWND dialog, const DRAWITEMSTRUCT& dis)
{
    if (DrawLogTbl.size() < kLogLimit)
        DrawLogTbl.push_back({dis.CtlID, dis.itemID, dis.itemAction, dis.itemState});
    if (dis.CtlType == ODT_BUTTON)
        DrawColourButton(dialog, dis);
    else
        DrawListItem(dis);
}

void MeasureOwnerItem(MEASUREITEMSTRUCT* mis)
{
    // Fixed-height controls ask for this while they are being created, before WM_INITDIALOG, so it
    // must not depend on anything InitOwnerDraw sets up.
    mis->itemHeight = mis->CtlType == ODT_LISTBOX ? 18 : 16;
}

void InitOwnerDraw(HWND dialog)
{
    for (const tagSWATCH& s : SwatchTbl) {
        LRESULT at = SendDlgItemMessage(dialog, IDC_ODLIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.name));
        // The item data is kept apart from the string, so DrawSwatchItem gets its colour without
        // looking in SwatchTbl.
        SendDlgItemMessage(dialog, IDC_ODLIST, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(s.color));
    }
    for (int width : WidthTbl) {
        char name[16];
        // The control keeps its own copy of the string, so name can be reused for the next width.
        wsprintf(name, width == 1 ? "%d pixel" : "%d pixels", width);
        LRESULT at = SendDlgItemMessage(dialog, IDC_ODCOMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        SendDlgItemMessage(dialog, IDC_ODCOMBO, CB_SETITEMDATA, static_cast<WPARAM>(at), width);
    }
    SendDlgItemMessage(dialog, IDC_ODLIST, LB_SETCURSEL, 0, 0);
    SendDlgItemMessage(dialog, IDC_ODCOMBO, CB_SETCURSEL, 0, 0);
    // The colour must match the text background in StaticColours, or the letters would stand in
    // boxes of another shade.
    StaticBrush = CreateSolidBrush(RGB(255, 255, 0));
}

void ReportOwnerDraw(HWND dialog)
{
    LRESULT colour = SendDlgItemMessage(dialog, IDC_ODLIST, LB_GETCURSEL, 0, 0);
    LRESULT width = SendDlgItemMessage(dialog, IDC_ODCOMBO, CB_GETCURSEL, 0, 0);
    std::string s = "Owner-drawn: colour=";
    s += colour >= 0 && colour < static_cast<LRESULT>(std::size(SwatchTbl)) ? SwatchTbl[colour].name : "-";
    // The width comes from the item data, not the index: selecting the fourth entry, index 3,
    // reports 5. No selection reports 0.
    s += " width=" + std::to_string(width >= 0 ? SendDlgItemMessage(dialog, IDC_ODCOMBO, CB_GETITEMDATA,
                                                                        static_cast<WPARAM>(width), 0)
                                                  : 0);
    SetDemoStatus(s.c_str());
}

// The button moves the list on to the next colour, round to the first.
void NextColour(HWND dialog)
{
    LRESULT at = SendDlgItemMessage(dialog, IDC_ODLIST, LB_GETCURSEL, 0, 0);
    LRESULT count = SendDlgItemMessage(dialog, IDC_ODLIST, LB_GETCOUNT, 0, 0);
    // With nine colours, index 8 goes to 9 % 9 = 0. No selection, -1, also leads to 0, and the
    // count test avoids a division by zero.
    if (count > 0)
        SendDlgItemMessage(dialog, IDC_ODLIST, LB_SETCURSEL, static_cast<WPARAM>((at + 1) % count), 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the button has to be repainted from here.
    InvalidateRect(GetDlgItem(dialog, IDC_ODBUTTON), nullptr, FALSE);
}

BOOL OwnerDrawCommand(HWND dialog, WORD id, WORD code)
{
    switch (id) {
    case IDC_ODBUTTON:
        if (code == BN_CLICKED)
            NextColour(dialog);
        return TRUE;
    case IDC_ODLIST:
        if (code == LBN_SELCHANGE)
            InvalidateRect(GetDlgItem(dialog, IDC_ODBUTTON), nullptr, FALSE);
        return TRUE;
    case IDOK:
        ReportOwnerDraw(dialog);
        EndDialog(dialog, IDOK);
        return TRUE;
    case IDCANCEL:
        SetDemoStatus("Owner-drawn: cancelled");
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

// The coloured static: blue text on yellow.
BOOL StaticColours(HWND dialog, HDC dc, LPARAM lParam)
{
    WORD control = LOWORD(static_cast<DWORD>(lParam));
    // The message carries the control's handle in the low word of lParam, so only the low 16 bits
    // are compared. Other controls get FALSE and keep their default colours.
    if (control != static_cast<WORD>(reinterpret_cast<std::uintptr_t>(GetDlgItem(dialog, IDC_ODSTATIC))))
        return FALSE;
    SetTextColor(dc, RGB(0, 0, 192));
    SetBkColor(dc, RGB(255, 255, 0));
    return static_cast<BOOL>(reinterpret_cast<std::uintptr_t>(StaticBrush));
}

BOOL CALLBACK OWNERDRAWDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG: InitOwnerDraw(dialog); return TRUE;
    case WM_MEASUREITEM: MeasureOwnerItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)); return TRUE;
    case WM_DRAWITEM: DrawOwnerItem(dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_CTLCOLOR: return StaticColours(dialog, reinterpret_cast<HDC>(wParam), lParam);
    case WM_COMMAND:
        // The control's id is in wParam and the notification code in the high word of lParam.
        return OwnerDrawCommand(dialog, static_cast<WORD>(wParam), HIWORD(static_cast<DWORD>(lParam)));
    case WM_DESTROY:
        // Pairs with the brush made in InitOwnerDraw; each run of the dialog makes and frees its
        // own.
        DeleteObject(StaticBrush);
        StaticBrush = nullptr;
        return FALSE;
    }
    return FALSE;
}

}  // namespace

void RunOwnerDrawDialog(HWND frame)
{
    // Cleared at the start and not at the end, so the counts can still be read after the dialog
    // has closed.
    DrawLogTbl.clear();
    DvRegisterDialog("OWNERDRAWDLG", &OwnerDrawDlg);
    DialogBox(DemoInstance(frame), "OWNERDRAWDLG", frame, OWNERDRAWDLGPROC);
}

int DemoDrawItemCount(UINT ctlId)
{
    int count = 0;
    for (const tagDRAWITEMLOG& e : DrawLogTbl)
        count += e.ctlId == ctlId;
    return count;
}

const std::vector<tagDRAWITEMLOG>& DemoDrawItemLog() { return DrawLogTbl; }
