// The EDIT control: typing, selecting with keys and mouse, the program's messages, the limit,
// styles, multi-line layout and scrolling, undo, the clipboard, notifications and subclassing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <windows.h>

#include "support/case_folder.h"
#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;

// The id the edits get as children. It comes back as wParam of their WM_COMMAND, which
// Notifications matches.
constexpr WORD kEditId = 7;

// The tests build edits with MakeEdit, drive them through the inherited input helpers or messages,
// and read the result back with Text, Sel and Notifications. The inherited `log` keeps growing, so
// a test that counts notifications clears it right before the action it measures.
class Edit : public HeadlessTest {
protected:
    // The first MakeEdit creates it and later ones share it. A test may also set it beforehand, as
    // the colour test does so that its hook can recognise the parent while the edit is still being
    // made.
    HWND parent = nullptr;

    // Each edit lands at 10,10 of the same parent, so edits made in one test overlap. Mouse tests
    // must finish with one edit before making the next.
    HWND MakeEdit(DWORD style, const char* text = "", int w = 200, int h = 24)
    {
        if (!parent)
            parent = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
        // For a child window the menu parameter carries the control id. The cast through uintptr_t
        // widens the 16-bit id to pointer size.
        HWND e = CreateWindow("EDIT", text, WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, parent,
                              reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(kEditId)), nullptr, nullptr);
        Pump();
        return e;
    }
    static std::string Text(HWND e)
    {
        // Longer text is cut to 511 bytes and the terminator, so this suits short test strings.
        char buffer[512] = {};
        GetWindowText(e, buffer, sizeof buffer);
        return buffer;
    }
    // The result packs the start in the low word and the end in the high word: a selection of 2 to
    // 8 arrives as 0x00080002. Both are byte offsets, not character counts, and equal values mean
    // a bare caret.
    static std::pair<int, int> Sel(HWND e)
    {
        const auto r = static_cast<DWORD>(SendMessage(e, EM_GETSEL, 0, 0));
        return {LOWORD(r), HIWORD(r)};
    }
    // Sends real key strokes, not WM_CHAR, so the keyboard translation is tested as well. Letters,
    // digits and spaces work. Other characters would press the wrong key, since their code is
    // taken as a virtual key: '.' is 0x2E, which is VK_DELETE.
    void Type(const std::string& s)
    {
        for (char c : s) {
            const bool upper = c >= 'A' && c <= 'Z';
            if (upper)
                Key(VK_SHIFT, true, backend::kShift);
            // Letter keys are numbered by their capitals, so 'q' (0x71) must become 0x51;
            // unconverted it would be F2.
            const unsigned vk = (c >= 'a' && c <= 'z') ? static_cast<unsigned>(c - 'a' + 'A') : static_cast<unsigned char>(c);
            Tap(vk, upper ? backend::kShift : 0);
            if (upper)
                Key(VK_SHIFT, false);
        }
    }
    // A key with a modifier held (VK_SHIFT or VK_CONTROL).
    void Chord(unsigned modifierKey, unsigned vk)
    {
        // Anything but VK_SHIFT counts as Control here, so an Alt combination has to be spelled
        // out with Key and Tap, as the undo test does.
        const unsigned mod = modifierKey == VK_SHIFT ? backend::kShift : backend::kControl;
        Key(modifierKey, true, mod);
        Tap(vk, mod);
        Key(modifierKey, false);
    }
    // The screen point of a character's left edge in a single-line edit.
    POINT PointOfChar(HWND e, int index)
    {
        // Measures the first `index` bytes of the text and adds that width to the left of the
        // edit's formatting rectangle. This holds for an edit that draws in the system font and is
        // not scrolled sideways. `index` is a byte offset, must lie on a character's start and
        // must not pass the end of the text.
        HDC dc = GetDC(e);
        HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        const std::string text = Text(e);
        SIZE size{};
        GetTextExtentPoint(dc, text.c_str(), index, &size);
        SelectObject(dc, old);
        ReleaseDC(e, dc);
        RECT r{};
        SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        // Four pixels down puts the point inside the line instead of on its top edge.
        POINT p{r.left + size.cx, r.top + 4};
        ClientToScreen(e, &p);
        return p;
    }
    // Returns the codes this edit sent to the parent, in the order they were logged. The messages
    // use the 16-bit layout: wParam is the id alone, while lParam holds the control's handle in
    // its low word and the code in its high word. The handle is therefore compared by its low 16
    // bits.
    std::vector<WORD> Notifications(HWND e) const
    {
        std::vector<WORD> codes;
        for (const auto& l : log)
            if (l.hwnd == parent && l.msg == WM_COMMAND && l.wParam == kEditId &&
                LOWORD(static_cast<DWORD>(l.lParam)) == static_cast<WORD>(reinterpret_cast<std::uintptr_t>(e)))
                codes.push_back(HIWORD(static_cast<DWORD>(l.lParam)));
        return codes;
    }
};

