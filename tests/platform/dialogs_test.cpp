// The dialog manager: templates in dialog units, modal and modeless dialogs, the dialog keyboard,
// the item functions and the message box.
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/headless_fixture.h"

namespace {

// A control of the tests' own: its kind (the style's low nibble) says what it answers to
// WM_GETDLGCODE; BM_CLICK notifies the parent, BM_SETCHECK / BM_GETCHECK keep a check.
constexpr DWORD kPush = 0, kDefPush = 1, kRadio = 4, kEdit = 8, kLabel = 9, kWantsAll = 10;

// Plays push buttons, radio buttons, edit fields and labels for the dialog manager, so the
// keyboard tests need no real control classes. The low nibble of the window style selects the
// kind, and with it the answer to WM_GETDLGCODE that decides which keys the dialog keeps for
// itself. A BM_CLICK becomes a WM_COMMAND to the parent, where TestDialogProc records the id in
// the current script; typed characters are added to the window text, where the tests read them
// back.
LRESULT CALLBACK TestControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    DWORD kind = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0xF;
    switch (msg) {
    case WM_GETDLGCODE:
        switch (kind) {
        case kPush: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case kDefPush: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case kRadio: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case kEdit: return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        case kLabel: return DLGC_STATIC;
        case kWantsAll: return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
        }
        return 0;
    case BM_CLICK:
        // Checked before the parent hears of the click, so its handler already sees the new state.
        // The other buttons of the group are left alone.
        if (kind == kRadio)
            SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        // The id travels in wParam, the control and the notification code in lParam;
        // TestDialogProc unpacks it the same way.
        SendMessage(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                    MAKELPARAM(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(hwnd)), BN_CLICKED));
        return 0;
    // The check lives in a window property. One never set reads as null, which equals
    // BST_UNCHECKED.
    case BM_SETCHECK: SetProp(hwnd, "Checked", reinterpret_cast<HANDLE>(wParam)); return 0;
    case BM_GETCHECK: return reinterpret_cast<LRESULT>(GetProp(hwnd, "Checked"));
    case BM_SETSTYLE:
        // Only the kind changes, and the other style bits stay. The new value is not masked, so it
        // must fit the nibble. This is how the default look moves between buttons: 1 for the
        // default, 0 for a plain one.
        SetWindowLong(hwnd, GWL_STYLE, (GetWindowLong(hwnd, GWL_STYLE) & ~0xF) | static_cast<LONG_PTR>(wParam));
        return 0;
    case WM_CHAR: {
        // Reads at most 255 characters, cuts the buffer to the length returned and adds the new
        // one, so "a" followed by 'b' gives "ab".
        std::string text(256, '\0');
        text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), 256)));
        text += static_cast<char>(wParam);
        SetWindowText(hwnd, text.c_str());
        return 0;
    }
    // Properties have to be removed before their window is gone.
    case WM_DESTROY: RemoveProp(hwnd, "Checked"); return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// What the tests' dialog procedure saw and does.
struct DialogScript {
    std::vector<int> commands;       // WM_COMMAND ids of clicks, in order
    WPARAM initFocus = 0;            // WM_INITDIALOG's wParam
    LPARAM initParam = 0;
    // The answer to WM_INITDIALOG, unless focusAtInit is set.
    BOOL initResult = TRUE;
    int focusAtInit = 0;             // a control to give the focus itself (then answer FALSE)
    // Zero means off, so a test cannot ask for the result 0 this way.
    int endAtInit = 0;               // EndDialog with this value inside WM_INITDIALOG
    std::vector<int> endingIds;      // commands that end the dialog with their id
    // Runs when command 100 arrives, before endingIds is looked at.
    std::function<void(HWND)> onCommand100;
};
// A dialog procedure is a plain function without captures, so it reaches the running test's script
// through this pointer. SetUp must set it before the first dialog is made.
DialogScript* script = nullptr;

