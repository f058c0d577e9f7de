// The text tool: the text typed in the text window rendered as a bitmap (its size by its lines,
// the selection alone, the orientations, the colour rules, raised and sunken edges), the
// failures (no text, a text too large, a turn without memory) shown with the mouse let go, a
// floating text taking new colours, and the font dialog keeping the old font when no new one can
// be had.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit_test_frame.h"
#include "kernel/memory_budget.h"
#include "views/textwnd.h"

namespace {

using edittest::Rows;

struct tagSEEN {
    std::string text;
    UINT flags;
    HWND capture;  // who held the mouse while the message showed
};
std::vector<tagSEEN> seen;
int RecordWithCapture(HWND, LPCSTR text, LPCSTR, UINT flags)
{
    seen.push_back({text ? text : "", flags, GetCapture()});
    return IDOK;
}

class TextTool : public edittest::EditFrame {
protected:
    void SetUp() override
    {
        EditFrame::SetUp();
        RegisterFontDialogResources();
        RegisterTextWindowClass(hInst);
        TextOrient = TextRelief = 0;
        seen.clear();
        SetMetalMsgBoxHook(RecordWithCapture);
        MDICREATESTRUCT mdi{"TextWindow", "Text Input", hInst, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, 0, 0};
        hTextWnd = reinterpret_cast<HWND>(SendMessage(hClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mdi)));
        Pump();
        ASSERT_NE(hTextEdit, nullptr);
    }
    void TearDown() override
    {
        kernel::SetMemoryCeiling(SIZE_MAX);
        EditFrame::TearDown();
        FreeTextFont();
        TextOrient = TextRelief = 0;
    }
    static void Type(const char* text) { SetWindowText(hTextEdit, text); }
    // The text rendered now, as colour keys; its size in *size.
    static Rows Render(SIZE* size = nullptr)
    {
        HBITMAP text = GetTextBM();
        if (!text)
            return {};
        BITMAP info{};
        GetObject(text, sizeof info, &info);
        if (size)
            *size = {info.bmWidth, info.bmHeight};
        Rows rows = edittest::BitmapArt(text, 0, 0, info.bmWidth, info.bmHeight);
        DeleteObject(text);
        return rows;
    }
    // What the text font makes of a string, and its line height.
    static SIZE Extent(const char* s)
    {
        HDC dc = CreateScreenDC();
        HGDIOBJ old = SelectObject(dc, hTextFont);
        RECT r{0, 0, 1000, 0};
        DrawText(dc, s, -1, &r, DT_NOPREFIX | DT_CALCRECT | DT_NOCLIP);
        SelectObject(dc, old);
        DeleteDC(dc);
        return {r.right, r.bottom};
    }
    static Rows ArtOf(HBITMAP bitmap)
    {
        BITMAP info{};
        GetObject(bitmap, sizeof info, &info);
        return edittest::BitmapArt(bitmap, 0, 0, info.bmWidth, info.bmHeight);
    }
    static int Count(const Rows& rows, char key)
    {
        int n = 0;
        for (const std::string& row : rows)
            for (char c : row)
                n += c == key;
        return n;
    }
};

// "AB" over "C": as wide as the wider line plus 2, as high as two lines plus 3, the letters from
// (1, 1); with a part selected, that part alone.
TEST_F(TextTool, TheTextIsSizedByItsLinesAndASelectionIsRenderedAlone)
{
    Type("AB\r\nC");
    SIZE size{};
    const Rows rows = Render(&size);
    const SIZE ab = Extent("AB"), c = Extent("C"), line = Extent("A");
    EXPECT_EQ(size.cx, std::max(ab.cx, c.cx) + 2);
    EXPECT_EQ(size.cy, 2 * line.cy + 3);
    EXPECT_EQ(rows[0], std::string(static_cast<size_t>(size.cx), 'W')) << "the top row stays clear";
    for (const std::string& row : rows)
        EXPECT_EQ(row[0], 'W') << "so does the left column";
    int secondLine = 0;
    for (int y = 1 + line.cy; y < 1 + 2 * line.cy; ++y)
        secondLine += static_cast<int>(std::count(rows[y].begin(), rows[y].end(), '#'));
    EXPECT_GT(secondLine, 0) << "C on the second line";

    SendMessage(hTextEdit, EM_SETSEL, 0, MAKELPARAM(1, 2));  // "B"
    const Rows selected = Render(&size);
    EXPECT_EQ(size.cx, Extent("B").cx + 2);
    EXPECT_EQ(size.cy, line.cy + 3);
    SendMessage(hTextEdit, EM_SETSEL, 0, MAKELPARAM(0, 0));
    Type("B");
    EXPECT_EQ(selected, Render());
}

