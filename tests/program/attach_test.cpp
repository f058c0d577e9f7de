// Spinner attachments: binding to an edit by negative id, placement, the repeat timing of a held
// arrow, the button kinds acting on release, the edit's keys, following the edit, the painting
// and unbinding cleanly.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>
#include <windows.h>

#include "metal/attach.h"
#include "frame/dravelin.h"
#include "metal/metal.h"
#include "resources/resources.h"
#include "support/case_folder.h"
#include "support/headless_fixture.h"

namespace {

// One attachment notification as StepDialogProc unpacks it from WM_COMMAND: wParam is the id, the
// low word of lParam the sender's 16-bit handle and the high word the code. For a bound attachment
// the tests expect the id and handle of the edit, not of the attachment.
struct Command {
    WPARAM id;
    WORD handle;
    WORD code;
};
// It stands outside the fixture because StepDialogProc is a plain callback with no way to reach
// one. SetUp empties it, and tests that loop over cases clear it again so that each count starts
// from zero.
std::vector<Command> Commands;  // the attachment commands the dialog heard, in order

// Keeps the record to the six attachment codes. An edit's own notifications reach the dialog as
// WM_COMMAND too, for instance when StepDialogProc rewrites the number, and recording those would
// upset the exact counts the tests compare.
BOOL IsAttachCode(WORD code)
{
    for (WORD c : {kSpinUp, kSpinDown, kAttachCmd1, kAttachCmd2, kAttachInsert, kAttachDelete})
        if (c == code)
            return TRUE;
    return FALSE;
}

// Steps the number in the edit on 107 and 109, as the program's dialogs do.
BOOL CALLBACK StepDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND: {
        const WORD code = HIWORD(static_cast<DWORD>(lParam));
        // Tested before the code filter, which would otherwise turn the cancel away. This is how
        // Escape ends the modal dialog and makes DialogBoxIndirectParam return IDCANCEL.
        if (wParam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        if (!IsAttachCode(code))
            return FALSE;
        Commands.push_back({wParam, LOWORD(static_cast<DWORD>(lParam)), code});
        // Only the two spin codes alter the field. The four button codes are recorded and nothing
        // more, so a text change after Insert or Delete can only come from the edit itself.
        if (code == kSpinUp || code == kSpinDown) {
            const int id = static_cast<int>(wParam);
            // Read and written as signed, so stepping down from 0 gives -1 rather than a huge
            // unsigned number. With "5" in the field, kSpinUp writes 6 and kSpinDown writes 4.
            const int value = static_cast<int>(GetDlgItemInt(dialog, id, nullptr, TRUE));
            SetDlgItemInt(dialog, id, static_cast<UINT>(value + (code == kSpinUp ? 1 : -1)), TRUE);
        }
        return TRUE;
    }
    // While DialogBoxIndirectParam runs its own message loop the test body is held up inside that
    // call. Passing the idle moment to the current fixture lets the steps queued in whenIdle act
    // on the open dialog.
    case WM_ENTERIDLE: dvtest::HeadlessTest::current->RunIdleStep(dialog); return TRUE;
    }
    return FALSE;
}

// An edit 104 with a spinner 65432 and an edit 105 without one.
const DLGITEMDEF SpinItemTbl[] = {
    {"EDIT", 104, "5", 10, 10, 40, 12, WS_BORDER | WS_TABSTOP},
    {"Attachment", 65432, "", 0, 0, 8, 8, 0},
    {"EDIT", 105, "123", 10, 30, 40, 12, WS_BORDER | WS_TABSTOP},
};
// The spinner's id 65432 is 65536 - 104, that is -104 in 16 bits, which names edit 104 as its
// partner. The edit comes first in the table, so it already exists when the spinner is created.
const DLGDEF SpinDlg = {WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE,
                        10, 10, 120, 60, "Spin", nullptr, "MS Sans Serif", 8,
                        SpinItemTbl, static_cast<int>(std::size(SpinItemTbl))};

// The same pair as in SpinItemTbl without the second edit.
const DLGITEMDEF MetalSpinItemTbl[] = {
    {"EDIT", 104, "5", 10, 10, 40, 12, WS_BORDER | WS_TABSTOP},
    {"Attachment", 65432, "", 0, 0, 8, 8, 0},
};
// Differs from SpinDlg above all in naming the "MetalDlg" class, under which the edit ends up with
// CHISELEDPROC hooked over INTERCEPT. SpinnerInTheMetalLook depends on that chain.
const DLGDEF MetalSpinDlg = {WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE,
                             10, 10, 120, 40, "Spin", "MetalDlg", "MS Sans Serif", 8,
                             MetalSpinItemTbl, static_cast<int>(std::size(MetalSpinItemTbl))};

