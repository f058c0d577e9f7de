// The dialog look: "MetalDlg" dialogs convert their controls after their own WM_INITDIALOG, paint
// sunken bevels around the fields, engrave their text and draw their buttons, and give every
// control back its own procedure when it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>
#include <windows.h>

#include "gdi/display.h"
#include "gdi/png_writer.h"
#include "metal/metal.h"
#include "resources/resources.h"
#include "support/case_folder.h"
#include "support/headless_fixture.h"
#include "user/window.h"

namespace {

using dvtest::HeadlessTest;

// What the test dialog's procedure saw and does.
struct DialogScript {
    std::vector<int> commands;                 // the ids of BN_CLICKED commands, in order
    std::vector<RECT> hiddenEdits;             // made at WM_INITDIALOG, client pixels
    int checkRadio = 0;                        // CheckRadioButton(21, 22, this) at WM_INITDIALOG
    COLORREF staticColor = RGB(0, 0, 0);       // the text colour it gives statics
    std::map<HWND, WNDPROC> procsAtInit;       // each control's procedure before the conversion
    // It starts at 2, which a two-state check box never reports, so a value of 0 or 1 shows that
    // the procedure read it on OK or Cancel.
    UINT autoCheckAtEnd = 2;                   // IsDlgButtonChecked(30) when OK or Cancel ended it
};
// The dialog procedure finds its test through this pointer. SetUp points it at the fixture's own
// script before any dialog opens, and TearDown clears it last.
DialogScript* script = nullptr;

// One procedure serves every dialog here. It acts on the script at WM_INITDIALOG and writes back
// what it sees, so a test sets the script's fields before opening the dialog and reads the results
// afterwards.
BOOL CALLBACK TestDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        for (const RECT& r : script->hiddenEdits) {
            // Without WS_VISIBLE the edit paints nothing, which leaves its bevel on the dialog as
            // the only trace of it.
            HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_BORDER, r.left, r.top, r.right - r.left,
                                     r.bottom - r.top, dialog, nullptr, nullptr, nullptr);
            // GetWindow walks the children from the top of the z-order down. Sending each new edit
            // to the bottom makes that walk meet them as the script lists them, on which the test
            // of the 255 field limit relies.
            SetWindowPos(edit, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // in list order
        }
        if (script->checkRadio)
            CheckRadioButton(dialog, 21, 22, script->checkRadio);
        // This runs after the script's edits are made, so they are recorded too. The look converts
        // the controls only after this message, so these are the procedures they must get back.
        for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            script->procsAtInit[c] = reinterpret_cast<WNDPROC>(GetWindowLong(c, GWL_WNDPROC));
        return TRUE;
    case WM_CTLCOLOR:
        // The message is packed the 16-bit way: the high word of lParam is the kind of control,
        // the low word its window handle, and wParam the DC.
        if (HIWORD(static_cast<DWORD>(lParam)) == CTLCOLOR_STATIC) {
            SetTextColor(reinterpret_cast<HDC>(wParam), script->staticColor);
            // The answer to WM_CTLCOLOR is the background brush itself, so its handle goes back as
            // the result. FALSE, for the other kinds, leaves the colours to the default.
            return static_cast<BOOL>(reinterpret_cast<UINT_PTR>(GetStockObject(LTGRAY_BRUSH)));
        }
        return FALSE;
    case WM_COMMAND:
        // The notification code is in the high word of lParam and wParam is the bare control id.
        // Edits, lists and combos send other codes, which must not be counted as clicks.
        if (HIWORD(static_cast<DWORD>(lParam)) != BN_CLICKED)  // the fields' notifications
            return TRUE;
        script->commands.push_back(static_cast<int>(wParam));
        if (wParam == IDOK || wParam == IDCANCEL) {
            // Read while the dialog still exists: once DialogBoxIndirectParam has returned, the
            // window is gone and the box can't be asked any more.
            script->autoCheckAtEnd = IsDlgButtonChecked(dialog, 30);
            EndDialog(dialog, static_cast<int>(wParam));
        }
        return TRUE;
    }
    return FALSE;
}

// WS_VISIBLE is needed for the dialogs that Open creates: nothing shows them afterwards, and the
// tests read their painted pixels.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;

