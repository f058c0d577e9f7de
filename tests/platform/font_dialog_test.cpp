// The font dialog: its starting choice, choosing by mouse and keyboard, what comes back in the
// LOGFONT, the program's own template, refusals, cancelling and the hook.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "gdi/fonts_catalog.h"
#include "support/case_folder.h"
#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;
using dvtest::Logged;

// Each test fills cf, pushes steps onto whenIdle and calls ChooseFont, which returns only when its
// dialog closes. The steps run inside that call, one at a time as the dialog's loop goes idle, so
// the last one has to end the dialog. Steps capture locals by reference, which works because those
// locals outlive the call.
class FontDialogTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before a window can be made.
        HeadlessTest::SetUp();
        owner = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 440);
        cf.lStructSize = sizeof cf;
        cf.hwndOwner = owner;
        // The dialog reads and writes the fixture's own lf, so a second ChooseFont in the same
        // test sees what the first one left there.
        cf.lpLogFont = &lf;
        // CF_INITTOLOGFONTSTRUCT is left out on purpose: without it the contents of lf do not
        // decide the starting choice. Tests that want lf read add the flag themselves.
        cf.Flags = CF_SCREENFONTS | CF_EFFECTS;
    }

    static std::string Text(HWND dialog, int id)
    {
        char text[128] = "";
        GetDlgItemText(dialog, id, text, sizeof text);
        return text;
    }

    // The centre of a list entry of a simple combo box, on the screen.
    static POINT EntryCentre(HWND dialog, int comboId, const char* entry)
    {
        // A simple combo box keeps its list as a child window with the id 1000, so the list can be
        // measured directly. The search starts at -1, which means from the first entry, and
        // matches the whole text without regard to case.
        HWND combo = GetDlgItem(dialog, comboId);
        HWND list = GetDlgItem(combo, 1000);
        const LRESULT index = SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
        EXPECT_GE(index, 0) << entry;
        // An entry scrolled out of view has a rectangle outside the list, and a click there would
        // hit something else. Bringing it to the top first puts it on show.
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        RECT r{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // LB_GETITEMRECT answers in the list's client coordinates, while queued clicks are given
        // in screen coordinates.
        ClientToScreen(list, &p);
        return p;
    }

    static POINT ControlCentre(HWND dialog, int id)
    {
        RECT r{};
        GetWindowRect(GetDlgItem(dialog, id), &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // Types text as key taps without Shift, so letters arrive in lower case. The virtual key codes
    // of letters and digits equal their upper-case ASCII codes: 'm' is sent as 'M' and '2' as
    // itself. Only letters, digits and spaces can be typed this way; other characters have
    // different key codes.
    void QueueText(const char* text)
    {
        for (const char* c = text; *c; ++c)
            QueueTap(*c == ' ' ? VK_SPACE : static_cast<unsigned>(std::toupper(static_cast<unsigned char>(*c))));
    }

    // The combo box whose field has the focus, or 0.
    static int FocusedField(HWND dialog)
    {
        // The focus is in the edit control inside the combo box, so it is the parent of the
        // focused window that is compared. The test for a null focus keeps a missing window from
        // matching a missing control.
        for (int id : {cmb1, cmb2, cmb3})
            if (GetFocus() && GetParent(GetFocus()) == GetDlgItem(dialog, id))
                return id;
        return 0;
    }

    // A hook that lets the test answer the dialog's own message boxes, whose loops report to
    // the dialog.
    static UINT CALLBACK IdleHook(HWND dialog, UINT msg, WPARAM, LPARAM)
    {
        // A message box's modal loop sends WM_ENTERIDLE to its owner, here the dialog, and the
        // hook sees it first. Running the next step from here lets a test press keys in the box
        // while ChooseFont is still busy with it.
        if (msg == WM_ENTERIDLE)
            HeadlessTest::current->RunIdleStep(dialog);
        return 0;
    }

    // How many pixels of a screen rectangle inside the dialog have that colour.
    static int PixelsOf(HWND dialog, const RECT& screenRect, COLORREF colour)
    {
        // GetDC gives a DC whose origin is the client area's corner, so the screen rectangle is
        // moved by the same amount before reading. The right and bottom edges are exclusive, and
        // each comparison adds 0 or 1 to the count.
        HDC dc = GetDC(dialog);
        POINT corner{screenRect.left, screenRect.top};
        ScreenToClient(dialog, &corner);
        int count = 0;
        for (int y = 0; y < screenRect.bottom - screenRect.top; ++y)
            for (int x = 0; x < screenRect.right - screenRect.left; ++x)
                count += GetPixel(dc, corner.x + x, corner.y + y) == colour;
        ReleaseDC(dialog, dc);
        return count;
    }

    HWND owner = nullptr;
    LOGFONT lf{};
    CHOOSEFONT cf{};
};

// The program's first text font: "MS Sans Serif" with a cell of 8 pixels, bold, underlined.
TEST_F(FontDialogTest, StartsFromTheLogFontWithAnAliasShownAsItsFamily)
{
    // A positive height is the whole cell in pixels, a negative one the character height without
    // internal leading. This one goes in as 8 and comes back in the negative form.
    lf.lfHeight = 8;
    lf.lfWeight = FW_BOLD;
    lf.lfUnderline = TRUE;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        EXPECT_EQ(Text(dialog, cmb1), "Helvetica");  // the alias's family; aliases are not listed
        EXPECT_EQ(SendDlgItemMessage(dialog, cmb1, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>("MS Sans Serif")),
                  CB_ERR);
        EXPECT_EQ(Text(dialog, cmb2), "Bold");
        EXPECT_EQ(Text(dialog, cmb3), "8");
        EXPECT_EQ(IsDlgButtonChecked(dialog, chx2), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, chx1), BST_UNCHECKED);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, psh3)));     // no CF_APPLY
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, pshHelp)));  // no CF_SHOWHELP
        EXPECT_EQ(Text(dialog, stc6), "A bitmap font, drawn at its own sizes.");
        QueueTap(VK_RETURN);
    });
    // ASSERT stops the test here on failure, since the fields checked below mean nothing when the
    // dialog was not accepted.
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_STREQ(lf.lfFaceName, "Helvetica");
    // 8 points at 96 pixels to the inch are 8 * 96 / 72 = 10.67 pixels, rounded to 11 and negated
    // as a character height. iPointSize holds the same size in tenths of a point, so 80.
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_FALSE(lf.lfItalic);
    EXPECT_EQ(cf.iPointSize, 80);
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE);
    EXPECT_EQ(cf.rgbColors, RGB(0, 0, 0));
}