// Spinners on fields 101 to 103, each button kind k after a spinner on field 110 + k.
const DLGITEMDEF GalleryItemTbl[] = {
    {"EDIT", 101, "1", 8, 8, 30, 12, WS_BORDER},
    {"Attachment", static_cast<WORD>(-101), "", 0, 0, 8, 8, 0},
    {"EDIT", 102, "2", 8, 26, 30, 12, WS_BORDER},
    {"Attachment", static_cast<WORD>(-102), "", 0, 0, 8, 8, 0},
    {"EDIT", 103, "3", 8, 44, 30, 12, WS_BORDER},
    {"Attachment", static_cast<WORD>(-103), "", 0, 0, 8, 8, 0},
    {"EDIT", 111, "11", 70, 8, 30, 12, WS_BORDER},
    {"Attachment", static_cast<WORD>(-111), "", 0, 0, 8, 8, 0},
    {"Attachment", static_cast<WORD>(-111), "", 0, 0, 8, 8, 1},
    {"EDIT", 112, "12", 70, 26, 30, 12, WS_BORDER},
    {"Attachment", static_cast<WORD>(-112), "", 0, 0, 8, 8, 0},
    {"Attachment", static_cast<WORD>(-112), "", 0, 0, 8, 8, 2},
    {"EDIT", 113, "13", 70, 44, 30, 12, WS_BORDER},
    {"Attachment", static_cast<WORD>(-113), "", 0, 0, 8, 8, 0},
    {"Attachment", static_cast<WORD>(-113), "", 0, 0, 8, 8, 3},
    {"EDIT", 114, "14", 70, 62, 30, 12, WS_BORDER},
    {"Attachment", static_cast<WORD>(-114), "", 0, 0, 8, 8, 0},
    {"Attachment", static_cast<WORD>(-114), "", 0, 0, 8, 8, 4},
};
// The last number of an attachment's row is its style, whose value picks the kind: 0 for a
// spinner, 1 to 4 for the buttons. On fields 111 to 114 the spinner and the button share one id,
// so an id lookup cannot tell them apart; Screenshot looks up -102, which is used once.
const DLGDEF GalleryDlg = {WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE,
                           10, 10, 140, 84, "Spinners", "MetalDlg", "MS Sans Serif", 8,
                           GalleryItemTbl, static_cast<int>(std::size(GalleryItemTbl))};

// Each test opens a modeless dialog under owner, works its controls with the simulated mouse,
// keyboard and clock, then checks what StepDialogProc put in Commands, where the windows stand, or
// the pixels Art reads back. Mouse helpers take client coordinates of the window they are given.
class Attachments : public dvtest::HeadlessTest {
protected:
    // The base fixture is set up first, and the resources and the metal look are registered before
    // any window is made, because the dialogs that follow use the "Attachment" and "MetalDlg"
    // classes.
    void SetUp() override
    {
        HeadlessTest::SetUp();
        RegisterMetalResources();
        RegisterAttachmentResources();
        InitMetal();
        Commands.clear();
        owner = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    }
    // Most tests leave their dialog open, so the bitmap count is read only after the base teardown
    // and WrapMetal. A count above zero here means that some attachment kept its reference to the
    // shared bitmaps, whichever test made it.
    void TearDown() override
    {
        HeadlessTest::TearDown();
        WrapMetal();
        EXPECT_EQ(GetAttachBitmapRefs(), 0);
    }

    // Pumps before returning, so the first paint and anything posted during creation are over when
    // the test looks at the controls.
    HWND OpenDialog(const DLGDEF& def = SpinDlg)
    {
        HWND dialog = CreateDialogIndirectParam(nullptr, &def, owner, StepDialogProc, 0);
        Pump();
        return dialog;
    }
    // A dialog with controls placed in pixels.
    HWND OpenEmptyDialog()
    {
        // The template holds no items because its coordinates would be dialog units, scaled by the
        // font. Controls added later with CreateWindow take pixels, which lets tests expect exact
        // positions such as 69.
        static const DLGDEF empty = {WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, "", nullptr, nullptr, 0, nullptr, 0};
        return OpenDialog(empty);
    }
    // The id travels in the menu argument, as CreateWindow wants for a child window. The usual
    // edit at x 10 and 60 wide ends at 70, so its first attachment is expected at 69.
    HWND MakeEdit(HWND dialog, int id, int x, int y, int w, int h, DWORD style = 0)
    {
        return CreateWindow("EDIT", "0", WS_CHILD | WS_VISIBLE | WS_BORDER | style, x, y, w, h, dialog,
                            reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
    }
    // The id is cut to a WORD before it is widened: -104 becomes 65432, where widening the int
    // directly would fill the upper bits too. The kind goes into the low style bits. The default
    // place, 150,60, lies away from the edits, so a bound attachment can be told from an unbound
    // one by position alone.
    HWND MakeAttachment(HWND dialog, int id, int kind, int x = 150, int y = 60, int w = 9, int h = 20)
    {
        return CreateWindow("Attachment", "", WS_CHILD | WS_VISIBLE | static_cast<DWORD>(kind), x, y, w, h, dialog,
                            reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(static_cast<WORD>(id))), nullptr,
                            nullptr);
    }
    static RECT InParent(HWND hwnd) { return WindowRectInParent(hwnd); }
    static POINT ScreenPoint(HWND hwnd, int x, int y)
    {
        POINT p = {x, y};
        ClientToScreen(hwnd, &p);
        return p;
    }
    // Moves the pointer to the spot before pressing. ReleaseAt does not move it, so a test that
    // releases somewhere else calls DragTo first.
    void PressAt(HWND hwnd, int x, int y)
    {
        const POINT p = ScreenPoint(hwnd, x, y);
        MoveTo(p.x, p.y);
        Press(p.x, p.y);
    }
    void DragTo(HWND hwnd, int x, int y)
    {
        const POINT p = ScreenPoint(hwnd, x, y);
        MoveTo(p.x, p.y);
    }
    void ReleaseAt(HWND hwnd, int x, int y)
    {
        const POINT p = ScreenPoint(hwnd, x, y);
        Release(p.x, p.y);
    }
    // Drops ids and handles so that a test can compare the whole order of commands with one list.
    static std::vector<WORD> Codes()
    {
        std::vector<WORD> codes;
        for (const Command& c : Commands)
            codes.push_back(c.code);
        return codes;
    }
    // The window's client pixels in the pictures' key: '#' black, '-' light grey, '+' grey,
    // 'W' white, 'g' dark green, '?' anything else.
    static std::vector<std::string> Art(HWND hwnd)
    {
        // Reads what is on the window at this moment without pumping messages first. A test that
        // calls this straight after a press or drag therefore also requires that the repaint has
        // already happened. Rows run from the top, so Art(w)[1][2] is the pixel at y 1, x 2.
        RECT r;
        GetClientRect(hwnd, &r);
        HDC dc = GetDC(hwnd);
        std::vector<std::string> rows;
        for (int y = 0; y < r.bottom; ++y) {
            std::string row;
            for (int x = 0; x < r.right; ++x) {
                switch (GetPixel(dc, x, y)) {
                case RGB(0, 0, 0): row += '#'; break;
                case RGB(192, 192, 192): row += '-'; break;
                case RGB(128, 128, 128): row += '+'; break;
                case RGB(255, 255, 255): row += 'W'; break;
                case RGB(0, 128, 0): row += 'g'; break;
                // An unexpected colour still takes up one character, so rows keep their width and
                // the mismatch shows at its true position.
                default: row += '?';
                }
            }
            rows.push_back(row);
        }
        ReleaseDC(hwnd, dc);
        return rows;
    }

