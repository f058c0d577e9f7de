// The picture buttons and the tool panels along the top as a user meets them: a click acts on
// release inside the button, a press taken away by another window does nothing; each panel
// turns its buttons and spinners into the menu's commands, and its fields never keep the focus.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "panel_test_frame.h"

namespace {

using backend::MouseButton;
using paneltest::ClientArt;

// ---- picture buttons on a parent that records what they ask ----

class PictureButtons : public paneltest::PanelFrame {
protected:
    void SetUp() override
    {
        // The order matters: the parent is made as a child of the base class's frame, and the
        // button as a child of that parent. The button is 23 by 23 with id 7, the numbers the
        // checks below expect.
        PanelFrame::SetUp();
        parent = MakeWindow(WS_CHILD | WS_VISIBLE, 300, 200, 100, 60, frame);
        button = CreateDecalButton(parent, 7, 10, 10, 23, 23);
        Pump();
        log.clear();
    }
    // The states the parent was asked to draw the button in (true: pressed), in order.
    std::vector<bool> Draws()
    {
        // A log entry doesn't say how the button was to be drawn, so the state is looked up under
        // the entry's position in the log. The test's message hook must have filled drawn under
        // the same positions; one it missed reads as false, that is raised.
        std::vector<bool> out;
        for (const dvtest::Logged& l : log)
            if (l.hwnd == parent && l.msg == WM_DRAWITEM)
                out.push_back(drawn[&l - log.data()]);
        return out;
    }
    int Clicks()
    {
        // The id comes in the low word of wParam, the button's window word and the notification in
        // the two halves of lParam. A wrong half fails the test, but the message is still counted.
        int n = 0;
        for (const dvtest::Logged& l : log)
            if (l.hwnd == parent && l.msg == WM_COMMAND) {
                EXPECT_EQ(LOWORD(l.wParam), 7);
                EXPECT_EQ(LOWORD(l.lParam), WindowWord(button));
                EXPECT_EQ(HIWORD(l.lParam), BN_CLICKED);
                ++n;
            }
        return n;
    }
    POINT Inside() { return at(button, 11, 11); }
    POINT Outside() { return at(button, 40, 11); }

    HWND parent = nullptr, button = nullptr;
    std::map<size_t, bool> drawn;  // log index of a WM_DRAWITEM: pressed
};

// The press draws the button pressed and crossing its edge draws it again, while a move that stays
// inside draws nothing. So out and back in gives true, false, true, false, and the release inside
// then sends one click.
TEST_F(PictureButtons, AClickActsOnReleaseInsideTheButton)
{
    onMessage = [this](HWND h, UINT m, WPARAM, LPARAM l, LRESULT*) {
        if (h == parent && m == WM_DRAWITEM) {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
            EXPECT_EQ(item->CtlType, ODT_BUTTON);
            EXPECT_EQ(item->CtlID, 7u);
            EXPECT_EQ(item->rcItem.right, 23);
            EXPECT_EQ(item->rcItem.bottom, 23);
            // The message is already in the log when the hook runs, so its position is the size
            // less one: the third entry is stored under 2.
            drawn[log.size() - 1] = (item->itemState & ODS_SELECTED) != 0;
        }
        return false;
    };
    struct Case {
        const char* name;
        std::vector<POINT> path;  // press at the first point, move through the rest, release at the last
        int clicks;
        std::vector<bool> draws;
    };
    const Case cases[] = {
        {"press and release inside", {Inside()}, 1, {true, false}},
        {"dragged out and released", {Inside(), Outside()}, 0, {true, false}},
        {"dragged out and back in", {Inside(), Outside(), Inside()}, 1, {true, false, true, false}},
        {"moved about inside", {Inside(), at(button, 2, 2), at(button, 20, 20)}, 1, {true, false}},
    };
    for (const Case& c : cases) {
        Advance(600);
        log.clear();
        // The keys are positions in the log, so the two are emptied together; an old entry would
        // otherwise answer for a new message at the same position.
        drawn.clear();
        MoveTo(c.path[0].x, c.path[0].y);
        Press(c.path[0].x, c.path[0].y);
        for (const POINT& p : c.path)
            MoveTo(p.x, p.y);
        Release(c.path.back().x, c.path.back().y);
        EXPECT_EQ(Clicks(), c.clicks) << c.name;
        EXPECT_EQ(Draws(), c.draws) << c.name;
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
    }

    // No double clicks, no right button.
    Advance(600);
    log.clear();
    const POINT p = Inside();
    // No time passes between the two presses, so they come as fast as a double click would, and
    // both must count. The right click after them must leave the count at 2.
    for (int i = 0; i < 2; ++i) {
        Press(p.x, p.y);
        Release(p.x, p.y);
    }
    Click(p.x + 1, p.y, MouseButton::Right);
    EXPECT_EQ(Clicks(), 2) << "a fast second click is another press";
}

TEST_F(PictureButtons, APressTakenAwayByAnotherWindowSendsNothing)
{
    const POINT p = Inside();
    // A menu or a dialog takes the mouse while the button is held, and lets it go.
    Press(p.x, p.y);
    HWND other = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, frame);
    // Capturing for another window takes the mouse from the button without a release. Letting it
    // go at once leaves nobody holding it, so the release below reaches the button by its position
    // alone.
    SetCapture(other);
    ReleaseCapture();
    log.clear();
    Release(p.x, p.y);
    MoveTo(p.x + 2, p.y);
    Press(p.x, p.y + 50);  // elsewhere
    Release(p.x, p.y);     // a release over the button without a press on it
    EXPECT_EQ(Clicks(), 0);

