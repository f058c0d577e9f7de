// The list box and the combo box: items, sorting and searching, the selection by message, mouse
// and keyboard with their notifications, scrolling, directory listings, owner-drawn items, and
// the drop-down list in its popup window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <windows.h>

#include "support/case_folder.h"
#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;
using dvtest::Logged;
using testing::ElementsAre;

// Drives list boxes and combo boxes with window messages and simulated mouse and keyboard input,
// then checks their answers, notifications and geometry. The controls are children of one parent
// window, whose handler answers the owner-draw and keyboard questions and records what it was
// asked, while the fixture's log holds the messages that Notifications filters. The owner's item
// size must be set before a control is made, since the control asks for it during creation. Tests
// clear the log or the drawn items just before the action they examine, so that what is found
// afterwards belongs to that action.
constexpr WORD kListId = 42;

// GoogleTest makes a new fixture object for each test, so the recorded items and the owner's
// answers start from the defaults below and don't leak from one test to the next.
class Lists : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        parent = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 420, 360);
        // Installed before a test makes its controls, because an owner-drawn control sends
        // WM_MEASUREITEM while it is being created. Where the handler returns true, the answer is
        // in *result; false leaves the message to the usual handling.
        onMessage = [this](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
            if (msg == WM_MEASUREITEM) {
                auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                // Copied before the answer is written, so the record shows what the control
                // offered and not what the owner replied.
                measured.push_back(*mis);
                mis->itemHeight = ownerItemHeight;
                if (ownerItemWidth)
                    mis->itemWidth = ownerItemWidth;
                *result = TRUE;
                return true;
            }
            if (msg == WM_DRAWITEM) {
                drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
                // The text height is read here because the DC is lent for this message; the copy
                // of the structure keeps the handle, but a test can't rely on drawing with it
                // later.
                TEXTMETRIC tm{};
                GetTextMetrics(drawn.back().hDC, &tm);
                drawnTextHeights.push_back(tm.tmHeight);
                *result = TRUE;
                return true;
            }
            // Both keyboard questions get the same answer, which a test can change between key
            // strokes through keyAnswer.
            if (msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM) {
                *result = keyAnswer;
                return true;
            }
            return false;
        };
        Pump();
    }

    // Makes a visible child at a place in the parent's client area and pumps, so that creation and
    // first painting are over before the test goes on. For a child window the menu argument
    // carries the control's id.
    HWND MakeControl(const char* cls, DWORD style, int x, int y, int w, int h, WORD id = kListId)
    {
        HWND c = CreateWindow(cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                              reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
        Pump();
        return c;
    }

    // Sends one message per string, in the order given. The default suits a list box; a combo box
    // needs CB_ADDSTRING passed in. The answers are dropped, so tests check the count or the texts
    // instead.
    static void Add(HWND list, std::initializer_list<const char*> items, UINT msg = LB_ADDSTRING)
    {
        for (const char* s : items)
            SendMessage(list, msg, 0, reinterpret_cast<LPARAM>(s));
    }

    // Reads an item through a zeroed buffer of 256 bytes, so items must be shorter than that. The
    // length or error the control answers is dropped: an empty result may be an empty item or a
    // failed call.
    static std::string Text(HWND list, int index, UINT msg = LB_GETTEXT)
    {
        char buffer[256] = {};
        SendMessage(list, msg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }

    // The notification codes the parent got from one control, in order.
    std::vector<WORD> Notifications(HWND control)
    {
        // The low word of lParam is the handle cut to 16 bits and the high word is the code, so
        // 0x00011234 means code 1 from the control whose handle ends in 1234. Comparing full
        // handles would miss controls with larger ones. Codes go back to the last time the log was
        // cleared.
        std::vector<WORD> codes;
        for (const Logged& l : log)
            if (l.hwnd == parent && l.msg == WM_COMMAND &&
                LOWORD(static_cast<DWORD>(l.lParam)) == static_cast<WORD>(reinterpret_cast<std::uintptr_t>(control)))
                codes.push_back(HIWORD(static_cast<DWORD>(l.lParam)));
        return codes;
    }

    // Simulated input takes screen coordinates, while item rectangles and most test positions are
    // in client coordinates.
    POINT ScreenPoint(HWND hwnd, int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        return p;
    }

    void ClickAt(HWND hwnd, int x, int y)
    {
        const POINT p = ScreenPoint(hwnd, x, y);
        Click(p.x, p.y);
    }

    // The centre of an item, in the list's client coordinates.
    POINT ItemCentre(HWND list, int index)
    {
        RECT r{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        // With rows 16 high and 148 wide, item 2 spans 32 to 48 and its centre is (74, 40). The
        // rectangle counts from the first visible item, so it follows the scrolling.
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // The item must be scrolled into view: the click goes to a point on the screen, and a point
    // outside the list lands on something else.
    void ClickItem(HWND list, int index)
    {
        const POINT c = ItemCentre(list, index);
        ClickAt(list, c.x, c.y);
    }

    HWND parent = nullptr;
    // One entry for each WM_MEASUREITEM, so its size tells how often the owner was asked.
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    // Runs parallel to drawn: entry i belongs to drawn[i] as long as both are cleared together.
    std::vector<int> drawnTextHeights;  // of the font in each WM_DRAWITEM's DC
    // A test that wants another size changes this before it makes the control.
    UINT ownerItemHeight = 20;
    UINT ownerItemWidth = 0;  // 0: the owner leaves the width it is offered
    // -1 leaves the key to the list, -2 says the parent dealt with it, and zero or more names the
    // item to select.
    LRESULT keyAnswer = -1;
};

TEST_F(Lists, SortedListKeepsItsStringsInOrderAndFindsThem)
{
    HWND list = MakeControl("LISTBOX", LBS_SORT | WS_BORDER, 10, 10, 150, 100);
    Add(list, {"pear", "Apple", "banana", "apple pie", "Cherry"});
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 5);
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i)
        order.push_back(Text(list, i));
    // Case is ignored, and "Apple" precedes "apple pie" because it is the shorter of two strings
    // that agree up to its end.
    EXPECT_THAT(order, ElementsAre("Apple", "apple pie", "banana", "Cherry", "pear"));
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 1, 0), 9);

    // A search starts at the item behind "after" and goes round to that item itself. From 1, "app"
    // passes 2, 3 and 4 and finds item 0; from 0, the exact "apple" goes right round and finds 0
    // again. -1 starts at the top, and so does an index past the end such as 99.
    struct Case {
        UINT msg;
        int after;
        const char* text;
        LRESULT found;
    } const cases[] = {
        {LB_FINDSTRING, -1, "APP", 0},  {LB_FINDSTRING, 0, "app", 1},      {LB_FINDSTRING, 1, "app", 0},  // wraps
        {LB_FINDSTRING, -1, "c", 3},    {LB_FINDSTRING, -1, "kiwi", LB_ERR}, {LB_FINDSTRINGEXACT, -1, "APPLE", 0},
        {LB_FINDSTRINGEXACT, 0, "apple", 0}, {LB_FINDSTRINGEXACT, -1, "appl", LB_ERR}, {LB_FINDSTRING, 99, "p", 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(list, c.msg, static_cast<WPARAM>(c.after), reinterpret_cast<LPARAM>(c.text)), c.found)
            << c.text << " after " << c.after;

    // Inserting puts an item where asked, even in a sorted list; -1 appends.
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("zebra")), 1);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ant")), 6);
    // Deleting answers with the number of items left, here six of seven, not with an index.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 1, 0), 6);
    EXPECT_EQ(Text(list, 1), "apple pie");
    // The list is now Apple, apple pie, banana, Cherry, pear, ant, so the prefix finds item 2, and
    // the message selects it as well.
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ban")), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    // Deleting the selected item leaves no selection; an item above it moves it up.
    SendMessage(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    SendMessage(list, LB_DELETESTRING, 1, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("a")), LB_ERR);
}

