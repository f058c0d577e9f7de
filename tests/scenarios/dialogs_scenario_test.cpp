// The demonstration's dialogs as their user sees them: every control kind by mouse and keys,
// the dialog keyboard, owner-drawn controls, a modal dialog over a modal one, a modeless
// dialog beside the frame, and the message box.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <windows.h>

#include "support/case_folder.h"
#include "support/driver.h"
#include "windows_demo/windows_demo.h"

namespace {

using testing::Contains;
using testing::ElementsAreArray;

// The Controls dialog's controls.
constexpr int kCheck = 101, kAutoCheck = 102, kThreeState = 103, kRed = 111, kGreen = 112, kBlue = 113;
constexpr int kSmall = 121, kMedium = 122, kLarge = 123, kHBar = 171, kVBar = 172, kBarPos = 173;
constexpr int kName = 141, kUpper = 142, kReadOnly = 143, kNumber = 144, kNotes = 145;
constexpr int kSimple = 151, kDropDown = 152, kDropList = 153, kFruit = 161, kColumns = 162, kFiles = 163;
// These two belong to the nested dialogs' first one: the button that opens the second dialog and
// the field that shows how it was answered.
constexpr int kSecond = 301, kAnswer = 302;

// The result is in the same coordinates as r, so a window rectangle gives a point ready to click,
// while a list item's rectangle still has to be mapped to the screen. Odd sizes round toward zero:
// left 10 and right 31 give 20.
POINT Center(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// gtest builds a new fixture for each test, so each one starts its own program with its own home,
// and nothing chosen or written in one test reaches the next. The helpers look windows up again on
// each call, because a dialog that was closed and reopened has a new handle.
class DemoDialogs : public testing::Test {
protected:
    DemoDialogs()
        : app(WindowsDemoMain, TrueColour())
    {
    }
    // Static because the constructor calls it while app is still being built, before the fixture's
    // members can be used.
    static dvtest::AppOptions TrueColour()
    {
        dvtest::AppOptions options;
        // The pixel checks compare exact RGB values, so the mode is fixed here instead of being
        // left to DRAVELIN_DISPLAY.
        options.display = gdi::DisplayMode::TrueColor;
        options.quietStart = false;  // the home holds only the files a test puts there
        return options;
    }

    HWND frame() { return app.findWindow("DemoFrame"); }
    // Matching the class as well as the caption keeps other windows with the same title out. The
    // tests rely on a null result once the dialog has ended.
    HWND dialog(const char* caption) { return app.findWindow(WC_DIALOG, caption); }
    HWND item(HWND dlg, int id) { return app.findChild(dlg, id); }
    std::string status() { return app.windowText(app.findChild(frame(), IDC_STATUS)); }
    // The status line's "name=value" words.
    std::map<std::string, std::string> values()
    {
        // "Nested: first=OK second=Cancel" gives first -> OK and second -> Cancel; "Nested:" has
        // no equals sign and is dropped. Words end at white space, so a value containing a space
        // would be cut there, and a repeated name keeps its last value.
        std::map<std::string, std::string> out;
        std::istringstream words(status());
        for (std::string w; words >> w;)
            if (auto eq = w.find('='); eq != std::string::npos)
                out[w.substr(0, eq)] = w.substr(eq + 1);
        return out;
    }
    // The status line holds at least these words.
    void expectValues(const std::map<std::string, std::string>& want)
    {
        // Read once, so that all the wanted words are compared with the same status line. EXPECT
        // rather than ASSERT in the loop lets one run report each word that differs.
        const std::map<std::string, std::string> got = values();
        for (const auto& [name, value] : want) {
            auto it = got.find(name);
            EXPECT_TRUE(it != got.end() && it->second == value) << name << "=" << value << " in: " << status();
        }
    }
    // The id of the dialog's control that holds the focus (a combo box for its edit field).
    int focusedId(HWND dlg)
    {
        // A combo box's edit field is a child of the combo, not of the dialog, so the walk climbs
        // until it reaches a direct child of dlg. If the focus is outside the dialog, or on the
        // dialog itself, it runs out of parents and the result is 0.
        HWND f = app.focus();
        while (f && GetParent(f) != dlg)
            f = GetParent(f);
        return f ? GetDlgCtrlID(f) : 0;
    }
    void clickAt(POINT p) { app.click(p.x, p.y); }
    // A real mouse click at the control's middle, not a message sent to it, so a disabled or
    // covered control does not react as if it had been pressed.
    void clickItem(HWND dlg, int id) { clickAt(Center(app.windowRect(item(dlg, id)))); }
    // The middle of a list box's item on the screen.
    POINT listItem(HWND list, int index)
    {
        // LB_GETITEMRECT answers in the list's client coordinates, hence the ClientToScreen below.
        // An item scrolled out of view still has a rectangle, but a click there misses it; such an
        // item has to be scrolled into view first.
        RECT r {};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        POINT p = Center(r);
        ClientToScreen(list, &p);
        return p;
    }
    int listIndexOf(HWND list, const char* text)
    {
        // Starting at -1 searches the whole list from its first item. The whole text must match,
        // in either case of letters, and LB_ERR (-1) comes back when nothing does.
        return static_cast<int>(
            SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
    }
    // The middle of an entry of a combo box's dropped list.
    POINT droppedEntry(HWND combo, int index)
    {
        // This rectangle is already in screen coordinates. The extra 1 steps over the list's
        // border: with the top at 100 and entries 16 high, entry 2 is at 100 + 1 + 32 + 8 = 141.
        // The sum counts from the first entry, so the list must not be scrolled.
        RECT r {};
        SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r));
        int h = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
        return {(r.left + r.right) / 2, r.top + 1 + index * h + h / 2};
    }
    void shoot(HWND top, const char* name)
    {
        // The name "controls" becomes demo_dialogs_controls.png. A failed ASSERT here returns from
        // this helper; the calling test carries on with its next step.
        std::string path = dvtest::ScreenshotPath(std::string("demo_dialogs_") + name + ".png");
        ASSERT_TRUE(app.windowShot(top, path)) << path;
    }
    HWND openControls()
    {
        // The menu texts include their ampersands. The check below is an EXPECT because gtest's
        // ASSERT macros cannot be used in a function that returns a value.
        app.clickMenu("&Dialogs", "&Controls...");
        HWND d = dialog("Controls");
        EXPECT_TRUE(d) << "no Controls dialog";
        return d;
    }

    dvtest::App app;
};

// ---- the Controls dialog ----

TEST_F(DemoDialogs, ControlsOkReportsEveryValueAndCancelOrEscLeavesThem)
{
    HWND d = openControls();
    EXPECT_EQ(focusedId(d), kCheck);
    // A modal dialog disables its owner while it is open; the frame must be enabled again once OK
    // has ended it.
    EXPECT_FALSE(IsWindowEnabled(frame()));
    clickItem(d, IDOK);
    EXPECT_FALSE(dialog("Controls"));
    EXPECT_TRUE(IsWindowEnabled(frame()));
    // Nothing was changed before OK, so these are the values the dialog starts with. Other tests
    // build on them, such as the 42 that typing replaces in the number field.
    expectValues({{"check", "0"}, {"three", "0"}, {"radio", "1"}, {"size", "1"}, {"name", "Ann"}, {"number", "42"},
        {"list", "-"}, {"droplist", "low"}, {"h", "0"}});

    clickItem(openControls(), IDCANCEL);
    EXPECT_EQ(status(), "Controls: cancelled");
    // Without clearing the line, the text left by the Cancel button would satisfy the check after
    // Esc as well.
    SetDemoStatus("");
    openControls();
    app.type("\x1b");
    EXPECT_FALSE(dialog("Controls"));
    EXPECT_EQ(status(), "Controls: cancelled");
}

TEST_F(DemoDialogs, CheckBoxesChangeByClickAndBySpace)
{
    HWND d = openControls();
    clickItem(d, kCheck); // the program's own check box: the dialog procedure checks it
    clickItem(d, kThreeState); // checked, then grey, then clear, checked and grey again
    clickItem(d, kThreeState);
    EXPECT_EQ(IsDlgButtonChecked(d, kThreeState), BST_INDETERMINATE);
    // The box is grey here, so three presses take it through clear and checked back to grey, the
    // state reported below as three=2 (BST_INDETERMINATE).
    app.press(VK_SPACE);
    app.press(VK_SPACE);
    app.press(VK_SPACE);
    app.press(VK_TAB, dvtest::kShift); // back to the auto check box
    EXPECT_EQ(focusedId(d), kAutoCheck);
    app.press(VK_SPACE);
    app.press(VK_TAB, dvtest::kShift);
    // The click at the start left this box checked, so the first Space clears it and the second
    // one checks it again for the final report.
    app.press(VK_SPACE); // the first box, by its key
    EXPECT_EQ(IsDlgButtonChecked(d, kCheck), BST_UNCHECKED);
    app.press(VK_SPACE);
    app.type("\n");
    expectValues({{"check", "1"}, {"auto", "1"}, {"three", "2"}});
}

TEST_F(DemoDialogs, RadioGroupsMoveByClicksAndArrowKeys)
{
    HWND d = openControls();
    clickItem(d, kGreen);
    EXPECT_EQ(IsDlgButtonChecked(d, kRed), BST_UNCHECKED);
    // An arrow key moves the focus within the group and checks the button it lands on: Green to
    // Blue here, then Blue to Red, Green and Blue again over the next three presses.
    app.press(VK_DOWN);
    EXPECT_EQ(focusedId(d), kBlue);
    app.press(VK_DOWN); // round to the first of the group
    app.press(VK_DOWN);
    app.press(VK_DOWN);
    EXPECT_EQ(IsDlgButtonChecked(d, kBlue), BST_CHECKED);
    // The second group moves on its own: Large, then up to Medium, gives size=2 while the first
    // group keeps radio=3.
    clickItem(d, kLarge);
    app.press(VK_UP);
    EXPECT_EQ(focusedId(d), kMedium);
    EXPECT_EQ(IsDlgButtonChecked(d, kLarge), BST_UNCHECKED);
    app.type("\n");
    expectValues({{"radio", "3"}, {"size", "2"}});
}

TEST_F(DemoDialogs, EditsTakeTypingSelectionsAndTheClipboard)
{
    HWND d = openControls();
    app.press('N', dvtest::kAlt); // the label's mnemonic: the field after it, its text selected
    EXPECT_EQ(focusedId(d), kName);
    app.type("Bob");
    // The caret is after "Bob", so Shift+Home selects all of it for the copy. End then drops the
    // selection; without it the paste would replace the text and leave "Bob" instead of "BobBob".
    app.press(VK_HOME, dvtest::kShift);
    app.press('C', dvtest::kCtrl);
    app.press(VK_END);
    app.press('V', dvtest::kCtrl);
    EXPECT_EQ(app.windowText(item(d, kName)), "BobBob");
    app.press('U', dvtest::kAlt);
    app.type("shout");
    clickItem(d, kReadOnly);
    // Neither a letter nor a backspace may alter a read-only field, though it does take the focus.
    app.type("x\b");
    EXPECT_EQ(app.windowText(item(d, kReadOnly)), "Fixed text");
    app.press('O', dvtest::kAlt);
    app.press(VK_END, dvtest::kCtrl);
    app.type("\nsix"); // the notes take Enter as a line break
    EXPECT_THAT(app.windowText(item(d, kNotes)), testing::EndsWith("Line five\r\nsix"));
    EXPECT_TRUE(dialog("Controls"));
    // The mnemonic selects the field's text, so the 7 replaces the starting 42 instead of being
    // added to it.
    app.press('M', dvtest::kAlt);
    app.type("7\n");
    expectValues({{"name", "BobBob"}, {"upper", "SHOUT"}, {"number", "7"}});
}

TEST_F(DemoDialogs, ANumberFieldWithoutANumberKeepsTheDialogWithABeep)
{
    HWND d = openControls();
    app.press('M', dvtest::kAlt);
    app.type("many\n");
    EXPECT_TRUE(dialog("Controls"));
    EXPECT_EQ(app.beeps().size(), 1u);
    EXPECT_EQ(focusedId(d), kNumber);
    // EM_GETSEL packs the start and end of the selection into one result: 0 and 4 cover the four
    // letters of "many". That is why the 5 typed next replaces them and the following Enter
    // succeeds.
    EXPECT_EQ(SendMessage(item(d, kNumber), EM_GETSEL, 0, 0), MAKELRESULT(0, 4)) << "the wrong text is selected";
    app.type("5\n");
    EXPECT_FALSE(dialog("Controls"));
    expectValues({{"number", "5"}});
}

TEST_F(DemoDialogs, ListsSelectByClickArrowsHomeEndTypeAheadAndDoubleClick)
{
    // The folder and files are created before the dialog opens, so that its file list finds them.
    std::filesystem::create_directory(app.home() + "/pictures");
    std::ofstream(app.home() + "/cat.bmp") << "BM";
    std::ofstream(app.home() + "/dog.pcx") << "\x0a";
    HWND d = openControls();
    HWND fruit = item(d, kFruit);
    clickAt(listItem(fruit, 0));
    EXPECT_EQ(focusedId(d), kFruit);
    // The steps form a chain, each starting from the item the previous one chose. From apple the
    // first P finds pear and the second goes on to plum; Up then returns to pear, which is the
    // value reported at the end.
    const std::vector<std::pair<unsigned, const char*>> keys
        = {{VK_DOWN, "banana"}, {VK_END, "plum"}, {VK_HOME, "apple"}, {'P', "pear"}, {'P', "plum"}, {VK_UP, "pear"}};
    for (auto [vk, expected] : keys) {
        app.press(vk);
        // LB_GETTEXT is given no buffer size, so this array has to be longer than the longest
        // item's text.
        char text[32] = "";
        SendMessage(fruit, LB_GETTEXT, static_cast<WPARAM>(SendMessage(fruit, LB_GETCURSEL, 0, 0)),
            reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, expected) << "after key " << vk;
    }
    HWND columns = item(d, kColumns);
    // Item 3 heads the second column, so a column holds three items, and Right goes from index 3
    // to index 6, the seventh item.
    clickAt(listItem(columns, 3)); // the second column's first item
    app.press(VK_RIGHT); // the third column's
    HWND files = item(d, kFiles);
    EXPECT_EQ(SendMessage(files, LB_GETCOUNT, 0, 0), 4) << "[..], [pictures] and the two files";
    ASSERT_GE(listIndexOf(files, "[pictures]"), 0);
    // Looked up by its text, so the test does not depend on where the list sorts it among the
    // folders.
    clickAt(listItem(files, listIndexOf(files, "dog.pcx")));
    app.type("\n");
    expectValues({{"list", "pear"}, {"columns", "seven"}, {"file", "dog.pcx"}});

    // The first dialog was destroyed by Enter, so both the dialog's and the list's handles must be
    // fetched again.
    d = openControls();
    fruit = item(d, kFruit);
    POINT cherry = listItem(fruit, listIndexOf(fruit, "cherry"));
    app.doubleClick(cherry.x, cherry.y); // chooses, as OK does
    EXPECT_FALSE(dialog("Controls"));
    expectValues({{"list", "cherry"}});
}

TEST_F(DemoDialogs, CombosDropByClickAltDownAndF4AndChooseAnEntry)
{
    HWND d = openControls();
    HWND list = item(d, kDropList);
    RECT field = app.windowRect(list);
    clickAt({field.right - 4, (field.top + field.bottom) / 2}); // the button
    ASSERT_TRUE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0));
    ASSERT_TRUE(app.screenshot(dvtest::ScreenshotPath("demo_dialogs_controls_dropped.png"))); // the list is a popup
    // Entry 2 is "high". The later Alt+Down opens the list on that choice, so one Down leads to
    // "highest".
    clickAt(droppedEntry(list, 2));
    EXPECT_FALSE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(app.windowText(list), "high");
    app.press(VK_DOWN, dvtest::kAlt);
    ASSERT_TRUE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0));
    app.press(VK_DOWN);
    app.type("\n"); // the dropped list takes Enter: the dialog stays
    ASSERT_TRUE(dialog("Controls"));
    EXPECT_EQ(app.windowText(list), "highest");
    app.press(VK_F4);
    ASSERT_TRUE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0));
    app.type("\x1b"); // and Esc
    ASSERT_TRUE(dialog("Controls"));
    EXPECT_FALSE(SendMessage(list, CB_GETDROPPEDSTATE, 0, 0));

    // Typing "Arial" fills the field; after F4, one Down goes on to the next entry, Courier, and
    // Enter accepts it while the dialog stays open.
    app.press('D', dvtest::kAlt); // the drop-down: typing in its field, or choosing from its list
    app.type("Arial");
    EXPECT_EQ(app.windowText(item(d, kDropDown)), "Arial");
    app.press(VK_F4);
    app.press(VK_DOWN);
    app.type("\n");
    HWND simple = item(d, kSimple);
    // A simple combo box shows its list all the time, as a child window with the id 1000, so its
    // entries can be clicked without dropping anything.
    clickAt(listItem(app.findChild(simple, 1000), 2)); // its list
    app.type("\n");
    expectValues({{"droplist", "highest"}, {"combo", "Courier"}, {"simple", "blue"}});
}