TEST_F(FontDialogTest, FaceStyleAndSizeChosenWithTheMouse)
{
    // The face gets a step to itself because the size list depends on it: the entry "24" can be
    // looked up and measured only after the click on "Liberation Serif" has been handled.
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        POINT p = EntryCentre(dialog, cmb1, "Liberation Serif");
        QueueClick(p.x, p.y);
    });
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        EXPECT_EQ(Text(dialog, cmb1), "Liberation Serif");
        EXPECT_EQ(SendDlgItemMessage(dialog, cmb3, CB_GETCOUNT, 0, 0), 16);  // the usual scalable sizes
        // All three positions are taken before any click is queued, as the clicks are handled only
        // after this step returns.
        POINT style = EntryCentre(dialog, cmb2, "Bold Italic");
        POINT size = EntryCentre(dialog, cmb3, "24");
        POINT strikeOut = ControlCentre(dialog, chx1);
        QueueClick(style.x, style.y);
        QueueClick(size.x, size.y);
        QueueClick(strikeOut.x, strikeOut.y);
    });
    whenIdle.push_back([&] {
        POINT ok = ControlCentre(GetActiveWindow(), IDOK);
        QueueClick(ok.x, ok.y);
    });
    // The desktop window lasts beyond the dialog. Made during ChooseFont, it would look like a
    // leaked object in the counts below.
    GetDesktopWindow();  // made once, on first use
    const DvObjectKind kinds[] = {DVOBJ_FONT, DVOBJ_BRUSH, DVOBJ_DC, DVOBJ_WINDOW};
    std::vector<int> before;
    for (DvObjectKind k : kinds)
        before.push_back(DvLiveObjectCount(k));
    ASSERT_TRUE(ChooseFont(&cf));
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(DvLiveObjectCount(kinds[i]), before[i]) << "kind " << kinds[i];  // nothing left behind
    EXPECT_STREQ(lf.lfFaceName, "Liberation Serif");
    // 24 points are 24 * 96 / 72 = 32 pixels exactly.
    EXPECT_EQ(lf.lfHeight, -32);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_TRUE(lf.lfStrikeOut);
    EXPECT_FALSE(lf.lfUnderline);
    // The low two bits of lfPitchAndFamily hold the pitch and the higher bits the family, so the
    // family is masked off.
    EXPECT_EQ(lf.lfPitchAndFamily & 3, VARIABLE_PITCH);
    EXPECT_EQ(cf.iPointSize, 240);
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE);
}