// Names of files in other scripts sort, match and are typed to as characters, regardless of case.
TEST_F(Lists, Utf8ItemsSortMatchAndAnswerTypedCharactersWithoutRegardToCase)
{
    HWND list = MakeControl("LISTBOX", LBS_SORT | LBS_NOTIFY | WS_BORDER, 10, 10, 150, 100);
    Add(list, {"\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE.bmp", "zebra.bmp", "\xC3\x89t\xC3\xA9.bmp", "\xE6\x97\xA5\xE6\x9C\xAC.bmp",
               "\xD0\xA4\xD0\xB8\xD0\xBB\xD1\x8C\xD0\xBC.bmp", "caf\xC3\xA9.bmp", "\xC3\xA9t\xC3\xA9 2.bmp"});
    std::vector<std::string> order;
    for (int i = 0; i < 7; ++i)
        order.push_back(Text(list, i));
    // Letters are compared by character and not by the rules of a language, so the accented names
    // come after "zebra". Those two agree, case aside, up to a space in one and a full stop in the
    // other; the space is the lower character, which puts the name with the 2 first.
    EXPECT_THAT(order, ElementsAre("caf\xC3\xA9.bmp", "zebra.bmp", "\xC3\xA9t\xC3\xA9 2.bmp", "\xC3\x89t\xC3\xA9.bmp",
                                   "\xD0\xA4\xD0\xB8\xD0\xBB\xD1\x8C\xD0\xBC.bmp", "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE.bmp",
                                   "\xE6\x97\xA5\xE6\x9C\xAC.bmp"));
    const auto find = [&](UINT msg, const char* text) {
        return SendMessage(list, msg, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    };
    EXPECT_EQ(find(LB_FINDSTRING, "\xD0\xA4\xD0\x9E"), 5);  // ФО finds фото.bmp
    // An exact search must match the whole name, but it too ignores the case of accented letters.
    EXPECT_EQ(find(LB_FINDSTRINGEXACT, "CAF\xC3\x89.BMP"), 0);
    EXPECT_EQ(find(LB_FINDSTRING, "\xE6\x97\xA5"), 6);
    EXPECT_EQ(find(LB_FINDSTRING, "\xC3"), LB_ERR) << "half a character matches nothing";

    // A typed character arrives as its bytes; the list looks once it is whole, from the item
    // after the selection on.
    SetFocus(list);
    Pump();
    // Nothing is selected yet, so the first search starts at the top and stops at 4. The second
    // starts behind 4 and finds 5. The third, for another letter, passes 6, 0 and 1 on its way
    // round to 2.
    TypeText("\xD1\x84");
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4);
    TypeText("\xD1\x84");
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 5);
    TypeText("\xC3\x89");
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);

    HWND combo = MakeControl("COMBOBOX", CBS_DROPDOWNLIST | CBS_SORT, 200, 10, 160, 120, kListId + 1);
    Add(combo, {"one", "\xE6\x97\xA5\xE6\x9C\xAC", "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE"}, CB_ADDSTRING);
    SetFocus(combo);
    Pump();
    TypeText("\xD0\xA4");
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    // One of the five bytes is for the terminating null. The other four hold exactly two
    // characters of two bytes each, so the text is cut without splitting one.
    char field[5];
    EXPECT_EQ(SendMessage(combo, WM_GETTEXT, sizeof field, reinterpret_cast<LPARAM>(field)), 4);
    EXPECT_STREQ(field, "\xD1\x84\xD0\xBE") << "the field's text, cut between characters";
}

