// The font dialog: its starting choice, choosing by mouse and keyboard, what comes back in the
// LOGFONT, the program's own template, refusals, cancelling and the hook.
#include <cstring>
#include <string>
#include <vector>

#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;

class FontDialogTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        owner = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 440);
        cf.lStructSize = sizeof cf;
        cf.hwndOwner = owner;
        cf.lpLogFont = &lf;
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
        HWND combo = GetDlgItem(dialog, comboId);
        HWND list = GetDlgItem(combo, 1000);
        const LRESULT index = SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
        EXPECT_GE(index, 0) << entry;
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        RECT r{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &p);
        return p;
    }

    static POINT ControlCentre(HWND dialog, int id)
    {
        RECT r{};
        GetWindowRect(GetDlgItem(dialog, id), &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    void QueueText(const char* text)
    {
        for (const char* c = text; *c; ++c)
            QueueTap(*c == ' ' ? VK_SPACE : static_cast<unsigned>(std::toupper(static_cast<unsigned char>(*c))));
    }

    HWND owner = nullptr;
    LOGFONT lf{};
    CHOOSEFONT cf{};
};

// The program's first text font: "MS Sans Serif" with a cell of 8 pixels, bold, underlined.
TEST_F(FontDialogTest, StartsFromTheLogFontWithAnAliasShownAsItsFamily)
{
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
        QueueTap(VK_RETURN);
    });
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_STREQ(lf.lfFaceName, "Helvetica");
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
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        POINT p = EntryCentre(dialog, cmb1, "Liberation Serif");
        QueueClick(p.x, p.y);
    });
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        EXPECT_EQ(Text(dialog, cmb1), "Liberation Serif");
        EXPECT_EQ(SendDlgItemMessage(dialog, cmb3, CB_GETCOUNT, 0, 0), 16);  // the usual scalable sizes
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
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_STREQ(lf.lfFaceName, "Liberation Serif");
    EXPECT_EQ(lf.lfHeight, -32);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_TRUE(lf.lfStrikeOut);
    EXPECT_FALSE(lf.lfUnderline);
    EXPECT_EQ(lf.lfPitchAndFamily & 3, VARIABLE_PITCH);
    EXPECT_EQ(cf.iPointSize, 240);
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | BOLD_FONTTYPE | ITALIC_FONTTYPE);
}

// Typing: the face field picks the entry it names, the style field moves by arrow keys, a
// scalable face takes a size of its own, the colour list answers the keyboard.
TEST_F(FontDialogTest, FaceStyleSizeAndColourChosenWithTheKeyboard)
{
    char style[LF_FACESIZE] = "";
    cf.lpszStyle = style;
    cf.Flags |= CF_USESTYLE;
    whenIdle.push_back([&] {
        QueueTap('F', backend::kAlt);
        QueueText("liberation mono");
    });
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        HWND faceList = GetDlgItem(GetDlgItem(dialog, cmb1), 1000);
        char entry[64] = "";
        SendMessage(faceList, LB_GETTEXT, static_cast<WPARAM>(SendMessage(faceList, LB_GETCURSEL, 0, 0)),
                    reinterpret_cast<LPARAM>(entry));
        EXPECT_STREQ(entry, "Liberation Mono");
        QueueTap('Y', backend::kAlt);
        QueueTap(VK_DOWN);
        QueueTap('S', backend::kAlt);
        QueueText("13");
        QueueTap('C', backend::kAlt);
        QueueTap(VK_DOWN);
        QueueTap(VK_DOWN);
    });
    whenIdle.push_back([&] {
        HWND dialog = GetActiveWindow();
        EXPECT_EQ(Text(dialog, cmb2), "Italic");
        EXPECT_EQ(Text(dialog, cmb3), "13");
        QueueTap(VK_RETURN);
    });
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_STREQ(lf.lfFaceName, "Liberation Mono");
    EXPECT_EQ(lf.lfPitchAndFamily & 3, FIXED_PITCH);
    EXPECT_EQ(lf.lfHeight, -17);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_EQ(cf.iPointSize, 130);
    EXPECT_EQ(cf.nFontType, SCREEN_FONTTYPE | REGULAR_FONTTYPE | ITALIC_FONTTYPE);
    EXPECT_EQ(cf.rgbColors, RGB(0, 128, 0));  // two down from black
    EXPECT_STREQ(style, "Italic");
}

TEST_F(FontDialogTest, Screenshot)
{
    cf.Flags |= CF_APPLY | CF_SHOWHELP;
    whenIdle.push_back([&] {
        EXPECT_TRUE(headless->writeScreenshotPng(testing::TempDir() + "font_dialog.png"));
        QueueTap(VK_ESCAPE);
    });
    EXPECT_FALSE(ChooseFont(&cf));
}

}  // namespace