TEST_F(DemoDialogs, ScrollBarsMoveByArrowsPageAreasAndKeys)
{
    HWND d = openControls();
    RECT h = app.windowRect(item(d, kHBar)), v = app.windowRect(item(d, kVBar));
    // Each bar is clicked along its centre line: hMiddle is a y coordinate and vMiddle an x
    // coordinate. The small offsets from the ends below pick the arrow or, farther in, the page
    // area.
    const int hMiddle = (h.top + h.bottom) / 2, vMiddle = (v.left + v.right) / 2;
    clickAt({h.right - 3, hMiddle}); // the right arrow
    clickAt({h.right - 3, hMiddle});
    EXPECT_EQ(app.windowText(item(d, kBarPos)), "H 2, V 0");
    // Twenty pixels in is past the arrow button. A page is 10, so the position goes from 2 to 12,
    // and the left arrow afterwards brings it to 11.
    clickAt({h.right - 20, hMiddle}); // the page area right of the thumb
    EXPECT_EQ(app.windowText(item(d, kBarPos)), "H 12, V 0");
    clickAt({h.left + 3, hMiddle}); // the left arrow
    clickAt({vMiddle, v.bottom - 3}); // the down arrow
    EXPECT_EQ(app.windowText(item(d, kBarPos)), "H 11, V 1");
    app.press(VK_TAB); // from the vertical bar's... the focus is where the click left it
    EXPECT_EQ(focusedId(d), kName);
    app.press(VK_TAB, dvtest::kShift);
    EXPECT_EQ(focusedId(d), kVBar);
    // From 1, Page Down adds 10 and Down adds 1, which makes the 12 reported for v. Shift+Tab then
    // moves to the horizontal bar, where End goes to its maximum of 100.
    app.press(VK_NEXT);
    app.press(VK_DOWN);
    app.press(VK_TAB, dvtest::kShift);
    app.press(VK_END);
    app.type("\n");
    expectValues({{"h", "100"}, {"v", "12"}});
}