TEST_F(Edit, TypingInsertsBackspaceDeletesAndNotifiesUpdateBeforeChange)
{
    HWND e = MakeEdit(WS_BORDER | ES_AUTOHSCROLL);
    ASSERT_TRUE(e);
    SetFocus(e);
    // Drops the EN_SETFOCUS that the line before caused, which would spoil the count of 14 below.
    log.clear();
    Type("Hello");
    EXPECT_EQ(Text(e), "Hello");
    Tap(VK_BACK);
    // The backspace leaves "Hell" with the caret at 4. Left moves it to 3, so Delete takes the
    // second l and the caret stays at 3. The arrow changes no text and so adds no notification.
    Tap(VK_LEFT);
    Tap(VK_DELETE);
    EXPECT_EQ(Text(e), "Hel");
    EXPECT_EQ(Sel(e), std::make_pair(3, 3));
    EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
    const auto codes = Notifications(e);
    ASSERT_EQ(codes.size(), 14u);  // five letters, a backspace and a delete: update then change each
    for (std::size_t i = 0; i < codes.size(); i += 2) {
        EXPECT_EQ(codes[i], EN_UPDATE);
        EXPECT_EQ(codes[i + 1], EN_CHANGE);
    }
    log.clear();
    SetFocus(parent);
    SetFocus(e);
    EXPECT_EQ(Notifications(e), (std::vector<WORD>{EN_KILLFOCUS, EN_SETFOCUS}));
}

TEST_F(Edit, KeyboardSelectsAndTypingReplacesTheSelection)
{
    HWND e = MakeEdit(WS_BORDER | ES_AUTOHSCROLL, "one two three");
    SetFocus(e);
    Tap(VK_END);
    // From the end at 13, Ctrl+Left goes to the start of "three" at 8. Two Shift+Left steps then
    // select "o " (6 to 8), which the X replaces, leaving the caret at 7.
    Chord(VK_CONTROL, VK_LEFT);
    EXPECT_EQ(Sel(e), std::make_pair(8, 8));
    Key(VK_SHIFT, true, backend::kShift);
    Tap(VK_LEFT, backend::kShift);
    Tap(VK_LEFT, backend::kShift);
    Key(VK_SHIFT, false);
    EXPECT_EQ(Sel(e), std::make_pair(6, 8));
    Type("X");
    EXPECT_EQ(Text(e), "one twXthree");
    Key(VK_SHIFT, true, backend::kShift);
    Tap(VK_HOME, backend::kShift);
    Key(VK_SHIFT, false);
    EXPECT_EQ(Sel(e), std::make_pair(0, 7));
    Tap(VK_RIGHT);  // a plain arrow ends the selection at its side
    EXPECT_EQ(Sel(e), std::make_pair(7, 7));
    // Sent as the control character itself, because Type and Chord deal in virtual keys.
    SendMessage(e, WM_CHAR, 0x01, 0);  // Ctrl+A
    EXPECT_EQ(Sel(e), std::make_pair(0, 12)) << "all of it";
    Type("Y");
    EXPECT_EQ(Text(e), "Y");
}

TEST_F(Edit, MouseSelectsByPressDragDoubleClickAndShiftClick)
{
    HWND e = MakeEdit(WS_BORDER | ES_AUTOHSCROLL, "alpha beta gamma");
    const POINT p2 = PointOfChar(e, 2), p8 = PointOfChar(e, 8), p13 = PointOfChar(e, 13);
    // The press alone must take both focus and capture. With capture the drag keeps reporting to
    // the edit until the release gives it up.
    Press(p2.x, p2.y);
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(GetCapture(), e);
    MoveTo(p8.x, p8.y);
    Release(p8.x, p8.y);
    EXPECT_EQ(Sel(e), std::make_pair(2, 8));
    EXPECT_EQ(GetCapture(), nullptr);
    // Lets the double-click time run out, so that the next click starts afresh instead of pairing
    // with the last press.
    Advance(1000);
    Click(p13.x, p13.y);
    Click(p13.x, p13.y);
    // Offset 13 lies in "gamma", which spans 11 to 16, so the double click takes that word without
    // the space before it.
    EXPECT_EQ(Sel(e), std::make_pair(11, 16));
    Advance(1000);
    Click(p2.x, p2.y);
    // The plain click at 2 sets the anchor, and the shifted click moves just the other end, to 8.
    Key(VK_SHIFT, true, backend::kShift);
    Click(p8.x, p8.y);
    Key(VK_SHIFT, false);
    EXPECT_EQ(Sel(e), std::make_pair(2, 8));
}