// Typing: the face field picks the entry it names, the style field moves by arrow keys, a
// scalable face takes a size of its own, the colour list answers the keyboard.
TEST_F(FontDialogTest, FaceStyleSizeAndColourChosenWithTheKeyboard)
{
    // The buffer works both ways: with CF_USESTYLE the dialog takes a style name from it and, on
    // OK, writes the chosen one back. LF_FACESIZE characters leave room for any style name the
    // dialog returns.
    char style[LF_FACESIZE] = "";
    cf.lpszStyle = style;
    cf.Flags |= CF_USESTYLE;
    whenIdle.push_back([&] {
        // Alt with a label's underlined letter moves the focus to the field after that label. The
        // test leaves off in the middle of the name so that the next step can look at the
        // half-typed state.
        QueueTap('F', backend::kAlt);
        QueueText("liberation m");
    });
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        HWND faceList = GetDlgItem(GetDlgItem(dialog, cmb1), 1000);
        char entry[64] = "";
        SendMessage(faceList, LB_GETTEXT, static_cast<WPARAM>(SendMessage(faceList, LB_GETCURSEL, 0, 0)),
                    reinterpret_cast<LPARAM>(entry));
        EXPECT_STREQ(entry, "Liberation Mono");  // the first entry the text starts
        EXPECT_EQ(Text(dialog, cmb1), "liberation m");
        EXPECT_EQ(Text(dialog, cmb3), "11");  // still the sizes of bitmap Helvetica
        // These letters complete "liberation mono", which makes the face a scalable one. Its sizes
        // replace Helvetica's before "2" is typed into the size field.
        QueueText("ono");
        QueueTap('Y', backend::kAlt);
        QueueTap(VK_DOWN);
        QueueTap('S', backend::kAlt);
        QueueText("2");
    });
    whenIdle.push_back([&] {
        HWND sizeList = GetDlgItem(GetDlgItem(GetActiveWindow(), cmb3), 1000);
        EXPECT_EQ(SendMessage(sizeList, LB_GETCURSEL, 0, 0), 8);  // "20", the first size "2" starts
        // Backspace removes the "2", so the field ends up as "13". That is not in the list, whose
        // entries go from 12 to 14.
        QueueTap(VK_BACK);
        QueueText("13");
        QueueTap('C', backend::kAlt);
        QueueTap(VK_DOWN);
        QueueTap(VK_DOWN);
    });
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        EXPECT_EQ(Text(dialog, cmb2), "Italic");
        EXPECT_EQ(Text(dialog, cmb3), "13");
        RECT sample{};
        GetWindowRect(GetDlgItem(dialog, stc5), &sample);
        EXPECT_GT(PixelsOf(dialog, sample, RGB(0, 128, 0)), 40);  // the sample in the colour chosen
        QueueTap(VK_RETURN);
    });
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_STREQ(lf.lfFaceName, "Liberation Mono");
    EXPECT_EQ(lf.lfPitchAndFamily & 3, FIXED_PITCH);
    // 13 * 96 / 72 = 17.33, rounded to 17.
    EXPECT_EQ(lf.lfHeight, -17);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_EQ(cf.iPointSize, 130);
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | REGULAR_FONTTYPE | ITALIC_FONTTYPE);
    EXPECT_EQ(cf.rgbColors, RGB(0, 128, 0));  // two down from black
    EXPECT_STREQ(style, "Italic");
}

// The program's template: the sample text's control hidden, the colour choice below the edge.
constexpr DWORD kProgramFaceList = CBS_SIMPLE | CBS_OWNERDRAWFIXED | CBS_SORT | CBS_HASSTRINGS | CBS_DISABLENOSCROLL |
                                   WS_VSCROLL | WS_TABSTOP;