    // Top-level parent of every dialog the fixture opens, made anew in SetUp for each test.
    HWND owner = nullptr;
};

// With no background brush the system erases nothing, so the attachment has to fill its whole
// client area itself. The two redraw styles invalidate all of it when either dimension changes, as
// the arrows and frame depend on both.
TEST_F(Attachments, ClassPaintsItsOwnBackground)
{
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(hInst, "Attachment", &wc));
    EXPECT_EQ(wc.style, CS_HREDRAW | CS_VREDRAW);
    EXPECT_EQ(wc.cbWndExtra, 2);
    EXPECT_EQ(wc.hCursor, LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(wc.hbrBackground, nullptr);
    EXPECT_EQ(wc.lpfnWndProc, SPINNERPROC);
}

// For spinners the expected widths fit twice the rounded-up half height less 7: height 20 gives 2
// * 10 - 7 = 13, and 21 gives 2 * 11 - 7 = 15. For buttons they fit the height less 3, so 20 gives
// 17. Where that would fall below zero, as for a spinner 5 high, 0 is expected.
TEST_F(Attachments, WidthRule)
{
    struct Case {
        int kind, height, width;
    } const cases[] = {
        {0, 20, 13}, {0, 21, 15}, {0, 19, 13}, {0, 22, 15}, {0, 13, 7}, {0, 12, 5}, {0, 11, 5},
        {1, 20, 17}, {2, 15, 12}, {3, 24, 21}, {4, 20, 17},
        {0, 5, 0}, {0, -40, 0}, {2, 2, 0},  // too small for any width
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttachWidth(c.kind, c.height), c.width) << "kind " << c.kind << " height " << c.height;
}