    // The system cancels the press: the button is raised again and lets the mouse go.
    Advance(600);
    Press(p.x, p.y);
    ASSERT_EQ(GetCapture(), button);
    log.clear();
    // The check below compares the parent's whole log since the clear, so one drawing request may
    // follow and no WM_COMMAND.
    SendMessage(button, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(MessagesOf(parent), std::vector<UINT> {WM_DRAWITEM}) << "drawn raised";
    Release(p.x, p.y);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(PictureButtons, AParentThatDrawsNothingLeavesTheFaceAsItWas)
{
    HDC dc = GetDC(button);
    SetPixel(dc, 5, 5, RGB(255, 0, 255));
    ReleaseDC(button, dc);
    // TRUE asks for the background to be erased too, which would wipe the marked pixel if the
    // button did any erasing.
    InvalidateRect(button, nullptr, TRUE);
    Pump();
    dc = GetDC(button);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 255)) << "the button erases nothing itself";
    ReleaseDC(button, dc);
}

// ---- the tool panels ----

class ToolPanels : public paneltest::PanelFrame {
protected:
    void TearDown() override
    {
        // The mode, width and style shown are put back before the base class takes the frame down.
        // The mode test relies on such a start when it counts the first button as the current one.
        SetModeButton(IDM_OUTLINE);
        SetPenSzDisp(1);
        SetPenStyleDisp(IDM_SOLID);
        PanelFrame::TearDown();
    }
    HWND Child(int ctrlIdx, int id) { return GetDlgItem(panel(ctrlIdx), id); }
    // A click on the upper (up) or lower (down) half of a field's spinner.
    void Spin(int ctrlIdx, int fieldId, bool up)
    {
        // The cast keeps the id in 16 bits: the spinner of field 1 is found under 65535 and that
        // of field 2 under 65534, where a plain -1 would ask for another number.
        HWND spinner = GetDlgItem(panel(ctrlIdx), static_cast<WORD>(-fieldId));  // minus the field's id
        ASSERT_TRUE(spinner);
        RECT r;
        GetClientRect(spinner, &r);
        ClickIn(spinner, r.right / 2, up ? 2 : r.bottom - 3);
    }
};