// Controls the look converts side by side with ones it must leave alone. The WS_GROUP of button 21
// starts the radio group of 21 and 22 and that of button 30 ends it.
// OnlyTheStandardKindsAreConverted lists the outcome for nearly every id, so a new row here needs
// a thought there.
const DLGITEMDEF ControlsItemTbl[] = {
    {"BUTTON", 40, "Fields", 4, 2, 110, 62, BS_GROUPBOX},
    {"EDIT", 10, "Edit", 10, 12, 60, 12, WS_BORDER | WS_TABSTOP},
    {"LISTBOX", 11, "", 10, 28, 60, 30, WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
    {"COMBOBOX", 12, "", 76, 12, 34, 40, CBS_DROPDOWN | WS_VSCROLL},
    {"COMBOBOX", 13, "", 76, 28, 34, 30, CBS_SIMPLE},
    {"STATIC", 14, "Engraved", 120, 4, 60, 8, SS_LEFT},
    {"STATIC", 15, "", 120, 14, 16, 16, SS_ICON},
    {"STATIC", 16, "", 140, 14, 16, 16, SS_BLACKFRAME},
    {"SCROLLBAR", 17, "", 160, 14, 30, 10, SBS_HORZ},
    {"BUTTON", 21, "&One", 120, 34, 40, 10, BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", 22, "&Two", 120, 44, 40, 10, BS_RADIOBUTTON},
    {"BUTTON", 30, "&Auto", 164, 34, 40, 10, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {"BUTTON", 31, "&Check", 164, 44, 40, 10, BS_CHECKBOX | WS_TABSTOP},
    {"BUTTON", 32, "Third", 164, 54, 40, 10, BS_AUTO3STATE | WS_TABSTOP},
    {"BUTTON", 33, "Auto radio", 120, 54, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {"BUTTON", IDOK, "OK", 120, 68, 40, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "Cancel", 164, 68, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
// The class name "MetalDlg" is what asks for the look. The item count comes from the table's own
// size, so rows can be added without touching this line.
const DLGDEF ControlsDlg = {kDialogStyle, 10, 10, 210, 88, "Metal", "MetalDlg", "MS Sans Serif", 8,
                            ControlsItemTbl, static_cast<int>(std::size(ControlsItemTbl))};
// ES_AUTOHSCROLL keeps lines from wrapping, so a long line runs past the right edge and gives a
// horizontal scroll bar something to scroll.
constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_BORDER;
// One field for each arrangement of scroll bars that FieldsLookCutIntoTheFace tells apart: none
// (10), vertical (11, and the combo 12), horizontal (13) and both (14).
const DLGITEMDEF FieldsItemTbl[] = {
    {"EDIT", 10, "Edit", 6, 6, 60, 12, WS_BORDER},
    {"LISTBOX", 11, "", 6, 24, 60, 30, WS_BORDER | WS_VSCROLL},
    {"COMBOBOX", 12, "", 6, 60, 60, 40, CBS_DROPDOWN | WS_VSCROLL},
    {"EDIT", 13, "", 76, 6, 60, 30, kMultiLine | WS_HSCROLL},
    {"EDIT", 14, "", 76, 42, 60, 40, kMultiLine | WS_HSCROLL | WS_VSCROLL},
};
const DLGDEF FieldsDlg = {kDialogStyle, 10, 10, 142, 90, "Fields", "MetalDlg", "MS Sans Serif", 8,
                          FieldsItemTbl, static_cast<int>(std::size(FieldsItemTbl))};
// No controls of its own: the fields come from the script's hiddenEdits, so the client area shows
// bare face and bevels only.
const DLGDEF EmptyDlg = {kDialogStyle, 10, 10, 60, 40, "Bevels", "MetalDlg", "MS Sans Serif", 8, nullptr, 0};

// Starts the look, opens dialogs and reads their pixels back as text. Its TearDown is a test in
// itself: after every case each counted kind of object must be back at its starting number.
class MetalLook : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        script = &dialogScript;
        RegisterMetalResources();
        InitMetal();
        // Taken after InitMetal, so the look's shared pictures are in the count.
        // PicturesAreSharedByReference therefore expects fewer than this once the last reference
        // is freed.
        bitmapsAtStart = DvLiveObjectCount(DVOBJ_BITMAP);
        for (DvObjectKind kind : kCountedKinds)
            countsAtStart.push_back(DvLiveObjectCount(kind));
        // Created after the counting, so the window count at the end must be the one without the
        // owner.
        owner = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 440);
    }
    void TearDown() override
    {
        // The base class goes first: the counts were taken before the owner window existed and can
        // match only once the test's windows are gone.
        HeadlessTest::TearDown();
        // The one reference left is InitMetal's own. Any more means that a converted button went
        // without giving its reference back.
        EXPECT_EQ(GetMetalBitmapRefs(), 1) << "converted buttons keep picture references";
        for (size_t i = 0; i < std::size(kCountedKinds); ++i)  // pens, DCs, the bevel tables ... all given back
            EXPECT_EQ(DvLiveObjectCount(kCountedKinds[i]), countsAtStart[i]) << "object kind " << kCountedKinds[i];
        // Only after the comparison, because the starting counts include the pictures that this
        // frees.
        WrapMetal();
        EXPECT_EQ(GetMetalBitmapRefs(), 0);
        script = nullptr;
    }

    // Opens a modeless dialog and pumps the queued messages, so that it is converted and painted
    // when this returns. The result is null if the dialog could not be created.
    HWND Open(const DLGDEF& def)
    {
        HWND dialog = CreateDialogIndirectParam(nullptr, &def, owner, TestDialogProc, 0);
        Pump();
        return dialog;
    }

    // The colours of a window's pixels as the pictures' key: '#' black, '+' grey, '-' light grey,
    // 'W' white, 'R' red, '?' anything else. Client coordinates, or window ones with `whole`.
    static std::vector<std::string> Art(HWND hwnd, int x0, int y0, int w, int h, bool whole = false)
    {
        // A window DC reaches the borders and scroll bars, which lie outside the client area;
        // GetDC starts inside them.
        HDC dc = whole ? GetWindowDC(hwnd) : GetDC(hwnd);
        std::vector<std::string> rows;
        for (int y = y0; y < y0 + h; ++y) {
            std::string row;
            for (int x = x0; x < x0 + w; ++x)
                row += KeyOf(GetPixel(dc, x, y));
            rows.push_back(row);
        }
        ReleaseDC(hwnd, dc);
        return rows;
    }
    // Colours must match exactly. A dithered or slightly different shade becomes '?', so it fails
    // a comparison instead of passing for its neighbour.
    static char KeyOf(COLORREF c)
    {
        switch (c) {
        case RGB(0, 0, 0): return '#';
        case RGB(128, 128, 128): return '+';
        case RGB(192, 192, 192): return '-';
        case RGB(255, 255, 255): return 'W';
        case RGB(255, 0, 0): return 'R';
        }
        return '?';
    }
    static int Count(const std::vector<std::string>& art, char key)
    {
        int n = 0;
        for (const std::string& row : art)
            for (char c : row)
                n += c == key;
        return n;
    }
    // In screen coordinates, as the clicks are given, and not in those of the dialog.
    static POINT CentreOf(HWND control)
    {
        RECT r;
        GetWindowRect(control, &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // The 13 x 13 picture of a check box or radio button, at the left edge and centred in the
    // height: in a button 17 pixels high it starts at row (17 - 13) / 2 = 2.
    static std::vector<std::string> PictureOf(HWND button)
    {
        RECT r;
        GetClientRect(button, &r);
        return Art(button, 0, (r.bottom - 13) / 2, 13, 13);
    }

    // countsAtStart holds one count for each of these in the same order, so index i means the same
    // kind in SetUp and TearDown.
    static constexpr DvObjectKind kCountedKinds[] = {DVOBJ_PEN, DVOBJ_BRUSH, DVOBJ_FONT, DVOBJ_BITMAP, DVOBJ_DC,
                                                     DVOBJ_GLOBAL, DVOBJ_WINDOW};
    DialogScript dialogScript;
    HWND owner = nullptr;
    int bitmapsAtStart = 0;
    std::vector<int> countsAtStart;
};

// ---- bevels ----

struct BevelCase {
    const char* name;
    // In client pixels, with right and bottom just outside the field as usual for a RECT.
    std::vector<RECT> edits;
    std::vector<std::string> art;  // the dialog's client pixels from (0, 0)
};

TEST_F(MetalLook, BevelsMergeFieldsWithOnePixelBetween)
{
    // A bevel lies one pixel outside its field: grey above and left, white below and right. In the
    // first case the fields cover rows 2 to 4 and 6 to 8 with row 5 free between them. They merge
    // into one area, columns 2 to 7 and rows 2 to 8, so grey runs along row 1 and column 1 and
    // white along row 9 and column 8. In the second no row is free and each field keeps its own
    // bevel.
    const BevelCase cases[] = {
        {"one above the other, one pixel between: one bevel",
         {{2, 2, 8, 5}, {2, 6, 8, 9}},
         {"-----------", "-+++++++---", "-+------W--", "-+------W--", "-+------W--", "-+------W--", "-+------W--",
          "-+------W--", "-+------W--", "--WWWWWWW--", "-----------"}},
        {"touching: two bevels",
         {{2, 2, 8, 5}, {2, 5, 8, 8}},
         {"-----------", "-+++++++---", "-+------W--", "-+------W--", "-+++++++---", "-+WWWWWWW--", "-+------W--",
          "-+------W--", "--WWWWWWW--", "-----------"}},
        {"side by side, one pixel between: one bevel",
         {{2, 2, 5, 6}, {6, 2, 9, 6}},
         {"-----------", "-++++++++--", "-+-------W-", "-+-------W-", "-+-------W-", "-+-------W-", "--WWWWWWWW-",
          "-----------"}},
        {"side by side, two pixels between: two bevels",
         {{2, 2, 4, 6}, {6, 2, 9, 6}},
         {"-----------", "-+++-++++--", "-+--W+---W-", "-+--W+---W-", "-+--W+---W-", "-+--W+---W-", "--WWW-WWWW-",
          "-----------"}},
        {"the same top-left corner: the wider one's bevel",
         {{2, 2, 5, 5}, {2, 2, 9, 8}},
         {"-----------", "-++++++++--", "-+-------W-", "-+-------W-", "-+-------W-", "-+-------W-", "-+-------W-",
          "-+-------W-", "--WWWWWWWW-", "-----------"}},
        {"a column of three in any order: one bevel",
         {{2, 6, 8, 8}, {2, 3, 8, 5}, {2, 9, 8, 11}},
         {"-----------", "-----------", "-+++++++---", "-+------W--", "-+------W--", "-+------W--", "-+------W--",
          "-+------W--", "-+------W--", "-+------W--", "-+------W--", "--WWWWWWW--", "-----------"}},
    };
    for (const BevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogScript.hiddenEdits = c.edits;  // hidden fields: only their bevels show
        HWND dialog = Open(EmptyDlg);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Art(dialog, 0, 0, 11, static_cast<int>(c.art.size())), c.art);
        // The dialog goes before the next case, which opens a new one with its own fields.
        DestroyWindow(dialog);
        Pump();
    }
}

TEST_F(MetalLook, AtMost255FieldsTakeABevel)
{
    // Fifty edits to a row, each 4 x 4 and one pixel right of the last, with rows 6 pixels apart.
    // Edit 299 lies at (49, 30).
    for (int i = 0; i < 300; ++i)
        dialogScript.hiddenEdits.push_back({i % 50, i / 50 * 6, i % 50 + 4, i / 50 * 6 + 4});
    HWND dialog = Open(EmptyDlg);
    // The bevel table hangs on the dialog as the property "DHTBL", a local memory block of words:
    // first the number of fields, then one window handle for each. It has to be locked to be read.
    HLOCAL block = static_cast<HLOCAL>(GetProp(dialog, "DHTBL"));
    const WORD* table = block ? static_cast<const WORD*>(LocalLock(block)) : nullptr;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0], 255);
    LocalUnlock(block);
    HWND first = GetWindow(dialog, GW_CHILD);  // the fields beyond them are still chiselled
    EXPECT_NE(GetProp(first, "DHOFF"), nullptr);
    // The last sibling is the 300th edit, well past the table's 255, because every edit was put at
    // the bottom of the z-order when it was made.
    EXPECT_NE(GetProp(GetWindow(first, GW_HWNDLAST), "DHOFF"), nullptr);
}

TEST_F(MetalLook, FieldsLookCutIntoTheFace)
{
    HWND dialog = Open(FieldsDlg);
    // A text line takes about 8 dialog units and the list is 30 high, so nine items are more than
    // it can show and its vertical scroll bar is needed.
    for (const char* item : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
        SendDlgItemMessage(dialog, 11, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    const char* wide = "A line far too long for the field to show at once";
    SetDlgItemText(dialog, 13, wide);
    SetDlgItemText(dialog, 14, (std::string(wide) + "\r\n" + wide + "\r\n" + wide).c_str());
    // The fields were filled after the first paint, so everything is drawn again, bevels included,
    // before the pixels are read.
    InvalidateRect(dialog, nullptr, TRUE);
    Pump();
    const auto run = [](int n, char key) { return std::string(static_cast<size_t>(n), key); };
    // Black along the top, silver along the bottom and right where no scroll bar runs, grey where
    // black and silver meet; the field's own black border stays where a scroll bar runs.
    enum Bars { kNone, kVert, kHorz, kBoth };
    struct Case {
        int id;
        Bars bars;
    };
    // The drop-down combo is put with the list that has a vertical bar: its right edge and the end
    // of its bottom edge are expected in black too.
    for (Case c : {Case{10, kNone}, Case{11, kVert}, Case{12, kVert}, Case{13, kHorz}, Case{14, kBoth}}) {
        SCOPED_TRACE(c.id);
        HWND field = GetDlgItem(dialog, c.id);
        RECT r;
        GetWindowRect(field, &r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        std::string top, bottom, right;
        // Each string covers a whole edge, so its parts must add up to w or h. With a vertical bar
        // and w = 60 the bottom is 1 grey, 42 silver and 17 black pixels. With a horizontal bar
        // and h = 40 the right edge is 1 grey, 23 silver and 16 black. With both bars, only the
        // last 16 pixels of the bottom and right edges are silver, at the corner where the bars
        // meet.
        switch (c.bars) {
        case kNone:
            top = run(w - 1, '#') + "+", bottom = "+" + run(w - 1, '-'), right = "+" + run(h - 1, '-');
            break;
        case kVert:
            top = run(w, '#'), bottom = "+" + run(w - 18, '-') + run(17, '#'), right = run(h, '#');
            break;
        case kHorz:
            top = run(w - 1, '#') + "+", bottom = run(w, '#'), right = "+" + run(h - 17, '-') + run(16, '#');
            break;
        case kBoth:
            top = run(w, '#'), bottom = run(w - 16, '#') + run(16, '-'), right = run(h - 16, '#') + run(16, '-');
            break;
        }
        std::string column;
        // Art gives one string a row, here of a single character. Joined, they make the right edge
        // readable from top to bottom as one string.
        for (const std::string& row : Art(field, w - 1, 0, 1, h, true))
            column += row;
        EXPECT_EQ(Art(field, 0, 0, w, 1, true)[0], top);
        EXPECT_EQ(Art(field, 0, h - 1, w, 1, true)[0], bottom);
        EXPECT_EQ(column, right);
        // The bevel of the dialog one pixel outside: grey above, white below.
        POINT corner{r.left, r.top};
        // The field's rectangle is in screen coordinates and the bevel belongs to the dialog. The
        // samples are taken 2 pixels in from the left, clear of the bevel's corners.
        ScreenToClient(dialog, &corner);
        EXPECT_EQ(Art(dialog, corner.x + 2, corner.y - 1, 1, 1)[0], "+");
        EXPECT_EQ(Art(dialog, corner.x + 2, corner.y + h, 1, 1)[0], "W");
    }
}

TEST_F(MetalLook, GroupBoxesAreGroovedAndTheirCaptionCutsTheFrame)
{
    HWND dialog = Open(ControlsDlg);
    HWND group = GetDlgItem(dialog, 40);
    RECT r;
    GetClientRect(group, &r);
    // The groove starts 4 pixels down: white then grey at the top left, the reverse at the bottom
    // right, silver corners.
    EXPECT_EQ(Art(group, 0, 0, 8, 7), (std::vector<std::string>{"--------", "--------", "--------", "--------",
                                                                 "WWWWWWWW", "W+++++++", "W+------"}));
    // The corners are compared whole because white and grey change sides there: the outer line is
    // white at the top and left but grey at the bottom and right.
    EXPECT_EQ(Art(group, 0, r.bottom - 3, 3, 3), (std::vector<std::string>{"W+-", "W-W", "-++"}));
    EXPECT_EQ(Art(group, r.right - 3, 4, 3, 3), (std::vector<std::string>{"WW-", "+-+", "-W+"}));
    // The caption "Fields" from x = 8 on a band of the face that cuts the groove's grey line.
    EXPECT_EQ(Count(Art(group, 8, 5, 20, 1), '+'), 0);
    // Black comes only from the caption's letters. The bound is loose so that the exact shapes of
    // the font don't matter.
    EXPECT_GT(Count(Art(group, 8, 0, 20, 10), '#'), 10);
}

// ---- which controls convert ----

TEST_F(MetalLook, OnlyTheStandardKindsAreConverted)
{
    HWND dialog = Open(ControlsDlg);
    struct Expect {
        int id;
        bool hooked;
    };
    // Left alone are the simple combo (13), the icon (15), the black frame (16), the scroll bar
    // (17), the three-state button (32) and the automatic radio button (33).
    const Expect expects[] = {
        {10, true},  {11, true},  {12, true},   {13, false},      {14, true},       {15, false},
        {16, false}, {17, false}, {21, true},   {30, true},       {31, true},       {32, false},
        {33, false}, {40, true},  {IDOK, true}, {IDCANCEL, true},
    };
    for (const Expect& e : expects) {
        HWND control = GetDlgItem(dialog, e.id);
        SCOPED_TRACE(e.id);
        // Two signs of a conversion must agree: the "DHOFF" property on the control, and a window
        // procedure other than the one recorded at WM_INITDIALOG.
        EXPECT_EQ(GetProp(control, "DHOFF") != nullptr, e.hooked);
        EXPECT_EQ(dialogScript.procsAtInit[control] == reinterpret_cast<WNDPROC>(GetWindowLong(control, GWL_WNDPROC)),
                  !e.hooked);
    }
    // The three-state button and the automatic radio button keep their styles.
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, 32), GWL_STYLE) & 0x0F, static_cast<LONG_PTR>(BS_AUTO3STATE));
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, 33), GWL_STYLE) & 0x0F, static_cast<LONG_PTR>(BS_AUTORADIOBUTTON));
    // The low four style bits hold a button's kind. A converted button becomes owner-drawn, so its
    // old kind can't be read from its style until it is given back.
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, 21), GWL_STYLE) & 0x0F, static_cast<LONG_PTR>(BS_OWNERDRAW));

    // The bevel table: the edit, the list, the drop-down combo and the scroll bar.
    HLOCAL block = static_cast<HLOCAL>(GetProp(dialog, "DHTBL"));
    ASSERT_NE(block, nullptr);
    const WORD* table = static_cast<const WORD*>(LocalLock(block));
    ASSERT_NE(table, nullptr);
    std::vector<int> ids;
    // Word 0 is the count, so the handles run from index 1 up to and including table[0].
    for (int i = 1; i <= table[0]; ++i)
        ids.push_back(GetDlgCtrlID(reinterpret_cast<HWND>(static_cast<UINT_PTR>(table[i]))));
    LocalUnlock(block);
    // The scroll bar 17 is in the table though it isn't hooked: it takes a bevel from the dialog
    // but keeps its own procedure. The simple combo 13 has neither.
    EXPECT_EQ(ids, (std::vector<int>{10, 11, 12, 17}));

    // Buttons and the drop-down combo's field sit on the grey face; other fields keep their colours.
    HDC dc = GetDC(dialog);
    // Asks the dialog as a control would, with the control's handle in the low word and its kind
    // in the high word, and takes the result as the brush.
    auto brushFor = [&](int id, UINT kind) {
        WORD handle = static_cast<WORD>(reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, id)));
        return reinterpret_cast<HGDIOBJ>(
            SendMessage(dialog, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc), MAKELPARAM(handle, kind)));
    };
    HGDIOBJ grey = GetStockObject(LTGRAY_BRUSH);
    EXPECT_EQ(brushFor(IDOK, CTLCOLOR_BTN), grey);
    EXPECT_EQ(brushFor(12, CTLCOLOR_EDIT), grey);
    EXPECT_NE(brushFor(10, CTLCOLOR_EDIT), grey);
    EXPECT_NE(brushFor(13, CTLCOLOR_LISTBOX), grey);
    ReleaseDC(dialog, dc);
}