// Binding has three marks: the spinner knows its edit, the edit's slot 0 holds the spinner, and
// the edit's window procedure is INTERCEPT. An edit that no attachment names gets no "Attachments"
// property.
TEST_F(Attachments, TemplateBindsByNegativeIdOverlappingTheEditByOnePixel)
{
    HWND dialog = OpenDialog();
    HWND edit = GetDlgItem(dialog, 104);
    HWND spinner = GetDlgItem(dialog, 65432);
    ASSERT_TRUE(edit && spinner);
    EXPECT_EQ(BoundEdit(spinner), edit);
    EXPECT_EQ(GetAttachSlot(edit, 0), spinner);
    EXPECT_EQ(GetWindowLong(edit, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(INTERCEPT));
    const RECT e = InParent(edit), s = InParent(spinner);
    // The template is in dialog units, so the pixel height is measured instead of written down.
    // The spinner must take the edit's height and the width that goes with it, not the 8 by 8 of
    // its template.
    const int h = e.bottom - e.top;
    EXPECT_EQ(s.left, e.right - 1);
    EXPECT_EQ(s.top, e.top);
    EXPECT_EQ(s.bottom - s.top, h);
    EXPECT_EQ(s.right - s.left, AttachWidth(0, h));
    EXPECT_EQ(GetProp(GetDlgItem(dialog, 105), "Attachments"), nullptr);
}

// Binding fails here for three different reasons: the slot for kind 0 is already taken, no control
// has id 300, and an id of 200 is not negative. None of these may disturb the two attachments that
// are bound.
TEST_F(Attachments, FurtherAttachmentsOverlapByOnePixelAndTakenSlotsStayUnbound)
{
    HWND dialog = OpenEmptyDialog();
    MakeEdit(dialog, 104, 10, 10, 60, 20);
    HWND spinner = MakeAttachment(dialog, -104, 0);
    HWND insert = MakeAttachment(dialog, -104, 3);
    HWND second = MakeAttachment(dialog, -104, 0, 150, 60, 9, 21);
    HWND stray = MakeAttachment(dialog, -300, 1, 120, 40, 9, 20);  // no control 300
    HWND positive = MakeAttachment(dialog, 200, 2, 100, 70, 9, 18);
    Pump();
    // The edit spans 10 to 70, so the spinner starts at 69 and, being 13 wide, ends at 82. The
    // insert button overlaps that edge by one pixel and starts at 81; the empty slots of kinds 1
    // and 2 between them take up no room.
    EXPECT_EQ(InParent(spinner).left, 69);
    EXPECT_EQ(InParent(spinner).right, 69 + 13);
    EXPECT_EQ(InParent(insert).left, 69 + 12);
    EXPECT_EQ(InParent(insert).right - InParent(insert).left, 17);
    EXPECT_EQ(InParent(insert).top, 10);
    // The unbound keep their template place and take the width of their own height.
    struct Case {
        HWND hwnd;
        RECT rect;
    } const unbound[] = {
        {second, {150, 60, 150 + 15, 81}}, {stray, {120, 40, 120 + 17, 60}}, {positive, {100, 70, 100 + 15, 88}},
    };
    for (const Case& c : unbound) {
        EXPECT_EQ(BoundEdit(c.hwnd), nullptr);
        const RECT r = InParent(c.hwnd);
        EXPECT_TRUE(EqualRect(&r, &c.rect)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

// At creation there is no control 104 yet, so the spinner stays unbound. The Pump after the edit
// is made brings the paint in which it looks again, binds and moves from x 150 to 69.
TEST_F(Attachments, AttachmentMadeBeforeItsEditBindsAtItsFirstPaint)
{
    HWND dialog = OpenEmptyDialog();
    HWND spinner = MakeAttachment(dialog, -104, 0);
    EXPECT_EQ(BoundEdit(spinner), nullptr);
    HWND edit = MakeEdit(dialog, 104, 10, 10, 60, 20);
    Pump();
    EXPECT_EQ(BoundEdit(spinner), edit);
    EXPECT_EQ(InParent(spinner).left, 69);
}

// The press itself sends the first command. Counted from there, the second comes at 300 ms, not at
// 299, the third at 350, and then one each at 400, 450 and 500, which makes six.
TEST_F(Attachments, HeldArrowRepeatsAfter300msThenEvery50ms)
{
    HWND dialog = OpenDialog();
    HWND edit = GetDlgItem(dialog, 104);
    HWND spinner = GetDlgItem(dialog, 65432);
    PressAt(spinner, 3, 2);
    ASSERT_EQ(Commands.size(), 1u);
    EXPECT_EQ(Commands[0].id, 104u);
    EXPECT_EQ(Commands[0].handle, WindowWord(edit));
    EXPECT_EQ(Commands[0].code, kSpinUp);
    struct Step {
        std::uint32_t ms;
        std::size_t total;
    } const steps[] = {{299, 1}, {1, 2}, {49, 2}, {1, 3}, {50, 4}, {50, 5}, {50, 6}};
    for (const Step& s : steps) {
        Advance(s.ms);
        EXPECT_EQ(Commands.size(), s.total) << "after " << s.ms;
    }
    ReleaseAt(spinner, 3, 2);
    Advance(500);
    EXPECT_EQ(Commands.size(), 6u);
    // Six steps up from the template's 5 give 11. The 500 ms after the release must add nothing,
    // or this value and the count would both be higher.
    EXPECT_EQ(GetDlgItemInt(dialog, 104, nullptr, TRUE), 11u);
    EXPECT_EQ(GetCapture(), nullptr);

    // The lower half steps down.
    RECT r;
    GetClientRect(spinner, &r);
    PressAt(spinner, 3, r.bottom / 2);
    ReleaseAt(spinner, 3, r.bottom / 2);
    Pump();
    EXPECT_EQ(Commands.back().code, kSpinDown);
    EXPECT_EQ(GetDlgItemInt(dialog, 104, nullptr, TRUE), 10u);
}

// The arrow that was pressed keeps the mouse for the whole drag. Moving onto the down arrow
// neither starts that one nor sends kSpinDown; it only pauses the up arrow, and coming back
// resumes it.
TEST_F(Attachments, DraggingOutOfTheArrowStopsRepeatsAndShowsItReleased)
{
    HWND dialog = OpenDialog();
    HWND spinner = GetDlgItem(dialog, 65432);
    RECT r;
    GetClientRect(spinner, &r);
    PressAt(spinner, 3, 2);
    EXPECT_EQ(Art(spinner)[1][2], '+') << "pressed: grey along the top";
    DragTo(spinner, 3, r.bottom - 2);  // onto the down arrow
    EXPECT_EQ(Art(spinner)[1][2], 'W') << "released: white along the top";
    Advance(600);
    EXPECT_EQ(Commands.size(), 1u);
    DragTo(spinner, 3, 3);
    EXPECT_EQ(Art(spinner)[1][2], '+');
    // Back on the arrow, 50 ms bring exactly one more command: there is no new 300 ms wait, and
    // the repeats missed in the 600 ms outside are not made up.
    Advance(50);
    EXPECT_EQ(Commands.size(), 2u);
    EXPECT_EQ(Commands.back().code, kSpinUp);
    ReleaseAt(spinner, 3, 3);
    EXPECT_EQ(Art(spinner)[1][2], 'W');
}

// Unlike a spinner's arrow, a button sends one command, and only when the mouse is let go over it.
// The code has to match the kind, and the handle has to be that of the edit.
TEST_F(Attachments, ButtonKindsActOnReleaseInsideOnly)
{
    HWND dialog = OpenEmptyDialog();
    HWND edit = MakeEdit(dialog, 104, 10, 10, 60, 20);
    const WORD codes[] = {kAttachCmd1, kAttachCmd2, kAttachInsert, kAttachDelete};
    HWND buttons[4];
    for (int kind = 1; kind <= 4; ++kind)
        buttons[kind - 1] = MakeAttachment(dialog, -104, kind);
    Pump();
    for (int kind = 1; kind <= 4; ++kind) {
        Commands.clear();
        HWND button = buttons[kind - 1];
        PressAt(button, 5, 5);
        // Longer than the 300 ms after which a held arrow would start repeating, so this rules out
        // both a command on the press and a repeat.
        Advance(400);
        EXPECT_TRUE(Commands.empty()) << "kind " << kind;
        ReleaseAt(button, 5, 5);
        Pump();
        ASSERT_EQ(Commands.size(), 1u) << "kind " << kind;
        EXPECT_EQ(Commands[0].code, codes[kind - 1]);
        EXPECT_EQ(Commands[0].handle, WindowWord(edit));
        PressAt(button, 5, 5);
        // A button beside a 20 pixel edit is 17 wide, so x 40 is well outside it. The count stays
        // at the 1 left by the first click, as Commands is not cleared in between.
        DragTo(button, 40, 5);
        ReleaseAt(button, 40, 5);
        Pump();
        EXPECT_EQ(Commands.size(), 1u) << "released outside, kind " << kind;
    }
}

// A key turns into a command only if the edit has the attachment that answers it; otherwise it
// goes on to the edit. Delete in the edit with just a spinner removes the "1" and leaves "23",
// while in the edit with the delete button it posts kAttachDelete and the text stays "123".
TEST_F(Attachments, EditKeysPostTheAttachmentsCommands)
{
    HWND dialog = OpenEmptyDialog();
    HWND spun = MakeEdit(dialog, 104, 10, 10, 60, 20);
    HWND plain = MakeEdit(dialog, 105, 10, 40, 60, 20);
    HWND buttoned = MakeEdit(dialog, 106, 10, 70, 60, 20);
    MakeAttachment(dialog, -104, 0);
    MakeAttachment(dialog, -106, 3);
    MakeAttachment(dialog, -106, 4);
    Pump();
    struct Case {
        HWND edit;
        unsigned vkey;
        WORD code;         // 0: none posted
        const char* text;  // the field after the key, from "123" with the caret at the start
    } const cases[] = {
        {spun, VK_UP, kSpinUp, "124"},        {spun, VK_DOWN, kSpinDown, "122"},
        {spun, VK_DELETE, 0, "23"},           {plain, VK_UP, 0, "123"},
        {plain, VK_DELETE, 0, "23"},          {buttoned, VK_INSERT, kAttachInsert, "123"},
        {buttoned, VK_DELETE, kAttachDelete, "123"}, {buttoned, VK_UP, 0, "123"},
    };
    for (const Case& c : cases) {
        Commands.clear();
        SetWindowText(c.edit, "123");
        // Puts the caret before the "1". With the caret at the end Delete would remove nothing,
        // and the cases where the key passes through would look the same as those where it is
        // taken.
        SendMessage(c.edit, EM_SETSEL, 0, MAKELPARAM(0, 0));
        SetFocus(c.edit);
        Tap(c.vkey);
        Pump();
        char text[16] = {};
        GetWindowText(c.edit, text, sizeof text);
        EXPECT_STREQ(text, c.text) << "key " << c.vkey << " in " << GetDlgCtrlID(c.edit);
        if (!c.code) {
            EXPECT_TRUE(Commands.empty()) << "key " << c.vkey << " in " << GetDlgCtrlID(c.edit);
            continue;
        }
        ASSERT_EQ(Commands.size(), 1u);
        EXPECT_EQ(Commands[0].code, c.code);
        EXPECT_EQ(Commands[0].id, static_cast<WPARAM>(GetDlgCtrlID(c.edit)));
        EXPECT_EQ(Commands[0].handle, WindowWord(c.edit));
    }
}

TEST_F(Attachments, ArrowKeysStepTheValueInAModalDialog)
{
    // Both steps are queued before the dialog opens, because DialogBoxIndirectParam does not
    // return until it closes. The keys are queued as well, so the dialog's own loop has to carry
    // them to the edit.
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        SetFocus(GetDlgItem(dialog, 104));
        QueueTap(VK_UP);
        QueueTap(VK_UP);
        QueueTap(VK_DOWN);
        QueueTap(VK_UP);
    });
    std::string seen;
    // A step of its own, so the text is read when the loop falls idle again, after the four taps:
    // 5, 6, 7, 6, 7. The text is saved in seen since the dialog is gone by the time it is
    // compared.
    whenIdle.push_back([&] {
        char text[16] = {};
        GetDlgItemText(GetActiveWindow(), 104, text, sizeof text);
        seen = text;
        QueueTap(VK_ESCAPE);
    });
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, &SpinDlg, owner, StepDialogProc, 0), IDCANCEL);
    EXPECT_EQ(seen, "7");
    EXPECT_EQ(Codes(), (std::vector<WORD>{kSpinUp, kSpinUp, kSpinDown, kSpinUp}));
}