// Records what arrives and acts as the current script says; one procedure serves outer and inner
// dialogs alike, so both write to the same script.
BOOL CALLBACK TestDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        script->initFocus = wParam;
        script->initParam = lParam;
        // EndDialog does not leave the procedure, so the focus rules below still apply to a dialog
        // that is already ending.
        if (script->endAtInit)
            EndDialog(dialog, script->endAtInit);
        if (script->focusAtInit) {
            SetFocus(GetDlgItem(dialog, script->focusAtInit));
            return FALSE;
        }
        return script->initResult;
    case WM_COMMAND: {
        int id = static_cast<int>(wParam);
        // BN_CLICKED is 0, so a WM_COMMAND posted with a zero lParam passes as a click too.
        if (HIWORD(static_cast<DWORD>(lParam)) != BN_CLICKED)
            return FALSE;  // the edit fields' notifications
        script->commands.push_back(id);
        // The handler may run a whole modal dialog, and this call returns only when that has
        // ended.
        if (id == 100 && script->onCommand100)
            script->onCommand100(dialog);
        for (int ending : script->endingIds) {
            if (ending == id)
                EndDialog(dialog, id);
        }
        return TRUE;
    }
    case WM_ENTERIDLE:  // a dialog owning a modal dialog waits like a recording window
        // Without this the steps in whenIdle would stop as soon as a second dialog opens, because
        // the idle message then goes to the outer dialog and not to the test's owner window.
        dvtest::HeadlessTest::current->RunIdleStep(dialog);
        return TRUE;
    // The tests expect no -2 as a result, so a dialog that ran out of steps fails its check
    // instead of waiting for ever.
    case WM_CANCELMODE: EndDialog(dialog, -2); return TRUE;  // a test without steps left
    }
    return FALSE;
}

// The order of the rows is the tab order, and each WS_GROUP opens a group that lasts until the
// next one. So 21 to 23 form the radio group, and IDOK begins a group that also holds IDCANCEL, 30
// and 40. The label 10 stands right before the field 11, which its mnemonic relies on. The TRUE in
// the last row makes that item hidden.
const DLGITEMDEF FormItemTbl[] = {
    {"DvTestCtl", 10, "&Name:", 4, 4, 30, 8, kLabel},
    {"DvTestCtl", 11, "", 40, 4, 60, 12, kEdit | WS_TABSTOP | WS_GROUP},
    {"DvTestCtl", 21, "&Red", 4, 20, 40, 10, kRadio | WS_TABSTOP | WS_GROUP},
    {"DvTestCtl", 22, "&Green", 4, 30, 40, 10, kRadio},
    {"DvTestCtl", 23, "Bl&ue", 4, 40, 40, 10, kRadio},
    {"DvTestCtl", IDOK, "OK", 60, 60, 40, 14, kDefPush | WS_TABSTOP | WS_GROUP},
    {"DvTestCtl", IDCANCEL, "&Cancel", 104, 60, 40, 14, kPush | WS_TABSTOP},
    {"DvTestCtl", 30, "", 4, 60, 40, 14, kWantsAll | WS_TABSTOP},
    {"DvTestCtl", 40, "Hidden", 104, 20, 40, 8, kLabel, TRUE},
};
// Place and size are in dialog units; the test of units repeats 10, 12, 160 and 80, so change them
// together.
const DLGDEF FormDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
                        10, 12, 160, 80, "Form", nullptr, "MS Sans Serif", 8,
                        FormItemTbl, static_cast<int>(std::size(FormItemTbl))};

// Its class is never registered, so making this item fails and the dialog with it.
const DLGITEMDEF BadItemTbl[] = {{"DvNoSuchClass", 1, "", 0, 0, 10, 10, 0}};
const DLGDEF BadDlg = {WS_POPUP | WS_CAPTION, 0, 0, 50, 20, "Bad", nullptr, "MS Sans Serif", 8, BadItemTbl, 1};