TEST_F(MetalLook, EveryControlGetsItsOwnProcedureBackAtDestruction)
{
    // Each control is watched from above the dialog look's procedure; when it is destroyed the
    // watcher sees what is left once the look has let go.
    struct Left {
        // What a control looks like once its WM_DESTROY has been handled: its procedure, whether
        // any of the look's properties remain, its button kind and its check state.
        WNDPROC proc;
        bool props;
        LONG_PTR kind;
        LRESULT check;
    };
    // Static because a window procedure has no other way to reach them. They outlive the test, so
    // they are cleared in case it runs again in the same process.
    static std::map<HWND, WNDPROC> watched;
    static std::map<HWND, Left> left;
    watched.clear();
    left.clear();
    struct Watcher {
        static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam)
        {
            WNDPROC next = watched[h];
            // The look lets go while it handles WM_DESTROY, so the message is passed on first and
            // the control examined afterwards. The other way round would record it still
            // converted.
            LRESULT r = CallWindowProc(next, h, msg, wParam, lParam);
            if (msg == WM_DESTROY)
                left[h] = {reinterpret_cast<WNDPROC>(GetWindowLong(h, GWL_WNDPROC)),
                           GetProp(h, "DHSEG") || GetProp(h, "DHOFF") || GetProp(h, "DHBTN"),
                           GetWindowLong(h, GWL_STYLE) & 0x0F, SendMessage(h, BM_GETCHECK, 0, 0)};
            return r;
        }
    };
    // Radio 22 and check box 31 are checked so that there are states to carry back to the standard
    // buttons on destruction.
    dialogScript.checkRadio = 22;
    HWND dialog = Open(ControlsDlg);
    CheckDlgButton(dialog, 31, 1);
    EXPECT_GT(GetMetalBitmapRefs(), 1);
    std::map<HWND, WNDPROC> original = dialogScript.procsAtInit;
    std::map<HWND, bool> hooked;
    for (auto& [control, proc] : original) {
        // Noted now, since the property is gone once the control is destroyed.
        hooked[control] = GetProp(control, "DHOFF") != nullptr;
        // SetWindowLong returns the procedure it replaces: the look's for a converted control, the
        // control's own for the others. The watcher passes every message on to it.
        watched[control] = reinterpret_cast<WNDPROC>(
            SetWindowLong(control, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Watcher::Proc)));
    }
    std::map<int, HWND> byId;
    // A destroyed window can't be asked for its id, so the ids are paired with the handles
    // beforehand.
    for (auto& [control, proc] : original)
        byId[GetDlgCtrlID(control)] = control;

    DestroyWindow(dialog);
    Pump();
    // Every control must have left a record; without this a missing one would be read below as an
    // empty entry.
    ASSERT_EQ(left.size(), original.size());
    for (auto& [control, proc] : original) {
        SCOPED_TRACE(static_cast<int>(reinterpret_cast<UINT_PTR>(control)));
        // A converted control has its own procedure back; the others never lost it.
        EXPECT_EQ(hooked[control] ? left[control].proc : watched[control], proc);
        // For a converted control the look writes the old procedure over the watcher's, so it can
        // be read from the window. On an unconverted one the watcher stays in place, and what
        // counts is the procedure it had replaced.
        EXPECT_FALSE(left[control].props);
    }
    // The buttons have their standard styles and check states again.
    EXPECT_EQ(left[byId[22]].kind, static_cast<LONG_PTR>(BS_RADIOBUTTON));
    // Button 22 was checked by the dialog procedure before the conversion and 31 after it: both
    // ways of setting a state must survive.
    EXPECT_EQ(left[byId[22]].check, 1);
    EXPECT_EQ(left[byId[31]].kind, static_cast<LONG_PTR>(BS_CHECKBOX));
    EXPECT_EQ(left[byId[31]].check, 1);
    EXPECT_EQ(left[byId[30]].kind, static_cast<LONG_PTR>(BS_AUTOCHECKBOX));
    EXPECT_EQ(left[byId[IDOK]].kind, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(left[byId[IDCANCEL]].kind, static_cast<LONG_PTR>(BS_PUSHBUTTON));
    // Only the dialog look's own reference on the pictures is left (TearDown checks it) and no
    // picture is left over.
    EXPECT_EQ(GetMetalBitmapRefs(), 1);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmapsAtStart);
}