// "café фото 日本": c a f é(3-4) space ф(6-7) о(8-9) т(10-11) о(12-13) space 日(15-17) 本(18-20).
constexpr const char* kNames = "caf\xC3\xA9 \xD1\x84\xD0\xBE\xD1\x82\xD0\xBE \xE6\x97\xA5\xE6\x9C\xAC";

TEST_F(Edit, TypedUtf8GoesInWholeAndTheCaretDeletesAndCutsWholeCharacters)
{
    HWND e = MakeEdit(WS_BORDER | ES_AUTOHSCROLL);
    SetFocus(e);
    log.clear();
    TypeText(kNames);  // 21 bytes, 12 characters
    EXPECT_EQ(Text(e), kNames);
    EXPECT_EQ(Sel(e), std::make_pair(21, 21));
    EXPECT_EQ(Notifications(e).size(), 2u * 12) << "one change a character, not a byte";
    Tap(VK_LEFT);
    // One step left passes all three bytes of 本, from 21 to 18. The backspace then removes 15 to
    // 17 and leaves the caret at 15.
    EXPECT_EQ(Sel(e), std::make_pair(18, 18));
    Tap(VK_BACK);  // 日
    EXPECT_EQ(Text(e), "caf\xC3\xA9 \xD1\x84\xD0\xBE\xD1\x82\xD0\xBE \xE6\x9C\xAC");
    EXPECT_EQ(Sel(e), std::make_pair(15, 15));
    Tap(VK_HOME);
    // Passes c, a, f and é, stopping at 1, 2, 3 and 5: the last step is two bytes long.
    for (int i = 0; i < 4; ++i)
        Tap(VK_RIGHT);
    EXPECT_EQ(Sel(e), std::make_pair(5, 5));
    Chord(VK_SHIFT, VK_LEFT);
    EXPECT_EQ(Sel(e), std::make_pair(3, 5));
    Chord(VK_CONTROL, 'X');
    EXPECT_EQ(Text(e), "caf \xD1\x84\xD0\xBE\xD1\x82\xD0\xBE \xE6\x9C\xAC");
    ASSERT_TRUE(OpenClipboard(parent));
    HANDLE cut = GetClipboardData(CF_TEXT);
    ASSERT_TRUE(cut);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(cut)), "\xC3\xA9");
    GlobalUnlock(cut);
    CloseClipboard();
    // The cut left the caret at 3, before the space. This step puts it at 4, where ф now starts.
    Tap(VK_RIGHT);
    Tap(VK_DELETE);  // ф
    EXPECT_EQ(Text(e), "caf \xD0\xBE\xD1\x82\xD0\xBE \xE6\x9C\xAC");
    Chord(VK_CONTROL, 'Z');  // ф comes back selected, and the paste puts é in its place
    EXPECT_EQ(Sel(e), std::make_pair(4, 6));
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(Text(e), "caf \xC3\xA9\xD0\xBE\xD1\x82\xD0\xBE \xE6\x9C\xAC");

    // The program's positions inside a character fall back to its start; a byte of an old
    // Windows-1252 text is a character of its own.
    SetWindowText(e, kNames);
    // Byte 7 is the second byte of ф, so the start falls back to 6; byte 17 is the last of 日, so
    // the end falls back to 15.
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(7, 17));
    EXPECT_EQ(Sel(e), std::make_pair(6, 15));
    // 0xE9 would open a three-byte UTF-8 sequence, but '!' cannot continue one, so the byte counts
    // as a single character and Right moves by one.
    SetWindowText(e, "caf\xE9!");
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(3, 3));
    Tap(VK_RIGHT);
    EXPECT_EQ(Sel(e), std::make_pair(4, 4));
    // Four bytes of text and the terminator. "caf" takes three and é needs two, so the copy stops
    // after three.
    char small[5];
    SetWindowText(e, kNames);
    EXPECT_EQ(GetWindowText(e, small, sizeof small), 3) << "é does not fit whole into four bytes";
}

TEST_F(Edit, TheMouseAndTheLayoutMeasureWholeCharacters)
{
    HWND e = MakeEdit(WS_BORDER | ES_AUTOHSCROLL, kNames);
    // Each offset is the start of a character, and 21 is the end of the text. A click on a
    // character's left edge must give back the very byte offset that PointOfChar measured.
    for (int at : {3, 5, 8, 10, 15, 18, 21}) {
        const POINT p = PointOfChar(e, at);
        Advance(1000);
        Click(p.x, p.y);
        EXPECT_EQ(Sel(e), std::make_pair(at, at)) << at;
    }
    // A word wider than a multi-line edit breaks between characters.
    HWND narrow = MakeEdit(ES_MULTILINE, "\xE6\x97\xA5\xE6\x9C\xAC\xE6\x97\xA5\xE6\x9C\xAC\xE6\x97\xA5\xE6\x9C\xAC", 20, 80);
    const LRESULT lines = SendMessage(narrow, EM_GETLINECOUNT, 0, 0);
    EXPECT_GT(lines, 1);
    for (LRESULT n = 0; n < lines; ++n) {
        // The text is six characters of three bytes each, so a line start or length that is not a
        // multiple of 3 would mean a break inside a character.
        EXPECT_EQ(SendMessage(narrow, EM_LINEINDEX, static_cast<WPARAM>(n), 0) % 3, 0) << n;
        // EM_LINELENGTH takes a character position, not a line number, so the line's start is
        // looked up first.
        EXPECT_EQ(SendMessage(narrow, EM_LINELENGTH, static_cast<WPARAM>(SendMessage(narrow, EM_LINEINDEX, n, 0)), 0) % 3, 0);
    }
}

