// The bitmap size dialog as its user meets it: a picture padded with white, cut, or stretched to
// a new size in every view of it; the same size changing nothing; entries that are no side refused
// in their field; the spinners; a pattern image refused; memory running out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

#include "client_art.h"
#include "frame/documents.h"
#include "kernel/memory_budget.h"
#include "metal/metal.h"
#include "support/bmp_writer.h"
#include "support/case_folder.h"
#include "support/driver.h"
#include "views/bmpwnd.h"

namespace {

using Rows = std::vector<std::string>;
using programtest::BitmapArt;

std::vector<std::string> Messages;

int RecordMessage(HWND, LPCSTR text, LPCSTR caption, UINT flags)
{
    Messages.push_back(std::string(text ? text : "") + "|" + (caption ? caption : "") + "|" + std::to_string(flags));
    return IDOK;
}

// A BMP whose pixels are the rows, in the pictures' key.
void WriteArt(const std::string& path, const Rows& rows)
{
    dvtest::WriteBmp24(path, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), [&](int x, int y) {
        const COLORREF c = PixelMapColor(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
        return static_cast<std::uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
    });
}

const Rows kTen = {
    "RRRRRBBBBB", "RRRRRBBBBB", "RRRRRBBBBB", "GGGGGYYYYY", "GGGGGYYYYY",
    "GGGGGYYYYY", "#########M", "CCCCCCCCCM", "CCCCCCCCCM", "+++++++++M",
};

class SizeDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Messages.clear();
        SetMetalMsgBoxHook(RecordMessage);
        StretchToFit = 0;
    }
    void TearDown() override
    {
        SetMetalMsgBoxHook(nullptr);
        kernel::SetMemoryCeiling(SIZE_MAX);
    }
    void Start(const Rows& picture)
    {
        const std::string path = folder.file("picture.bmp");
        WriteArt(path, picture);
        dvtest::AppOptions options;
        options.cmdLine = path;
        options.display = gdi::DisplayMode::TrueColor;
        app = std::make_unique<dvtest::App>(WinMain, options);
        ASSERT_EQ(BmpTblSz, 1);
    }
    HWND Open()
    {
        app->clickMenu("&Edit", "Bitmap &Size...");
        return Dialog();
    }
    HWND Dialog() { return app->findWindow("MetalDlg", "Bitmap Size"); }
    std::string Field(int id) { return app->windowText(app->findChild(Dialog(), id)); }
    // Types a side into a field, as the user does over its selected text.
    void Type(int id, const std::string& text)
    {
        const RECT r = app->windowRect(app->findChild(Dialog(), id));
        app->click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        app->press(VK_HOME);
        app->press(VK_END, dvtest::kShift);
        app->type(text.empty() ? std::string("\b") : text);
    }
    void Resize(const std::string& width, const std::string& height)
    {
        ASSERT_TRUE(Open());
        Type(101, width);
        Type(102, height);
        app->type("\n");
    }
    Rows Working() { return BitmapArt(BmpTbl[0].hWorking, 0, 0, BmpTbl[0].width, BmpTbl[0].height); }
    Rows Committed() { return BitmapArt(BmpTbl[0].hCommitted, 0, 0, BmpTbl[0].width, BmpTbl[0].height); }
    bool Altered() { return (BmpTbl[0].flags & kAltered) != 0; }

    dvtest::CaseFolder folder;
    std::unique_ptr<dvtest::App> app;
};

// Opened, the dialog shows the picture's size with the width's text selected; the same size
// closes it with nothing changed, and the picture is not altered.
TEST_F(SizeDialog, TheSameSizeChangesNothing)
{
    Start(kTen);
    const HBITMAP working = BmpTbl[0].hWorking;
    HWND dialog = Open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Field(101), "10");
    EXPECT_EQ(Field(102), "10");
    EXPECT_EQ(app->focus(), app->findChild(dialog, 101));
    EXPECT_FALSE(IsDlgButtonChecked(dialog, 103));
    EXPECT_TRUE(app->screenshot(dvtest::ScreenshotPath("size_dialog.png")));
    app->type("\n");
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(BmpTbl[0].hWorking, working);
    EXPECT_FALSE(Altered());
    EXPECT_EQ(GetSaveLite(), 0);
}