TEST_F(Lists, BadIndexesAndArgumentsFailWithLbErr)
{
    HWND list = MakeControl("LISTBOX", WS_VSCROLL, 10, 10, 150, 100);
    Add(list, {"one", "two"});
    // With two items, 2 is the first index past the end. The negative values go through the
    // unsigned WPARAM, so the list must take them as signed or refuse them as too large; -1, which
    // means "from the start" or "append" elsewhere, is no item here.
    const WPARAM bad[] = {2, static_cast<WPARAM>(-1), 0x7FFFFFFF, static_cast<WPARAM>(-5)};
    char buffer[16];
    RECT r;
    for (WPARAM i : bad) {
        EXPECT_EQ(SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
        EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, i, 0), LB_ERR);
        EXPECT_EQ(SendMessage(list, LB_DELETESTRING, i, 0), LB_ERR);
        EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, i, 0), LB_ERR);
        EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, i, 5), LB_ERR);
        EXPECT_EQ(SendMessage(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)), LB_ERR);
        EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, i, 0), LB_ERR);
        EXPECT_EQ(SendMessage(list, LB_GETSEL, i, 0), LB_ERR);
    }
    // A good index doesn't help when there is nowhere to put the answer: a null buffer or
    // rectangle is an error.
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETITEMRECT, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 5, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETSEL, TRUE, 0), LB_ERR);  // one selection only
    // A height of zero is refused, and so is 300, which is above the 255 pixels that Windows
    // allows for an item.
    EXPECT_EQ(SendMessage(list, LB_SETITEMHEIGHT, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETITEMHEIGHT, 0, 300), LB_ERR);
    // The new item gets index 2, which also shows that the failed deletions in the loop took
    // nothing away.
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, 0), 2);  // a null string is an empty one
    EXPECT_EQ(Text(list, 2), "");
    // Item data is as wide as a pointer.
    const LPARAM wide = static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(&r));
    EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 1, wide), 0);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), wide);
}

TEST_F(Lists, SelectionByMessageIsQuietAndByMouseAndKeysNotifies)
{
    HWND list = MakeControl("LISTBOX", LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 10, 10, 150, 100);
    Add(list, {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa"});
    // Drops what was logged while the list was being made and filled.
    log.clear();
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(Notifications(list).empty());

    ClickItem(list, 1);
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    // The click gives the list the focus before it changes the selection, and the parent hears of
    // both in that order.
    EXPECT_THAT(Notifications(list), ElementsAre(LBN_SETFOCUS, LBN_SELCHANGE));
    // The classic packing: the id in wParam, the 16-bit handle and the code in lParam.
    const auto it = std::find_if(log.begin(), log.end(), [&](const Logged& l) { return l.msg == WM_COMMAND; });
    ASSERT_NE(it, log.end());
    EXPECT_EQ(it->wParam, kListId);
    EXPECT_EQ(it->lParam, MAKELPARAM(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(list)), LBN_SETFOCUS));

    // Each step starts from the selection the one before it left, the first from item 1 after the
    // click. The value beside VK_NEXT isn't used: the loop works that one out from the number of
    // rows.
    struct Step {
        unsigned key;
        LRESULT selection;
    } const steps[] = {{VK_DOWN, 2}, {VK_END, 9}, {VK_UP, 8}, {VK_HOME, 0}, {VK_UP, 0}, {VK_NEXT, 0}};
    const int rows = static_cast<int>(100 / SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    for (const Step& s : steps) {
        log.clear();
        Tap(s.key);
        // From the top item, Page Down goes to the last row of the page. With 16-pixel items, 100
        // / 16 gives 6 rows and so item 5; the min keeps the result at the last item, 9, if the
        // page holds more rows than there are items.
        const LRESULT want = s.key == VK_NEXT ? std::min(9, rows - 1) : s.selection;
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), want) << "key " << s.key;
        if (s.key == VK_UP && s.selection == 0)
            EXPECT_TRUE(Notifications(list).empty()) << "no change at the top";
        else
            EXPECT_THAT(Notifications(list), ElementsAre(LBN_SELCHANGE)) << "key " << s.key;
    }
    EXPECT_GT(SendMessage(list, LB_GETTOPINDEX, 0, 0), -1);

    // A letter selects the next item starting with it, round from the end.
    SendMessage(list, LB_SETCURSEL, 0, 0);
    // "epsilon" is item 4 and "eta" item 6. From 6 the search goes through 7, 8 and 9, then on
    // from 0, and so comes back to 4.
    Tap('E');
    EXPECT_EQ(Text(list, static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0))), "epsilon");
    Tap('E');
    EXPECT_EQ(Text(list, static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0))), "eta");
    Tap('E');
    EXPECT_EQ(Text(list, static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0))), "epsilon");
    Tap('Q');  // nothing starts with it
    EXPECT_EQ(Text(list, static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0))), "epsilon");

    // A double click selects and tells the parent.
    SendMessage(list, LB_SETTOPINDEX, 0, 0);
    log.clear();
    // The list was scrolled to the top so that item 3 can be hit. The first click changes the
    // selection, and the second, at the same point, counts as a double click. No LBN_SETFOCUS
    // comes, as the list already has the focus.
    ClickItem(list, 3);
    ClickItem(list, 3);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
    EXPECT_THAT(Notifications(list), ElementsAre(LBN_SELCHANGE, LBN_DBLCLK));
    // Tells a dialog to pass arrow keys and characters on to the list instead of using them to
    // move between controls.
    EXPECT_EQ(SendMessage(list, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(Lists, DraggingFollowsThePointerAndQuietListsSayNothing)
{
    HWND list = MakeControl("LISTBOX", WS_BORDER, 10, 10, 150, 100);
    Add(list, {"a", "b", "c", "d"});
    log.clear();
    // Both points are worked out before the button goes down, so the drag itself consists of
    // nothing but pointer moves.
    const POINT from = ScreenPoint(list, ItemCentre(list, 0).x, ItemCentre(list, 0).y);
    const POINT to = ScreenPoint(list, ItemCentre(list, 2).x, ItemCentre(list, 2).y);
    MoveTo(from.x, from.y);
    Press(from.x, from.y);
    // The capture keeps pointer moves coming to the list when the pointer leaves it, which the
    // move far below depends on.
    EXPECT_EQ(GetCapture(), list);
    MoveTo(to.x, to.y);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    MoveTo(to.x, to.y + 300);  // far below: the last item
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
    Release(to.x, to.y + 300);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Notifications(list).empty());  // no LBS_NOTIFY
}

TEST_F(Lists, TopIndexItemRectanglesAndIntegralHeight)
{
    HWND list = MakeControl("LISTBOX", WS_VSCROLL | WS_BORDER, 10, 10, 150, 107);
    for (int i = 0; i < 30; ++i)
        Add(list, {std::to_string(i).c_str()});
    const int h = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(h, 8);
    RECT client;
    GetClientRect(list, &client);
    EXPECT_EQ(client.bottom % h, 0) << "the window shrinks to whole items";
    const int rows = client.bottom / h;

    // The answer is 0 for success, not the new top index.
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 5, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 5);
    RECT r;
    // With item 5 at the top, item 6 is the second row, from h to 2 * h.
    SendMessage(list, LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.top, h);
    EXPECT_EQ(r.bottom, 2 * h);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, client.right);
    // Item 29 can't be at the top without leaving blank rows below it. If 6 rows fit, the top
    // index stops at 24 and the page shows 24 to 29.
    SendMessage(list, LB_SETTOPINDEX, 29, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 30 - rows) << "the last page stays full";
    // Selecting an item above the page scrolls it into view.
    SendMessage(list, LB_SETCURSEL, 2, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2);
    int minPos = -1, maxPos = -1;
    GetScrollRange(list, SB_VERT, &minPos, &maxPos);
    // The scroll position is the top index, so the range ends at the highest top index and not at
    // the number of items.
    EXPECT_EQ(maxPos, 30 - rows);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 2);
    SendMessage(list, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 3);

    EXPECT_EQ(SendMessage(list, LB_SETITEMHEIGHT, 0, 30), 0);
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 30);

    // h is still the height from before the change to 30. Three rows and five pixels over would be
    // cut to whole rows without LBS_NOINTEGRALHEIGHT.
    HWND loose = MakeControl("LISTBOX", LBS_NOINTEGRALHEIGHT, 200, 10, 100, h * 3 + 5);
    GetClientRect(loose, &client);
    EXPECT_EQ(client.bottom, h * 3 + 5);
}