// ---- buttons ----

TEST_F(MetalLook, ARadioCheckedInInitDialogIsDrawnChecked)
{
    dialogScript.checkRadio = 22;
    HWND dialog = Open(ControlsDlg);
    // Row 6 is the middle one of 13, and columns 4 to 8 are the five pixels across its centre:
    // black where the dot is, white when there is none.
    const std::vector<std::string> one = PictureOf(GetDlgItem(dialog, 21));
    const std::vector<std::string> two = PictureOf(GetDlgItem(dialog, 22));
    EXPECT_EQ(one[6].substr(4, 5), "WWWWW");
    EXPECT_EQ(two[6].substr(4, 5), "#####");
    EXPECT_FALSE(IsDlgButtonChecked(dialog, 21));
    EXPECT_TRUE(IsDlgButtonChecked(dialog, 22));
    CheckRadioButton(dialog, 21, 22, 21);  // the ordinary messages keep working: drawn at once
    // Nothing pumps messages in between, so the new state must have been painted within
    // CheckRadioButton itself.
    EXPECT_EQ(PictureOf(GetDlgItem(dialog, 21))[6].substr(4, 5), "#####");
    EXPECT_EQ(PictureOf(GetDlgItem(dialog, 22))[6].substr(4, 5), "WWWWW");
}