// Unlike the face list this one has no CBS_SORT, so styles keep the order in which the dialog adds
// them.
constexpr DWORD kProgramStyleList = CBS_SIMPLE | CBS_DISABLENOSCROLL | WS_VSCROLL | WS_TABSTOP;
// Positions and sizes are in dialog units. The order of the items counts: a label's mnemonic
// passes the focus to the next control that can take it, so each label stands directly before its
// combo box. With a dialog 130 units high, the colour label at 159 and its list at 170 lie wholly
// outside, and stc6, from 124 to 144, is cut by the edge.
constexpr DLGITEMDEF ProgramFontItems[] = {
    {"STATIC", stc1, "&Font:", 6, 3, 40, 9, SS_LEFT},
    {"COMBOBOX", cmb1, "", 6, 13, 94, 54, kProgramFaceList},
    {"STATIC", stc2, "Font St&yle:", 108, 3, 44, 9, SS_LEFT},
    {"COMBOBOX", cmb2, "", 108, 13, 64, 54, kProgramStyleList},
    {"STATIC", stc3, "&Size:", 179, 3, 30, 9, SS_LEFT},
    {"COMBOBOX", cmb3, "", 179, 13, 32, 54, kProgramFaceList},
    {"BUTTON", IDOK, "OK", 218, 6, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", IDCANCEL, "Cancel", 218, 23, 40, 14, WS_TABSTOP | WS_GROUP},
    {"BUTTON", psh3, "&Apply", 218, 40, 40, 14, WS_TABSTOP | WS_GROUP},
    {"BUTTON", pshHelp, "&Help", 218, 57, 40, 14, WS_TABSTOP | WS_GROUP},
    {"BUTTON", grp1, "Effects", 6, 72, 84, 49, BS_GROUPBOX | WS_GROUP},
    {"BUTTON", chx1, "Stri&keout", 10, 82, 49, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"BUTTON", chx2, "&Underline", 10, 94, 51, 10, BS_AUTOCHECKBOX},
    {"STATIC", stc4, "&Color:", 18, 159, 30, 9, SS_LEFT},
    {"COMBOBOX", cmb4, "", 16, 170, 84, 100, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL},
    {"BUTTON", grp2, "Sample", 98, 72, 160, 49, BS_GROUPBOX | WS_GROUP},
    {"STATIC", stc6, "", 98, 124, 160, 20, SS_CENTER | SS_NOPREFIX},
    {"STATIC", stc5, "AaBbYyZz", 104, 81, 149, 37, SS_CENTER | SS_NOPREFIX},
};
constexpr DLGDEF ProgramFontDialog = {DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 13, 54, 264, 130, "Font",
                                      nullptr, "Helv", 8, ProgramFontItems,
                                      static_cast<int>(std::size(ProgramFontItems))};

TEST_F(FontDialogTest, ProgramTemplateKeepsItsLayoutAndStillShowsTheSample)
{
    // The registration is by name and outlasts the fixture's own state, so the test ends by
    // registering nullptr under the same name.
    DvRegisterDialog("FONTDLG", &ProgramFontDialog);
    lf.lfHeight = 8;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    // ChooseFont has to accept this size although it is not sizeof(CHOOSEFONT); the record behind
    // it is still a complete one. A size of 12 is refused, as CancelAndRecordsItCannotUse shows.
    cf.lStructSize = 46;  // as the program fills it
    cf.Flags = CF_SCREENFONTS | CF_ENABLETEMPLATE | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_FORCEFONTEXIST;
    cf.lpTemplateName = "FONTDLG";
    cf.nFontType = SCREEN_FONTTYPE;
    // Declared outside the steps because the first one stores the count and the second compares
    // with it.
    int regularInk = 0;
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        RECT client{}, colour{}, sample{};
        GetClientRect(dialog, &client);
        POINT bottom{0, client.bottom};
        ClientToScreen(dialog, &bottom);
        GetWindowRect(GetDlgItem(dialog, cmb4), &colour);
        EXPECT_GE(colour.top, bottom.y);  // left below the edge
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, stc5)));
        EXPECT_EQ(Text(dialog, stc6), "");  // the description would be cut in half by the edge
        GetWindowRect(GetDlgItem(dialog, stc5), &sample);
        // The control is hidden, but its rectangle still marks where the sample belongs, so the
        // pixels are read from the dialog itself.
        regularInk = PixelsOf(dialog, sample, RGB(0, 0, 0));
        EXPECT_GT(regularInk, 40);  // "AaBbYyZz" in its place all the same
        QueueTap('Y', backend::kAlt);
        QueueTap(VK_DOWN);  // Bold to Bold Italic
        POINT strikeOut = ControlCentre(dialog, chx1);  // under the "Effects" group box's rectangle
        QueueClick(strikeOut.x, strikeOut.y);
    });
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        EXPECT_EQ(Text(dialog, cmb2), "Bold Italic");
        RECT sample{};
        GetWindowRect(GetDlgItem(dialog, stc5), &sample);
        // Italic and strikeout may add or remove black pixels, so the test asks only for a
        // different count.
        EXPECT_NE(PixelsOf(dialog, sample, RGB(0, 0, 0)), regularInk);
        QueueTap(VK_RETURN);
    });
    // EXPECT and not ASSERT, so that a failure still reaches the line that takes the template away
    // again.
    EXPECT_TRUE(ChooseFont(&cf));
    EXPECT_STREQ(lf.lfFaceName, "Helvetica");
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_TRUE(lf.lfStrikeOut);
    EXPECT_EQ(cf.iPointSize, 80);
    DvRegisterDialog("FONTDLG", nullptr);
}