// Upside-Down, Upward and Downward are the normal letters turned half round, left and right.
TEST_F(TextTool, TheOrientationsTurnTheNormalLetters)
{
    Type("Ab\r\nc");
    HBITMAP normal = GetTextBM();
    HBITMAP (*const turns[])(HBITMAP) = {TurnBMUpsideDown, TurnBMLeft, TurnBMRight};
    for (int orient = 1; orient <= 3; ++orient) {
        TextOrient = static_cast<BYTE>(orient);
        HBITMAP expected = turns[orient - 1](normal);
        EXPECT_EQ(Render(), ArtOf(expected)) << "orientation " << orient;
        DeleteObject(expected);
    }
    DeleteObject(normal);
}

// Clear colours give black letters on white; letters of the background's colour would not show,
// so they take white on black and black on anything else.
TEST_F(TextTool, TheColourRules)
{
    struct {
        int left, right;
        char letters, ground;
    } const cases[] = {{-1, -1, '#', 'W'}, {0, 0, 'W', '#'}, {9, 9, '#', 'R'}, {12, 14, 'B', 'C'}, {9, -1, 'R', 'W'}};
    Type("H");
    for (const auto& c : cases) {
        SetCurrColor(0, c.left);
        SetCurrColor(1, c.right);
        const Rows rows = Render();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0][0], c.ground) << c.left << " on " << c.right;
        EXPECT_GT(Count(rows, c.letters), 0) << c.left << " on " << c.right;
        EXPECT_EQ(Count(rows, c.letters) + Count(rows, c.ground), static_cast<int>(rows.size() * rows[0].size()));
    }
}

// Raised: a grey shadow one pixel right of and below the letters, a white highlight one pixel
// left of and above them (none in the last column and row), the letters on top; sunken: white
// right of and below them.
TEST_F(TextTool, RaisedAndSunkenEdgesFollowTheLetters)
{
    SetCurrColor(0, 12);  // blue letters
    SetCurrColor(1, 10);  // on lime
    Type("Wi");
    const Rows level = Render();
    const int h = static_cast<int>(level.size()), w = static_cast<int>(level[0].size());
    auto letter = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && level[y][x] == 'B'; };
    for (BYTE relief : {1, 2}) {
        TextRelief = relief;
        Rows expected = level;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (letter(x, y))
                    continue;
                if (relief == 1 && x < w - 1 && y < h - 1 && letter(x + 1, y + 1))
                    expected[y][x] = 'W';
                else if (letter(x - 1, y - 1))
                    expected[y][x] = relief == 1 ? '+' : 'W';  // '+' the grey of the stock brush
            }
        EXPECT_EQ(Render(), expected) << (relief == 1 ? "raised" : "sunken");
    }
}

// A press in Text mode with no text says so with the mouse let go, and leaves no capture.
TEST_F(TextTool, NoTextSaysSoWithTheMouseLetGo)
{
    OpenArt(edittest::Plain(40, 30, 'G'), 1);
    Choose(IDM_TEXT);
    Type("");
    PressAt(10, 10);
    ReleaseAt(10, 10);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "No Text To Paste!");
    EXPECT_EQ(seen[0].flags, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(seen[0].capture, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(MouseCaptured, 0);
    EXPECT_EQ(Phase(), kPhaseIdle);
    EXPECT_EQ(Working(), edittest::Plain(40, 30, 'G'));
}

// Upward text whose turn finds no memory for its buffers: the turn's message with the mouse let
// go, and nothing placed.
TEST_F(TextTool, ATurnWithoutMemorySaysSoWithTheMouseLetGo)
{
    OpenArt(edittest::Plain(40, 30, 'G'), 1);
    Choose(IDM_TEXT);
    Type("Ab");
    SIZE size{};
    Render(&size);
    TextOrient = 2;
    // Room for the result and the letters (a byte a pixel), none for the turn's buffers.
    const std::size_t room = static_cast<std::size_t>(size.cx) * size.cy * 5 + 8;
    const POINT at = At(10, 10);
    MoveTo(at.x, at.y);
    kernel::SetMemoryCeiling(kernel::ReservedMemory() + room);
    Press(at.x, at.y);
    kernel::SetMemoryCeiling(SIZE_MAX);
    ReleaseAt(10, 10);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Insufficient Memory to Rotate Image");
    EXPECT_EQ(seen[0].capture, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Phase(), kPhaseIdle);
    EXPECT_EQ(hOrgOutlineBM, nullptr);
}

// A text too large for a bitmap's 16-bit sides, or for the memory its bitmaps need, is refused
// with the memory message before any of them is made.
TEST_F(TextTool, ATextTooLargeIsRefusedBeforeAnyBitmapIsMade)
{
    const int bitmaps = DvLiveObjectCount(DVOBJ_BITMAP);
    Type(std::string(30000, 'W').c_str());
    kernel::ResetPeakReservedMemory();
    const std::size_t before = kernel::ReservedMemory();
    EXPECT_EQ(GetTextBM(), nullptr);
    EXPECT_LT(kernel::PeakReservedMemory(), before + (1u << 20)) << "nothing large was allocated";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Not Enough Memory");
    EXPECT_EQ(seen[0].flags, 0u);
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps);

    Type("Hello");
    kernel::SetMemoryCeiling(kernel::ReservedMemory() + 64);
    EXPECT_EQ(GetTextBM(), nullptr);
    kernel::SetMemoryCeiling(SIZE_MAX);
    EXPECT_EQ(seen.back().text, "Not Enough Memory");
    EXPECT_EQ(DvLiveObjectCount(DVOBJ_BITMAP), bitmaps);
}