TEST_F(ToolPanels, CommandButtonsOpenSaveAndPrint)
{
    const UINT expected[] = {IDM_OPEN, IDM_SAVE, IDM_PRINT};
    for (int id = 1; id <= 3; ++id) {
        log.clear();
        ClickIn(Child(kCommandPanel, id), 11, 11);
        EXPECT_EQ(Commands(), std::vector<UINT> {expected[id - 1]}) << id;
    }
    // Held: the light face keeps, a grey edge on the left and top, the picture a pixel lower.
    HWND save = Child(kCommandPanel, 2);
    const std::vector<std::string> raisedCorner = ClientArt(save, 0, 0, 3, 3);
    const POINT p = at(save, 11, 11);
    Advance(600);
    MoveTo(p.x, p.y);
    Press(p.x, p.y);
    EXPECT_EQ(ClientArt(save, 0, 0, 3, 3), (std::vector<std::string> {"+++", "+--", "+--"}));
    EXPECT_EQ(raisedCorner, (std::vector<std::string> {"WWW", "WWW", "WW-"}));
    log.clear();
    const POINT out = at(save, 30, 11);
    MoveTo(out.x, out.y);
    Release(out.x, out.y);
    EXPECT_EQ(Commands(), std::vector<UINT> {}) << "released outside";
    EXPECT_EQ(ClientArt(save, 0, 0, 3, 3), raisedCorner);
}

struct ModePress {
    const char* name;
    int x, y;
    MouseButton button;
    std::vector<UINT> sent;
};

TEST_F(ToolPanels, AModeIsChosenOnThePressExceptTheCurrentOne)
{
    // The buttons stand 24 pixels apart: x 30 falls in the second, 73 in the fourth, just past 72,
    // 210 in the ninth, and 217 lies past 9 x 24 = 216. The first, at 12, is still current after
    // other modes were sent, so a press asks for a mode without making it current itself.
    const ModePress cases[] = {
        {"Text", 30, 12, MouseButton::Left, {IDM_TEXT}},
        {"Circle", 210, 12, MouseButton::Left, {IDM_CIRCLE}},
        {"the line between Draw and Erase counts for Erase", 73, 12, MouseButton::Left, {IDM_ERASE}},
        {"the current mode", 12, 12, MouseButton::Left, {}},
        {"the outer frame", 100, 0, MouseButton::Left, {}},
        {"the last column", 218, 12, MouseButton::Left, {}},
        {"beyond the last button", 217, 12, MouseButton::Left, {}},
        {"the right mouse button", 100, 12, MouseButton::Right, {}},
    };
    HWND modes = panel(kModePanel);
    for (const ModePress& c : cases) {
        log.clear();
        const POINT p = at(modes, c.x, c.y);
        Advance(600);
        MoveTo(p.x, p.y);
        Press(p.x, p.y, c.button);
        EXPECT_EQ(Commands(), c.sent) << c.name << ", before the release";
        Release(p.x, p.y, c.button);
        EXPECT_EQ(Commands(), c.sent) << c.name;
    }
}

TEST_F(ToolPanels, OptionButtonsSendTheirCommandAndChangeLookOnlyWhenTheOptionChanges)
{
    for (UINT command : {IDM_PINUP, IDM_GRIDLINES, IDM_SCROLLCHAINED, IDM_LOCKAUTOSCROLL}) {
        log.clear();
        ClickIn(Child(kOptionPanel, static_cast<int>(command)), 11, 11);
        EXPECT_EQ(Commands(), std::vector<UINT> {command});
    }
    HWND pin = Child(kOptionPanel, IDM_PINUP);
    EXPECT_EQ(ClientArt(pin, 1, 1, 1, 1)[0], "W") << "the frame here sets no option: still raised";
    const POINT p = at(pin, 11, 11);
    Advance(600);
    MoveTo(p.x, p.y);
    Press(p.x, p.y);
    EXPECT_EQ(ClientArt(pin, 0, 0, 2, 2), (std::vector<std::string> {"##", "#*"})) << "held: the dark face";
    log.clear();
    const POINT out = at(pin, 11, 40);
    MoveTo(out.x, out.y);
    Release(out.x, out.y);
    EXPECT_EQ(Commands(), std::vector<UINT> {});
    EXPECT_EQ(ClientArt(pin, 1, 1, 1, 1)[0], "W");
    EXPECT_EQ(ClientArt(Child(kOptionPanel, IDM_GRIDLINES), 1, 1, 1, 1)[0], "-") << "Grid Lines is on: pressed";
}