TEST_F(DemoDialogs, TabShiftTabMnemonicsEnterAndEscWalkTheDialog)
{
    HWND d = openControls();
    // A radio group is a single stop, at its checked button, so Red and Small stand for their
    // groups. Tab also leaves the notes, although they keep Enter for themselves. The last entry
    // repeats the first to show that the walk wraps round.
    const std::vector<int> order = {kCheck, kAutoCheck, kThreeState, kRed, kSmall, kHBar, kVBar, kName, kUpper,
        kReadOnly, kNumber, kNotes, kSimple, kDropDown, kFruit, kColumns, kFiles, kDropList, IDOK, IDCANCEL, kCheck};
    std::vector<int> walked = {focusedId(d)};
    // The starting focus is already in walked, so the 21 entries take 20 Tabs.
    for (std::size_t i = 1; i < order.size(); ++i) {
        app.press(VK_TAB);
        walked.push_back(focusedId(d));
    }
    EXPECT_THAT(walked, ElementsAreArray(order));
    app.press(VK_TAB, dvtest::kShift);
    EXPECT_EQ(focusedId(d), IDCANCEL);
    // On Cancel, Cancel is the button Enter presses and wears the default frame.
    EXPECT_EQ(GetWindowLong(item(d, IDCANCEL), GWL_STYLE) & 0xF, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
    // The low four bits of a button's style hold its type. The default type moves with the focus
    // from OK to Cancel, so OK must have become a plain push button.
    EXPECT_EQ(GetWindowLong(item(d, IDOK), GWL_STYLE) & 0xF, static_cast<LONG_PTR>(BS_PUSHBUTTON));
    shoot(d, "controls_cancel_focused");
    const std::vector<std::pair<char, int>> mnemonics
        = {{'F', kFruit}, {'L', kColumns}, {'E', kFiles}, {'P', kDropList}, {'S', kSimple}, {'2', kMedium}};
    for (auto [letter, id] : mnemonics) {
        app.press(static_cast<unsigned>(letter), dvtest::kAlt);
        EXPECT_EQ(focusedId(d), id) << "Alt+" << letter;
    }
    EXPECT_EQ(IsDlgButtonChecked(d, kMedium), BST_CHECKED) << "a radio button's mnemonic clicks it";
    app.press('C', dvtest::kAlt);
    EXPECT_EQ(IsDlgButtonChecked(d, kCheck), BST_CHECKED);
    // Alt+C left the focus on the first check box, so going back one stop wraps round to Cancel.
    app.press(VK_TAB, dvtest::kShift);
    EXPECT_EQ(focusedId(d), IDCANCEL);
    app.type("\n");
    EXPECT_EQ(status(), "Controls: cancelled");
    d = openControls();
    app.press('N', dvtest::kAlt);
    app.type("\n"); // from a field, the default button
    expectValues({{"name", "Ann"}});
}

// ---- owner-drawn controls ----

std::vector<tagDRAWITEMLOG> DrawsOf(UINT id)
{
    // The entries are copied in the order they were drawn, so back() on the result is the
    // control's latest drawing; it needs at least one entry to exist.
    std::vector<tagDRAWITEMLOG> out;
    for (const tagDRAWITEMLOG& e : DemoDrawItemLog())
        if (e.ctlId == id)
            out.push_back(e);
    return out;
}
// The action is a mask, and sharing one bit with it is enough. The state must match exactly in the
// selected and focus bits, with its other bits ignored: an item drawn with the focus alone does
// not count as drawn with state 0.
bool Drew(UINT id, UINT itemId, UINT action, UINT state)
{
    for (const tagDRAWITEMLOG& e : DrawsOf(id))
        if (e.itemId == itemId && (e.action & action) && (e.state & (ODS_SELECTED | ODS_FOCUS)) == state)
            return true;
    return false;
}

TEST_F(DemoDialogs, OwnerDrawnControlsDrawEveryChangeWithItsState)
{
    app.clickMenu("&Dialogs", "&Owner-drawn...");
    HWND d = dialog("Owner-drawn Controls");
    ASSERT_TRUE(d);
    // Opened: every item whole, the first colour chosen and the list holding the focus.
    EXPECT_TRUE(Drew(IDC_ODLIST, 0, ODA_DRAWENTIRE, ODS_SELECTED | ODS_FOCUS)
        || Drew(IDC_ODLIST, 0, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS));
    EXPECT_TRUE(Drew(IDC_ODLIST, 1, ODA_DRAWENTIRE, 0));
    EXPECT_TRUE(Drew(IDC_ODBUTTON, 0, ODA_DRAWENTIRE, 0));
    EXPECT_GT(DemoDrawItemCount(IDC_ODCOMBO), 0);
    // The swatches and the coloured static on the screen.
    HWND list = item(d, IDC_ODLIST);
    POINT maroon = listItem(list, 1);
    RECT maroonRect {};
    SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&maroonRect));
    // A point near the item's top left corner, inside its colour swatch and clear of its middle.
    POINT swatch {maroonRect.left + 10, maroonRect.top + 8};
    ClientToScreen(list, &swatch);
    EXPECT_EQ(app.pixel(swatch.x, swatch.y), (gfx::Rgb {128, 0, 0}));
    RECT coloured = app.windowRect(item(d, IDC_ODSTATIC));
    EXPECT_EQ(app.pixel(coloured.left + 1, coloured.top + 1), (gfx::Rgb {255, 255, 0}));

    // The opening has already logged drawings of these items, so the log's length is noted and the
    // checks after the click look at the entries beyond it.
    const std::size_t before = DemoDrawItemLog().size();
    clickAt(maroon);
    std::vector<tagDRAWITEMLOG> after(DemoDrawItemLog().begin() + static_cast<long>(before), DemoDrawItemLog().end());
    auto saw = [&](UINT id, UINT itemId, UINT state) {
        for (const tagDRAWITEMLOG& e : after)
            if (e.ctlId == id && e.itemId == itemId && (e.state & (ODS_SELECTED | ODS_FOCUS)) == state)
                return true;
        return false;
    };
    EXPECT_TRUE(saw(IDC_ODLIST, 0, 0)) << "the old choice drawn plain";
    EXPECT_TRUE(saw(IDC_ODLIST, 1, ODS_SELECTED | ODS_FOCUS));
    EXPECT_TRUE(saw(IDC_ODBUTTON, 0, 0)) << "the button shows the new colour";

    // The button: pressed and released, with the focus; its click moves on to the next colour.
    RECT button = app.windowRect(item(d, IDC_ODBUTTON));
    POINT b = Center(button);
    const int buttonDraws = DemoDrawItemCount(IDC_ODBUTTON);
    // Press and release are sent apart, so the drawing of the pressed button can be checked and
    // photographed in between.
    app.buttonDown(b.x, b.y);
    EXPECT_EQ(DrawsOf(IDC_ODBUTTON).back().state & (ODS_SELECTED | ODS_FOCUS), ODS_SELECTED | ODS_FOCUS);
    shoot(d, "ownerdraw_pressed");
    app.buttonUp(b.x, b.y);
    EXPECT_EQ(DrawsOf(IDC_ODBUTTON).back().state & (ODS_SELECTED | ODS_FOCUS), static_cast<UINT>(ODS_FOCUS));
    // At least two more drawings: one for the press and one for the release.
    EXPECT_GE(DemoDrawItemCount(IDC_ODBUTTON), buttonDraws + 2);
    // The click on maroon chose index 1, and the button's click moved the choice on to 2, the
    // Green in the final status line.
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);

    // The combo box: dropped by keys, its entries drawn, one chosen.
    app.press('L', dvtest::kAlt);
    app.press(VK_F4);
    EXPECT_TRUE(Drew(IDC_ODCOMBO, 4, ODA_DRAWENTIRE, 0));
    ASSERT_TRUE(app.screenshot(dvtest::ScreenshotPath("demo_dialogs_ownerdraw_dropped.png")));
    app.press(VK_DOWN);
    app.press(VK_DOWN);
    app.press(VK_DOWN);
    // The first Enter is taken by the dropped list and closes it; the second reaches the dialog
    // and presses its default button.
    app.type("\n");
    app.type("\n");
    EXPECT_EQ(status(), "Owner-drawn: colour=Green width=5");
}