TEST_F(Edit, CaseStylesLimitsAndPasswordsCountCharacters)
{
    HWND upper = MakeEdit(ES_AUTOHSCROLL | ES_UPPERCASE);
    SetFocus(upper);
    TypeText("caf\xC3\xA9 \xD1\x84\xD0\xBE\xD1\x82\xD0\xBE");
    EXPECT_EQ(Text(upper), "CAF\xC3\x89 \xD0\xA4\xD0\x9E\xD0\xA2\xD0\x9E");

    HWND limited = MakeEdit(ES_AUTOHSCROLL);
    // The limit counts bytes: two Cyrillic letters take four, and a third would make six. The
    // refusal beeps once for the character, not once for each of its bytes.
    SendMessage(limited, EM_LIMITTEXT, 5, 0);
    SetFocus(limited);
    TypeText("\xD1\x84\xD0\xBE\xD1\x82");  // the third character would pass five bytes
    EXPECT_EQ(Text(limited), "\xD1\x84\xD0\xBE");
    EXPECT_EQ(headless->beeps().size(), 1u);
    SetWindowText(limited, "");
    // The a and 日 take four bytes. 本 would bring them to seven, so it is left out whole rather
    // than filling the fifth byte.
    SendMessage(limited, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("a\xE6\x97\xA5\xE6\x9C\xAC"));
    EXPECT_EQ(Text(limited), "a\xE6\x97\xA5") << "pasted text is cut between characters";

    // A password shows one mark a character, however many bytes it takes.
    HWND ascii = MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD, "abcd");
    HWND cyrillic = MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD, "\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE");
    Pump();
    // Reads the full client area of a 200 x 24 edit. Both passwords have four characters, though
    // one takes four bytes and the other eight, so the pictures must match exactly. Neither edit
    // has been given the focus, so no caret disturbs the comparison.
    auto shot = [&](HWND w) {
        std::vector<COLORREF> pixels;
        HDC dc = GetDC(w);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 200; ++x)
                pixels.push_back(GetPixel(dc, x, y));
        ReleaseDC(w, dc);
        return pixels;
    };
    EXPECT_EQ(shot(ascii), shot(cyrillic));
}

TEST_F(Edit, SetSelAcceptsTheWholeTextFormsAndClampsTheRest)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, "abcdef");
    struct Case {
        int start, end;
        std::pair<int, int> expected;
    };
    // The WORD casts turn -1 into 0xFFFF, which as an end means the end of the text, as 32767
    // does. Reversed ends are put in order, and positions past the text are clamped to its length,
    // 6.
    const Case cases[] = {{0, 32767, {0, 6}}, {0, -1, {0, 6}}, {4, 1, {1, 4}}, {2, 2, {2, 2}}, {100, 200, {6, 6}}};
    for (const Case& c : cases) {
        SendMessage(e, EM_SETSEL, 0, MAKELPARAM(static_cast<WORD>(c.start), static_cast<WORD>(c.end)));
        EXPECT_EQ(Sel(e), c.expected) << c.start << ".." << c.end;
    }
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(1, 3));
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0xFFFF, 0));  // -1: the selection goes, the caret stays
    EXPECT_EQ(Sel(e), std::make_pair(3, 3));
}