// The width has two ends, the style is a ring. The styles run solid, dotted, dashed, dot-dash: one
// up from dot-dash comes to solid, one down from solid to dot-dash.
TEST_F(ToolPanels, TheWidthSpinnerStopsAtOneAndEightAndTheStyleSpinnerGoesRound)
{
    struct Step {
        int width;  // the width shown before the step
        bool up;
        std::vector<UINT> sent;
    };
    const Step widths[] = {
        {1, true, {IDM_THICKER}},
        {4, false, {IDM_THINNER}},
        {8, true, {}},
        {1, false, {}},
        {8, false, {IDM_THINNER}},
    };
    for (const Step& s : widths) {
        // A step sets the width it starts from, so it doesn't hang on the step before: 8 up sends
        // nothing, 8 down still sends thinner. The log is emptied after that, which leaves the
        // spinner's own messages.
        SetPenSzDisp(s.width);
        log.clear();
        Spin(kPenPanel, 1, s.up);
        EXPECT_EQ(Commands(), s.sent) << s.width << (s.up ? " up" : " down");
    }
    const struct {
        UINT style;
        bool up;
        UINT sent;
    } styles[] = {
        {IDM_SOLID, true, IDM_DOTTED},
        {IDM_DOTDASH, true, IDM_SOLID},
        {IDM_SOLID, false, IDM_DOTDASH},
        {IDM_DASHED, false, IDM_DOTTED},
        {IDM_DASHED, true, IDM_DOTDASH},
    };
    for (const auto& s : styles) {
        SetPenStyleDisp(s.style);
        log.clear();
        Spin(kPenPanel, 2, s.up);
        EXPECT_EQ(Commands(), std::vector<UINT> {s.sent}) << s.style << (s.up ? " up" : " down");
    }
}

// Unlike the width, the zoom sends its command in both directions at 1 and at 8; the spinner
// doesn't judge whether the zoom can go further.
TEST_F(ToolPanels, TheZoomSpinnerAlwaysAsks)
{
    for (int step : {1, 8}) {
        SetZoomDisp(step);
        log.clear();
        Spin(kZoomPanel, 1, true);
        Spin(kZoomPanel, 1, false);
        EXPECT_EQ(Commands(), (std::vector<UINT> {IDM_ZOOMIN, IDM_ZOOMOUT})) << step;
    }
    // TearDown puts back the mode, the width and the style but not the zoom, so the test does it
    // here.
    SetZoomDisp(1);
}

TEST_F(ToolPanels, AClickInAFieldDoesNotKeepTheFocus)
{
    // The panel numbers are cast to int so that the braces make one pair type. The fields are the
    // width, the style and the zoom.
    for (auto [ctrlIdx, id] : {std::pair {int(kPenPanel), 1}, {int(kPenPanel), 2}, {int(kZoomPanel), 1}}) {
        SetFocus(frame);
        ClickIn(Child(ctrlIdx, id), 5, 9);
        EXPECT_NE(GetFocus(), Child(ctrlIdx, id)) << ctrlIdx << " " << id;
    }
}

}  // namespace