// Sets up the control class, the form under a name and a number, and an owner window. Modal tests
// queue steps in whenIdle before the blocking call; modeless ones make the form with Form and
// drive it with Keys.
class DialogsTest : public dvtest::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = TestControlProc;
        wc.lpszClassName = "DvTestCtl";
        RegisterClass(&wc);
        script = &dialogScript;
        DvRegisterDialog("FORM", &FormDlg);
        // The same form under a number, for callers that pass MAKEINTRESOURCE instead of a name.
        DvRegisterDialog(MAKEINTRESOURCE(7), &FormDlg);
        // This window has a frame and a caption, so its client origin differs from its corner,
        // which the test of the dialog's place needs.
        owner = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300);
        // Only looks on: false leaves the message to its usual handling.
        onMessage = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
            if (msg == WM_CANCELMODE)
                EndDialog(GetActiveWindow(), -2);  // a test without steps left
            return false;
        };
        Pump();
    }
    void TearDown() override
    {
        // The script pointer is cleared last, since a dialog procedure called while the base class
        // cleans up would still read it.
        HeadlessTest::TearDown();
        script = nullptr;
    }

    // Queued keys, then the modeless dialog's own loop: IsDialogMessage first.
    void Keys(HWND dialog, std::initializer_list<unsigned> vkeys, unsigned modifiers = 0)
    {
        // All keys are queued first, then the loop runs until the queue is empty. With no keys it
        // simply drains what is waiting.
        for (unsigned k : vkeys)
            QueueTap(k, modifiers);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message taken by IsDialogMessage is done with; dispatching it as well would handle
            // the key twice.
            if (!IsDialogMessage(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
    // Shift goes down and up as keys of its own around the Tab, which also carries the modifier.
    // The last call has no keys and only lets the release through.
    void ShiftTab(HWND dialog)
    {
        QueueKey(VK_SHIFT, true, backend::kShift);
        Keys(dialog, {VK_TAB}, backend::kShift);
        QueueKey(VK_SHIFT, false);
        Keys(dialog, {});
    }
    // The same frame as ShiftTab, with Alt held around the key.
    void AltKey(HWND dialog, unsigned vkey)
    {
        QueueKey(VK_MENU, true, backend::kAlt);
        Keys(dialog, {vkey}, backend::kAlt);
        QueueKey(VK_MENU, false);
        Keys(dialog, {});
    }
    HWND Form() { return CreateDialog(nullptr, "FORM", owner, TestDialogProc); }
    int FocusId() { return GetDlgCtrlID(GetFocus()); }

    // Each test gets a fresh fixture from gtest, so the script starts with its defaults.
    DialogScript dialogScript;
    HWND owner = nullptr;
};

TEST_F(DialogsTest, DialogUnitsComeFromTheTemplateFont)
{
    // The template's 8 points at 96 dots per inch are 10.67 pixels, hence 11; the minus sign asks
    // for character height. Bold is part of what the test expects of the dialog's font.
    HFONT font = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font);
    SIZE letters{};
    GetTextExtentPoint(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // The context goes first because the font is still selected into it.
    DeleteDC(dc);
    DeleteObject(font);
    // The average width of the 52 letters, rounded by adding half of 52: a total of 340 gives 366
    // / 52 = 7.
    int baseX = (letters.cx + 26) / 52, baseY = tm.tmHeight;
    ASSERT_GT(baseX, 0);

    HWND dialog = Form();
    ASSERT_NE(dialog, nullptr);
    // Four units across and eight down are exactly one base unit each, so left and top give the
    // plain base values.
    RECT r{4, 8, 160, 80};
    ASSERT_TRUE(MapDialogRect(dialog, &r));
    EXPECT_EQ(r.left, baseX);
    EXPECT_EQ(r.top, baseY);
    // Adding half the divisor rounds to nearest. With a base of 7, 160 units give 1122 / 4 = 280.
    EXPECT_EQ(r.right, (160 * baseX + 2) / 4);
    EXPECT_EQ(r.bottom, (80 * baseY + 4) / 8);

    RECT client;
    GetClientRect(dialog, &client);
    // The template's size is that of the client area; frame and caption come on top.
    EXPECT_EQ(client.right, r.right);
    EXPECT_EQ(client.bottom, r.bottom);
    // The template's place counts from the owner's client origin.
    POINT dialogOrigin{0, 0}, ownerOrigin{0, 0};
    ClientToScreen(dialog, &dialogOrigin);
    ClientToScreen(owner, &ownerOrigin);
    // With a base of 7, the 10 units are 17.5 pixels and become 18.
    EXPECT_EQ(dialogOrigin.x - ownerOrigin.x, (10 * baseX + 2) / 4);
    EXPECT_EQ(dialogOrigin.y - ownerOrigin.y, (12 * baseY + 4) / 8);
    // A control's rectangle is its template's, mapped.
    RECT edit;
    GetWindowRect(GetDlgItem(dialog, 11), &edit);
    EXPECT_EQ(edit.right - edit.left, (60 * baseX + 2) / 4);

    EXPECT_NE(LOWORD(static_cast<DWORD>(GetDialogBaseUnits())), 0);
    EXPECT_NE(HIWORD(static_cast<DWORD>(GetDialogBaseUnits())), 0);
    // Fails for a window that is no dialog, and for a missing rectangle.
    EXPECT_FALSE(MapDialogRect(owner, &r));
    EXPECT_FALSE(MapDialogRect(dialog, nullptr));
}

TEST_F(DialogsTest, ModalDialogDisablesItsOwnerUntilEndDialog)
{
    HWND seen = nullptr;
    // The step has to be queued before DialogBoxParam, which returns only after EndDialog; it runs
    // when the dialog's own loop is idle.
    whenIdle.push_back([&] {
        seen = GetActiveWindow();
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_NE(seen, owner);
        EXPECT_EQ(GetWindowLong(seen, GWL_STYLE) & (WS_POPUP | WS_CHILD), static_cast<LONG_PTR>(WS_POPUP));
        EXPECT_EQ(GetWindow(seen, GW_OWNER), owner);
        EXPECT_TRUE(GetWindowLong(seen, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        EndDialog(seen, 42);
    });
    // The 42 passed to EndDialog comes back as the result, and 1234 reaches WM_INITDIALOG as
    // lParam.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(7), owner, TestDialogProc, 1234), 42);
    EXPECT_EQ(dialogScript.initParam, 1234);
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_TRUE(IsWindowEnabled(owner));
    // The owner must be usable again by the time the dialog goes, or it could not become the
    // active window.
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogsTest, EndDialogInsideInitDialogAndFailures)
{
    // No idle step is queued: the dialog ends before it would wait for input.
    dialogScript.endAtInit = 5;
    EXPECT_EQ(DialogBox(nullptr, "form", owner, TestDialogProc), 5);  // names are found case-insensitively
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);

    // Three ways to fail: an unknown template, an item of an unknown class, and an owner that is
    // no window. Modal calls answer -1, the modeless one null.
    EXPECT_EQ(DialogBox(nullptr, "NOSUCH", owner, TestDialogProc), -1);
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, &BadDlg, owner, TestDialogProc, 0), -1);
    EXPECT_EQ(CreateDialogIndirectParam(nullptr, &BadDlg, owner, TestDialogProc, 0), nullptr);
    EXPECT_EQ(DialogBox(nullptr, "FORM", reinterpret_cast<HWND>(0x7777), TestDialogProc), -1);
    // A failed call must not leave the owner disabled.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(EndDialog(owner, 1));
    EXPECT_FALSE(EndDialog(nullptr, 1));
}

TEST_F(DialogsTest, InitDialogFocusRules)
{
    HWND dialog = Form();
    // wParam: the first tab stop; TRUE gives it the focus.
    EXPECT_EQ(dialogScript.initFocus, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 11)));
    // The label 10 comes first in the table but is no tab stop, so the field gets the focus.
    EXPECT_EQ(FocusId(), 11);
    DestroyWindow(dialog);

    dialogScript.focusAtInit = IDCANCEL;  // FALSE: the procedure chose itself
    dialog = Form();
    EXPECT_EQ(FocusId(), IDCANCEL);
    // Going inactive and back restores the focus control.
    SetActiveWindow(owner);
    // While the owner is active the focus is its own, so the dialog has to remember its control by
    // itself.
    EXPECT_EQ(GetFocus(), owner);
    SetActiveWindow(dialog);
    EXPECT_EQ(FocusId(), IDCANCEL);
}