TEST_F(Lists, ANewFontFitsWholeItemsIntoTheHeightTheListWasMadeWith)
{
    // As a dialog makes it: the size first, then the dialog's font.
    HWND list = MakeControl("LISTBOX", WS_VSCROLL | WS_BORDER, 10, 10, 150, 62);
    // A negative height asks for characters of 10 pixels, not for a line of that height, so the
    // item height has to be read back from the list.
    HFONT font = CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Liberation Sans");
    SendMessage(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const int h = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    RECT window, client;
    GetWindowRect(list, &window);
    GetClientRect(list, &client);
    EXPECT_EQ(client.bottom % h, 0) << "item height " << h;
    EXPECT_LE(window.bottom - window.top, 62);
    // With 13-pixel items and a border of one pixel on each side, 60 pixels hold four items. The
    // window is then 54 high: not above 62, yet more than 62 - 13 = 49.
    EXPECT_GT(window.bottom - window.top, 62 - h) << "as many whole items as the made height holds";
    // Moved to another height by its owner, the list keeps that one through the next font.
    MoveWindow(list, 10, 10, 150, 120, TRUE);
    // The same font again still makes the list fit itself anew. The bounds below show that it
    // starts from 120, and not from the 62 it was made with.
    SendMessage(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    GetWindowRect(list, &window);
    EXPECT_LE(window.bottom - window.top, 120);
    EXPECT_GT(window.bottom - window.top, 120 - h);
    // The list goes first because it still uses the font.
    DestroyWindow(list);
    DeleteObject(font);
}

TEST_F(Lists, MultiColumnListsLayItemsOutInColumns)
{
    HWND list = MakeControl("LISTBOX", LBS_MULTICOLUMN | WS_HSCROLL, 10, 10, 200, 80);
    SendMessage(list, LB_SETCOLUMNWIDTH, 50, 0);
    for (int i = 0; i < 20; ++i)
        Add(list, {std::to_string(i).c_str()});
    const int h = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client;
    GetClientRect(list, &client);
    const int rows = client.bottom / h;
    RECT r;
    // Items fill a column before the next one starts. With 5 rows this is item 6: 6 / 5 is column
    // 1 and 6 % 5 is row 1, so it begins 50 to the right and one row down.
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(rows + 1), reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, h);
    EXPECT_EQ(r.right, 100);
}

// A grid of owner-drawn cells: the owner's measured width is the columns' width, until
// LB_SETCOLUMNWIDTH sets another; items go down each column first, and a click hits its cell.
TEST_F(Lists, OwnerDrawnMultiColumnListTakesTheMeasuredWidth)
{
    ownerItemHeight = ownerItemWidth = 24;
    // The border takes one pixel on each side of 146, which leaves 144, or six cells of 24 both
    // ways. The 36 items therefore fill the list exactly.
    HWND list = MakeControl("LISTBOX", LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | WS_BORDER,
                            10, 10, 146, 146, 7);
    ASSERT_EQ(measured.size(), 1u);
    // Without LBS_HASSTRINGS the number is the item itself, so 0 is a value like the others and
    // not a null string.
    for (int i = 0; i < 36; ++i)
        SendMessage(list, LB_ADDSTRING, 0, i);
    for (int n : {0, 5, 6, 11, 31, 35}) {
        RECT r{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(r.left, 24 * (n / 6)) << n;
        EXPECT_EQ(r.top, 24 * (n % 6)) << n;
        EXPECT_EQ(r.right - r.left, 24) << n;
        EXPECT_EQ(r.bottom - r.top, 24) << n;
    }
    // The point (123, 44) lies in column 5, from 120, and row 1, from 24, which makes item 5 * 6 +
    // 1 = 31.
    ClickAt(list, 24 * 5 + 3, 24 * 1 + 20);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 31);
    // Forgets the drawing done for the click, so that the count is that of one full repaint.
    drawn.clear();
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    Pump();
    EXPECT_EQ(drawn.size(), 36u) << "all six columns of six show";

    SendMessage(list, LB_SETCOLUMNWIDTH, 30, 0);
    RECT r{};
    // Item 7 heads no column: it is the second cell of column 1, which now runs from 30 to 60. The
    // row height stays as measured.
    SendMessage(list, LB_GETITEMRECT, 7, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.right, 60);
}

TEST_F(Lists, DirectoryListingNamesFilesDirectoriesAndTheRoot)
{
    namespace fs = std::filesystem;
    const dvtest::CaseFolder folder;
    const fs::path& dir = folder.path();
    fs::create_directories(dir / "sub");
    // Made out of order on purpose of the check below: the list has no LBS_SORT, so the listing
    // itself must put the names in order.
    for (const char* name : {"b.txt", "a.txt", "c.bmp", "README"})
        std::ofstream(dir / name) << "x";
    HWND list = MakeControl("LISTBOX", WS_VSCROLL, 10, 10, 150, 200);
    const std::string pattern = (dir / "*.txt").string();
    // The answer is the index of the last item added, so two matching files give 1.
    EXPECT_EQ(SendMessage(list, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(pattern.c_str())), 1);
    EXPECT_EQ(Text(list, 0), "a.txt");
    EXPECT_EQ(Text(list, 1), "b.txt");

    SendMessage(list, LB_RESETCONTENT, 0, 0);
    const std::string all = (dir / "*.*").string();
    SendMessage(list, LB_DIR, DDL_DIRECTORY | DDL_DRIVES, reinterpret_cast<LPARAM>(all.c_str()));
    std::vector<std::string> items;
    for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i)
        items.push_back(Text(list, i));
    // Capital letters come before small ones here, unlike in a sorted list. Files come first, then
    // directories in brackets with the parent directory among them, then the root in the place of
    // a drive.
    EXPECT_THAT(items, ElementsAre("README", "a.txt", "b.txt", "c.bmp", "[..]", "[sub]", "[-/-]"));

    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // DDL_EXCLUSIVE leaves the plain files out, so the parent directory and "sub" remain.
    SendMessage(list, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>(all.c_str()));
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
    const std::string missing = (dir / "nowhere" / "*.*").string();
    EXPECT_EQ(SendMessage(list, LB_DIR, 0, reinterpret_cast<LPARAM>(missing.c_str())), LB_ERR);
}