namespace {

class PanelHints : public paneltest::PanelFrame {
protected:
    void TearDown() override
    {
        ResetRollOver(0);
        PanelFrame::TearDown();
    }
    std::string Message()
    {
        char text[128] = "";
        GetWindowText(panel(kMsgPanel), text, sizeof text);
        return text;
    }
    void Over(HWND hwnd, int x, int y)
    {
        const POINT p = at(hwnd, x, y);
        MoveTo(p.x, p.y);
    }
    void Wheel(HWND hwnd, int x, int y, int notches)
    {
        // x and y count from the window's own corner, while the injected event wants a screen
        // position. Positive notches mean up or in, negative ones down or out.
        const POINT p = at(hwnd, x, y);
        MoveTo(p.x, p.y);
        backend::Event wheel;
        wheel.type = backend::EventType::MouseWheel;
        wheel.screen = {p.x, p.y};
        wheel.wheel = notches;
        headless->inject(wheel);
        Pump();
    }
};

TEST_F(PanelHints, TheMessageFieldNamesTheButtonUnderThePointerUntilItLeaves)
{
    // The earlier text has to be in the field before the pointer reaches a button: it is what must
    // show again once the pointer is over nothing that has a name.
    SetMsgBar("Ready");
    ResetRollOver(1);
    // On the mode panel 24 * 6 + 12 = 156 is the middle of the seventh button. The rows run in
    // order with the pointer left where the last one put it, so a row also tests the way from the
    // row before.
    const struct {
        HWND window;
        int x, y;
        const char* named;
    } cases[] = {
        {GetDlgItem(panel(kCommandPanel), 1), 11, 11, "Open File..."},
        {GetDlgItem(panel(kCommandPanel), 2), 11, 11, "Save"},  // straight from one button to the next
        {panel(kModePanel), 24 * 6 + 12, 12, "Box"},
        {panel(kModePanel), 24 * 2 + 12, 12, "Draw"},
        {panel(kModePanel), 100, 0, "Ready"},  // the panel's frame names nothing
        {GetDlgItem(panel(kOptionPanel), IDM_LOCKAUTOSCROLL), 11, 11, "Lock Auto-Scroll"},
        {GetDlgItem(panel(kRollOverPanel), 1), 8, 9, "Accept Changes"},  // without its accelerator
        {GetDlgItem(panel(kRollOverPanel), 2), 9, 9, "Reject Changes"},
        {panel(kSolidColorPanel), 36, 36, "255,0,0"},
        {panel(kDithColorPanel), 12, 36, "128,255,255"},
        {panel(kSolidColorPanel), 25, 36, "Ready"},  // a grid line
        {panel(kUserColorPanel), 36, 12, "Pattern 3"},  // named as the menu names it
        {frame, 300, 200, "Ready"},  // off the panels: the earlier text again
        {panel(kPenPanel), 5, 10, "Ready"},
    };
    for (const auto& c : cases) {
        Over(c.window, c.x, c.y);
        EXPECT_EQ(Message(), c.named) << c.named;
    }
    Over(GetDlgItem(panel(kCommandPanel), 3), 11, 11);
    EXPECT_EQ(Message(), "Print...");
    Over(GetDlgItem(panel(kCommandPanel), 3), 12, 12);  // moving on the same button writes nothing anew
    EXPECT_EQ(Message(), "Print...");
    SetMsgBar("");
}

TEST_F(PanelHints, TheWheelStepsTheWidthTheStyleAndTheZoomAsTheirSpinnersDo)
{
    HWND width = GetDlgItem(panel(kPenPanel), 1), style = GetDlgItem(panel(kPenPanel), 2);
    HWND zoom = GetDlgItem(panel(kZoomPanel), 1);
    struct Case {
        const char* name;
        HWND over;
        int notches;
        std::vector<UINT> sent;
    };
    // A notch is one step of the spinner, so two give two commands. They are sent but the field
    // still shows 1, which is why the next row's notch down finds the lower end and sends nothing.
    const Case cases[] = {
        {"the width, two notches up", width, 2, {IDM_THICKER, IDM_THICKER}},
        {"the width at 1, down", width, -1, {}},
        {"the style, up", style, 1, {IDM_DOTTED}},
        {"the style, down, round to Dot Dash", style, -1, {IDM_DOTDASH}},
        {"the zoom, in", zoom, 1, {IDM_ZOOMIN}},
        {"the zoom, out twice", zoom, -2, {IDM_ZOOMOUT, IDM_ZOOMOUT}},
        {"the width's spinner", GetDlgItem(panel(kPenPanel), static_cast<WORD>(-1)), 1, {IDM_THICKER}},
        {"the quill", panel(kPenPanel), 1, {IDM_THICKER}},
        {"the mode panel takes no wheel", panel(kModePanel), 1, {}},
    };
    for (const Case& c : cases) {
        log.clear();
        Wheel(c.over, 4, 4, c.notches);
        EXPECT_EQ(Commands(), c.sent) << c.name;
    }
}

}  // namespace
