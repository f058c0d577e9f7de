// The "SCROLLBAR" control: its SB_CTL range and position, the notifications of arrows, pages,
// the thumb and keys in their packing (code; position and control), the held repeat.
#include <gtest/gtest.h>

#include <windows.h>

#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;

// Holds one scroll message as the parent received it, unpacked so that a test can compare it with
// a literal. The defaulted comparison covers the four fields, so comparing two vectors of notes
// checks number, order, code, position and sending control at once.
struct Note {
    UINT msg;
    WPARAM code;
    int pos;
    HWND control;
    bool operator==(const Note&) const = default;
};

// Runs bars as children of a frameless popup placed at 0,0, so a bar's child coordinates are also
// the pointer coordinates that the tests press at.
class ScrollBars : public HeadlessTest {
protected:
    HWND parent = nullptr;
    void SetUp() override
    {
        HeadlessTest::SetUp();
        parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 400, 300);
    }
    // The range is set here because the tests reckon with 0 to 100; pumping lets pending messages
    // finish before the first input.
    HWND Make(DWORD style, int x, int y, int cx, int cy)
    {
        HWND s = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent, nullptr, nullptr,
                              nullptr);
        SetScrollRange(s, SB_CTL, 0, 100, FALSE);
        Pump();
        return s;
    }
    std::vector<Note> Notes()
    {
        std::vector<Note> out;
        // The position is the low word read as a signed short, so 0xFFFF would come out as -1. The
        // control is rebuilt from the high word alone, so comparing it with a bar relies on
        // handles that fit in 16 bits.
        for (const auto& l : log)
            if (l.hwnd == parent && (l.msg == WM_VSCROLL || l.msg == WM_HSCROLL))
                out.push_back({l.msg, l.wParam, static_cast<short>(LOWORD(l.lParam)),
                               reinterpret_cast<HWND>(static_cast<std::uintptr_t>(HIWORD(l.lParam)))});
        // The whole log goes, other messages too, so the next call reports only what came after
        // this one.
        log.clear();
        return out;
    }
};

TEST_F(ScrollBars, RangeAndPositionAreTheControlsOwn)
{
    HWND s = Make(SBS_VERT, 10, 10, 17, 150);
    // SetScrollPos returns the position it replaces: 0 here, then 40 for the call that asks for
    // 500.
    EXPECT_EQ(SetScrollPos(s, SB_CTL, 40, TRUE), 0);
    EXPECT_EQ(GetScrollPos(s, SB_CTL), 40);
    EXPECT_EQ(SetScrollPos(s, SB_CTL, 500, TRUE), 40);
    EXPECT_EQ(GetScrollPos(s, SB_CTL), 100);  // clamped
    int lo = -1, hi = -1;
    GetScrollRange(s, SB_CTL, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);
    EXPECT_FALSE(GetWindowLong(s, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));  // no bars of its own
    EXPECT_EQ(GetScrollPos(s, SB_VERT), 0);
    // SB_CTL on a window that is no scroll-bar control has nothing.
    EXPECT_EQ(SetScrollPos(parent, SB_CTL, 5, FALSE), 0);
    EXPECT_EQ(GetScrollPos(parent, SB_CTL), 0);
    EXPECT_EQ(GetScrollPos(nullptr, SB_CTL), 0);
}