// Enabling or disabling the edit has to reach the spinner and its picture at once, as nothing is
// pumped in between. In the disabled picture the arrows turn from black to grey and the grey
// shadow at the right and bottom goes, while the white edge stays.
TEST_F(Attachments, DisabledEditGreysItsSpinner)
{
    HWND dialog = OpenEmptyDialog();
    HWND edit = MakeEdit(dialog, 104, 10, 10, 60, 20);
    HWND spinner = MakeAttachment(dialog, -104, 0);
    Pump();
    EXPECT_EQ(Art(spinner), (std::vector<std::string>{
                                "#############",
                                "#WWWWWWWWWWW#",
                                "#W---------+#",
                                "#W----#----+#",
                                "#W---###---+#",
                                "#W--#####--+#",
                                "#W-#######-+#",
                                "#W---------+#",
                                "#W++++++++++#",
                                "#############",
                                "#############",
                                "#WWWWWWWWWWW#",
                                "#W---------+#",
                                "#W-#######-+#",
                                "#W--#####--+#",
                                "#W---###---+#",
                                "#W----#----+#",
                                "#W---------+#",
                                "#W++++++++++#",
                                "#############",
                            }));
    EnableWindow(edit, FALSE);
    EXPECT_FALSE(IsWindowEnabled(spinner));
    EXPECT_EQ(Art(spinner), (std::vector<std::string>{
                                "#############",
                                "#WWWWWWWWWWW#",
                                "#W----------#",
                                "#W----+-----#",
                                "#W---+++----#",
                                "#W--+++++---#",
                                "#W-+++++++--#",
                                "#W----------#",
                                "#W----------#",
                                "#############",
                                "#############",
                                "#WWWWWWWWWWW#",
                                "#W----------#",
                                "#W-+++++++--#",
                                "#W--+++++---#",
                                "#W---+++----#",
                                "#W----+-----#",
                                "#W----------#",
                                "#W----------#",
                                "#############",
                            }));
    EnableWindow(edit, TRUE);
    EXPECT_TRUE(IsWindowEnabled(spinner));
    // Row 8 is the bottom shadow of the up arrow, grey when enabled and light grey when disabled,
    // so this one row is enough to tell that the normal look is back.
    EXPECT_EQ(Art(spinner)[8], "#W++++++++++#");
}