// ---- modal over modal, modeless beside the frame ----

TEST_F(DemoDialogs, ASecondModalDialogDisablesTheFirstUntilItEnds)
{
    app.clickMenu("&Dialogs", "&Nested...");
    HWND first = dialog("First Dialog");
    ASSERT_TRUE(first);
    EXPECT_FALSE(IsWindowEnabled(frame()));
    clickItem(first, kSecond);
    HWND second = dialog("Second Dialog");
    ASSERT_TRUE(second);
    EXPECT_EQ(app.activeWindow(), second);
    EXPECT_FALSE(IsWindowEnabled(first));
    clickItem(first, IDOK); // the disabled first dialog takes no clicks
    EXPECT_TRUE(dialog("First Dialog"));
    // The text goes to the second dialog's field, and Enter ends it with OK; the first dialog then
    // shows both the button and the text.
    app.type("world\n");
    EXPECT_FALSE(dialog("Second Dialog"));
    EXPECT_TRUE(IsWindowEnabled(first));
    EXPECT_EQ(app.activeWindow(), first);
    EXPECT_EQ(app.windowText(item(first, kAnswer)), "OK(world)");
    clickItem(first, kSecond);
    // The earlier second dialog no longer exists, so this one is found by its caption rather than
    // through the old handle.
    clickItem(dialog("Second Dialog"), IDCANCEL);
    EXPECT_EQ(app.windowText(item(first, kAnswer)), "Cancel");
    clickItem(first, IDOK);
    EXPECT_EQ(status(), "Nested: first=OK second=Cancel");
    EXPECT_TRUE(IsWindowEnabled(frame()));
    EXPECT_EQ(app.activeWindow(), frame());
}