TEST_F(DialogsTest, TabAndShiftTabWalkTheTabStops)
{
    HWND dialog = Form();
    std::vector<int> order;
    // Starts at 11. The radio buttons 22 and 23 are no tab stops, so 21 is followed by IDOK.
    for (int i = 0; i < 5; ++i) {
        Keys(dialog, {VK_TAB});
        order.push_back(FocusId());
    }
    // The last control wants every key, Tab too.
    EXPECT_EQ(order, (std::vector<int>{21, IDOK, IDCANCEL, 30, 30}));
    SetFocus(GetDlgItem(dialog, 21));
    ShiftTab(dialog);
    EXPECT_EQ(FocusId(), 11);
    ShiftTab(dialog);  // round from the first to the last
    EXPECT_EQ(FocusId(), 30);
    // Disabled and hidden controls are passed over.
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    ShowWindow(GetDlgItem(dialog, IDCANCEL), SW_HIDE);
    SetFocus(GetDlgItem(dialog, 21));
    // From 21 the next stops would be IDOK, now disabled, and IDCANCEL, now hidden, which leaves
    // 30.
    Keys(dialog, {VK_TAB});
    EXPECT_EQ(FocusId(), 30);
    // Without a starting control the search gives the first stop, or the last one when going
    // backwards.
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, FALSE), GetDlgItem(dialog, 11));
    EXPECT_EQ(GetNextDlgTabItem(dialog, nullptr, TRUE), GetDlgItem(dialog, 30));
    EXPECT_EQ(GetNextDlgTabItem(reinterpret_cast<HWND>(0x7777), nullptr, FALSE), nullptr);
}