// Row 15 of 20 lies in the lower half, so the down arrow is pressed. Its widest row moves from row
// 13, column 3 in the normal picture to row 14, column 4, and the white edge at the top and left
// turns grey.
TEST_F(Attachments, PressedArrowSinksByAPixel)
{
    HWND dialog = OpenEmptyDialog();
    MakeEdit(dialog, 104, 10, 10, 60, 20);
    HWND spinner = MakeAttachment(dialog, -104, 0);
    Pump();
    PressAt(spinner, 4, 15);
    // Taken while the button is still held, since the release would bring the raised look back.
    const std::vector<std::string> art = Art(spinner);
    ReleaseAt(spinner, 4, 15);
    EXPECT_EQ(std::vector<std::string>(art.begin() + 10, art.end()), (std::vector<std::string>{
                                                                          "#############",
                                                                          "#+++++++++++#",
                                                                          "#+----------#",
                                                                          "#+----------#",
                                                                          "#+--#######-#",
                                                                          "#+---#####--#",
                                                                          "#+----###---#",
                                                                          "#+-----#----#",
                                                                          "#+----------#",
                                                                          "#############",
                                                                      }));
}

// At height 21 each arrow is 11 rows high and the two share row 10, as 11 + 11 - 1 = 21. An even
// height of 20 has two black rows in the middle, 9 and 10, one for each arrow.
TEST_F(Attachments, OddHeightSpinnerSharesItsMiddleRow)
{
    HWND dialog = OpenEmptyDialog();
    MakeEdit(dialog, 104, 10, 10, 60, 21);
    HWND spinner = MakeAttachment(dialog, -104, 0);
    Pump();
    const std::vector<std::string> art = Art(spinner);
    // Has to stop the test on failure: with fewer rows the iterators below could run past the end
    // of the vector.
    ASSERT_EQ(art.size(), 21u);
    EXPECT_EQ(std::vector<std::string>(art.begin() + 8, art.begin() + 13), (std::vector<std::string>{
                                                                               "#W-----------+#",
                                                                               "#W++++++++++++#",
                                                                               "###############",
                                                                               "#WWWWWWWWWWWWW#",
                                                                               "#W-----------+#",
                                                                           }));
}

// The raised button has a shadow two pixels wide at the right and bottom; the pressed one has a
// single grey line at the top and left instead. The picture moves one pixel right and down: its
// upright bar goes from columns 7 and 8, starting at row 4, to columns 8 and 9, starting at row 5.
TEST_F(Attachments, PressedButtonSinksWithItsPicture)
{
    HWND dialog = OpenEmptyDialog();
    MakeEdit(dialog, 104, 10, 10, 60, 20);
    HWND insert = MakeAttachment(dialog, -104, 3);
    Pump();
    EXPECT_EQ(Art(insert), (std::vector<std::string>{
                               "#################",
                               "#WWWWWWWWWWWWWW+#",
                               "#W------------++#",
                               "#W------------++#",
                               "#W-----gg-----++#",
                               "#W-----gg-----++#",
                               "#W-----gg-----++#",
                               "#W-----gg-----++#",
                               "#W-gggggggggg-++#",
                               "#W-gggggggggg-++#",
                               "#W-----gg-----++#",
                               "#W-----gg-----++#",
                               "#W-----gg-----++#",
                               "#W-----gg-----++#",
                               "#W------------++#",
                               "#W------------++#",
                               "#W------------++#",
                               "#W++++++++++++++#",
                               "#+++++++++++++++#",
                               "#################",
                           }));
    PressAt(insert, 8, 8);
    EXPECT_EQ(Art(insert), (std::vector<std::string>{
                               "#################",
                               "#+++++++++++++++#",
                               "#+--------------#",
                               "#+--------------#",
                               "#+--------------#",
                               "#+------gg------#",
                               "#+------gg------#",
                               "#+------gg------#",
                               "#+------gg------#",
                               "#+--gggggggggg--#",
                               "#+--gggggggggg--#",
                               "#+------gg------#",
                               "#+------gg------#",
                               "#+------gg------#",
                               "#+------gg------#",
                               "#+--------------#",
                               "#+--------------#",
                               "#+--------------#",
                               "#+--------------#",
                               "#################",
                           }));
    ReleaseAt(insert, 8, 8);
}