TEST_F(MetalLook, AnAutomaticCheckBoxTogglesWithoutACommand)
{
    HWND dialog = Open(ControlsDlg);
    HWND box = GetDlgItem(dialog, 30);
    // The empty square has 19 black pixels, so any number above 19 below means that the check mark
    // is drawn.
    const std::vector<std::string> unchecked = PictureOf(box);
    EXPECT_EQ(Count(unchecked, '#'), 10 + 9);  // the inner frame of the empty square
    for (UINT expected : {1u, 0u}) {
        POINT p = CentreOf(box);
        Click(p.x, p.y);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 30), expected);
        EXPECT_EQ(Count(PictureOf(box), '#') > 19, expected == 1);
    }
    POINT p = CentreOf(box);
    // The box is unchecked after the loop, so the pair has to take it to 1 and back to 0. A second
    // click swallowed as a double click would leave it at 1.
    Click(p.x, p.y);  // a double click is two clicks: checked and unchecked again
    Click(p.x, p.y);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 30), 0u);
    EXPECT_TRUE(dialogScript.commands.empty());
    // An ordinary check box tells the dialog, which checks it itself.
    p = CentreOf(GetDlgItem(dialog, 31));
    Click(p.x, p.y);
    EXPECT_EQ(dialogScript.commands, std::vector<int>{31});
    // The test's procedure only notes the command and never checks the box, so the box must not
    // have changed by itself.
    EXPECT_FALSE(IsDlgButtonChecked(dialog, 31));
}