// OK with a field the dialog cannot take: the message, then the field to put right.
TEST_F(FontDialogTest, RefusesWhatItCannotTakeAndStays)
{
    // One row for each try: the flags to add, the field to go to, the text typed there, and the
    // field that should have the focus after the refusal.
    struct Case {
        DWORD flags;
        char mnemonic;     // the field's label
        const char* typed;
        int refusedField;  // 0: accepted
    };
    const Case cases[] = {
        {CF_FORCEFONTEXIST, 'F', "nosuch face", cmb1},
        {0, 'F', "nosuch face", 0},  // passed on as typed: the font mapper stands in
        {CF_FORCEFONTEXIST, 'Y', "wide", cmb2},
        {0, 'S', "1x", cmb3},
        {CF_LIMITSIZE, 'S', "20", cmb3},
        {CF_LIMITSIZE, 'S', "12", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Assigned and not added to, so no case inherits the flags of the one before. The hook is
        // needed in each refused case to reach the message box.
        cf.Flags = CF_SCREENFONTS | CF_ENABLEHOOK | c.flags;
        cf.lpfnHook = IdleHook;
        // The limits are set for each case but count only with CF_LIMITSIZE: 20 is refused, while
        // 12, equal to the upper limit, is accepted.
        cf.nSizeMin = 8;
        cf.nSizeMax = 12;
        whenIdle.push_back([&] {
            QueueTap(static_cast<unsigned>(c.mnemonic), backend::kAlt);
            QueueText(c.typed);
            QueueTap(VK_RETURN);
        });
        HWND dialog = nullptr;
        if (c.refusedField) {
            whenIdle.push_back([&] {  // the message box's loop, owned by the dialog
                HWND box = GetActiveWindow();
                // The box is owned by the dialog, which is how this step learns the dialog's
                // handle for the next one.
                dialog = GetWindow(box, GW_OWNER);
                char caption[16] = "";
                GetWindowText(box, caption, sizeof caption);
                EXPECT_STREQ(caption, "Font");
                QueueTap(VK_RETURN);
            });
            whenIdle.push_back([&] {
                EXPECT_EQ(GetActiveWindow(), dialog);
                EXPECT_EQ(FocusedField(dialog), c.refusedField);
                // A refusal leaves the dialog open, so the test has to cancel it. ChooseFont
                // therefore returns FALSE for a refused case, and without an error code, since
                // cancelling is not an error.
                QueueTap(VK_ESCAPE);
            });
        }
        EXPECT_EQ(ChooseFont(&cf), c.refusedField == 0);
        EXPECT_EQ(CommDlgExtendedError(), 0u);
    }
    // The second case left "nosuch face" in lf. The last case does not read lf, so it starts again
    // from the default face and writes that back.
    EXPECT_STREQ(lf.lfFaceName, "Helvetica");
    EXPECT_EQ(cf.iPointSize, 110);  // 12 typed: the bitmap face's nearest size
}

TEST_F(FontDialogTest, CancelAndRecordsItCannotUse)
{
    // Each row spoils one thing about the record and names the error expected for it.
    struct Case {
        DWORD structSize;
        DWORD flags;
        bool logFont;
        DWORD error;
    };
    const Case cases[] = {
        {12, CF_SCREENFONTS, true, CDERR_STRUCTSIZE},
        {sizeof(CHOOSEFONT), CF_SCREENFONTS, false, CDERR_INITIALIZATION},
        {sizeof(CHOOSEFONT), CF_SCREENFONTS | CF_ENABLEHOOK, true, 0x000B},   // CDERR_NOHOOK
        {sizeof(CHOOSEFONT), CF_SCREENFONTS | CF_LIMITSIZE, true, 0x2002},    // CFERR_MAXLESSTHANMIN
        {sizeof(CHOOSEFONT), CF_PRINTERFONTS, true, CFERR_NOFONTS},           // and no printer DC
        {sizeof(CHOOSEFONT), CF_SCREENFONTS | CF_ENABLETEMPLATE, true, CDERR_FINDRESFAILURE},
    };
    for (const Case& c : cases) {
        // The zeroed record has no hook and no printer DC, and the reversed limits and unknown
        // template name below are in every row. Each of these counts only when its flag is set, so
        // a row fails for its own reason.
        CHOOSEFONT bad{};
        bad.lStructSize = c.structSize;
        bad.hwndOwner = owner;
        bad.lpLogFont = c.logFont ? &lf : nullptr;
        bad.Flags = c.flags;
        bad.nSizeMin = 12;
        bad.nSizeMax = 8;
        bad.lpTemplateName = "NO SUCH TEMPLATE";
        // No idle step is queued, as the call has to fail before a dialog is opened. If one did
        // open, nothing would close it.
        EXPECT_FALSE(ChooseFont(&bad)) << c.flags;
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.flags;
    }
    EXPECT_FALSE(ChooseFont(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));

    // A name the dialog would not put there by itself, to show that cancelling leaves the LOGFONT
    // alone.
    std::strcpy(lf.lfFaceName, "unchanged");
    whenIdle.push_back([&] { QueueTap(VK_ESCAPE); });
    whenIdle.push_back([&] {
        POINT cancel = ControlCentre(GetActiveWindow(), IDCANCEL);
        QueueClick(cancel.x, cancel.y);
    });
    whenIdle.push_back([&] { PostMessage(GetActiveWindow(), WM_CLOSE, 0, 0); });
    // The three queued steps serve three calls, one each: Escape, the Cancel button, and closing
    // the window.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ChooseFont(&cf));
        EXPECT_EQ(CommDlgExtendedError(), 0u);
    }
    EXPECT_STREQ(lf.lfFaceName, "unchanged");
    // A modal dialog disables its owner while it is open, so the owner has to be enabled again
    // after each way out.
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(FontDialogTest, HelpButtonTellsTheOwner)
{
    // Registering the same string gives the same message number throughout the system, so this is
    // the number the dialog uses to tell its owner.
    const UINT helpMessage = RegisterWindowMessage(HELPMSGSTRING);
    std::vector<Logged> asked;
    onMessage = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
        if (msg == helpMessage)
            asked.push_back({hwnd, msg, wParam, lParam});
        return false;
    };
    cf.Flags |= CF_SHOWHELP;
    HWND dialog = nullptr;
    whenIdle.push_back([&] {
        dialog = GetActiveWindow();
        POINT help = ControlCentre(dialog, pshHelp);
        QueueClick(help.x, help.y);
    });
    // The Help button does not close the dialog, so a second step is needed to cancel it.
    whenIdle.push_back([&] { QueueTap(VK_ESCAPE); });
    EXPECT_FALSE(ChooseFont(&cf));
    // Checked with ASSERT because the lines below index the first entry.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].hwnd, owner);
    EXPECT_EQ(asked[0].wParam, reinterpret_cast<WPARAM>(dialog));
    EXPECT_EQ(asked[0].lParam, reinterpret_cast<LPARAM>(&cf));
}