// Positions are checked right after MoveWindow with no pump, so the attachments must have moved by
// the time it returns. The delete button follows the spinner, not the edit, and keeps its one
// pixel overlap with it.
TEST_F(Attachments, AttachmentsFollowTheirEdit)
{
    HWND dialog = OpenEmptyDialog();
    HWND edit = MakeEdit(dialog, 104, 10, 10, 60, 20);
    HWND spinner = MakeAttachment(dialog, -104, 0);
    HWND remove = MakeAttachment(dialog, -104, 4);
    Pump();
    struct Case {
        int x, y, w, h;
    } const moves[] = {{30, 40, 60, 20}, {30, 40, 80, 20}, {5, 5, 50, 24}};
    for (const Case& m : moves) {
        MoveWindow(edit, m.x, m.y, m.w, m.h, TRUE);
        const RECT s = InParent(spinner), d = InParent(remove);
        EXPECT_EQ(s.left, m.x + m.w - 1);
        EXPECT_EQ(s.top, m.y);
        // The last move makes the edit 24 high, for which AttachWidth's pattern would give 17. The
        // spinner keeps the 13 it got when it was bound to an edit 20 high.
        EXPECT_EQ(s.right - s.left, 13) << "the size stays";
        EXPECT_EQ(d.left, s.right - 1);
        EXPECT_EQ(d.top, m.y);
    }
}