TEST_F(DialogsTest, ArrowsMoveWithinAGroupAndCheckRadioButtons)
{
    HWND dialog = Form();
    SetFocus(GetDlgItem(dialog, 21));
    // Moving also clicks the button, and the click is what checks it.
    Keys(dialog, {VK_DOWN});
    EXPECT_EQ(FocusId(), 22);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 22), BST_CHECKED);
    // From 22 to 23, then round to 21, not on to IDOK, where the next group begins.
    Keys(dialog, {VK_DOWN, VK_DOWN});  // wraps within the group
    EXPECT_EQ(FocusId(), 21);
    Keys(dialog, {VK_UP});
    EXPECT_EQ(FocusId(), 23);
    // The group that starts at IDOK is walked in table order.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDOK), FALSE), GetDlgItem(dialog, IDCANCEL));
    // A field that wants the arrows keeps them.
    SetFocus(GetDlgItem(dialog, 11));
    Keys(dialog, {VK_DOWN});
    EXPECT_EQ(FocusId(), 11);
}

TEST_F(DialogsTest, EnterPressesTheDefaultButtonAndEscCancels)
{
    HWND dialog = Form();
    // The field asks for characters and arrows but not for all keys, so Enter is left to the
    // dialog.
    Keys(dialog, {VK_RETURN});  // from the edit field
    Keys(dialog, {VK_ESCAPE});
    EXPECT_EQ(dialogScript.commands, (std::vector<int>{IDOK, IDCANCEL}));
    dialogScript.commands.clear();

    // A field that wants every key takes Enter.
    SetFocus(GetDlgItem(dialog, 30));
    Keys(dialog, {VK_RETURN});
    EXPECT_TRUE(dialogScript.commands.empty());
    // A focused push button is the default while it has the focus.
    SetFocus(GetDlgItem(dialog, 23));
    // From 23 the first Tab reaches IDOK, the second IDCANCEL.
    Keys(dialog, {VK_TAB, VK_TAB});
    EXPECT_EQ(FocusId(), IDCANCEL);
    // The two buttons have swapped their kinds through BM_SETSTYLE, so only one looks like the
    // default.
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & 0xF, static_cast<LONG_PTR>(kDefPush));
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE) & 0xF, static_cast<LONG_PTR>(kPush));
    Keys(dialog, {VK_RETURN});
    EXPECT_EQ(dialogScript.commands, (std::vector<int>{IDCANCEL}));
    dialogScript.commands.clear();

    // DM_SETDEFID moves the default; the look follows when the focus leaves the buttons.
    SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
    // The low word is the id, the high word the mark that there is a default at all.
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDCANCEL, DC_HASDEFID));
    SetFocus(GetDlgItem(dialog, 11));
    // With TRUE in lParam, wParam is the handle of the control to go to; with FALSE it would be a
    // direction.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 11)), TRUE);
    Keys(dialog, {VK_RETURN});
    EXPECT_EQ(dialogScript.commands, (std::vector<int>{IDCANCEL}));
    EXPECT_EQ(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE) & 0xF, static_cast<LONG_PTR>(kPush));
    // Closing is Cancel too.
    dialogScript.commands.clear();
    SendMessage(dialog, WM_CLOSE, 0, 0);
    // Drains the queue, so the command is seen even if closing only posted it.
    Keys(dialog, {});
    EXPECT_EQ(dialogScript.commands, (std::vector<int>{IDCANCEL}));
}

