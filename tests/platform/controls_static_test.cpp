// The "STATIC" control: rectangles and frames in their colours, text alignment and prefixes,
// repainting on WM_SETTEXT, the parent's colours, clicks passing through.
#include <gtest/gtest.h>

#include <windows.h>

#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;

// Checks static controls by their pixels: a control is made on a frameless popup, pumped so that
// it is painted, then read back through its own device context. The controls share one place on
// the parent, so a test that makes several destroys each before the next one is measured.
class Statics : public HeadlessTest {
protected:
    HWND parent = nullptr;
    void SetUp() override
    {
        HeadlessTest::SetUp();
        parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 400, 300);
    }
    // The default size matters to callers: in 120 by 40 the last pixel is 119,39 and the middle is
    // 60,20.
    HWND Make(DWORD style, const char* text, int cx = 120, int cy = 40)
    {
        HWND s = CreateWindow("STATIC", text, WS_CHILD | WS_VISIBLE | style, 10, 10, cx, cy, parent, nullptr,
                              nullptr, nullptr);
        Pump();
        return s;
    }
    // Takes client coordinates of the control, not of the parent.
    static COLORREF At(HWND h, int x, int y)
    {
        HDC dc = GetDC(h);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(h, dc);
        return c;
    }
    // The columns of the control that hold text-coloured pixels: first and last.
    static std::pair<int, int> InkColumns(HWND h, COLORREF ink)
    {
        // Scans column by column from the left and counts only pixels of exactly the ink colour.
        // Without one the result is {-1, -1}.
        RECT r;
        GetClientRect(h, &r);
        int first = -1, last = -1;
        HDC dc = GetDC(h);
        for (int x = 0; x < r.right; ++x)
            for (int y = 0; y < r.bottom; ++y)
                if (GetPixel(dc, x, y) == ink) {
                    // Set once, at the leftmost hit, while last moves on with each later column
                    // that has ink.
                    if (first < 0)
                        first = x;
                    last = x;
                }
        ReleaseDC(h, dc);
        return {first, last};
    }
};

TEST_F(Statics, RectanglesAndFramesTakeTheirColours)
{
    struct Case {
        DWORD style;
        int color;
        bool filled;
    } cases[] = {
        {SS_BLACKRECT, COLOR_WINDOWFRAME, true}, {SS_GRAYRECT, COLOR_BACKGROUND, true},
        {SS_WHITERECT, COLOR_WINDOW, true},      {SS_BLACKFRAME, COLOR_WINDOWFRAME, false},
        {SS_GRAYFRAME, COLOR_BACKGROUND, false}, {SS_WHITEFRAME, COLOR_WINDOW, false},
    };
    // The parent is filled with a colour none of them uses, so an untouched inside shows.
    onMessage = [&](HWND h, UINT msg, WPARAM wParam, LPARAM, LRESULT* r) {
        // Only the parent's erasing is taken over; other messages are declined with false.
        if (h != parent || msg != WM_ERASEBKGND)
            return false;
        RECT all{0, 0, 400, 300};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(reinterpret_cast<HDC>(wParam), &all, red);
        DeleteObject(red);
        *r = 1;
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        HWND s = Make(c.style, "");
        // Erases the parent to red and repaints, so that a frame's inside shows the parent's
        // colour instead of leftovers.
        InvalidateRect(parent, nullptr, TRUE);
        Pump();
        EXPECT_EQ(At(s, 0, 0), GetSysColor(c.color));
        EXPECT_EQ(At(s, 119, 39), GetSysColor(c.color));
        // Corners have the style's colour in either case; the middle tells a filled rectangle from
        // a frame.
        EXPECT_EQ(At(s, 60, 20), c.filled ? GetSysColor(c.color) : RGB(255, 0, 0));
        EXPECT_EQ(SendMessage(s, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
        DestroyWindow(s);
    }
}

TEST_F(Statics, TextIsAlignedAsItsStyleSays)
{
    HWND left = Make(SS_LEFT, "Ab");
    auto [l0, l1] = InkColumns(left, RGB(0, 0, 0));
    DestroyWindow(left);
    HWND center = Make(SS_CENTER, "Ab");
    auto [c0, c1] = InkColumns(center, RGB(0, 0, 0));
    DestroyWindow(center);
    HWND right = Make(SS_RIGHT, "Ab");
    auto [r0, r1] = InkColumns(right, RGB(0, 0, 0));
    // Needed before the next check, since the -1 of a control without ink would pass as less than
    // 3.
    ASSERT_GE(l0, 0);
    EXPECT_LT(l0, 3);
    EXPECT_GT(r1, 116);
    // The middle of the ink, not of the control, has to lie within 3 pixels of half of 120.
    EXPECT_NEAR((c0 + c1) / 2.0, 60, 3);
    // The same text has the same width of ink at either side, so nothing was cut off or stretched.
    EXPECT_EQ(l1 - l0, r1 - r0);
}

TEST_F(Statics, LongTextWrapsUnlessTheStyleKeepsItOnOneLine)
{
    const char* text = "word word word word word word word";
    // Counts pixel rows with some black in them, not lines of text. Its limits of 60 and 80 must
    // match the size passed to Make below.
    auto inkRows = [&](HWND h) {
        int rows = 0;
        HDC dc = GetDC(h);
        for (int y = 0; y < 60; ++y) {
            bool ink = false;
            for (int x = 0; x < 80 && !ink; ++x)
                ink = GetPixel(dc, x, y) == RGB(0, 0, 0);
            rows += ink ? 1 : 0;
        }
        ReleaseDC(h, dc);
        return rows;
    };
    HWND wrapped = Make(SS_LEFT, text, 80, 60);
    int wrappedRows = inkRows(wrapped);
    DestroyWindow(wrapped);
    for (DWORD style : {SS_SIMPLE, SS_LEFTNOWORDWRAP}) {
        HWND one = Make(style, text, 80, 60);
        // More than twice the rows of a single line means that the text went on past a second
        // line.
        EXPECT_GT(wrappedRows, inkRows(one) * 2) << style;
        DestroyWindow(one);
    }
}

TEST_F(Statics, SetTextRepaintsAndTheParentChoosesTheColours)
{
    // The handler hands this brush out at each painting, so it is deleted only after the control
    // is gone.
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    onMessage = [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* r) {
        // In this packing the kind of control is the high word of lParam and the device context is
        // wParam. The text colour is set on that context, while the background goes back as the
        // result.
        if (h == parent && msg == WM_CTLCOLOR && HIWORD(lParam) == CTLCOLOR_STATIC) {
            SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 0));
            *r = reinterpret_cast<LRESULT>(blue);
            return true;
        }
        return false;
    };
    HWND s = Make(SS_LEFT, "");
    EXPECT_EQ(At(s, 5, 5), RGB(0, 0, 255));
    // No text yet, so no yellow; this makes the check after SetWindowText meaningful.
    EXPECT_EQ(InkColumns(s, RGB(255, 255, 0)).first, -1);
    // Nothing is invalidated by hand here, so the new text shows only if setting it asks for a
    // repaint.
    SetWindowText(s, "Hello");
    Pump();
    EXPECT_GE(InkColumns(s, RGB(255, 255, 0)).first, 0);
    DestroyWindow(s);
    DeleteObject(blue);
}