// Placed text takes a new left colour at once, and a new right colour is its new background,
// transparent where it lies.
TEST_F(TextTool, FloatingTextTakesNewColours)
{
    OpenArt(edittest::Plain(60, 40, 'G'), 1);
    Choose(IDM_TEXT);
    Type("HH");
    ClickAt(30, 20);
    ASSERT_EQ(Phase(), kPhasePending);
    const tagBMPINFO* bmp = Image();
    auto placed = [&] { return edittest::BitmapArt(bmp->hWorking, bmp->from.x, bmp->from.y, bmp->to.x - bmp->from.x + 1, bmp->to.y - bmp->from.y + 1); };
    EXPECT_GT(Count(placed(), '#'), 0);
    EXPECT_EQ(Count(placed(), 'W'), 0) << "the white background lets the image show";
    SetCurrColor(0, 9);
    SendMessage(Wnd(), WM_COMMAND, IDM_LEFTCOLOR, 0);
    EXPECT_EQ(Count(placed(), '#'), 0);
    EXPECT_GT(Count(placed(), 'R'), 0) << "the letters in the new colour";
    SetCurrColor(1, 12);
    SendMessage(Wnd(), WM_COMMAND, IDM_RIGHTCOLOR, 0);
    EXPECT_EQ(Count(placed(), 'B'), 0) << "the new background is as transparent";
    EXPECT_GT(Count(placed(), 'G'), 0);
    Enter();
    EXPECT_GT(Count(Committed(), 'R'), 0);
}

// The font dialog (the program's layout: no sample, no colour): Cancel keeps the font; OK makes
// the new font and gives it to the text field before the old one goes, so that a font that cannot
// be made leaves the old one in use.
TEST_F(TextTool, TheFontDialogMakesTheNewFontBeforeTheOldOneGoes)
{
    HFONT first = hTextFont;
    ASSERT_NE(first, nullptr);
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        char caption[32] = "";
        GetWindowText(dialog, caption, sizeof caption);
        EXPECT_STREQ(caption, "Font");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, stc5))) << "no sample text";
        RECT client{}, colour{};
        GetClientRect(dialog, &client);
        GetWindowRect(GetDlgItem(dialog, cmb4), &colour);
        POINT top{colour.left, colour.top};
        ScreenToClient(dialog, &top);
        EXPECT_GE(top.y, client.bottom) << "the colour choice lies below the dialog";
        QueueTap(VK_ESCAPE);
    });
    EXPECT_FALSE(GetNewFont());
    EXPECT_EQ(hTextFont, first);

    // The field is given the new font while the old one still exists.
    static HFONT oldFont;
    static bool oldFontLived;
    static WNDPROC fieldProc;
    oldFont = first;
    oldFontLived = false;
    fieldProc = reinterpret_cast<WNDPROC>(SetWindowLong(
        hTextEdit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
            LOGFONT lf{};
            if (msg == WM_SETFONT)
                oldFontLived = GetObject(oldFont, sizeof lf, &lf) != 0;
            return CallWindowProc(fieldProc, hwnd, msg, wParam, lParam);
        })));
    LOGFONT still{};
    whenIdle.push_back([&] { QueueTap(VK_RETURN); });
    EXPECT_TRUE(GetNewFont());
    EXPECT_TRUE(oldFontLived) << "the new font is made before the old one goes";
    EXPECT_NE(hTextFont, first);
    EXPECT_EQ(GetObject(first, sizeof still, &still), 0) << "replaced, the old font goes";
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(hTextEdit, WM_GETFONT, 0, 0)), hTextFont);
}

}  // namespace