TEST_F(Edit, ReplaceSelUndoAndModifyFlag)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, "abcdef");
    // The text given at creation counts neither as a modification nor as something to undo.
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(1, 3));
    // "bc" gives way to "XYZ", and the caret ends up behind the new text at 1 + 3 = 4.
    SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XYZ"));
    EXPECT_EQ(Text(e), "aXYZdef");
    EXPECT_EQ(Sel(e), std::make_pair(4, 4));
    EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
    EXPECT_TRUE(SendMessage(e, EM_CANUNDO, 0, 0));
    SendMessage(e, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(e), "abcdef");
    SendMessage(e, WM_UNDO, 0, 0);  // undoing the undo brings the change back
    EXPECT_EQ(Text(e), "aXYZdef");
    SetFocus(e);
    // The letters go in at 4, which also shows that undoing twice put the caret back behind XYZ.
    Type("qq");  // typing in a row is one change
    EXPECT_EQ(Text(e), "aXYZqqdef");
    Key(VK_CONTROL, true, backend::kControl);
    Tap('Z', backend::kControl);
    Key(VK_CONTROL, false);
    EXPECT_EQ(Text(e), "aXYZdef");
    Type("w");
    // Alt+Backspace is the second undo key. It is spelled out because Chord knows only Shift and
    // Control.
    Key(VK_MENU, true, backend::kAlt);
    Tap(VK_BACK, backend::kAlt);
    Key(VK_MENU, false);
    EXPECT_EQ(Text(e), "aXYZdef");
    // Setting the whole text from the program starts over: both the modify flag and the undo
    // record are cleared.
    SetWindowText(e, "new");
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    EXPECT_FALSE(SendMessage(e, EM_CANUNDO, 0, 0));
    EXPECT_EQ(SendMessage(e, WM_GETTEXTLENGTH, 0, 0), 3);
}

TEST_F(Edit, TheLimitRefusesKeystrokesWithABeepAndCutsPastedText)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL);
    SendMessage(e, EM_LIMITTEXT, 3, 0);
    SetFocus(e);
    log.clear();
    Type("abcd");
    EXPECT_EQ(Text(e), "abc");
    EXPECT_EQ(headless->beeps().size(), 1u);
    EXPECT_THAT(Notifications(e), testing::Contains(EN_MAXTEXT));
    // Replacing the selected b frees one byte under the limit of 3, so just the X of "XYZ" fits
    // and c is kept.
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(1, 2));
    SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XYZ"));
    EXPECT_EQ(Text(e), "aXc");
}

TEST_F(Edit, StylesConvertCaseOrRefuseTyping)
{
    struct Case {
        DWORD style;
        const char* expected;
    };
    // The read-only edit starts with "x" and must still hold it after typing, Backspace and
    // Delete. The other edits start empty.
    const Case cases[] = {{0, "aB1"}, {ES_UPPERCASE, "AB1"}, {ES_LOWERCASE, "ab1"}, {ES_READONLY, "x"}};
    for (const Case& c : cases) {
        HWND e = MakeEdit(ES_AUTOHSCROLL | c.style, c.style == ES_READONLY ? "x" : "");
        SetFocus(e);
        Type("aB1");
        Tap(VK_BACK);
        Tap(VK_HOME);
        Tap(VK_DELETE);
        Type("");
        // Backspace and Delete have eaten into the typed text by now, so it is cleared and typed
        // once more to compare the case conversion alone.
        if (c.style != ES_READONLY) {
            SetWindowText(e, "");
            Type("aB1");
        }
        EXPECT_EQ(Text(e), c.expected) << c.style;
        DestroyWindow(e);
    }
    // A read-only edit ignores keys silently, unlike one that has reached its limit.
    EXPECT_TRUE(headless->beeps().empty());
}

TEST_F(Edit, SingleLineWithoutAutoScrollRefusesTextWiderThanTheControl)
{
    HWND e = MakeEdit(0, "", 40, 24);
    SetFocus(e);
    Type("wwwwwwwwwwww");
    // How many letters fit depends on the font, so the test asks for some but not all twelve.
    const int len = GetWindowTextLength(e);
    EXPECT_GT(len, 0);
    EXPECT_LT(len, 12);
    EXPECT_FALSE(headless->beeps().empty());
}

TEST_F(Edit, MultiLineCountsWrapsAndScrollsLines)
{
    // Line ends count as two bytes, so the lines start at 0, 5, 14 and 16, the third being empty.
    // The number given to EM_LINELENGTH and EM_LINEFROMCHAR is a byte position: 6 lies in "two
    // two", whose length is 7.
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL, "one\r\ntwo two\r\n\r\nfour", 200, 60);
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 1, 0), 5);
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 3, 0), 16);
    EXPECT_EQ(SendMessage(e, EM_LINEINDEX, 9, 0), -1);
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, 6, 0), 7);
    EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, 16, 0), 3);
    // The buffer's first word tells EM_GETLINE how much room there is and is overwritten by the
    // text. The returned count, not a terminator, gives the length of the string compared below.
    char line[16] = {};
    *reinterpret_cast<WORD*>(line) = sizeof line;
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 7);
    EXPECT_EQ(std::string(line, 7), "two two");
    EXPECT_TRUE(SendMessage(e, EM_LINESCROLL, 0, MAKELPARAM(2, 0)));
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 2);
    EXPECT_EQ(GetScrollPos(e, SB_VERT), 2);
    SendMessage(e, EM_LINESCROLL, 0, MAKELPARAM(50, 0));  // stops with the last line at the top
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
    SendMessage(e, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SetFocus(e);
    // Scrolling has not moved the caret, which is still at 0. Down and End bring it behind "two
    // two", so Enter opens a new line there, before the existing empty one.
    Tap(VK_DOWN);
    Tap(VK_END);
    Tap(VK_RETURN);
    Type("x");
    char text[64] = {};
    GetWindowText(e, text, sizeof text);
    EXPECT_STREQ(text, "one\r\ntwo two\r\nx\r\n\r\nfour");
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 5);

    HWND wrapped = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, "a few words that wrap in a narrow edit", 60, 200);
    EXPECT_GT(SendMessage(wrapped, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_FALSE(SendMessage(MakeEdit(0), EM_LINESCROLL, 0, 1));
}

TEST_F(Edit, ScrollBarsComeWithTextThatNeedsThemAndGoWithIt)
{
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL, "", 120, 60);
    // The edit adds and removes the style bits themselves, so the live style tells which bars are
    // present, not which ones were asked for at creation.
    const auto bars = [e] { return GetWindowLong(e, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL); };
    EXPECT_EQ(bars(), 0) << "an empty edit needs no bars";
    SetWindowText(e, "a line much wider than the edit is\r\n2\r\n3\r\n4\r\n5\r\n6");
    EXPECT_EQ(bars(), static_cast<LONG_PTR>(WS_VSCROLL | WS_HSCROLL));
    SetWindowText(e, "short");
    EXPECT_EQ(bars(), 0);
}