TEST_F(Lists, OwnerDrawnListMeasuresOnceAndDrawsItsItems)
{
    HWND list = MakeControl("LISTBOX", LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL, 10, 10, 150, 100, 7);
    // A list of fixed item height asks once, during creation, before it has an item.
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(measured[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(measured[0].CtlID, 7u);
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 20);
    // Without LBS_HASSTRINGS the value is the item.
    for (LPARAM v : {111, 222, 333})
        SendMessage(list, LB_ADDSTRING, 0, v);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 222);
    // Without strings there is no text to compare, so the search looks for the value itself.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 333), 2);
    drawn.clear();
    UpdateWindow(parent);
    Pump();
    ASSERT_EQ(drawn.size(), 3u);
    // The owner gets each item once, from the top, with its value and its own 20-pixel band: item
    // 2 carries 333 and spans 40 to 60.
    for (UINT i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[i].CtlType, ODT_LISTBOX);
        EXPECT_EQ(drawn[i].itemID, i);
        EXPECT_EQ(drawn[i].itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(drawn[i].itemData, static_cast<UINT_PTR>(111 * (i + 1)));
        EXPECT_EQ(drawn[i].hwndItem, list);
        EXPECT_EQ(drawn[i].rcItem.top, static_cast<LONG>(20 * i));
        EXPECT_EQ(drawn[i].rcItem.bottom, static_cast<LONG>(20 * (i + 1)));
        EXPECT_NE(drawn[i].hDC, nullptr);
    }
    drawn.clear();
    ClickItem(list, 1);
    // A click causes several drawing messages, for the selection and for the focus, so the test
    // looks for the ones it needs by item and action and not by position.
    const auto selected = std::find_if(drawn.begin(), drawn.end(), [](const DRAWITEMSTRUCT& d) {
        return d.itemID == 1 && d.itemAction == ODA_SELECT;
    });
    ASSERT_NE(selected, drawn.end());
    EXPECT_TRUE(selected->itemState & ODS_SELECTED);
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const DRAWITEMSTRUCT& d) {
        return d.itemID == 1 && d.itemAction == ODA_FOCUS && (d.itemState & ODS_FOCUS);
    }));
    EXPECT_EQ(measured.size(), 1u);
}