// Destroying an attachment closes the gap on screen but does not shift the slots: the insert
// button moves to 69 while slot 0 stays empty. Only when the last one goes are the edit's
// properties, its table and its hooked procedure taken away.
TEST_F(Attachments, DestroyingAnAttachmentClosesUpAndTheLastUnhooks)
{
    HWND dialog = OpenEmptyDialog();
    HWND edit = MakeEdit(dialog, 104, 10, 10, 60, 20);
    // The class's own procedure, noted so that the end of the test can check that the edit got
    // back exactly this one.
    WNDCLASS edits{};
    GetClassInfo(nullptr, "EDIT", &edits);
    HWND spinner = MakeAttachment(dialog, -104, 0);
    HWND insert = MakeAttachment(dialog, -104, 3);
    HWND remove = MakeAttachment(dialog, -104, 4);
    Pump();
    EXPECT_EQ(GetAttachBitmapRefs(), 3);
    // Kept here because the property is gone by the time the table has to be checked. GlobalSize
    // returns 0 for a handle that is no longer valid, which shows that the memory was given back
    // and not merely forgotten.
    HGLOBAL table = GetProp(edit, "Attachments");
    ASSERT_NE(table, nullptr);
    DestroyWindow(spinner);
    EXPECT_EQ(InParent(insert).left, 69);
    // The insert button is 17 wide and now starts at 69, so with the one pixel overlap the delete
    // button starts at 69 + 16 = 85.
    EXPECT_EQ(InParent(remove).left, 69 + 16);
    EXPECT_EQ(GetAttachSlot(edit, 0), nullptr);
    DestroyWindow(insert);
    EXPECT_EQ(InParent(remove).left, 69);
    EXPECT_NE(GetProp(edit, "Attachments"), nullptr);
    DestroyWindow(remove);
    for (const char* name : {"Attachments", "AtchSEG", "AtchOFF", "OldWidth"})
        EXPECT_EQ(GetProp(edit, name), nullptr) << name;
    EXPECT_EQ(GetWindowLong(edit, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(edits.lpfnWndProc));
    EXPECT_EQ(GlobalSize(table), 0u) << "the table is freed";
    EXPECT_EQ(GetAttachBitmapRefs(), 0);
    EXPECT_EQ(GetAttachBitmap(3, FALSE), nullptr);

    // A new attachment binds again, and so on.
    HWND again = MakeAttachment(dialog, -104, 0);
    EXPECT_EQ(BoundEdit(again), edit);
    EXPECT_EQ(GetWindowLong(edit, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(INTERCEPT));
}

// The reverse order of destruction: the edit goes first and its attachments live on as windows.
// They must drop their link to the edit, and the table must be freed with it, not with the last
// attachment.
TEST_F(Attachments, DestroyingTheEditUnbindsItsAttachments)
{
    HWND dialog = OpenEmptyDialog();
    HWND edit = MakeEdit(dialog, 104, 10, 10, 60, 20);
    HWND spinner = MakeAttachment(dialog, -104, 0);
    HWND insert = MakeAttachment(dialog, -104, 3);
    Pump();
    HGLOBAL table = GetProp(edit, "Attachments");
    DestroyWindow(edit);
    EXPECT_EQ(BoundEdit(spinner), nullptr);
    EXPECT_EQ(BoundEdit(insert), nullptr);
    EXPECT_EQ(GlobalSize(table), 0u);
    // Unbound, they send for themselves.
    PressAt(insert, 5, 5);
    ReleaseAt(insert, 5, 5);
    Pump();
    ASSERT_EQ(Commands.size(), 1u);
    // With no edit to speak for, the button gives its own handle. The id is still 104, the
    // positive form of its own -104, so a dialog can still tell which field was meant.
    EXPECT_EQ(Commands[0].handle, WindowWord(insert));
    EXPECT_EQ(Commands[0].id, 104u);
    DestroyWindow(spinner);
    DestroyWindow(insert);
    EXPECT_EQ(GetAttachBitmapRefs(), 0);
}

TEST_F(Attachments, BadInputIsHarmless)
{
    HWND dialog = OpenEmptyDialog();
    HWND edit = MakeEdit(dialog, 104, 10, 10, 60, 20);
    HWND odd = MakeAttachment(dialog, -104, 7);  // a kind without a slot
    Pump();
    // A failed binding must leave the edit as it was, without even an empty table, and a click on
    // the unbound window must send nothing.
    EXPECT_EQ(BoundEdit(odd), nullptr);
    EXPECT_EQ(GetProp(edit, "Attachments"), nullptr);
    PressAt(odd, 3, 3);
    ReleaseAt(odd, 3, 3);
    Pump();
    EXPECT_TRUE(Commands.empty());

    // Bound for a moment and then destroyed, this gives a handle that was once valid. The calls
    // below get it, or null, in each place where an attachment is expected.
    HWND stale = MakeAttachment(dialog, -104, 0);
    DestroyWindow(stale);
    BindAttachment(nullptr);
    BindAttachment(stale);
    FireAttachment(nullptr, kPartUp);
    FireAttachment(stale, kPartDown);
    HDC dc = GetDC(dialog);
    // Two different lacks: here the window is gone but the device context is good, on the next
    // line the window exists but there is no device context.
    PaintAttachment(stale, dc, kPartUp);
    PaintAttachment(odd, nullptr, kPartUp);
    ReleaseDC(dialog, dc);
    EXPECT_EQ(INTERCEPT(edit, WM_KEYDOWN, VK_UP, 0), 0);  // an edit never intercepted
    EXPECT_EQ(GetAttachSlot(edit, 0), nullptr);
    SetAttachSlot(edit, 0, odd);
    Pump();
    EXPECT_TRUE(Commands.empty());
}

// The dialog look hooks its own procedure over INTERCEPT: both stay in the chain and each goes
// in its turn.
TEST_F(Attachments, SpinnerInTheMetalLook)
{
    HWND dialog = OpenDialog(MetalSpinDlg);
    HWND edit = GetDlgItem(dialog, 104);
    HWND spinner = GetDlgItem(dialog, 65432);
    // The window's procedure is CHISELEDPROC, and the one it hands on to is INTERCEPT. The Up key
    // below must therefore pass through the first to reach the second and become a command.
    EXPECT_EQ(GetWindowLong(edit, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(CHISELEDPROC));
    EXPECT_EQ(HookedWndProc(edit), INTERCEPT);
    SetFocus(edit);
    Tap(VK_UP);
    EXPECT_EQ(Codes(), std::vector<WORD>{kSpinUp});
    EXPECT_EQ(GetDlgItemInt(dialog, 104, nullptr, TRUE), 6u);

    DestroyWindow(spinner);  // INTERCEPT cannot leave from under CHISELEDPROC: it passes all on
    EXPECT_EQ(GetProp(edit, "Attachments"), nullptr);
    // Putting the edit's class procedure back at this point would cut CHISELEDPROC out of the
    // chain as well, so the top of the chain must stay as it is.
    EXPECT_EQ(GetWindowLong(edit, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(CHISELEDPROC));
    // With no spinner left, Up must send nothing, which leaves the list at the one command from
    // before, and Delete must get through to the edit and remove the "6".
    Tap(VK_UP);
    Tap(VK_DELETE);
    EXPECT_EQ(Codes(), std::vector<WORD>{kSpinUp});
    char text[8] = {};
    GetDlgItemText(dialog, 104, text, sizeof text);
    EXPECT_STREQ(text, "") << "Delete reached the edit";

    HWND again = CreateWindow("Attachment", "", WS_CHILD | WS_VISIBLE, 0, 0, 9, 20, dialog,
                              reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(65432)), nullptr, nullptr);
    EXPECT_EQ(BoundEdit(again), edit);
    EXPECT_EQ(HookedWndProc(edit), INTERCEPT) << "bound again without a second INTERCEPT";
    Tap(VK_DOWN);
    EXPECT_EQ(Codes(), (std::vector<WORD>{kSpinUp, kSpinDown}));
    // Here the attachment goes down together with its dialog and edit rather than by a call of its
    // own, and its bitmap reference must be released all the same.
    DestroyWindow(dialog);
    EXPECT_EQ(GetAttachBitmapRefs(), 0);
}

// Spinners normal, pressed and disabled, and the four button kinds, for looking at.
TEST_F(Attachments, Screenshot)
{
    // Beyond the file being written nothing is compared. Disabling edits 103 and 114 is enough to
    // grey what is attached to them, so no attachment is disabled directly.
    HWND dialog = OpenDialog(GalleryDlg);
    EnableWindow(GetDlgItem(dialog, 103), FALSE);
    EnableWindow(GetDlgItem(dialog, 114), FALSE);
    Pump();
    HWND pressed = GetDlgItem(dialog, static_cast<WORD>(-102));
    // Held down while the picture is taken, so that the pressed look is in it. The write is only
    // an EXPECT, so the release below runs even if it fails.
    PressAt(pressed, 3, 2);
    const std::string path = dvtest::ScreenshotPath("attachments.png");
    EXPECT_TRUE(headless->writeScreenshotPng(path));
    ReleaseAt(pressed, 3, 2);
}

}  // namespace