TEST_F(DemoDialogs, TheModelessDialogTakesItsKeysWhileTheFrameTakesCommands)
{
    app.clickMenu("&Dialogs", "&Modeless");
    HWND d = dialog("Modeless Dialog");
    ASSERT_TRUE(d);
    EXPECT_EQ(DemoModelessDialog(), d);
    EXPECT_TRUE(IsWindowEnabled(frame()));
    EXPECT_EQ(app.focus(), item(d, 321));
    app.type("hello\t");
    app.press(VK_SPACE); // the check box
    EXPECT_EQ(IsDlgButtonChecked(d, 322), BST_CHECKED);
    // Coming back by Tab selects the whole field, so End must drop the selection first; otherwise
    // the "!" would replace "hello". The checked box makes the applied text HELLO!.
    app.press(VK_TAB, dvtest::kShift); // back in the field, its text selected
    app.press(VK_END);
    app.type("!\n"); // Enter: the default button, Apply; the dialog stays
    EXPECT_EQ(status(), "Modeless: applied HELLO!");
    EXPECT_TRUE(IsWindowVisible(d));

    // The frame, activated, takes menu commands and accelerators meanwhile.
    RECT client = app.clientRect(app.findChild(frame(), "MDIClient"));
    // A spot near the client area's corner, away from the dialog and the child windows, so the
    // click activates the frame itself.
    clickAt({client.right - 10, client.bottom - 10});
    EXPECT_EQ(app.activeWindow(), frame());
    app.clickMenu("&File", "&New Child");
    app.press('N', dvtest::kCtrl);
    // The menu command and Ctrl+N add one child each to the one that was there from the start.
    EXPECT_EQ(app.children(app.findChild(frame(), "MDIClient"), "DemoChild").size(), 3u);
    EXPECT_TRUE(IsWindowVisible(d));
    app.clickMenu("&Dialogs", "&Modeless"); // brings the one dialog back
    EXPECT_EQ(app.activeWindow(), d);
    EXPECT_EQ(DemoModelessDialog(), d);
    app.type("\x1b");
    // Esc destroys the dialog rather than hiding it, and the program's own handle must be cleared
    // with it.
    EXPECT_FALSE(IsWindow(d));
    EXPECT_EQ(DemoModelessDialog(), nullptr);
    EXPECT_EQ(status(), "Modeless: closed");
}

