// The Controls dialog: one of every standard control kind. OK reads them all into the status
// line; Cancel leaves them.
#include <iterator>
#include <string>

#include "windows_demo/demo_dialogs.h"

namespace {

// Builds a modal dialog from a static template, fills its controls, keeps the ones that do not
// manage themselves up to date, and reports all the values as one status line. RunControlsDialog
// registers the icon and the template and then starts the dialog, whose procedure passes the
// start, scroll and command messages to InitControls, MoveBar and ControlsCommand. The values live
// only in the controls, so each opening starts from the same defaults. ReportControls reads them
// back and can refuse, in which case the dialog stays open.
constexpr WORD kLabel = 0xFFFF;  // statics nobody asks for
constexpr WORD IDC_CHECK = 101, IDC_AUTOCHECK = 102, IDC_THREESTATE = 103;
// Each set of radio buttons needs consecutive ids, because CheckRadioButton and CheckedIn work on
// the whole range from first to last.
constexpr WORD IDC_RED = 111, IDC_GREEN = 112, IDC_BLUE = 113;
constexpr WORD IDC_SMALL = 121, IDC_MEDIUM = 122, IDC_LARGE = 123;
constexpr WORD IDC_PICTURE = 135;
constexpr WORD IDC_HBAR = 171, IDC_VBAR = 172, IDC_BARPOS = 173;
constexpr WORD IDC_NAME = 141, IDC_UPPER = 142, IDC_READONLY = 143, IDC_NUMBER = 144, IDC_NOTES = 145;
constexpr WORD IDC_SIMPLE = 151, IDC_DROPDOWN = 152, IDC_DROPLIST = 153;
constexpr WORD IDC_FRUIT = 161, IDC_COLUMNS = 162, IDC_FILES = 163;
// The bars run from 0 to kBarMax, and a page click moves them by kBarPage.
constexpr int kBarMax = 100, kBarPage = 10;

// WS_GROUP opens a group that lasts until the next control with the style, and the arrow keys stay
// inside it. Red and Small have it and their neighbours do not, which keeps the two columns of
// radio buttons apart.
constexpr DWORD kTab = WS_TABSTOP, kGroup = WS_GROUP;
constexpr DWORD kField = WS_BORDER | ES_AUTOHSCROLL | kTab | kGroup;

// The lists are as tall as whole items of the dialog font (12 pixels) and their frames.
const DLGITEMDEF ControlsItemTbl[] = {
    {"BUTTON", kLabel, "Check boxes", 6, 4, 108, 50, BS_GROUPBOX | kGroup},
    {"BUTTON", IDC_CHECK, "&Check box", 12, 16, 96, 10, BS_CHECKBOX | kTab | kGroup},
    {"BUTTON", IDC_AUTOCHECK, "&Auto check box", 12, 28, 96, 10, BS_AUTOCHECKBOX | kTab},
    {"BUTTON", IDC_THREESTATE, "&Three states", 12, 40, 96, 10, BS_AUTO3STATE | kTab},
    {"BUTTON", kLabel, "Radio buttons", 6, 58, 108, 50, BS_GROUPBOX | kGroup},
    {"BUTTON", IDC_RED, "&Red", 12, 70, 44, 10, BS_RADIOBUTTON | kTab | kGroup},
    {"BUTTON", IDC_GREEN, "&Green", 12, 82, 44, 10, BS_RADIOBUTTON},
    {"BUTTON", IDC_BLUE, "&Blue", 12, 94, 44, 10, BS_RADIOBUTTON},
    {"BUTTON", IDC_SMALL, "&1 Small", 60, 70, 50, 10, BS_AUTORADIOBUTTON | kTab | kGroup},
    {"BUTTON", IDC_MEDIUM, "&2 Medium", 60, 82, 50, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", IDC_LARGE, "&3 Large", 60, 94, 50, 10, BS_AUTORADIOBUTTON},
    {"BUTTON", kLabel, "Statics", 6, 112, 108, 80, BS_GROUPBOX | kGroup},
    {"STATIC", kLabel, "Left", 12, 124, 96, 8, SS_LEFT},
    {"STATIC", kLabel, "Centre", 12, 134, 96, 8, SS_CENTER},
    {"STATIC", kLabel, "Right", 12, 144, 96, 8, SS_RIGHT},
    {"STATIC", kLabel, "No wrap: this line is cut at its edge", 12, 154, 96, 8, SS_LEFTNOWORDWRAP},
    {"STATIC", IDC_PICTURE, "DemoIcon", 12, 166, 0, 0, SS_ICON},
    {"STATIC", kLabel, "", 40, 170, 12, 12, SS_BLACKRECT},
    {"STATIC", kLabel, "", 56, 170, 12, 12, SS_GRAYRECT},
    {"STATIC", kLabel, "", 72, 170, 12, 12, SS_BLACKFRAME},
    {"STATIC", kLabel, "", 88, 170, 12, 12, SS_GRAYFRAME},
    {"BUTTON", kLabel, "Scroll bars", 6, 196, 108, 34, BS_GROUPBOX | kGroup},
    {"SCROLLBAR", IDC_HBAR, "", 12, 207, 68, 10, SBS_HORZ | kTab | kGroup},
    {"STATIC", IDC_BARPOS, "", 12, 219, 68, 8, SS_LEFT},
    {"SCROLLBAR", IDC_VBAR, "", 96, 205, 10, 22, SBS_VERT | kTab | kGroup},

    {"STATIC", kLabel, "&Name:", 122, 6, 42, 8, SS_LEFT | kGroup},
    {"EDIT", IDC_NAME, "", 166, 4, 60, 12, kField},
    {"STATIC", kLabel, "&Upper case:", 122, 22, 42, 8, SS_LEFT},
    {"EDIT", IDC_UPPER, "", 166, 20, 60, 12, kField | ES_UPPERCASE},
    {"STATIC", kLabel, "Read-only:", 122, 38, 42, 8, SS_LEFT},
    {"EDIT", IDC_READONLY, "Fixed text", 166, 36, 60, 12, kField | ES_READONLY},
    {"STATIC", kLabel, "Nu&mber:", 122, 54, 42, 8, SS_LEFT},
    {"EDIT", IDC_NUMBER, "", 166, 52, 60, 12, kField},
    {"STATIC", kLabel, "N&otes:", 122, 70, 104, 8, SS_LEFT},
    {"EDIT", IDC_NOTES, "", 122, 80, 104, 44,
     ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | kField},
    {"STATIC", kLabel, "&Simple combo box:", 122, 132, 104, 8, SS_LEFT},
    {"COMBOBOX", IDC_SIMPLE, "", 122, 142, 104, 45, CBS_SIMPLE | CBS_AUTOHSCROLL | kTab | kGroup},
    {"STATIC", kLabel, "&Drop-down:", 122, 192, 42, 8, SS_LEFT},
    {"COMBOBOX", IDC_DROPDOWN, "", 166, 190, 60, 60, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | kTab | kGroup},

    {"STATIC", kLabel, "&Fruit:", 234, 6, 100, 8, SS_LEFT},
    {"LISTBOX", IDC_FRUIT, "", 234, 16, 100, 41, LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | kTab | kGroup},
    {"STATIC", kLabel, "Co&lumns:", 234, 64, 100, 8, SS_LEFT},
    {"LISTBOX", IDC_COLUMNS, "", 234, 74, 100, 36, LBS_NOTIFY | LBS_MULTICOLUMN | WS_HSCROLL | WS_BORDER | kTab | kGroup},
    {"STATIC", kLabel, "Fil&es:", 234, 114, 100, 8, SS_LEFT},
    {"LISTBOX", IDC_FILES, "", 234, 124, 100, 41, LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | kTab | kGroup},
    {"STATIC", kLabel, "Dro&p-down list:", 234, 170, 100, 8, SS_LEFT},
    {"COMBOBOX", IDC_DROPLIST, "", 234, 180, 100, 60, CBS_DROPDOWNLIST | WS_VSCROLL | kTab | kGroup},

    {"BUTTON", IDOK, "OK", 234, 214, 46, 14, BS_DEFPUSHBUTTON | kTab | kGroup},
    {"BUTTON", IDCANCEL, "Cancel", 288, 214, 46, 14, BS_PUSHBUTTON | kTab},
};

// Positions and sizes are in dialog units. The lowest frame ends at 196 + 34 = 230 and Cancel at
// 288 + 46 = 334, just inside the 340 by 234 dialog. The item count comes from the table, so a new
// row needs no change here.
const DLGDEF ControlsDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                            10, 4, 340, 234, "Controls", nullptr, "Helv", 8,
                            ControlsItemTbl, static_cast<int>(std::size(ControlsItemTbl))};

// The order does not matter: the list box has LBS_SORT and shows apple first.
const char* const FruitTbl[] = {"pear", "apple", "plum", "cherry", "banana", "orange", "lemon", "mango", "kiwi", "grape"};
// This list is not sorted, so the numbers stay in counting order as they run down the columns.
const char* const NumberTbl[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve"};
const char* const ColourTbl[] = {"red", "green", "blue", "cyan", "magenta", "yellow"};
const char* const FaceTbl[] = {"Courier", "Helv", "Tms Rmn", "Symbol", "System"};
// InitControls selects the first entry, so low is the starting choice.
const char* const LevelTbl[] = {"low", "medium", "high", "highest"};

// The icon static's picture: a framed landscape.
const char* const DemoIconTbl[] = {
    "                                ",
    "                                ",
    "  ############################  ",
    "  #wwwwwwwwwwwwwwwwwwwwwwwwww#  ",
    "  #wbbbbbbbbbbbbbbbbbbbbbbbbw#  ",
    "  #wbbbbbbbbbbbbbbbbbbbbbbbbw#  ",
    "  #wbbbbbbbbbbbbbbbbbybbbbbbw#  ",
    "  #wbbbbbbbbbbbbbbbyyyyybbbbw#  ",
    "  #wbbbbbbbbbbbbbbyyyyyyybbbw#  ",
    "  #wbbbbbbbbbbbbbbyyyyyyybbbw#  ",
    "  #wbbbbbbbbbbbbbyyyyyyyyybbw#  ",
    "  #wbbbbbbbbbbbbbbyyyyyyybbbw#  ",
    "  #wbbbbbbbbbbbbbbyyyyyyybbbw#  ",
    "  #wbbbbbbbbbbbbbbbyyyyybbbbw#  ",
    "  #wbbbbbbbbbbbbbbbbbybbbbbbw#  ",
    "  #wbbbbbbbbbbbbbbbbbbbbbbbbw#  ",
    "  #wbbbbbbbbbbbbbbbbbbbbbbbbw#  ",
    "  #wbbbbbbbbbbbbbbbbggggggbbw#  ",
    "  #wbbbbbbbbbbbbbbbgggggggggw#  ",
    "  #wbbbbbbbbbbbbbbggggggggggw#  ",
    "  #wgbbbbbbbbbbbbgggggggggggw#  ",
    "  #wggbbbbbbbbbbggggggggggggw#  ",
    "  #wgggbbbbbbbbgggggggggggggw#  ",
    "  #wggggbbbbbbggggggggggggggw#  ",
    "  #wggGggggggGggggggGggggggGw#  ",
    "  #wggggGggggggGggggggGgggggw#  ",
    "  #wggggggGggggggGggggggGgggw#  ",
    "  #wgGggggggGggggggGggggggGgw#  ",
    "  #wwwwwwwwwwwwwwwwwwwwwwwwww#  ",
    "  ############################  ",
    "                                ",
    "                                ",
};
// Must match the icon table: RegisterDemoIcon reads exactly this many rows and this many
// characters from each.
constexpr int kIconSize = 32;

// Turns a character of the icon table into its colour. A blank gives CLR_INVALID, which no RGB
// value can equal.
COLORREF IconColour(char key)
{
    switch (key) {
    case '#': return RGB(0, 0, 0);
    case 'w': return RGB(255, 255, 255);
    case 'b': return RGB(128, 192, 255);
    case 'y': return RGB(255, 255, 0);
    case 'g': return RGB(0, 160, 0);
    case 'G': return RGB(0, 96, 0);
    }
    return CLR_INVALID;
}

void RegisterDemoIcon()
{
    // Static, so the pixels outlive this call. They are stored row by row: x 2, y 2 is element 2 *
    // 32 + 2 = 66, the black corner of the frame.
    static COLORREF pixels[kIconSize * kIconSize];
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
            pixels[y * kIconSize + x] = IconColour(DemoIconTbl[y][x]);
    DvRegisterIcon("DemoIcon", kIconSize, kIconSize, pixels);
}

// Serves list boxes and combo boxes alike, since LB_ADDSTRING and CB_ADDSTRING both take the
// string in lParam. The array is taken by reference so that its length is known to the loop.
template <std::size_t N>
void FillList(HWND dialog, int id, UINT addMessage, const char* const (&items)[N])
{
    for (const char* item : items)
        SendDlgItemMessage(dialog, id, addMessage, 0, reinterpret_cast<LPARAM>(item));
}

void ShowBarPositions(HWND dialog)
{
    char text[32];
    // A scroll bar control is read through its own handle with SB_CTL, not through the dialog's.
    wsprintf(text, "H %d, V %d", GetScrollPos(GetDlgItem(dialog, IDC_HBAR), SB_CTL),
             GetScrollPos(GetDlgItem(dialog, IDC_VBAR), SB_CTL));
    SetDlgItemText(dialog, IDC_BARPOS, text);
}

void InitControls(HWND dialog)
{
    CheckRadioButton(dialog, IDC_RED, IDC_BLUE, IDC_RED);
    CheckRadioButton(dialog, IDC_SMALL, IDC_LARGE, IDC_SMALL);
    SetDlgItemText(dialog, IDC_NAME, "Ann");
    SetDlgItemInt(dialog, IDC_NUMBER, 42, TRUE);
    // A multi-line edit breaks its lines at a carriage return and line feed together.
    SetDlgItemText(dialog, IDC_NOTES,
                   "A multi-line edit with both scroll bars.\r\nLine two\r\nLine three\r\nLine four\r\nLine five");
    FillList(dialog, IDC_FRUIT, LB_ADDSTRING, FruitTbl);
    FillList(dialog, IDC_COLUMNS, LB_ADDSTRING, NumberTbl);
    RECT column{0, 0, 32, 0};
    // LB_SETCOLUMNWIDTH wants pixels, so the width of 32 dialog units is converted with the
    // dialog's own font.
    MapDialogRect(dialog, &column);
    SendDlgItemMessage(dialog, IDC_COLUMNS, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(column.right), 0);
    char pattern[512];
    // Eight bytes are held back for the file pattern appended below, which needs five with its
    // final null.
    UINT n = GetWindowsDirectory(pattern, sizeof pattern - 8);
    // Zero means failure, and a length not below the size passed means the path did not fit; the
    // file list then stays empty. The longest path accepted has 503 characters, so the pattern
    // ends within the 512 bytes.
    if (n > 0 && n < sizeof pattern - 8) {
        lstrcpy(pattern + n, "/*.*");
        // DDL_DIRECTORY adds the subdirectories, shown in square brackets, to the ordinary files.
        SendDlgItemMessage(dialog, IDC_FILES, LB_DIR, DDL_DIRECTORY, reinterpret_cast<LPARAM>(pattern));
    }
    FillList(dialog, IDC_SIMPLE, CB_ADDSTRING, ColourTbl);
    FillList(dialog, IDC_DROPDOWN, CB_ADDSTRING, FaceTbl);
    FillList(dialog, IDC_DROPLIST, CB_ADDSTRING, LevelTbl);
    // Nothing can be typed into a drop-down list, so without a selection it would start out blank.
    SendDlgItemMessage(dialog, IDC_DROPLIST, CB_SETCURSEL, 0, 0);
    for (int id : {IDC_HBAR, IDC_VBAR}) {
        SetScrollRange(GetDlgItem(dialog, id), SB_CTL, 0, kBarMax, FALSE);
        SetScrollPos(GetDlgItem(dialog, id), SB_CTL, 0, FALSE);
    }
    // Comes last because it reads the positions set just above.
    ShowBarPositions(dialog);
}

// A scroll bar control only reports what the user did. This works out the new position, sets it on
// the bar and refreshes the text beneath.
void MoveBar(HWND dialog, WPARAM code, LPARAM lParam)
{
    // The bar's handle is in the high word: compare it with each of ours.
    WORD handle = HIWORD(static_cast<DWORD>(lParam));
    // Only the low 16 bits of each handle are compared, as the message has room for no more. If
    // neither bar matches, the message is ignored.
    HWND bar = nullptr;
    for (int id : {IDC_HBAR, IDC_VBAR})
        if (static_cast<WORD>(reinterpret_cast<std::uintptr_t>(GetDlgItem(dialog, id))) == handle)
            bar = GetDlgItem(dialog, id);
    if (!bar)
        return;
    int pos = GetScrollPos(bar, SB_CTL);
    switch (code) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= kBarPage; break;
    case SB_PAGEDOWN: pos += kBarPage; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = kBarMax; break;
    case SB_THUMBTRACK:
    // For the thumb codes the low word of lParam is the position itself.
    case SB_THUMBPOSITION: pos = LOWORD(static_cast<DWORD>(lParam)); break;
    // Other codes, such as SB_ENDSCROLL, carry no movement.
    default: return;
    }
    // Line and page steps can overshoot: a page down from 95 gives 105, which becomes 100.
    pos = pos < 0 ? 0 : pos > kBarMax ? kBarMax : pos;
    SetScrollPos(bar, SB_CTL, pos, TRUE);
    ShowBarPositions(dialog);
}

// Returns at most 255 characters and cuts longer text. For a combo box it is the text of its edit
// field or its selected item.
std::string ItemText(HWND dialog, int id)
{
    char text[256] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

std::string ListChoice(HWND dialog, int id)
{
    // LB_GETCURSEL gives LB_ERR, which is negative, when nothing is selected. The length is then
    // not asked for and the result is a dash.
    LRESULT at = SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0);
    LRESULT len = at < 0 ? LB_ERR : SendDlgItemMessage(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0);
    if (len < 0)
        return "-";
    // LB_GETTEXT also writes a final null, so the buffer has one character more than the length
    // and is trimmed afterwards.
    std::string text(static_cast<std::size_t>(len) + 1, '\0');
    SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(len));
    return text;
}