TEST_F(Lists, KeyboardInputGoesToTheParentFirstWhenAsked)
{
    HWND list = MakeControl("LISTBOX", LBS_WANTKEYBOARDINPUT | LBS_NOTIFY, 10, 10, 150, 100);
    Add(list, {"a", "b", "c", "d", "e"});
    SetFocus(list);
    Pump();
    // The parent has dealt with the key, so the list must not move: with no selection before,
    // there is none after.
    keyAnswer = -2;  // handled
    Tap(VK_DOWN);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    // The answer names the item to select, whatever the key would have done by itself.
    keyAnswer = 3;
    Tap(VK_DOWN);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
    // The list now handles the key itself and moves from 3 to 4.
    keyAnswer = -1;  // the list's own handling
    Tap(VK_DOWN);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 4);
    // The parent must be asked for each of the three taps, whatever it answered. As in
    // Notifications, the list is known by the low 16 bits of its handle.
    const auto asked = std::count_if(log.begin(), log.end(), [&](const Logged& l) {
        return l.hwnd == parent && l.msg == WM_VKEYTOITEM && l.wParam == VK_DOWN &&
               LOWORD(static_cast<DWORD>(l.lParam)) == static_cast<WORD>(reinterpret_cast<std::uintptr_t>(list));
    });
    EXPECT_EQ(asked, 3);
}

TEST_F(Lists, MultipleSelectionTogglesItems)
{
    HWND list = MakeControl("LISTBOX", LBS_MULTIPLESEL, 10, 10, 150, 100);
    Add(list, {"a", "b", "c"});
    ClickItem(list, 0);
    ClickItem(list, 2);
    // The second click adds item 2 without clearing item 0, as a list with one selection would.
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETSEL, 1, 0), 0);
    ClickItem(list, 0);
    EXPECT_EQ(SendMessage(list, LB_GETSEL, 0, 0), 0);
    // For LB_SETSEL the item goes in lParam, and -1 there stands for all items.
    EXPECT_EQ(SendMessage(list, LB_SETSEL, TRUE, -1), 0);
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 3);
    // The current selection belongs to lists with one selection; this kind uses LB_SETSEL.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 0, 0), LB_ERR);
}

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The procedure that CountingProc replaced. It has to be set before the list gets its next
// message, because CountingProc hands everything on to it.
WNDPROC g_original = nullptr;
int g_seen = 0;

// Counts added strings and passes each message on unchanged, so the list behaves as before.
// CallWindowProc is the way to call a replaced procedure, since the value SetWindowLong gives back
// need not be a plain function pointer.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == LB_ADDSTRING)
        ++g_seen;
    return CallWindowProc(g_original, hwnd, msg, wParam, lParam);
}

TEST_F(Lists, SubclassedListStillWorksAndDestroyingLeavesNothing)
{
    HWND list = MakeControl("LISTBOX", WS_VSCROLL, 10, 10, 150, 100);
    g_original = reinterpret_cast<WNDPROC>(SetWindowLong(list, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProc)));
    g_seen = 0;
    Add(list, {"x", "y"});
    EXPECT_EQ(g_seen, 2);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
    DestroyWindow(list);
    // The window is gone, so the message reaches no procedure and SendMessage answers 0.
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);  // a stale handle
}

// ---- combo boxes ----

TEST_F(Lists, DropDownListOpensBelowItsFieldAndChoosesWithTheMouse)
{
    // For this kind the height of 120 is for the field and its dropped list together; the window
    // itself becomes just the field.
    HWND combo = MakeControl("COMBOBOX", CBS_DROPDOWNLIST, 30, 40, 160, 120);
    Add(combo, {"red", "green", "blue", "cyan"}, CB_ADDSTRING);
    RECT field;
    GetWindowRect(combo, &field);
    EXPECT_LT(field.bottom - field.top, 40) << "the combo is as tall as its field";
    log.clear();

    ClickAt(combo, field.right - field.left - 5, 5);  // the button
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    // Five pixels under the field is inside the dropped list, so the window found there is the
    // popup. It is a window of its own and not a child of the combo, which lets it reach beyond
    // the combo and the parent.
    HWND popup = WindowFromPoint(POINT{field.left + 20, field.bottom + 5});
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup, combo);
    EXPECT_EQ(GetParent(popup) == combo, false);
    EXPECT_TRUE(GetWindowLong(popup, GWL_STYLE) & WS_POPUP);
    RECT dropped;
    GetWindowRect(popup, &dropped);
    EXPECT_EQ(dropped.top, field.bottom);
    EXPECT_EQ(dropped.left, field.left);
    EXPECT_EQ(dropped.right, field.right);
    EXPECT_THAT(Notifications(combo), ElementsAre(CBN_SETFOCUS, CBN_DROPDOWN));
    headless->writeScreenshotPng(dvtest::ScreenshotPath("lists_combo_dropped.png"));

    // The popup answers list box messages, so the list helpers work on it as they are.
    ClickItem(popup, 2);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_FALSE(IsWindowVisible(popup));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    // The log wasn't cleared after the opening, so its two codes come first. The selection changes
    // before the choice is confirmed, and the closing is reported last.
    EXPECT_THAT(Notifications(combo), ElementsAre(CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP));
    char text[32] = {};
    GetWindowText(combo, text, sizeof text);
    EXPECT_STREQ(text, "blue");
    // The click went to the popup, but the keyboard stays with the combo.
    EXPECT_EQ(GetFocus(), combo);

    // A click outside closes the list without a choice.
    log.clear();
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // The field is 160 wide, so a point 300 to the right of its left edge misses both the field
    // and the list.
    Click(field.left + 300, field.top + 200);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_THAT(Notifications(combo), ElementsAre(CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP));
    DestroyWindow(combo);
    EXPECT_FALSE(IsWindow(popup)) << "the popup list goes with its combo";
}