// Without stretching the picture keeps its top-left corner: padded with white when it grows,
// cut at the right and bottom when it shrinks. Both bitmaps take the new size, the picture is
// altered, and every view of it measures itself again.
TEST_F(SizeDialog, GrowingPadsWithWhiteAndShrinkingCuts)
{
    Start(kTen);
    app->press('V', dvtest::kCtrl);  // a second view of the picture
    ASSERT_EQ(ViewTblSz, 2);
    Resize("20", "15");
    EXPECT_FALSE(Dialog());
    ASSERT_EQ(BmpTbl[0].width, 20);
    ASSERT_EQ(BmpTbl[0].height, 15);
    Rows padded;
    for (const std::string& row : kTen)
        padded.push_back(row + std::string(10, 'W'));
    padded.resize(15, std::string(20, 'W'));
    EXPECT_EQ(Working(), padded);
    EXPECT_EQ(Committed(), padded);
    EXPECT_NE(BmpTbl[0].hWorking, BmpTbl[0].hCommitted);
    EXPECT_TRUE(Altered());
    EXPECT_EQ(GetSaveLite(), 1);
    for (int v = 0; v < ViewTblSz; ++v) {
        const tagVIEWINFO& view = ViewTbl[v];
        EXPECT_EQ(view.maxScrollX, std::max(0, 20 - view.visCols)) << "view " << v;
        EXPECT_EQ(view.maxScrollY, std::max(0, 15 - view.visRows)) << "view " << v;
    }

    Resize("4", "3");
    EXPECT_EQ(Working(), (Rows{"RRRR", "RRRR", "RRRR"}));
}

// Stretched, the whole picture scales to the new size, and the choice stays for the next use.
// A colour picture shrinks by keeping pixels, never by merging their colours into black.
TEST_F(SizeDialog, StretchScalesTheWholePictureAndIsRemembered)
{
    Start({"RGBY", "CMW#"});
    ASSERT_TRUE(Open());
    app->click(app->windowRect(app->findChild(Dialog(), 103)).left + 6,
               (app->windowRect(app->findChild(Dialog(), 103)).top + app->windowRect(app->findChild(Dialog(), 103)).bottom) / 2);
    EXPECT_TRUE(IsDlgButtonChecked(Dialog(), 103));
    Type(101, "8");
    Type(102, "4");
    app->type("\n");
    EXPECT_EQ(Working(), (Rows{"RRGGBBYY", "RRGGBBYY", "CCMMWW##", "CCMMWW##"}));

    HWND dialog = Open();
    EXPECT_TRUE(IsDlgButtonChecked(dialog, 103)) << "the choice is kept";
    Type(101, "2");
    Type(102, "1");
    app->type("\n");
    const Rows shrunk = Working();
    ASSERT_EQ(shrunk.size(), 1u);
    EXPECT_TRUE(shrunk[0][0] == 'R' || shrunk[0][0] == 'G') << shrunk[0];
    EXPECT_TRUE(shrunk[0][1] == 'B' || shrunk[0][1] == 'Y') << shrunk[0];
}