TEST_F(DialogsTest, Mnemonics)
{
    HWND dialog = Form();
    // Starts on a radio button, which does not want characters, so a bare letter works as a
    // mnemonic.
    SetFocus(GetDlgItem(dialog, 21));
    Keys(dialog, {'N'});  // a label gives the focus to the control after it
    EXPECT_EQ(FocusId(), 11);
    Keys(dialog, {'C'});  // the field wants characters
    EXPECT_TRUE(dialogScript.commands.empty());
    char text[16];
    GetDlgItemText(dialog, 11, text, sizeof text);
    // The letter went through WM_CHAR into the field's text instead of pressing Cancel.
    EXPECT_STREQ(text, "c");
    // With Alt the letter is a mnemonic even though the focus is in the field.
    AltKey(dialog, 'U');  // a radio button is focused and clicked
    EXPECT_EQ(FocusId(), 23);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 23), BST_CHECKED);
    Keys(dialog, {'C'});  // a push button is clicked
    // Both clicks in order; the earlier C, typed into the field, left no command.
    EXPECT_EQ(dialogScript.commands, (std::vector<int>{23, IDCANCEL}));
}

TEST_F(DialogsTest, ModalDialogInsideAModalDialog)
{
    int innerResult = 0;
    HWND outer = nullptr, inner = nullptr;
    // The inner dialog runs inside the outer one's WM_COMMAND, which does not return until the
    // inner one has ended.
    dialogScript.onCommand100 = [&](HWND dialog) { innerResult = DialogBox(nullptr, "FORM", dialog, TestDialogProc); };
    whenIdle.push_back([&] {
        outer = GetActiveWindow();
        // Posted, not sent, so this step finishes first and the inner dialog starts from the outer
        // one's message loop.
        PostMessage(outer, WM_COMMAND, 100, 0);
    });
    // Reached through WM_ENTERIDLE, which the outer dialog answers by running the next step.
    whenIdle.push_back([&] {  // the inner dialog waits, owned by the outer one
        inner = GetActiveWindow();
        EXPECT_NE(inner, outer);
        EXPECT_FALSE(IsWindowEnabled(outer));
        EXPECT_FALSE(IsWindowEnabled(owner));
        EndDialog(inner, 7);
    });
    whenIdle.push_back([&] {
        EXPECT_EQ(innerResult, 7);
        EXPECT_FALSE(IsWindow(inner));
        EXPECT_TRUE(IsWindowEnabled(outer));
        EXPECT_EQ(GetActiveWindow(), outer);
        // The outer dialog is still modal, so ending the inner one must free only the outer.
        EXPECT_FALSE(IsWindowEnabled(owner));
        EndDialog(outer, 9);
    });
    EXPECT_EQ(DialogBox(nullptr, "FORM", owner, TestDialogProc), 9);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(DialogsTest, ModalDialogTakesQueuedKeys)
{
    dialogScript.endingIds = {IDOK, IDCANCEL};
    // The keys wait in the queue until the dialog's own loop takes them; the Tab moves the focus
    // first, and Esc still cancels.
    whenIdle.push_back([&] { QueueTap(VK_TAB); QueueTap(VK_ESCAPE); });
    EXPECT_EQ(DialogBox(nullptr, "FORM", owner, TestDialogProc), IDCANCEL);
    // Enter on the first field presses the default button, IDOK.
    whenIdle.push_back([&] { QueueTap(VK_RETURN); });
    EXPECT_EQ(DialogBox(nullptr, "FORM", owner, TestDialogProc), IDOK);
}

TEST_F(DialogsTest, ModelessEndDialogHidesAndItemFunctions)
{
    HWND dialog = Form();
    EXPECT_TRUE(IsWindowEnabled(owner));  // modeless: the owner stays usable
    EXPECT_EQ(GetDlgItem(dialog, 99), nullptr);
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, 22)), 22);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 22)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 40)));  // a hidden item is made, not shown
    // A dialog is no child window and has no id.
    EXPECT_EQ(GetDlgCtrlID(dialog), 0);
    // Checks 22 and clears the rest of the range from 21 to 23.
    CheckRadioButton(dialog, 21, 23, 22);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 21), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 22), BST_CHECKED);
    CheckDlgButton(dialog, 21, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 21), BST_CHECKED);
    // The value is passed as unsigned in either case; TRUE has it written as negative, "-12".
    SetDlgItemInt(dialog, 11, static_cast<UINT>(-12), TRUE);
    char text[16] = "x";
    EXPECT_EQ(GetDlgItemText(dialog, 11, text, sizeof text), 3);
    EXPECT_STREQ(text, "-12");
    // Above the largest signed int, so it survives only if both directions treat it as unsigned.
    SetDlgItemInt(dialog, 11, 4000000000u, FALSE);
    EXPECT_EQ(GetDlgItemInt(dialog, 11, nullptr, FALSE), 4000000000u);
    // A missing item empties the buffer, which still held "-12", so a caller does not read old
    // text.
    EXPECT_EQ(GetDlgItemText(dialog, 99, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(SendDlgItemMessage(dialog, 99, WM_GETDLGCODE, 0, 0), 0);

    SetWindowLong(dialog, DWL_USER, 77);
    EXPECT_EQ(GetWindowLong(dialog, DWL_USER), 77);
    // For a modeless dialog this only hides the window; destroying it is left to the caller.
    EXPECT_TRUE(EndDialog(dialog, 3));
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindow(dialog));
}