TEST_F(DemoDialogs, TheModelessDialogGoesWithTheProgram)
{
    app.clickMenu("&Dialogs", "&Modeless");
    HWND d = dialog("Modeless Dialog");
    ASSERT_TRUE(d);
    RECT client = app.clientRect(app.findChild(frame(), "MDIClient"));
    // The frame is made active first, so that the exit command is given while the dialog is open
    // but not in front.
    clickAt({client.right - 10, client.bottom - 10});
    app.clickMenu("&File", "E&xit");
    EXPECT_EQ(app.waitExit(), 0);
    EXPECT_FALSE(IsWindow(d));
    EXPECT_EQ(DemoModelessDialog(), nullptr);
}

// ---- the message box ----

TEST_F(DemoDialogs, TheMessageBoxIsAnsweredByClickOrKey)
{
    // One row is one way to answer: when button is null, the key in vk is pressed instead.
    struct Case {
        const char* button; // clicked, or null
        unsigned vk; // or pressed
        const char* answer;
    };
    const Case cases[] = {
        {"&No", 0, "No"},
        {"Cancel", 0, "Cancel"},
        {nullptr, 'Y', "Yes"},
        {nullptr, VK_RETURN, "Yes"},
        {nullptr, VK_ESCAPE, "Cancel"},
    };
    for (const Case& c : cases) {
        app.clickMenu("&Dialogs", "Message &Box...");
        // The box is taken as whichever window is active, and its title is checked before it is
        // answered.
        HWND box = app.activeWindow();
        ASSERT_EQ(app.windowText(box), "Message Box");
        if (c.button)
            clickAt(Center(app.windowRect(app.findChild(box, c.button))));
        else
            app.press(c.vk);
        EXPECT_FALSE(IsWindow(box));
        EXPECT_EQ(status(), std::string("Message box: ") + c.answer) << (c.button ? c.button : "a key");
    }
}