struct HookLog {
    LPARAM initParam = 0;
    std::string faceAtInit;
    int okSeen = 0;
};
// A hook is a plain function and takes no pointer to the test's data, so it finds the log here.
// The pointer has to be set before ChooseFont is called with RecordingHook, and it is cleared at
// the end because the log is a local of the test.
HookLog* hookLog = nullptr;

// The return value decides who handles a message: nonzero keeps it from the dialog, 0 lets the
// dialog go on with it.
UINT CALLBACK RecordingHook(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG) {
        hookLog->initParam = lParam;
        char face[64] = "";
        GetDlgItemText(dialog, cmb1, face, sizeof face);
        hookLog->faceAtInit = face;
    }
    // The count goes up before it is compared. The first OK makes it 1 and returns 1, so the
    // dialog stays; the second makes it 2 and returns 0, so the dialog accepts it and closes.
    if (msg == WM_COMMAND && wParam == IDOK)
        return ++hookLog->okSeen == 1;  // the first OK is the hook's alone
    return 0;
}

TEST_F(FontDialogTest, HookSeesTheDialogFirstAndMayAbortIt)
{
    HookLog seen;
    hookLog = &seen;
    cf.Flags |= CF_ENABLEHOOK;
    cf.lpfnHook = RecordingHook;
    HWND dialog = nullptr;
    whenIdle.push_back([&] {
        dialog = GetActiveWindow();
        QueueTap(VK_RETURN);
    });
    whenIdle.push_back([&] {
        EXPECT_EQ(seen.okSeen, 1);
        EXPECT_TRUE(IsWindow(dialog));  // the hook kept the dialog open
        QueueTap(VK_RETURN);
    });
    EXPECT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(seen.okSeen, 2);
    EXPECT_EQ(seen.initParam, reinterpret_cast<LPARAM>(&cf));
    EXPECT_EQ(seen.faceAtInit, "Helvetica");  // the dialog was filled before the hook heard of it

    // RecordingHook returns 0 for this command, so the dialog itself acts on it. It ends like a
    // cancel, with FALSE and no error code.
    whenIdle.push_back([&] { PostMessage(GetActiveWindow(), WM_COMMAND, IDABORT, 0); });
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    hookLog = nullptr;
}