// Gives the place of the checked button counted from 1, or 0 if none is checked: Green is 112 -
// 111 + 1 = 2.
int CheckedIn(HWND dialog, int first, int last)
{
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(dialog, id))
            return id - first + 1;
    return 0;
}

// OK: the values as "name=value" pairs; a field that holds no number keeps the dialog open.
bool ReportControls(HWND dialog)
{
    BOOL isNumber = FALSE;
    // The last argument allows a minus sign. The flag comes back FALSE for an empty field or text
    // that is no number, which a returned 0 alone could not tell apart from a real zero.
    int number = static_cast<int>(GetDlgItemInt(dialog, IDC_NUMBER, &isNumber, TRUE));
    if (!isNumber) {
        MessageBeep(0);
        SetFocus(GetDlgItem(dialog, IDC_NUMBER));
        // The start is in the low word and the end in the high word, so the whole entry is
        // selected and typing replaces it.
        SendDlgItemMessage(dialog, IDC_NUMBER, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
        return false;
    }
    std::string s = "Controls:";
    auto add = [&s](const char* name, const std::string& value) { s += std::string(" ") + name + "=" + value; };
    add("check", std::to_string(IsDlgButtonChecked(dialog, IDC_CHECK)));
    add("auto", std::to_string(IsDlgButtonChecked(dialog, IDC_AUTOCHECK)));
    // A three-state box can also give 2, for its greyed state.
    add("three", std::to_string(IsDlgButtonChecked(dialog, IDC_THREESTATE)));
    add("radio", std::to_string(CheckedIn(dialog, IDC_RED, IDC_BLUE)));
    add("size", std::to_string(CheckedIn(dialog, IDC_SMALL, IDC_LARGE)));
    add("name", ItemText(dialog, IDC_NAME));
    add("upper", ItemText(dialog, IDC_UPPER));
    add("number", std::to_string(number));
    // Only the length is reported, with two characters for each line break. The starting text
    // gives 84; anything beyond 255 is not counted.
    add("notes", std::to_string(ItemText(dialog, IDC_NOTES).size()));
    add("list", ListChoice(dialog, IDC_FRUIT));
    add("columns", ListChoice(dialog, IDC_COLUMNS));
    add("file", ListChoice(dialog, IDC_FILES));
    // Reads the edit field, so typed text that is not in the list is reported too.
    add("simple", ItemText(dialog, IDC_SIMPLE));
    add("combo", ItemText(dialog, IDC_DROPDOWN));
    add("droplist", ItemText(dialog, IDC_DROPLIST));
    add("h", std::to_string(GetScrollPos(GetDlgItem(dialog, IDC_HBAR), SB_CTL)));
    add("v", std::to_string(GetScrollPos(GetDlgItem(dialog, IDC_VBAR), SB_CTL)));
    SetDemoStatus(s.c_str());
    return true;
}

// A double click on a fruit chooses it, as OK does.
BOOL ControlsCommand(HWND dialog, WORD id, WORD code)
{
    switch (id) {
    // A plain BS_CHECKBOX does not change by itself, so the click is turned into a new state here.
    // The automatic boxes need no case.
    case IDC_CHECK:
        if (code == BN_CLICKED)
            CheckDlgButton(dialog, IDC_CHECK, !IsDlgButtonChecked(dialog, IDC_CHECK));
        return TRUE;
    case IDC_RED:
    case IDC_GREEN:
    case IDC_BLUE:
        // Plain radio buttons also wait for the program; this checks the one clicked and clears
        // the other two.
        if (code == BN_CLICKED)
            CheckRadioButton(dialog, IDC_RED, IDC_BLUE, id);
        return TRUE;
    case IDC_FRUIT:
        // The values are reported only on a double click, and the dialog closes only if the number
        // was accepted.
        if (code == LBN_DBLCLK && ReportControls(dialog))
            EndDialog(dialog, IDOK);
        return TRUE;
    case IDOK:
        if (ReportControls(dialog))
            EndDialog(dialog, IDOK);
        return TRUE;
    // The Escape key and the system menu's Close arrive here as well.
    case IDCANCEL:
        SetDemoStatus("Controls: cancelled");
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

BOOL CALLBACK CONTROLSDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // TRUE lets the dialog manager put the focus on the first control that takes it.
    case WM_INITDIALOG: InitControls(dialog); return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL: MoveBar(dialog, wParam, lParam); return TRUE;
    case WM_COMMAND:
        // The control's id is in wParam and its notification code in the high word of lParam.
        return ControlsCommand(dialog, static_cast<WORD>(wParam), HIWORD(static_cast<DWORD>(lParam)));
    }
    return FALSE;
}

}  // namespace

// The icon and the template are registered first because DialogBox looks the template up by name,
// and the template's icon static names DemoIcon. The call returns once EndDialog has closed the
// dialog.
void RunControlsDialog(HWND frame)
{
    RegisterDemoIcon();
    DvRegisterDialog("CONTROLSDLG", &ControlsDlg);
    DialogBox(DemoInstance(frame), "CONTROLSDLG", frame, CONTROLSDLGPROC);
}