// ---- the common dialogs ----

TEST_F(DemoDialogs, OpenChoosesAPictureByDoubleClickOrIsCancelled)
{
    std::ofstream(app.home() + "/cat.bmp") << "BM";
    std::ofstream(app.home() + "/dog.pcx") << "\x0a";
    app.clickMenu("&Dialogs", "&Open File...");
    HWND d = dialog("Open");
    ASSERT_TRUE(d);
    shoot(d, "open");
    HWND files = item(d, lst1);
    EXPECT_EQ(SendMessage(files, LB_GETCOUNT, 0, 0), 1) << "only the bitmaps at first";
    POINT cat = listItem(files, listIndexOf(files, "cat.bmp"));
    app.doubleClick(cat.x, cat.y);
    EXPECT_FALSE(dialog("Open"));
    // Filters count from 1, so this is the first one, the same that kept dog.pcx out of the list.
    EXPECT_EQ(status(), "Open: " + app.home() + "/cat.bmp (filter 1)");

    app.clickMenu("&Dialogs", "&Open File...");
    app.type("\x1b");
    EXPECT_FALSE(dialog("Open"));
    EXPECT_EQ(status(), "Open: cancelled");
}

TEST_F(DemoDialogs, SaveAsAsksBeforeReplacingAFile)
{
    // The file has to be there already, or Save As would finish without asking.
    std::ofstream(app.home() + "/cat.bmp") << "BM";
    app.clickMenu("&Dialogs", "Save &As...");
    HWND d = dialog("Save As");
    ASSERT_TRUE(d);
    EXPECT_EQ(focusedId(d), edt1);
    shoot(d, "save");
    app.type("cat\n"); // the default extension makes it cat.bmp, which is there
    HWND prompt = app.activeWindow();
    ASSERT_NE(prompt, d);
    shoot(prompt, "save_prompt");
    app.press('N'); // not replaced: the name field again
    EXPECT_EQ(app.activeWindow(), d);
    // The same name once more, this time answered with Y, so the dialog ends and reports the path
    // with the added extension.
    app.type("cat\n");
    app.press('Y');
    EXPECT_FALSE(dialog("Save As"));
    EXPECT_EQ(status(), "Save As: " + app.home() + "/cat.bmp (filter 1)");
}