TEST_F(Lists, ComboScrollBarStylesAreForItsListNotForTheBox)
{
    for (DWORD kind : {CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
        HWND combo = MakeControl("COMBOBOX", kind | WS_VSCROLL | WS_HSCROLL, 30, 40, 160, 120);
        RECT window, client;
        GetWindowRect(combo, &window);
        GetClientRect(combo, &client);
        // The combo takes the bits out of its own style; otherwise Windows would give the box
        // itself scroll bars.
        EXPECT_EQ(GetWindowLong(combo, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0) << kind;
        EXPECT_EQ(client.right, window.right - window.left) << "no scroll bar beside the field, kind " << kind;
        // The three kinds are made at the same place with the same id, so each one goes before the
        // next is made.
        DestroyWindow(combo);
    }
}

TEST_F(Lists, DropDownListAnswersTheKeyboard)
{
    HWND combo = MakeControl("COMBOBOX", CBS_DROPDOWNLIST, 30, 40, 160, 120);
    Add(combo, {"one", "two", "three", "four"}, CB_ADDSTRING);
    SetFocus(combo);
    Pump();
    log.clear();
    // The list stays closed, and the key changes the choice directly: the first tap goes from no
    // selection to item 0, the second to item 1.
    Tap(VK_DOWN);
    Tap(VK_DOWN);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    Tap('T');
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);  // "three" after "two"
    EXPECT_THAT(Notifications(combo), ElementsAre(CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE));

    log.clear();
    Tap(VK_F4);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    // Moves from "three" back to "two" in the open list, which is already a selection change;
    // Return then confirms it and closes the list.
    Tap(VK_UP);
    Tap(VK_RETURN);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_THAT(Notifications(combo), ElementsAre(CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP));

    // Alt is held both as a key and as the modifier passed with the arrow. With it, Down opens the
    // list instead of moving the selection.
    Key(VK_MENU, true, backend::kAlt);
    Tap(VK_DOWN, backend::kAlt);
    Key(VK_MENU, false);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    Tap(VK_ESCAPE);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);

    // Selecting by message is quiet and shows in the field.
    log.clear();
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 3, 0), 3);
    EXPECT_TRUE(Notifications(combo).empty());
    EXPECT_EQ(SendMessage(combo, WM_GETTEXTLENGTH, 0, 0), 4);
    EXPECT_EQ(Text(combo, 0, CB_GETLBTEXT), "one");
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 2, 0), 5);
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("TW")), 1);
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("fo")), 3);
    EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 9, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_GETEDITSEL, 0, 0), CB_ERR);  // no edit field
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(Lists, DroppedListStaysOnTheScreen)
{
    // The parent starts at 20, so the field lies at 390 or lower on the screen. The test relies on
    // a screen with too little room below that for the list.
    HWND combo = MakeControl("COMBOBOX", CBS_DROPDOWNLIST, 250, 370, 160, 150);
    for (int i = 0; i < 12; ++i)
        Add(combo, {std::to_string(i).c_str()}, CB_ADDSTRING);
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    RECT field, dropped;
    GetWindowRect(combo, &field);
    // The rectangle is in screen coordinates, so it can be compared with the field's window
    // rectangle and the height of the screen.
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_LE(dropped.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(dropped.bottom, field.top) << "opened above the field when there is no room below";
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(Lists, OwnerDrawnComboMeasuresAndDrawsFieldAndItems)
{
    HWND combo = MakeControl("COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 30, 40, 160, 120, 9);
    // The field and the list items are measured apart, the field first with -1 for its item, so an
    // owner can give them different heights.
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(measured[0].CtlID, 9u);
    EXPECT_EQ(measured[0].itemID, static_cast<UINT>(-1));  // the field
    EXPECT_EQ(measured[1].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(measured[1].itemID, 0u);
    for (LPARAM v : {5, 6, 7})
        SendMessage(combo, CB_ADDSTRING, 0, v);
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    drawn.clear();
    UpdateWindow(parent);
    Pump();
    // The field and the list both send WM_DRAWITEM in the combo's name; the ODS_COMBOBOXEDIT bit
    // tells the field from an item.
    const auto field = std::find_if(drawn.begin(), drawn.end(), [](const DRAWITEMSTRUCT& d) {
        return (d.itemState & ODS_COMBOBOXEDIT) != 0;
    });
    ASSERT_NE(field, drawn.end());
    EXPECT_EQ(field->CtlType, ODT_COMBOBOX);
    EXPECT_EQ(field->CtlID, 9u);
    // The field shows the selected item, so it carries that item's index, 1, and its value, 6.
    EXPECT_EQ(field->itemID, 1u);
    EXPECT_EQ(field->itemData, 6u);
    EXPECT_EQ(field->hwndItem, combo);
    drawn.clear();
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    std::vector<UINT> items;
    for (const DRAWITEMSTRUCT& d : drawn)
        if (!(d.itemState & ODS_COMBOBOXEDIT)) {
            EXPECT_EQ(d.CtlType, ODT_COMBOBOX);
            // The owner sees the combo's id and type even for items drawn in the popup, and so
            // needs to know nothing of the list inside.
            EXPECT_EQ(d.CtlID, 9u);
            items.push_back(d.itemID);
        }
    EXPECT_THAT(items, ElementsAre(0u, 1u, 2u));
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(Lists, OwnerDrawnFieldAndItemsAreDrawnInTheControlsFont)
{
    HWND combo = MakeControl("COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 30, 40, 160, 120, 9);
    HFONT big = CreateFont(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Liberation Sans");
    TEXTMETRIC tm{};
    // Measures the font in a DC of the test's own, for a height to compare with. The old font is
    // selected back before the DC is deleted, so that the new one is free again.
    HDC probe = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(probe, big);
    GetTextMetrics(probe, &tm);
    SelectObject(probe, old);
    DeleteDC(probe);
    SendMessage(combo, WM_SETFONT, reinterpret_cast<WPARAM>(big), FALSE);
    Add(combo, {"one", "two"}, CB_ADDSTRING);
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    drawn.clear();
    // Cleared together with drawn, because the loop below pairs the two by index.
    drawnTextHeights.clear();
    InvalidateRect(combo, nullptr, TRUE);
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    // Without this, the loop would pass when nothing was drawn at all.
    ASSERT_FALSE(drawn.empty());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawnTextHeights[i], tm.tmHeight) << (drawn[i].itemState & ODS_COMBOBOXEDIT ? "the field" : "an item");
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const DRAWITEMSTRUCT& d) { return d.itemState & ODS_COMBOBOXEDIT; }));
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    // The combo has to let go of the font before the font is deleted.
    DestroyWindow(combo);
    DeleteObject(big);
}

TEST_F(Lists, SimpleComboShowsItsListAndReportsDoubleClicks)
{
    HWND combo = MakeControl("COMBOBOX", CBS_SIMPLE, 30, 40, 160, 140);
    Add(combo, {"north", "south", "east", "west"}, CB_ADDSTRING);
    RECT r;
    GetWindowRect(combo, &r);
    // The list is part of this kind of combo, so the full height is kept, unlike that of a
    // drop-down combo.
    EXPECT_EQ(r.bottom - r.top, 140);
    // Looks through the children by class name, because a simple combo can hold an edit field
    // beside its list. The loop ends with null if there is no list.
    HWND list = GetWindow(combo, GW_CHILD);
    while (list) {
        char cls[16] = {};
        GetClassName(list, cls, sizeof cls);
        if (std::string(cls) == "LISTBOX")
            break;
        list = GetWindow(list, GW_HWNDNEXT);
    }
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsWindowVisible(list));
    log.clear();
    ClickItem(list, 2);
    ClickItem(list, 2);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    const std::vector<WORD> codes = Notifications(combo);
    // Other codes may come in between, so the test asks that the change was reported and that the
    // double click came last, not for an exact sequence.
    EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SELCHANGE), codes.end());
    EXPECT_EQ(codes.back(), CBN_DBLCLK);
    // The list of a simple combo is in view all the time: the request succeeds, but there is no
    // dropped state to enter.
    EXPECT_EQ(SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0), TRUE);
    EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    WNDCLASS wc;
    // The field's text is checked when the EDIT class is registered, since the field is made of
    // such a window; wc just receives the answer.
    if (GetClassInfo(nullptr, "EDIT", &wc)) {
        char text[32] = {};
        GetWindowText(combo, text, sizeof text);
        EXPECT_STREQ(text, "east");
    }
}