TEST_F(Edit, TabStopsMoveTheTextAfterATab)
{
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, "a\tb", 300, 40);
    // Clicks along the first line from the left and returns the first x at which the caret lands
    // behind b, at position 3, or -1 if none does. That x moves with the tab stop, so comparing
    // two results shows the stop's effect without knowing the font's widths.
    auto caretXAfterTab = [&] {
        // The character under a point just right of where b starts is b (index 2).
        for (int x = 0; x < 300; ++x) {
            POINT p{x, 2};
            ClientToScreen(e, &p);
            Click(p.x, p.y);
            // Keeps neighbouring clicks from pairing into double clicks, which would select a word
            // and change Sel.
            Advance(1000);
            if (Sel(e).first == 3)
                return x;
        }
        return -1;
    };
    const int defaultStop = caretXAfterTab();
    const int stops[] = {80};  // dialog units: twenty average characters
    EXPECT_TRUE(SendMessage(e, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)));
    const int wideStop = caretXAfterTab();
    EXPECT_GT(defaultStop, 0);
    EXPECT_GT(wideStop, defaultStop + 40);
    // A single-line edit has no tab stops to set, and a count without an array is refused too.
    EXPECT_FALSE(SendMessage(MakeEdit(0), EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)));
    EXPECT_FALSE(SendMessage(e, EM_SETTABSTOPS, 2, 0));
}

TEST_F(Edit, CutCopyPasteByMessagesAndKeys)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, "hello world");
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 5));
    SendMessage(e, WM_COPY, 0, 0);
    ASSERT_TRUE(OpenClipboard(parent));
    HANDLE copied = GetClipboardData(CF_TEXT);
    ASSERT_TRUE(copied);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(copied)), "hello");
    GlobalUnlock(copied);
    CloseClipboard();
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(11, 11));
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "hello worldhello");
    // Takes " world" out and onto the clipboard, replacing "hello". The keyboard steps below paste
    // this text.
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(5, 11));
    SendMessage(e, WM_CUT, 0, 0);
    EXPECT_EQ(Text(e), "hellohello");
    SetFocus(e);
    Tap(VK_HOME);
    Chord(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(Text(e), " worldhellohello");
    // Shift stays down over both keys: Home extends the selection from 6 back to 0, and Delete
    // then cuts it instead of just deleting it.
    Key(VK_SHIFT, true, backend::kShift);
    Tap(VK_HOME, backend::kShift);
    Tap(VK_DELETE, backend::kShift);  // Shift+Del cuts
    Key(VK_SHIFT, false);
    EXPECT_EQ(Text(e), "hellohello");
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(Text(e), " worldhellohello");
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 3));
    SendMessage(e, WM_CLEAR, 0, 0);
    EXPECT_EQ(Text(e), "rldhellohello");
}

TEST_F(Edit, DialogCodesAskForEnterOnlyWhenItMakesALineEnd)
{
    const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    struct Case {
        DWORD style;
        LRESULT code;
    };
    // Being multi-line is not enough to claim Enter from a dialog; ES_WANTRETURN must be set as
    // well.
    const Case cases[] = {{0, base}, {ES_MULTILINE, base}, {ES_MULTILINE | ES_WANTRETURN, base | DLGC_WANTALLKEYS}};
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(MakeEdit(c.style), WM_GETDLGCODE, 0, 0), c.code) << c.style;
    // Asked about one key, it wants Enter and leaves Tab to the dialog.
    HWND notes = MakeEdit(ES_MULTILINE | ES_WANTRETURN);
    // When lParam points to a message, the answer is about that key alone.
    MSG enter{notes, WM_KEYDOWN, VK_RETURN, 0, 0, {}}, tab{notes, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_EQ(SendMessage(notes, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)), base | DLGC_WANTALLKEYS);
    EXPECT_EQ(SendMessage(notes, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)), base);
}