TEST_F(MetalLook, TheDefaultFrameMovesWithBmSetStyle)
{
    HWND dialog = Open(ControlsDlg);
    HWND ok = GetDlgItem(dialog, IDOK), cancel = GetDlgItem(dialog, IDCANCEL);
    // Rounded corners; the default button has a second frame inside the first.
    const std::vector<std::string> defaultCorner = {"-###", "####", "##WW"};
    // The top left corner, 4 pixels by 3. In the plain button the white begins right inside the
    // frame, at row 1 and column 1; in the default one a second black line pushes it to row 2 and
    // column 2.
    const std::vector<std::string> plainCorner = {"-###", "#WWW", "#WWW"};
    EXPECT_EQ(Art(ok, 0, 0, 4, 3), defaultCorner);
    EXPECT_EQ(Art(cancel, 0, 0, 4, 3), plainCorner);
    EXPECT_EQ(SendMessage(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);

    // The focus on a push button makes it the default; both repaint at once.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(cancel), TRUE);
    // No messages are pumped between the change of focus and the reading, so both buttons must
    // have repainted by then.
    EXPECT_EQ(Art(ok, 0, 0, 4, 3), plainCorner);
    EXPECT_EQ(Art(cancel, 0, 0, 4, 3), defaultCorner);
    EXPECT_EQ(SendMessage(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    // The default button stays owner-drawn, so its style doesn't tell it from a plain one. The
    // answer to WM_GETDLGCODE and the frame do.
    EXPECT_EQ(GetWindowLong(cancel, GWL_STYLE) & 0x0F, static_cast<LONG_PTR>(BS_OWNERDRAW));
    // Away from the push buttons the dialog's own default takes the frame back.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 10)), TRUE);
    EXPECT_EQ(Art(ok, 0, 0, 4, 3), defaultCorner);
    EXPECT_EQ(Art(cancel, 0, 0, 4, 3), plainCorner);
    // The focus is on the edit field here, so no button takes the frame by its focus and the
    // dialog's default id alone decides.
    SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(Art(ok, 0, 0, 4, 3), plainCorner);
    EXPECT_EQ(Art(cancel, 0, 0, 4, 3), defaultCorner);
}

TEST_F(MetalLook, ConvertedButtonsAnswerTheOrdinaryMessages)
{
    HWND dialog = Open(ControlsDlg);
    const std::pair<int, LRESULT> codes[] = {
        {21, DLGC_BUTTON | DLGC_RADIOBUTTON},    {30, DLGC_BUTTON}, {31, DLGC_BUTTON},
        {IDOK, DLGC_BUTTON | DLGC_DEFPUSHBUTTON}, {IDCANCEL, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
    };
    for (auto [id, code] : codes)
        EXPECT_EQ(SendDlgItemMessage(dialog, id, WM_GETDLGCODE, 0, 0), code) << id;
    EXPECT_EQ(SendDlgItemMessage(dialog, 31, BM_SETCHECK, 1, 0), 0);  // the old state
    EXPECT_EQ(SendDlgItemMessage(dialog, 31, BM_SETCHECK, 1, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dialog, 31, BM_GETCHECK, 0, 0), 1);
    // A new text is shown at once.
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    RECT r;
    GetClientRect(cancel, &r);
    // A copy of the whole button before the change. The comparison after it runs without a Pump,
    // so the new text must be drawn within the call.
    const std::vector<std::string> before = Art(cancel, 0, 0, r.right, r.bottom);
    SetDlgItemText(dialog, IDCANCEL, "Stop");
    EXPECT_NE(Art(cancel, 0, 0, r.right, r.bottom), before);
    char text[16] = "";
    GetDlgItemText(dialog, IDCANCEL, text, sizeof text);
    EXPECT_STREQ(text, "Stop");
}

TEST_F(MetalLook, AModalDialogTakesClicksAndKeys)
{
    // DialogBoxIndirectParam returns only when the dialog has ended, so the input comes from a
    // callback that runs inside its loop. It is queued, not sent, and handled in this order: check
    // box 30 goes to 1, 0 and 1 again, then Return presses OK.
    whenIdle.push_back([this] {
        // The dialog's handle isn't returned to anyone at this point, but the dialog is the active
        // window.
        HWND dialog = GetActiveWindow();
        POINT p = CentreOf(GetDlgItem(dialog, 30));
        QueueClick(p.x, p.y);  // checked
        QueueTap(VK_SPACE);    // the focus went to the check box with the click: unchecked
        QueueKey(VK_MENU, true, backend::kAlt);
        QueueTap('A', backend::kAlt);  // its mnemonic: checked
        QueueKey(VK_MENU, false);
        QueueTap(VK_RETURN);
    });
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, &ControlsDlg, owner, TestDialogProc, 0), IDOK);
    EXPECT_EQ(dialogScript.autoCheckAtEnd, 1u);
    // OK alone: the three changes of the automatic check box send no command.
    EXPECT_EQ(dialogScript.commands, std::vector<int>{IDOK});
}

// ---- text ----

TEST_F(MetalLook, AStaticsNewTextIsShownInBlackAtOnce)
{
    // Red, so that text in the dialog's colour can be told from text that the look draws in black.
    dialogScript.staticColor = RGB(255, 0, 0);
    HWND dialog = Open(ControlsDlg);
    HWND label = GetDlgItem(dialog, 14);
    RECT r;
    GetClientRect(label, &r);
    std::vector<std::string> art = Art(label, 0, 0, r.right, r.bottom);
    EXPECT_GT(Count(art, 'R'), 10);  // the dialog's colour
    EXPECT_GT(Count(art, 'W'), 10);  // engraved: a white copy below and right
    // No black at first means that the black counted after the change belongs to the new text.
    EXPECT_EQ(Count(art, '#'), 0);

    SetDlgItemText(dialog, 14, "Changed");
    // Read without pumping: the new text has to be drawn by the time SetDlgItemText returns, and
    // no red may remain of the old one.
    art = Art(label, 0, 0, r.right, r.bottom);
    EXPECT_EQ(Count(art, 'R'), 0);
    EXPECT_GT(Count(art, '#'), 10);
    EXPECT_GT(Count(art, 'W'), 10);
}

TEST_F(MetalLook, EngravedTextHasAWhiteCopyOnePixelBelowAndRight)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made to match the screen: a new memory DC holds a one-colour bitmap, and one made to match
    // that would lose the grey face.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 40, 20};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    // The margin leaves room for the copy, which lies one pixel further right and down than the
    // text.
    RECT text{2, 2, 38, 18};
    DrawEngravedText(dc, "Mix", &text, DT_SINGLELINE, RGB(0, 0, 0));
    int black = 0;
    // The loops stop one short of 20 and 40 because each pixel is compared with its neighbour
    // below and right.
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 39; ++x) {
            const bool ink = GetPixel(dc, x, y) == RGB(0, 0, 0);
            const COLORREF below = GetPixel(dc, x + 1, y + 1);
            black += ink;
            if (ink) {  // the copy shows wherever the text itself does not cover it
                EXPECT_TRUE(below == RGB(0, 0, 0) || below == RGB(255, 255, 255)) << x << "," << y;
            }
            // The first row and column have no pixel above and left. White there counts as having
            // no ink behind it, so it fails the check below.
            const bool inkAbove = x > 0 && y > 0 && GetPixel(dc, x - 1, y - 1) == RGB(0, 0, 0);
            if (GetPixel(dc, x, y) == RGB(255, 255, 255)) {  // and nowhere else
                EXPECT_TRUE(inkAbove) << x << "," << y;
            }
        }
    }
    // If nothing were drawn, both checks above would pass without testing a pixel. This makes sure
    // there was text.
    EXPECT_GT(black, 20);
    // The bitmap is taken out of the DC first, as a bitmap can't be deleted while it is selected.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// ---- the pictures ----