TEST_F(DialogsTest, GetDlgItemIntCases)
{
    HWND dialog = Form();
    // Where translated is FALSE the value has to be 0, not the digits read so far.
    struct Case {
        const char* text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    };
    // The rows sit on both sides of the 32-bit limits: 2147483648 is one too many when signed,
    // 4294967296 when unsigned. Blanks around a number are accepted, but not inside it, and
    // neither is a plus sign or a lone minus.
    const Case cases[] = {
        {"123", FALSE, TRUE, 123},
        {"  42  ", FALSE, TRUE, 42},
        {"-17", TRUE, TRUE, static_cast<UINT>(-17)},
        {"-17", FALSE, FALSE, 0},
        {"2147483647", TRUE, TRUE, 2147483647u},
        {"-2147483648", TRUE, TRUE, 0x80000000u},
        {"2147483648", TRUE, FALSE, 0},
        {"4294967295", FALSE, TRUE, 4294967295u},
        {"4294967296", FALSE, FALSE, 0},
        {"99999999999999999999", FALSE, FALSE, 0},
        {"12a", FALSE, FALSE, 0},
        {"1 2", FALSE, FALSE, 0},
        {"", FALSE, FALSE, 0},
        {"-", TRUE, FALSE, 0},
        {"+5", TRUE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dialog, 11, c.text);
        // Neither TRUE nor FALSE, so a function that left it untouched would be noticed.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, 11, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    BOOL translated = 2;
    EXPECT_EQ(GetDlgItemInt(dialog, 99, &translated, TRUE), 0u);
    EXPECT_FALSE(translated);
}

TEST_F(DialogsTest, EditFieldsAreSelectedWholeWhenEnteredAndMayKeepEnter)
{
    // The real edit class, not the tests' own, because selection and line breaks are checked.
    const DLGITEMDEF items[] = {
        {"EDIT", 11, "abc", 4, 4, 60, 12, WS_TABSTOP | WS_BORDER},
        {"EDIT", 12, "hello", 4, 20, 60, 12, WS_TABSTOP | WS_BORDER},
        {"EDIT", 13, "", 4, 36, 60, 30, WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN},
    };
    const DLGDEF form = {WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 80, 80, "Fields", nullptr, "MS Sans Serif", 8,
                         items, 3};
    HWND dialog = CreateDialogIndirectParam(nullptr, &form, owner, TestDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(FocusId(), 11);
    // The start of the selection is in the low word and its end in the high word: 0 to 3 is all of
    // "abc".
    EXPECT_EQ(SendDlgItemMessage(dialog, 11, EM_GETSEL, 0, 0), MAKELRESULT(0, 3));
    Keys(dialog, {VK_TAB});
    EXPECT_EQ(FocusId(), 12);
    EXPECT_EQ(SendDlgItemMessage(dialog, 12, EM_GETSEL, 0, 0), MAKELRESULT(0, 5));
    Keys(dialog, {VK_RETURN});
    // This form has no button at all, and Enter still arrives as IDOK.
    EXPECT_EQ(dialogScript.commands, (std::vector<int>{IDOK}));
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 13)), TRUE);
    Keys(dialog, {VK_RETURN});
    EXPECT_EQ(dialogScript.commands, (std::vector<int>{IDOK}));  // the multi-line field kept it
    // The break counts as two characters, carriage return and line feed.
    EXPECT_EQ(GetWindowTextLength(GetDlgItem(dialog, 13)), 2);    // a line break
}