// A window procedure is a plain function with no state of its own, so the procedure it hands on to
// lives at file level. It must be set before any message is forwarded.
WNDPROC OriginalEditProc = nullptr;
LRESULT CALLBACK DigitsOnly(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only WM_CHAR is filtered, so keys such as End still reach the edit as WM_KEYDOWN. Control
    // characters are swallowed too, among them the one Backspace produces.
    if (msg == WM_CHAR && (wParam < '0' || wParam > '9'))
        return 0;
    return CallWindowProc(OriginalEditProc, hwnd, msg, wParam, lParam);
}

TEST_F(Edit, ASubclassedEditKeepsWorkingThroughCallWindowProc)
{
    HWND e = MakeEdit(ES_AUTOHSCROLL, "1");
    OriginalEditProc = reinterpret_cast<WNDPROC>(SetWindowLong(e, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(DigitsOnly)));
    SetFocus(e);
    Tap(VK_END);
    Type("2a3b");
    EXPECT_EQ(Text(e), "123");
    EXPECT_EQ(Sel(e), std::make_pair(3, 3));
    DestroyWindow(e);
}

TEST_F(Edit, ScreenshotShowsTextSelectionAndBorder)
{
    // ES_NOHIDESEL keeps the selection visible without the focus, which goes to the other edit
    // below.
    HWND single = MakeEdit(WS_BORDER | ES_AUTOHSCROLL | ES_NOHIDESEL, "Single line edit", 200, 24);
    // Created directly so that it sits below the first edit instead of on top of it. It needs the
    // parent that MakeEdit has just made.
    HWND multi = CreateWindow("EDIT", "First line\r\nsecond line is longer\r\nthird", WS_CHILD | WS_VISIBLE | WS_BORDER |
                              ES_MULTILINE | WS_VSCROLL, 10, 50, 200, 80, parent, nullptr, nullptr, nullptr);
    SendMessage(single, EM_SETSEL, 0, MAKELPARAM(7, 11));
    // "First line" and its line end take 12 bytes, so 6 to 18 covers "line", the break and
    // "second": the highlight runs over two lines.
    SendMessage(multi, EM_SETSEL, 0, MAKELPARAM(6, 18));
    SetFocus(multi);
    Pump();
    gfx::Rect size;
    const auto shot = headless->screenshot(&size);
    const std::string path = dvtest::ScreenshotPath("controls_edit.png");
    EXPECT_TRUE(headless->writeScreenshotPng(path));
    // The selected words show in the highlight colour, both in the focused edit and in the other.
    auto countHighlight = [&](RECT r) {
        POINT o{0, 0};
        ClientToScreen(parent, &o);
        int n = 0;
        const COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
        for (int y = r.top + o.y; y < r.bottom + o.y; ++y)
            for (int x = r.left + o.x; x < r.right + o.x; ++x) {
                const gfx::Rgb px = shot[static_cast<std::size_t>(y * size.width() + x)];
                n += px.r == GetRValue(h) && px.g == GetGValue(h) && px.b == GetBValue(h);
            }
        return n;
    };
    EXPECT_GT(countHighlight({10, 10, 210, 34}), 50);
    EXPECT_GT(countHighlight({10, 50, 210, 130}), 100);
}

TEST_F(Edit, BadArgumentsGetFailureValuesAndAParentMayDestroyTheEditWhileHearingOfIt)
{
    HWND e = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, "ab\r\ncd");
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 0, 0), 0);
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 99, 0), 0);
    EXPECT_EQ(SendMessage(e, WM_GETTEXT, 0, 0), 0);
    char one[1] = {'x'};
    // Room for one byte is room for the terminator alone: nothing is copied, but the buffer is
    // still ended.
    EXPECT_EQ(SendMessage(e, WM_GETTEXT, 1, reinterpret_cast<LPARAM>(one)), 0);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, 30000, 0), 2);
    EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, 30000, 0), 1);
    SendMessage(e, EM_REPLACESEL, 0, 0);
    SendMessage(e, EM_GETRECT, 0, 0);
    SendMessage(e, EM_SETRECT, 0, 0);
    EXPECT_EQ(GetWindowTextLength(e), 6);

    // EN_UPDATE is sent from within the edit's handling of the key, so the window is destroyed
    // while its own code is still running. After such a notification the edit must not touch its
    // state before checking that it still exists.
    onMessage = [&](HWND h, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (h == parent && msg == WM_COMMAND && HIWORD(static_cast<DWORD>(lParam)) == EN_UPDATE)
            DestroyWindow(e);
        return false;
    };
    SetFocus(e);
    Type("z");
    EXPECT_FALSE(IsWindow(e));
}