TEST_F(FontDialogTest, FlagsNarrowTheLists)
{
    cf.Flags |= CF_SCALABLEONLY | CF_FIXEDPITCHONLY | CF_LIMITSIZE | CF_INITTOLOGFONTSTRUCT;
    cf.nSizeMin = 10;
    cf.nSizeMax = 20;
    std::strcpy(lf.lfFaceName, "Courier New");
    // 16 pixels of character height are 16 * 72 / 96 = 12 points, the size the field should show.
    // It lies inside the limits of 10 and 20.
    lf.lfHeight = -16;
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        const LRESULT faces = SendDlgItemMessage(dialog, cmb1, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < faces; ++i) {
            char face[64] = "";
            SendDlgItemMessage(dialog, cmb1, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(face));
            EXPECT_TRUE(std::strstr(face, "Mono")) << face;  // no bitmap Courier, no proportional faces
        }
        EXPECT_EQ(Text(dialog, cmb1), "Liberation Mono");
        // Joined into one string, so a single comparison checks the sizes, their order and that
        // both limits are included.
        std::string sizes;
        for (LRESULT i = 0; i < SendDlgItemMessage(dialog, cmb3, CB_GETCOUNT, 0, 0); ++i) {
            char size[8] = "";
            SendDlgItemMessage(dialog, cmb3, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(size));
            sizes += std::string(size) + " ";
        }
        EXPECT_EQ(sizes, "10 11 12 14 16 18 20 ");
        EXPECT_EQ(Text(dialog, cmb3), "12");
        EXPECT_EQ(Text(dialog, cmb2), "Bold Italic");  // CF_USESTYLE's name over the LOGFONT's weight
        QueueTap(VK_RETURN);
    });
    char style[LF_FACESIZE] = "Bold Italic";
    cf.lpszStyle = style;
    cf.Flags |= CF_USESTYLE;
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE);

    // Printer fonts alone: the printer DC's (the same fonts here).
    cf.Flags = CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT;
    // A memory DC takes the printer's place. CF_PRINTERFONTS without any DC is refused with
    // CFERR_NOFONTS.
    cf.hDC = CreateCompatibleDC(nullptr);
    whenIdle.push_back([&] { QueueTap(VK_RETURN); });
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(cf.nFontType, PRINTER_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE);
    DeleteDC(cf.hDC);
}