// A width or height that is no side of an image (nothing, not a whole number, below 1, above
// the 16-bit 32767) is refused in its field: a beep, the focus there with its text selected, and
// the dialog stays with the picture as it was.
TEST_F(SizeDialog, EntriesThatAreNoSideAreRefusedInTheirField)
{
    Start(kTen);
    ASSERT_TRUE(Open());
    const struct {
        const char* width;
        const char* height;
        int field;
    } cases[] = {
        {"", "10", 101},    {"0", "10", 101},     {"-3", "10", 101},    {"1.5", "10", 101},
        {"12x", "10", 101}, {"32768", "10", 101}, {"99999999999", "10", 101},
        {"10", "", 102},    {"10", "0", 102},     {"10", "40000", 102}, {"0", "0", 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        Type(101, c.width);
        Type(102, c.height);
        const size_t beeps = app->beeps().size();
        app->type("\n");
        HWND dialog = Dialog();
        ASSERT_TRUE(dialog) << "the dialog stays";
        EXPECT_EQ(app->beeps().size(), beeps + 1);
        HWND field = app->findChild(dialog, c.field);
        EXPECT_EQ(app->focus(), field);
        const LRESULT selection = SendMessage(field, EM_GETSEL, 0, 0);
        EXPECT_EQ(LOWORD(selection), 0) << "the whole text selected";
        EXPECT_EQ(HIWORD(selection), GetWindowTextLength(field));
    }
    EXPECT_TRUE(Messages.empty()) << "no false \"Insufficient Memory!\"";
    app->type("\x1b");
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(Working(), kTen);
    EXPECT_FALSE(Altered());
}

// The spinners, by the arrow keys in a field and by a click on an arrow, step by one and stop
// at 1 and at 32767 with a beep.
TEST_F(SizeDialog, SpinnersStepByOneAndStopAt1And32767)
{
    Start(kTen);
    HWND dialog = Open();
    ASSERT_TRUE(dialog);
    app->press(VK_UP);
    EXPECT_EQ(Field(101), "11");
    Type(101, "1");
    size_t beeps = app->beeps().size();
    app->press(VK_DOWN);
    EXPECT_EQ(Field(101), "1");
    EXPECT_EQ(app->beeps().size(), beeps + 1);
    Type(102, "32767");
    beeps = app->beeps().size();
    app->press(VK_UP);
    EXPECT_EQ(Field(102), "32767");
    EXPECT_EQ(app->beeps().size(), beeps + 1);
    app->press(VK_DOWN);
    EXPECT_EQ(Field(102), "32766");

    // The width's spinner, clicked on its lower arrow: the field takes the focus, all selected.
    HWND spinner = app->findChild(dialog, 65435);
    ASSERT_TRUE(spinner);
    Type(101, "5");
    const RECT r = app->windowRect(spinner);
    app->click((r.left + r.right) / 2, r.bottom - 2);
    EXPECT_EQ(Field(101), "4");
    EXPECT_EQ(app->focus(), app->findChild(dialog, 101));
    app->type("\x1b");
    EXPECT_EQ(BmpTbl[0].width, 10) << "Cancel keeps the size";
}

// A pattern image keeps its 8 x 8 pixels: the command says so and opens no dialog. Before the
// dialog, a pending edit is accepted.
TEST_F(SizeDialog, PatternImagesAreRefusedAndPendingEditsAcceptedFirst)
{
    Start(kTen);
    app->clickMenu("&Edit", "&Mode", "&Box");
    const tagVIEWINFO& view = ViewTbl[0];
    HWND hwnd = GetViewWnd(&view);
    const int p = GetPelSz(&view);
    app->drag(app->clientPoint(hwnd, 1 * p + p / 2, 1 * p + p / 2), app->clientPoint(hwnd, 4 * p + p / 2, 4 * p + p / 2));
    ASSERT_TRUE(BmpTbl[0].flags & kRollOver) << "the box is pending";
    ASSERT_TRUE(Open());
    EXPECT_FALSE(BmpTbl[0].flags & kRollOver) << "the box was accepted before the dialog";
    EXPECT_EQ(Committed(), Working());
    app->type("\x1b");

    app->clickMenu("&Edit", "C&olor Patterns", "Pattern &1");
    ASSERT_EQ(BmpTblSz, 2);
    Messages.clear();
    app->clickMenu("&Edit", "Bitmap &Size...");
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(Messages, (std::vector<std::string>{"Patterns MUST Be 8x8 Pixels!|Fixed Size|" +
                                                  std::to_string(MB_ICONASTERISK)}));
    EXPECT_EQ(BmpTbl[1].width, 8);
}

// A new size is a step of the undo history: Undo brings back the old size with its pixels, and
// then the steps taken in it; Redo the new size again.
TEST_F(SizeDialog, ANewSizeIsAStepOfTheUndoHistory)
{
    Start(kTen);
    app->clickMenu("&Edit", "&Mode", "&Box");
    const tagVIEWINFO& view = ViewTbl[0];
    const int p = GetPelSz(&view);
    HWND hwnd = GetViewWnd(&view);
    app->drag(app->clientPoint(hwnd, 1 * p + p / 2, 1 * p + p / 2), app->clientPoint(hwnd, 8 * p + p / 2, 8 * p + p / 2));
    app->type("\n");
    const Rows boxed = Working();
    Resize("20", "15");
    ASSERT_EQ(BmpTbl[0].width, 20);
    const Rows resized = Working();
    app->press('Z', dvtest::kCtrl);
    EXPECT_EQ(BmpTbl[0].width, 10);
    EXPECT_EQ(BmpTbl[0].height, 10);
    EXPECT_EQ(Working(), boxed);
    EXPECT_EQ(Committed(), boxed);
    app->press('Z', dvtest::kCtrl);
    EXPECT_EQ(Working(), kTen) << "the box, a step of the old size, comes off it";
    EXPECT_FALSE(Altered());
    app->press('Y', dvtest::kCtrl);
    app->press('Y', dvtest::kCtrl);
    EXPECT_EQ(BmpTbl[0].width, 20);
    EXPECT_EQ(Working(), resized);
    EXPECT_TRUE(Altered());
}

// Without memory for the new bitmap, or for its copy, the dialog says so and stays; the picture
// is as it was.
TEST_F(SizeDialog, RunningOutOfMemoryKeepsTheDialogAndThePicture)
{
    Start(kTen);
    const size_t newBitmap = 400 * 300 * 4;
    const struct {
        const char* name;
        size_t room;
        std::vector<std::string> messages;
    } cases[] = {
        {"no room for the new bitmap", 16, {"Insufficient Memory!||16"}},
        {"no room for its copy", newBitmap + 16,
         {"Insufficient Memory to Copy Bitmap Image||0", "Insufficient Memory!||16"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open());
        Type(101, "400");
        Type(102, "300");
        Messages.clear();
        kernel::SetMemoryCeiling(kernel::ReservedMemory() + c.room);
        app->type("\n");
        kernel::SetMemoryCeiling(SIZE_MAX);
        EXPECT_EQ(Messages, c.messages);
        EXPECT_TRUE(Dialog()) << "the dialog stays";
        app->type("\x1b");
        EXPECT_EQ(BmpTbl[0].width, 10);
        EXPECT_EQ(Working(), kTen);
        EXPECT_FALSE(Altered());
    }
}

}  // namespace