TEST_F(Edit, TheParentChoosesTheColoursThroughCtlColor)
{
    // Made before the hook is set, so that `parent` is already valid when the edit first asks for
    // its colours during MakeEdit.
    parent = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HWND asked = nullptr;
    onMessage = [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
        // lParam carries the control's handle in the low word and the kind of control in the high
        // word. Other messages return false and go their usual way.
        if (h != parent || msg != WM_CTLCOLOR || HIWORD(static_cast<DWORD>(lParam)) != CTLCOLOR_EDIT)
            return false;
        asked = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(LOWORD(static_cast<DWORD>(lParam))));
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
        *result = reinterpret_cast<LRESULT>(red);
        return true;
    };
    HWND e = MakeEdit(ES_AUTOHSCROLL, "x");
    EXPECT_EQ(asked, e);
    gfx::Rect size;
    const auto shot = headless->screenshot(&size);
    // Well to the right of the single x, so the pixel shows the background and not the text.
    POINT p{150, 10};
    ClientToScreen(e, &p);
    const gfx::Rgb px = shot[static_cast<std::size_t>(p.y * size.width() + p.x)];
    EXPECT_EQ((std::array<int, 3>{px.r, px.g, px.b}), (std::array<int, 3>{255, 0, 0}));
    // The edit goes first, because it may still paint with the brush as long as it exists.
    DestroyWindow(e);
    DeleteObject(red);
}

TEST_F(Edit, PasswordEditsKeepTheirTextOffTheClipboard)
{
    HWND plain = MakeEdit(ES_AUTOHSCROLL, "public");
    HWND secret = MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD, "secret");
    SendMessage(plain, EM_SETSEL, 0, MAKELPARAM(0, 32767));
    SendMessage(plain, WM_COPY, 0, 0);
    SendMessage(secret, EM_SETSEL, 0, MAKELPARAM(0, 32767));
    // Both the copy and the cut must do nothing. Had either reached the clipboard, the paste over
    // the whole of `plain` would turn "public" into "secret".
    SendMessage(secret, WM_COPY, 0, 0);
    SendMessage(secret, WM_CUT, 0, 0);
    EXPECT_EQ(Text(secret), "secret");
    SendMessage(plain, EM_SETSEL, 0, MAKELPARAM(0, 32767));
    SendMessage(plain, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(plain), "public");
}

TEST_F(Edit, TheCaretBlinksWhileFocusedAndDisabledTextIsGrey)
{
    HWND e = MakeEdit(WS_BORDER | ES_AUTOHSCROLL, "abc");
    POINT o{0, 0};
    ClientToScreen(e, &o);
    RECT r{};
    SendMessage(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    // Looks at the left edge of the text area, two rows down, where a caret at position 0 stands.
    // The first check, made without the focus, shows that the text itself does not blacken that
    // pixel.
    auto blackAtCaret = [&] {
        gfx::Rect size;
        const auto shot = headless->screenshot(&size);
        const gfx::Rgb px = shot[static_cast<std::size_t>((o.y + r.top + 2) * size.width() + o.x + r.left)];
        return px.r == 0 && px.g == 0 && px.b == 0;
    };
    EXPECT_FALSE(blackAtCaret());
    SetFocus(e);
    Pump();
    EXPECT_TRUE(blackAtCaret());
    // Each 500 ms step turns the caret over: shown on focus, hidden, then shown again. The focus
    // is taken away while it is visible, so the next check shows that losing it hides the caret.
    Advance(500);
    EXPECT_FALSE(blackAtCaret());
    Advance(500);
    EXPECT_TRUE(blackAtCaret());
    SetFocus(parent);
    Pump();
    EXPECT_FALSE(blackAtCaret());

    EnableWindow(e, FALSE);
    Pump();
    gfx::Rect size;
    const auto shot = headless->screenshot(&size);
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    int greyPixels = 0, blackPixels = 0;
    // The first 20 columns hold the start of "abc". Disabled text must show there in the grey
    // colour, with no black left from either the text or the caret.
    for (int y = o.y + r.top; y < o.y + r.bottom; ++y)
        for (int x = o.x + r.left; x < o.x + r.left + 20; ++x) {
            const gfx::Rgb px = shot[static_cast<std::size_t>(y * size.width() + x)];
            greyPixels += px.r == GetRValue(grey) && px.g == GetGValue(grey) && px.b == GetBValue(grey);
            blackPixels += px.r == 0 && px.g == 0 && px.b == 0;
        }
    EXPECT_GT(greyPixels, 10);
    EXPECT_EQ(blackPixels, 0);
}

}  // namespace