TEST_F(DemoDialogs, FontChosenWithItsStyleSizeAndEffect)
{
    app.clickMenu("&Dialogs", "&Font...");
    HWND d = dialog("Font");
    ASSERT_TRUE(d);
    // An entry of one of the dialog's lists, scrolled into view and clicked.
    auto choose = [&](int comboId, const char* entry) {
        HWND combo = item(d, comboId);
        HWND list = app.findChild(combo, 1000);
        LRESULT index
            = SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
        // A missing entry gives CB_ERR (-1). The ASSERT then leaves this lambda before the click,
        // and the test goes on to its next step.
        ASSERT_GE(index, 0) << entry;
        // The list may be longer than its window, so the entry is moved to the top before its
        // rectangle is used; waitIdle lets the program settle before the click.
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        app.waitIdle();
        clickAt(listItem(list, static_cast<int>(index)));
    };
    // The typeface comes first, because the styles and sizes on offer belong to the chosen face.
    choose(cmb1, "Liberation Serif");
    choose(cmb2, "Bold");
    choose(cmb3, "12");
    clickItem(d, chx1);
    shoot(d, "font");
    clickItem(d, IDOK);
    EXPECT_FALSE(dialog("Font"));
    EXPECT_EQ(status(), "Font: Liberation Serif, 12 pt, bold, strikeout, colour 000000");
}

TEST_F(DemoDialogs, EachDialogIsPhotographed)
{
    // Each dialog is closed before the next menu command, since a modal one keeps the frame
    // disabled.
    shoot(openControls(), "controls");
    app.type("\x1b");
    app.clickMenu("&Dialogs", "&Owner-drawn...");
    shoot(dialog("Owner-drawn Controls"), "ownerdraw");
    app.type("\x1b");
    app.clickMenu("&Dialogs", "&Nested...");
    clickItem(dialog("First Dialog"), kSecond);
    shoot(dialog("First Dialog"), "nested_first");
    shoot(dialog("Second Dialog"), "nested_second");
    // Two presses, one for each nested dialog: the first ends the second dialog, and the next ends
    // the one below it.
    app.type("\x1b\x1b");
    app.clickMenu("&Dialogs", "&Modeless");
    shoot(dialog("Modeless Dialog"), "modeless");
    app.type("\x1b");
    app.clickMenu("&Dialogs", "Message &Box...");
    shoot(app.activeWindow(), "msgbox");
    app.type("\x1b");
}

} // namespace