TEST_F(Lists, ScreenshotsOfEachKind)
{
    HWND list = MakeControl("LISTBOX", LBS_STANDARD, 10, 10, 120, 110);
    Add(list, {"Brush", "Pencil", "Airbrush", "Eraser", "Line", "Curve", "Box", "Ellipse"});
    // LBS_STANDARD includes sorting, so the index counts in the sorted list: Airbrush, Box, Brush
    // makes item 2 "Brush".
    SendMessage(list, LB_SETCURSEL, 2, 0);
    HWND simple = MakeControl("COMBOBOX", CBS_SIMPLE | CBS_SORT, 140, 10, 120, 110, 2);
    Add(simple, {"Red", "Green", "Blue"}, CB_ADDSTRING);
    // Sorted as well: Blue, Green, Red, so this picks "Green".
    SendMessage(simple, CB_SETCURSEL, 1, 0);
    HWND dropdown = MakeControl("COMBOBOX", CBS_DROPDOWN, 270, 10, 120, 110, 3);
    Add(dropdown, {"8 point", "10 point", "12 point"}, CB_ADDSTRING);
    SendMessage(dropdown, CB_SETCURSEL, 0, 0);
    HWND droplist = MakeControl("COMBOBOX", CBS_DROPDOWNLIST, 10, 150, 160, 110, 4);
    Add(droplist, {"Solid", "Dotted", "Dashed"}, CB_ADDSTRING);
    SendMessage(droplist, CB_SETCURSEL, 0, 0);
    // The focus is set before the first picture so that it shows one combo with the focus among
    // others without it.
    SetFocus(droplist);
    Pump();
    EXPECT_TRUE(headless->writeScreenshotPng(dvtest::ScreenshotPath("lists_kinds.png")));
    SendMessage(droplist, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    EXPECT_TRUE(headless->writeScreenshotPng(dvtest::ScreenshotPath("lists_kinds_dropped.png")));
    SendMessage(droplist, CB_SHOWDROPDOWN, FALSE, 0);
}

}  // namespace