TEST_F(MetalLook, PicturesAreSharedByReference)
{
    EXPECT_EQ(GetMetalBitmapRefs(), 1);
    // The size must stay 13 x 13, the area that PictureOf cuts out of a button.
    for (int i = 0; i < kMetalBitmapCount; ++i) {
        BITMAP info{};
        ASSERT_TRUE(GetObject(GetMetalBitmap(i), sizeof info, &info)) << i;
        EXPECT_EQ(info.bmWidth, 13);
        EXPECT_EQ(info.bmHeight, 13);
    }
    EXPECT_EQ(GetMetalBitmap(-1), nullptr);
    EXPECT_EQ(GetMetalBitmap(kMetalBitmapCount), nullptr);
    // The references go from 1 to 2 here, then to 1 and 0 with the two frees below. The pictures
    // must last through the first free and go with the second.
    LoadMetalBitmaps();
    HBITMAP first = GetMetalBitmap(0);
    FreeMetalBitmaps();
    EXPECT_EQ(GetMetalBitmap(0), first);  // loaded once, freed with the last reference
    FreeMetalBitmaps();
    EXPECT_EQ(GetMetalBitmap(0), nullptr);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmapsAtStart - kMetalBitmapCount);
    FreeMetalBitmaps();  // one too many does nothing
    EXPECT_EQ(GetMetalBitmapRefs(), 0);
    // Without it the count would stay at 0, and TearDown, which expects InitMetal's reference and
    // the pictures, would fail.
    LoadMetalBitmaps();  // TearDown's reference again
}

TEST_F(MetalLook, ADialogConvertedTwiceKeepsOneHookPerControl)
{
    HWND dialog = Open(ControlsDlg);
    // The class has already converted the dialog once on opening. If the second pass hooked the
    // buttons again, each would take another reference and raise this number.
    const int refs = GetMetalBitmapRefs();
    MetalDialog(dialog);
    EXPECT_EQ(GetMetalBitmapRefs(), refs);
    SetDlgItemText(dialog, 14, "Again");  // each reaches the control's own procedure once
    SetDlgItemText(dialog, 10, "Again");
    SetDlgItemText(dialog, 40, "Again");
    char text[16] = "";
    GetDlgItemText(dialog, 10, text, sizeof text);
    EXPECT_STREQ(text, "Again");
    InvalidateRect(dialog, nullptr, TRUE);
    Pump();
}