TEST_F(ScrollBars, ArrowsAndPagesNotifyAndRepeatWhileHeld)
{
    HWND s = Make(SBS_VERT, 10, 10, 17, 150);
    SetScrollPos(s, SB_CTL, 50, TRUE);
    Press(18, 14);  // the up arrow
    EXPECT_EQ(Notes(), (std::vector<Note>{{WM_VSCROLL, SB_LINEUP, 0, s}}));
    // One millisecond short of the first repeat; the next Advance completes the 400.
    Advance(399);
    EXPECT_TRUE(Notes().empty());
    Advance(1);
    Advance(100);
    EXPECT_EQ(Notes().size(), 2u);  // the first repeat after 400 ms, then every 100 ms
    // The button is still down, and the bar must hear of its release out here to send
    // SB_ENDSCROLL.
    MoveTo(200, 200);
    Advance(100);
    EXPECT_TRUE(Notes().empty());  // not while the pointer is off the arrow
    Release(200, 200);
    EXPECT_EQ(Notes(), (std::vector<Note>{{WM_VSCROLL, SB_ENDSCROLL, 0, s}}));
    EXPECT_EQ(GetCapture(), nullptr);

    // Nobody has moved the thumb from 50, about the middle of the bar, so 130 lies between it and
    // the down arrow.
    Click(18, 130);  // below the thumb
    EXPECT_EQ(Notes(), (std::vector<Note>{{WM_VSCROLL, SB_PAGEDOWN, 0, s}, {WM_VSCROLL, SB_ENDSCROLL, 0, s}}));
    Click(18, 152);  // the down arrow (the bar ends at 160)
    EXPECT_EQ(Notes(), (std::vector<Note>{{WM_VSCROLL, SB_LINEDOWN, 0, s}, {WM_VSCROLL, SB_ENDSCROLL, 0, s}}));
    EnableScrollBar(s, SB_CTL, ESB_DISABLE_RTDN);
    // The same click as above now sends nothing, not even SB_ENDSCROLL.
    Click(18, 152);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(ScrollBars, TheThumbTracksAndEndsWithItsPosition)
{
    HWND s = Make(SBS_HORZ, 10, 10, 200, 17);
    // The thumb at position 0 lies right of the left arrow.
    Press(10 + 16 + 8, 18);
    // A drag of 60 pixels. With 16 pixels for each arrow and the thumb, 200 - 48 = 152 are left to
    // travel, and 60 / 152 of 100 is about 39, hence the bounds 30 and 50 below.
    MoveTo(10 + 16 + 8 + 60, 18);
    std::vector<Note> notes = Notes();
    // Stops the test when the list is empty, as notes[0] is read next. Exactly one note also means
    // that the press on the thumb sent none.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].msg, static_cast<UINT>(WM_HSCROLL));
    EXPECT_EQ(notes[0].code, SB_THUMBTRACK);
    EXPECT_EQ(notes[0].control, s);
    int tracked = notes[0].pos;
    EXPECT_GT(tracked, 30);
    EXPECT_LT(tracked, 50);
    EXPECT_EQ(GetScrollPos(s, SB_CTL), 0);  // the parent moves it
    Release(10 + 16 + 8 + 60, 18);
    EXPECT_EQ(Notes(), (std::vector<Note>{{WM_HSCROLL, SB_THUMBPOSITION, tracked, s}, {WM_HSCROLL, SB_ENDSCROLL, 0, s}}));
}

TEST_F(ScrollBars, KeysScrollAFocusedBar)
{
    HWND v = Make(SBS_VERT | WS_TABSTOP, 10, 10, 17, 150);
    HWND h = Make(SBS_HORZ, 50, 10, 150, 17);
    SetFocus(v);
    struct Case {
        HWND bar;
        unsigned key;
        WPARAM code;
    } cases[] = {
        {v, VK_UP, SB_LINEUP}, {v, VK_DOWN, SB_LINEDOWN}, {v, VK_PRIOR, SB_PAGEUP}, {v, VK_NEXT, SB_PAGEDOWN},
        {v, VK_HOME, SB_TOP},  {v, VK_END, SB_BOTTOM},    {h, VK_LEFT, SB_LINEUP},  {h, VK_RIGHT, SB_LINEDOWN},
    };
    for (const Case& c : cases) {
        SetFocus(c.bar);
        // Drops what the focus change logged.
        log.clear();
        Tap(c.key);
        UINT msg = c.bar == v ? WM_VSCROLL : WM_HSCROLL;
        // The position half stays 0 even for Home and End; only the code tells the parent where to
        // go.
        EXPECT_EQ(Notes(), (std::vector<Note>{{msg, c.code, 0, c.bar}, {msg, SB_ENDSCROLL, 0, c.bar}})) << c.key;
    }
    SetFocus(v);
    log.clear();
    Tap(VK_LEFT);  // a vertical bar has no left and right
    EXPECT_TRUE(Notes().empty());
    EXPECT_EQ(SendMessage(v, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS) << "a dialog leaves the arrows to the bar";
}

TEST_F(ScrollBars, AlignedBarsTakeTheStandardWidthAtTheirEdge)
{
    HWND bottom = CreateWindow("SCROLLBAR", "", WS_CHILD | SBS_HORZ | SBS_BOTTOMALIGN, 10, 10, 200, 100, parent,
                               nullptr, nullptr, nullptr);
    RECT r;
    GetWindowRect(bottom, &r);
    // The rectangle asked for runs from 10 to 110; the bar keeps the lower edge and gives up the
    // height above it.
    EXPECT_EQ(r.top, 110 - GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(r.bottom, 110);
    HWND left = CreateWindow("SCROLLBAR", "", WS_CHILD | SBS_VERT | SBS_LEFTALIGN, 10, 10, 200, 100, parent,
                             nullptr, nullptr, nullptr);
    GetWindowRect(left, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 10 + GetSystemMetrics(SM_CXVSCROLL));
}

}  // namespace