TEST_F(DialogsTest, MessageBoxAnswers)
{
    WNDCLASS button;
    if (!GetClassInfo(nullptr, "BUTTON", &button))
        GTEST_SKIP() << "the button class is not there yet";
    struct Case {
        UINT flags;
        std::vector<unsigned> keys;
        int result;
    };
    // Esc answers IDOK where OK is the only button. The MB_DEFBUTTON flags count from the left, so
    // the second of Yes, No and Cancel is No.
    const Case cases[] = {
        {MB_OK, {VK_RETURN}, IDOK},
        {MB_OK | MB_ICONEXCLAMATION, {VK_ESCAPE}, IDOK},
        {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
        {MB_YESNO, {VK_ESCAPE, 'Y'}, IDYES},  // Esc does not answer without a Cancel button
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {VK_RETURN}, IDIGNORE},
        {MB_RETRYCANCEL, {'R'}, IDRETRY},
    };
    for (const Case& c : cases) {
        HWND box = nullptr;
        // The step answers with queued keys instead of EndDialog, so the box's own keyboard
        // handling is tested. It runs while MessageBox is still waiting, so its references to box
        // and c are valid.
        whenIdle.push_back([&] {
            box = GetActiveWindow();
            char caption[16];
            GetWindowText(box, caption, sizeof caption);
            EXPECT_STREQ(caption, "Question");
            EXPECT_FALSE(IsWindowEnabled(owner));
            for (unsigned k : c.keys)
                QueueTap(k);
        });
        EXPECT_EQ(MessageBox(owner, "Save the picture before closing?", "Question", c.flags), c.result) << c.flags;
        // The box must be gone and the owner usable before the next case opens its own.
        EXPECT_FALSE(IsWindow(box));
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    EXPECT_EQ(MessageBox(owner, "x", nullptr, 0x0F), 0);  // no such type
}

}  // namespace