TEST_F(MetalLook, BadArgumentsAreIgnored)
{
    // These calls are given null handles and mostly return nothing to compare, so the test passes
    // if they come back at all. HookedWndProc and METALWIDGET have a result to check as well.
    MetalDialog(nullptr);
    HookWndProc(nullptr, CHISELEDPROC);
    UnhookWndProc(nullptr, nullptr);
    EXPECT_EQ(HookedWndProc(nullptr), nullptr);
    DrawBevel(nullptr, nullptr, nullptr, nullptr, 0);
    DrawEngravedText(nullptr, nullptr, nullptr, 0, 0);
    EXPECT_EQ(METALWIDGET(nullptr, 0), TRUE);
}

// ---- a gallery for a person to look at ----

const DLGITEMDEF GalleryItemTbl[] = {
    {"BUTTON", 40, "&Fields", 4, 2, 122, 104, BS_GROUPBOX},
    {"STATIC", 50, "&Name:", 10, 14, 26, 8, SS_LEFT},
    {"EDIT", 10, "Metal", 40, 12, 80, 12, WS_BORDER | WS_TABSTOP},
    {"EDIT", 18, "Under", 40, 25, 80, 12, WS_BORDER | WS_TABSTOP},
    {"LISTBOX", 11, "", 10, 42, 54, 40, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP},
    {"COMBOBOX", 12, "", 70, 42, 50, 50, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
    {"COMBOBOX", 19, "", 70, 58, 50, 50, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {"SCROLLBAR", 17, "", 10, 88, 110, 10, SBS_HORZ},
    {"BUTTON", 41, "&Choices", 132, 2, 100, 72, BS_GROUPBOX},
    {"BUTTON", 21, "&Radio on", 138, 14, 80, 10, BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", 22, "Radio &off", 138, 25, 80, 10, BS_RADIOBUTTON},
    {"BUTTON", 30, "&Auto check", 138, 36, 80, 10, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {"BUTTON", 31, "Check &box", 138, 47, 80, 10, BS_CHECKBOX | WS_TABSTOP},
    {"BUTTON", 32, "Disabled", 138, 58, 80, 10, BS_CHECKBOX | WS_DISABLED},
    {"STATIC", 51, "Centred", 132, 78, 100, 8, SS_CENTER},
    {"STATIC", 52, "Right", 132, 88, 100, 8, SS_RIGHT},
    {"STATIC", 53, "", 240, 8, 20, 20, SS_BLACKFRAME},
    {"BUTTON", IDOK, "OK", 240, 36, 44, 16, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "Cancel", 240, 56, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", 60, "&Help", 240, 76, 44, 16, BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", 61, "Off", 240, 96, 44, 16, BS_PUSHBUTTON | WS_DISABLED},
    {"COMBOBOX", 13, "", 290, 8, 46, 50, CBS_SIMPLE},
    {"BUTTON", 33, "Three", 290, 62, 46, 10, BS_AUTO3STATE},
    {"EDIT", 20, "", 290, 76, 46, 30, kMultiLine | WS_HSCROLL | WS_VSCROLL},
};
const DLGDEF GalleryDlg = {kDialogStyle, 4, 4, 342, 118, "Metal Gallery", "MetalDlg", "MS Sans Serif", 8,
                           GalleryItemTbl, static_cast<int>(std::size(GalleryItemTbl))};

// The test only checks that the dialog opens and the picture is written; how it looks is for a
// person to judge. The steps before the screenshot put the controls into as many different states
// as they can show.
TEST_F(MetalLook, GalleryIn256And16Colours)
{
    for (auto [mode, name] : {std::pair{gdi::DisplayMode::Colors256, "metal_look_256.png"},
                              std::pair{gdi::DisplayMode::Colors16, "metal_look_16.png"}}) {
        // Set before the dialog opens, so that everything in it is created and painted in this
        // mode.
        gdi::SetDisplayMode(mode);
        dialogScript.checkRadio = 21;
        HWND dialog = Open(GalleryDlg);
        ASSERT_NE(dialog, nullptr);
        CheckDlgButton(dialog, 30, 1);
        for (const char* item : {"Chisel", "Engrave", "Bevel", "Emboss", "Etch", "Polish", "Rivet"})
            SendDlgItemMessage(dialog, 11, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        for (const char* item : {"Steel", "Tin"}) {
            SendDlgItemMessage(dialog, 12, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            SendDlgItemMessage(dialog, 19, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        // Selects the second entry, "Tin": the indices start at 0 and the list is not sorted.
        SendDlgItemMessage(dialog, 19, CB_SETCURSEL, 1, 0);
        SetScrollRange(GetDlgItem(dialog, 17), SB_CTL, 0, 10, FALSE);
        SetScrollPos(GetDlgItem(dialog, 17), SB_CTL, 4, TRUE);
        SendDlgItemMessage(dialog, 13, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Plain"));
        // State 2 of a three-state button is the greyed one, neither checked nor unchecked.
        CheckDlgButton(dialog, 33, 2);
        SetDlgItemText(dialog, 20, "Brushed steel\r\nSatin\r\nMatte");
        // The focus makes the Help button the default one, so the picture shows the second frame
        // there and not on OK.
        SetFocus(GetDlgItem(dialog, 60));
        SendDlgItemMessage(dialog, IDCANCEL, BM_SETSTATE, 1, 0);  // held down
        // BM_SETSTATE only shows the button as pressed. It is no click, so no command reaches the
        // dialog and the check state stays.
        SendDlgItemMessage(dialog, 31, BM_SETSTATE, 1, 0);
        InvalidateRect(dialog, nullptr, TRUE);
        Pump();
        // A reference into the dialog's own window data, so the picture is written before the
        // dialog is destroyed.
        const gfx::Surface& surface = *user::Find(dialog)->surface;
        std::string path = dvtest::ScreenshotPath(name);
        ASSERT_TRUE(gdi::WriteSurfacePng(surface, path.c_str()));
        std::cout << "gallery: " << path << "\n";
        DestroyWindow(dialog);
        Pump();
    }
    // The display mode is shared by the whole program, so it is put back to 256 colours for the
    // tests that follow.
    gdi::SetDisplayMode(gdi::DisplayMode::Colors256);
}

}  // namespace