// A machine with one bitmap face in two sizes and one scalable face, both upright and regular.
class FewFontsTest : public FontDialogTest {
protected:
    // Copies three known font files into a folder of the test's own and makes that the only font
    // directory, so the lists can be compared entry by entry whatever else is installed.
    void SetUp() override
    {
        FontDialogTest::SetUp();
        dir_ = folder_.path().string();
        for (const char* file : {"/usr/share/fonts/X11/100dpi/helvR08.pcf.gz", "/usr/share/fonts/X11/100dpi/helvR14.pcf.gz",
                                 "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"}) {
            // Skipping in SetUp keeps the test body from running, but TearDown still runs.
            if (!std::filesystem::exists(file))
                GTEST_SKIP() << file << " is not installed";
            std::filesystem::copy_file(file, dir_ + "/" + std::filesystem::path(file).filename().string());
        }
        gdi::SetFontDirectories({dir_});
    }
    void TearDown() override
    {
        // The font directories are set for the whole process, so they are put back before the next
        // test looks for fonts.
        gdi::SetFontDirectories({});
        FontDialogTest::TearDown();
    }
    // Reads a combo box's list from top to bottom, so comparisons check the order as well as the
    // names.
    static std::vector<std::string> Entries(HWND dialog, int id)
    {
        std::vector<std::string> entries;
        for (LRESULT i = 0; i < SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0); ++i) {
            char entry[64] = "";
            SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
            entries.push_back(entry);
        }
        return entries;
    }
    dvtest::CaseFolder folder_;
    std::string dir_;
};

TEST_F(FewFontsTest, BitmapFacesOfferTheirSizesAndSimulatedStyles)
{
    using Names = std::vector<std::string>;
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        EXPECT_EQ(Entries(dialog, cmb1), (Names{"Helvetica", "Liberation Sans"}));
        EXPECT_EQ(Entries(dialog, cmb2), (Names{"Regular", "Italic", "Bold", "Bold Italic"}));
        // The two bitmap files decide the sizes: 11 * 72 / 96 = 8.25, shown as 8, and 20 * 72 / 96
        // = 15.
        EXPECT_EQ(Entries(dialog, cmb3), (Names{"8", "15"}));  // 11 and 20 pixels
        QueueTap('Y', backend::kAlt);
        QueueText("bold");
        QueueTap(VK_RETURN);
    });
    ASSERT_TRUE(ChooseFont(&cf));
    // The folder holds only a regular Helvetica, so its bold has to be made from that, which the
    // result reports as SIMULATED_FONTTYPE.
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE | SIMULATED_FONTTYPE);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);

    // Without simulations only the style that has a font file is left. The bold in lf from the
    // first call does not matter, as CF_INITTOLOGFONTSTRUCT is not set.
    cf.Flags |= CF_NOSIMULATIONS;
    whenIdle.push_back([&] {
        EXPECT_EQ(Entries(GetActiveWindow(), cmb2), (Names{"Regular"}));
        QueueTap(VK_RETURN);
    });
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | REGULAR_FONTTYPE);

    // Nothing has put a font in this directory, so there is no face to list. The call fails before
    // a dialog opens, which is why no step is queued.
    gdi::SetFontDirectories({dir_ + "/empty"});
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CFERR_NOFONTS));
}

TEST_F(FontDialogTest, Screenshot)
{
    // Apply and Help are hidden without these flags, so both are set to get every button into the
    // picture.
    cf.Flags |= CF_APPLY | CF_SHOWHELP;
    whenIdle.push_back([&] {
        EXPECT_TRUE(headless->writeScreenshotPng(dvtest::ScreenshotPath("font_dialog.png")));
        QueueTap(VK_ESCAPE);
    });
    EXPECT_FALSE(ChooseFont(&cf));
}

}  // namespace