TEST_F(Statics, PrefixesUnderlineUnlessNoPrefix)
{
    // With a prefix the ampersand underlines the A; with SS_NOPREFIX it is drawn itself.
    HWND prefixed = Make(SS_LEFT, "&A");
    auto [p0, p1] = InkColumns(prefixed, RGB(0, 0, 0));
    DestroyWindow(prefixed);
    HWND plain = Make(SS_LEFT | SS_NOPREFIX, "&A");
    auto [n0, n1] = InkColumns(plain, RGB(0, 0, 0));
    EXPECT_GT(n1 - n0, p1 - p0);  // the ampersand takes room of its own
}

TEST_F(Statics, AnIconStaticLoadsTheIconItsTextNamesAndTakesItsSize)
{
    // Solid red, so a single pixel tells whether the icon was drawn.
    std::vector<COLORREF> red(32 * 32, RGB(255, 0, 0));
    DvRegisterIcon("StaticTestIcon", 32, 32, red.data());
    // A made-up instance that is not null, as a null one asks LoadIcon for the system's own icons.
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(1));
    HWND s = CreateWindow("STATIC", "StaticTestIcon", WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 100, 80, parent, nullptr,
                          instance, nullptr);
    Pump();
    RECT r;
    GetClientRect(s, &r);
    // The control was asked for at 100 by 80 but shrinks to the icon.
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYICON));
    HICON icon = reinterpret_cast<HICON>(SendMessage(s, STM_GETICON, 0, 0));
    // Loading the same name again gives the same handle, which shows where the control's icon came
    // from.
    EXPECT_EQ(icon, LoadIcon(instance, "StaticTestIcon"));
    EXPECT_EQ(At(s, 16, 16), RGB(255, 0, 0));
    // Setting null returns the icon held until now and leaves the control without one, so the red
    // must be gone after the repaint.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(s, STM_SETICON, 0, 0)), icon);
    Pump();
    EXPECT_NE(At(s, 16, 16), RGB(255, 0, 0));
}

TEST_F(Statics, TheMessageBoxIconsAreSignsOnDiscs)
{
    struct Case {
        LPCSTR name;
        COLORREF disc;  // beside the sign
        COLORREF sign;  // in the middle
    };
    const Case cases[] = {
        {IDI_HAND, RGB(255, 0, 0), RGB(255, 255, 255)},
        {IDI_QUESTION, RGB(255, 255, 255), RGB(0, 0, 255)},
        {IDI_EXCLAMATION, RGB(255, 255, 0), RGB(0, 0, 0)},
        {IDI_ASTERISK, RGB(255, 255, 255), RGB(0, 0, 255)},
    };
    HDC screen = GetDC(parent);
    for (const Case& c : cases) {
        HICON icon = LoadIcon(nullptr, c.name);
        ASSERT_NE(icon, nullptr);
        // A name that fell back to the application icon would fail here.
        EXPECT_NE(icon, LoadIcon(nullptr, IDI_APPLICATION));
        EXPECT_EQ(icon, LoadIcon(nullptr, c.name)) << "made once";
        DrawIcon(screen, 0, 0, icon);
        // These names are small integers cast to pointers, so they are printed as numbers;
        // streamed as text they would be read as addresses.
        EXPECT_EQ(GetPixel(screen, 5, 16), c.disc) << reinterpret_cast<std::uintptr_t>(c.name);
        EXPECT_EQ(GetPixel(screen, 16, 16), c.sign) << reinterpret_cast<std::uintptr_t>(c.name);
        EXPECT_EQ(GetPixel(screen, 16, 2), RGB(0, 0, 0)) << "the rim";
    }
    ReleaseDC(parent, screen);
}

TEST_F(Statics, ClicksGoToTheParent)
{
    Make(SS_LEFT, "Label");
    // Inside the label, which covers 10,10 to 130,50 of the parent.
    Click(30, 20);
    bool parentClicked = false;
    for (const auto& l : log)
        parentClicked |= l.hwnd == parent && l.msg == WM_LBUTTONDOWN;
    EXPECT_TRUE(parentClicked);
}

}  // namespace
