// The document commands: opening, saving and naming images through the file dialog, the recent
// files, the clipboard, the panel settings' limits, switching views and the zoom settings.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <windows.h>

#include "files/files.h"
#include "frame/documents.h"
#include "frame/lastfour.h"
#include "kernel/atomic_file.h"
#include "kernel/memory_budget.h"
#include "kernel/profile.h"
#include "support/case_folder.h"
#include "metal/metal.h"
#include "resources/resources.h"
#include "view_test_frame.h"

namespace {

namespace fs = std::filesystem;
using viewtest::shown;

// The window procedure hMain had before SetUp put StepFrameProc in front of it. A command that
// opens a dialog does not return until the dialog ends, so a test puts its steps in whenIdle first
// and then calls Command; the steps run inside that call.
WNDPROC FrameProc;

// The frame owns the modal dialogs: each time one waits, the test's next step runs.
LRESULT CALLBACK StepFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Windows sends this to a modal dialog's owner once the dialog has no input left to handle, so
    // what one step queued has been worked through before the next step runs.
    if (msg == WM_ENTERIDLE) {
        dvtest::HeadlessTest::current->RunIdleStep(hwnd);
        return 0;
    }
    // Ending the dialog lets the waiting command return, so the test fails on its expectations
    // instead of hanging. The message still goes on to the frame's own procedure below.
    if (msg == WM_CANCELMODE)
        EndDialog(GetActiveWindow(), IDCANCEL);  // a test without steps left
    return CallWindowProc(FrameProc, hwnd, msg, wParam, lParam);
}

// Fixture for commands sent straight to MainCommand, with a folder of its own for the files,
// profile and patterns. It works on the program's global tables, so what a test changes there must
// be put back in TearDown or by the test itself.
class Commands : public viewtest::ViewFrame {
protected:
    void SetUp() override
    {
        ViewFrame::SetUp();
        dir = folder.path().string();
        setenv("DRAVELIN_HOME", dir.c_str(), 1);
        // The cache is dropped after DRAVELIN_HOME changes, so that settings read under an earlier
        // home do not serve this test; TearDown drops it again for the next one.
        kernel::ForgetProfileCache();
        RegisterMetalResources();
        RegisterAttachmentResources();
        RegisterFileDialogResources();
        RegisterZoomDialogResources();
        InitMetal();
        // The zoom dialog tests write into this global table; TearDown copies the saved factors
        // back.
        std::memcpy(savedZoom, ZoomSzTbl, sizeof savedZoom);
        SetPenSzDisp(1);
        // SetWindowLong returns the procedure it replaces, which is what StepFrameProc must call
        // for the messages it passes on.
        FrameProc = reinterpret_cast<WNDPROC>(
            SetWindowLong(hMain, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(StepFrameProc)));
        // Taken anew after the resources and InitMetal, so that what they made is not held against
        // the test as left over.
        countsAtStart.clear();  // the dialog look's pictures stay until the end
        for (DvObjectKind kind : kCountedKinds)
            countsAtStart.push_back(DvLiveObjectCount(kind));
    }
    void TearDown() override
    {
        if (OpenClipboard(hMain)) {  // the clipboard's copy is not the test's to count
            EmptyClipboard();
            CloseClipboard();
        }
        // Goes before WrapMetal, because the counts at the start were taken with InitMetal already
        // done.
        ViewFrame::TearDown();
        WrapMetal();
        std::memcpy(ZoomSzTbl, savedZoom, sizeof savedZoom);
        kernel::ForgetProfileCache();
    }

    // Returns MainCommand's own result. That is 0 or 1 here, and nothing is passed on to a view on
    // 0, so a test sees just what the command did by itself.
    int Command(unsigned cmd)
    {
        const int result = MainCommand(cmd);
        Pump();
        return result;
    }
    // The modal dialog is the active window while a step runs, so this and FieldText belong inside
    // whenIdle steps.
    static HWND Dialog() { return GetActiveWindow(); }
    static std::string FieldText(int id)
    {
        char text[kPathSize] = "";
        GetDlgItemText(Dialog(), id, text, sizeof text);
        return text;
    }
    // What a user types into the file dialog's name field, then Enter.
    void QueueTyped(const std::string& text)
    {
        // The text is set at once but Enter is queued, so the dialog acts on it after the step has
        // returned. A step must therefore leave checks of the outcome to a later step or to the
        // code after Command.
        SetDlgItemText(Dialog(), edt1, text.c_str());
        QueueTap(VK_RETURN);
    }
    void QueueCancel() { QueueTap(VK_ESCAPE); }
    // Writes a red BMP file without going through a command, so it is neither open nor among the
    // recent files. The bitmap is deleted again to keep the object count even.
    std::string WriteImageFile(const std::string& name, int width = 8, int height = 8)
    {
        const std::string path = dir + "/" + name;
        HBITMAP hbm = MakeImage(width, height, RGB(255, 0, 0));
        EXPECT_EQ(WriteBMPFile(hbm, path.c_str()), 1);
        DeleteObject(hbm);
        return path;
    }
    // Entry n, 1 to 4, belongs to command 110 + n: Command(113) opens what Recent(3) names. An
    // empty entry gives an empty string.
    static std::string Recent(int n)
    {
        char buffer[kPathSize];
        GetLastFourFileName(110 + n, buffer);
        return buffer;
    }
    // Counts the beeps so far, so tests compare with a count taken beforehand.
    size_t Beeps() const { return headless->beeps().size(); }

    dvtest::CaseFolder folder;
    // Has no slash at its end; the tests add one before a file name.
    std::string dir;
    signed char savedZoom[ZoomSzTblSz];
};

TEST_F(Commands, MissingFileOpensBlankImageOfThatNameThatSavesThere)
{
    const std::string path = dir + "/Fresh.pcx";
    OpenViaFile(path.c_str());
    Pump();
    ASSERT_EQ(BmpTblSz, 1);
    EXPECT_EQ(std::string(BmpTbl[0].path), path);
    EXPECT_EQ((BmpTbl[0].flags & kFileTypeMask) >> kFileTypeShift, kFileBMP) << "whatever the name says";
    EXPECT_EQ(BmpTbl[0].width, GetSystemMetrics(SM_CXSCREEN));
    HDC dc = CreateScreenDC();
    // A bitmap can be selected into one memory DC at a time, so the working bitmap is taken out
    // again before the program needs it.
    HGDIOBJ old = SelectObject(dc, BmpTbl[0].hWorking);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_EQ(Recent(1), "") << "a file not read is not a recent file";

    // Set by hand, since nothing was drawn; the save below must clear it.
    BmpTbl[0].flags |= kAltered;
    EXPECT_EQ(Command(103), 1);
    EXPECT_TRUE(shown.empty());
    // A plain save follows the type kept in the flags, not the name: this file is called Fresh.pcx
    // and holds a BMP.
    EXPECT_EQ(DetermineFileType(path.c_str()), kFileBMP);
    EXPECT_FALSE(BmpTbl[0].flags & kAltered);
}

TEST_F(Commands, SaveOfUntitledImageAsksForNameAndCancelKeepsItUntitledAndAltered)
{
    Command(101);
    ASSERT_EQ(BmpTblSz, 1);
    BmpTbl[0].flags |= kAltered;
    // Queued before the command, because Command(103) does not return while the dialog is open.
    whenIdle.push_back([&] {
        char caption[64] = "";
        GetWindowText(Dialog(), caption, sizeof caption);
        EXPECT_STREQ(caption, "Save As");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(Dialog(), chx1))) << "FILEDLG hides the read-only box";
        QueueCancel();
    });
    EXPECT_EQ(Command(103), 0);
    // Shows that the dialog came up and the step ran; otherwise its expectations would have been
    // skipped without a failure.
    EXPECT_TRUE(whenIdle.empty());
    EXPECT_EQ(BmpTbl[0].untitled, 1);
    EXPECT_STREQ(BmpTbl[0].path, "");
    EXPECT_TRUE(BmpTbl[0].flags & kAltered);
    EXPECT_EQ(TitleOf(ViewTbl[0].hChild), "Bitmap1");
}

TEST_F(Commands, SaveAsAddsTheTypesExtensionKeepsTheLetterCaseAndOffersTheDirectoryAgain)
{
    Command(101);
    // The name has no extension and the new image is a BMP, so ".bmp" is added; the space and the
    // capitals stay.
    whenIdle.push_back([&] { QueueTyped(dir + "/Holiday Pic"); });
    EXPECT_EQ(Command(104), 1);
    const std::string saved = dir + "/Holiday Pic.bmp";
    EXPECT_EQ(std::string(BmpTbl[0].path), saved);
    EXPECT_EQ(BmpTbl[0].untitled, 0);
    EXPECT_EQ(TitleOf(ViewTbl[0].hChild), "Holiday Pic.bmp");
    EXPECT_EQ(DetermineFileType(saved.c_str()), kFileBMP);
    EXPECT_EQ(Recent(1), saved);

    // The second dialog splits the saved path: the file name goes into the edit field and the
    // directory into the static text.
    whenIdle.push_back([&] {
        EXPECT_EQ(FieldText(edt1), "Holiday Pic.bmp");
        EXPECT_EQ(FieldText(stc1), dir);
        QueueCancel();
    });
    EXPECT_EQ(Command(104), 0);
    EXPECT_EQ(std::string(BmpTbl[0].path), saved);
}

// Saving another image at the closing question leaves the light of the one shown as it was.
TEST_F(Commands, SavingAnotherImageLeavesTheShownImagesSaveLight)
{
    const std::string first = WriteImageFile("first.bmp"), second = WriteImageFile("second.bmp");
    OpenViaFile(first.c_str());
    OpenViaFile(second.c_str());
    Pump();
    // The view shows image 1, opened last, so moving CurrBmp below makes the image to save differ
    // from the image shown.
    ASSERT_EQ(ViewImage(&ViewTbl[CurrView]), 1);
    BmpTbl[0].flags |= kAltered;
    BmpTbl[1].flags |= kAltered;
    SetSaveLite(1);
    CurrBmp = 0;  // as the closing question saves image 0 while image 1 is shown
    EXPECT_EQ(Command(103), 1);
    CurrBmp = 1;
    EXPECT_FALSE(BmpTbl[0].flags & kAltered);
    EXPECT_EQ(GetSaveLite(), 1) << "the shown image still needs saving";
    // This time the image saved is the one shown, so the light goes out.
    EXPECT_EQ(Command(103), 1);
    EXPECT_EQ(GetSaveLite(), 0);
}

// A save that fails at any write call of the file, in each type, says so and keeps the image
// altered (its save light on) and the old file as it was, with nothing left beside it.
TEST_F(Commands, ASaveFailingAtAnyWriteKeepsTheImageAlteredAndTheOldFile)
{
    const struct {
        const char* name;
        int (*write)(HBITMAP, LPCSTR);
        int type;
    } files[] = {{"old.bmp", WriteBMPFile, kFileBMP}, {"old.pcx", WritePCXFile, kFilePCX}, {"old.png", WritePNGFile, kFilePNG}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // A fresh folder for each type, so that counting its entries below finds a temporary file
        // left behind and nothing from the round before.
        fs::remove_all(dir + "/d");
        fs::create_directory(dir + "/d");
        const std::string file = dir + "/d/" + f.name;
        HBITMAP hbm = MakeImage(40, 30, RGB(0, 128, 255));
        ASSERT_EQ(f.write(hbm, file.c_str()), 1);
        DeleteObject(hbm);
        std::ifstream in(file, std::ios::binary);
        const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        OpenViaFile(file.c_str());
        Pump();
        ASSERT_EQ(BmpTblSz, 1);
        ASSERT_EQ(ImageFileType(BmpTbl[0]), f.type);
        // One good save measures how many write calls this type takes; the loop below then fails
        // each of them in turn.
        const long before = kernel::WriteCallCount();
        BmpTbl[0].flags |= kAltered;
        ASSERT_EQ(Command(103), 1);
        const long calls = kernel::WriteCallCount() - before;
        // With a single call there would be no failure after part of the file had been written.
        ASSERT_GE(calls, 2);
        // The good save may have written other bytes than the first writer did, so the old content
        // is put back before it serves as the reference.
        std::ofstream(file, std::ios::binary) << old;
        for (long k = 1; k <= calls; ++k) {
            shown.clear();
            BmpTbl[0].flags |= kAltered;
            SetSaveLite(1);
            // Makes the k-th write call from here fail with "no space left", as on a full disk.
            kernel::FailWriteAt(k, ENOSPC);
            // The result is 1 for a failed save as well, so the failure has to be read from the
            // message, the flag and the light.
            EXPECT_EQ(Command(103), 1);
            // Disarmed at once, so that a failure still pending cannot strike a later write.
            kernel::FailWriteAt(0, 0);
            ASSERT_EQ(shown.size(), 1u) << "write " << k << " of " << calls;
            EXPECT_EQ(shown[0].text, "Error Writing to Disk!");
            EXPECT_TRUE(BmpTbl[0].flags & kAltered) << "write " << k;
            EXPECT_EQ(GetSaveLite(), 1) << "write " << k;
            std::ifstream again(file, std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), old);
            EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/d"), fs::directory_iterator()), 1);
        }
        shown.clear();
        // Goes from the last view down, because a closed view leaves the table and the lower
        // indexes stay valid. The altered flag is cleared first so that closing does not ask
        // whether to save.
        for (int v = ViewTblSz - 1; v >= 0; --v) {
            BmpTbl[ViewImage(&ViewTbl[v])].flags &= static_cast<WORD>(~kAltered);
            SendMessage(ViewTbl[v].hChild, WM_CLOSE, 0, 0);
        }
        Pump();
    }
}

TEST_F(Commands, AnImagesTypeGivesItsExtensionAndFilterWhichTheNextOpenKeeps)
{
    const struct {
        int type;
        const char* name;
    } cases[] = {{kFilePCX, "/pic.pcx"}, {kFilePNG, "/pic.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Command(101);
        // Images of earlier rounds stay open, so the new one is last in the table: index 0 in the
        // first round, 1 in the second.
        const int bmpIdx = BmpTblSz - 1;
        // A new image's type bits are 0, the BMP type, so setting bits is enough to make it a PCX
        // or PNG image.
        BmpTbl[bmpIdx].flags |= kAltered | (c.type << kFileTypeShift);
        whenIdle.push_back([&] {
            // The type's number is also its place in the filter list, so the two compare directly.
            EXPECT_EQ(SendDlgItemMessage(Dialog(), cmb1, CB_GETCURSEL, 0, 0), c.type) << "the type's filter";
            QueueTyped(dir + "/pic");
        });
        EXPECT_EQ(Command(104), 1);
        EXPECT_EQ(std::string(BmpTbl[bmpIdx].path), dir + c.name);
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(DetermineFileType((dir + c.name).c_str()), c.type);
        EXPECT_FALSE(BmpTbl[bmpIdx].flags & kAltered);

        whenIdle.push_back([&] {
            EXPECT_EQ(SendDlgItemMessage(Dialog(), cmb1, CB_GETCURSEL, 0, 0), c.type) << "the filter chosen last";
            // For "/pic.pcx" the field must hold "*.pcx": the pattern of the filter kept from the
            // save, not the name saved.
            EXPECT_EQ(FieldText(edt1), std::string("*") + std::strrchr(c.name, '.')) << "Open starts without a name";
            QueueCancel();
        });
        // A cancelled Open returns 1, while a cancelled Save or Save As returns 0.
        EXPECT_EQ(Command(102), 1);
    }
}

TEST_F(Commands, TheFileDialogListsEveryTypeAndThenAllFiles)
{
    whenIdle.push_back([&] {
        const HWND types = GetDlgItem(Dialog(), cmb1);
        std::vector<std::string> items;
        // The order counts as well as the wording, since a type's number is used as its index in
        // this list; "All Files" comes after the types, at index 3.
        for (LRESULT i = 0; i < SendMessage(types, CB_GETCOUNT, 0, 0); ++i) {
            char text[64] = "";
            SendMessage(types, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        EXPECT_EQ(items, (std::vector<std::string>{"Bitmap Files (*.BMP)", "PCX Files (*.PCX)", "PNG Files (*.PNG)",
                                                   "All Files (*.*)"}));
        QueueCancel();
    });
    EXPECT_EQ(Command(102), 1);
}

// A name ending in .bmp, .pcx or .png (in any letter case) saves as that type whatever filter is
// picked, so that a file is what its name says; any other name takes the filter's type, or the
// image's own under "All Files"; a name without an extension gets the picked type's.
TEST_F(Commands, ANamesExtensionDecidesTheTypeAndTheFilterDecidesForOtherNames)
{
    // Some rows traced: "c.PNG" under the BMP filter becomes a PNG; "d.img" under PCX becomes a
    // PCX and keeps its name; "f.img" under "All Files" stays the BMP the new image was; "g" under
    // PNG is saved as "g.png".
    const struct {
        int filter;  // 0-3, as listed
        const char* name;
        int type;
        const char* saved;
    } cases[] = {
        {1, "a.bmp", kFileBMP, "a.bmp"},       {2, "b.pcx", kFilePCX, "b.pcx"},     {0, "c.PNG", kFilePNG, "c.PNG"},
        {1, "d.img", kFilePCX, "d.img"},       {2, "e.picture", kFilePNG, "e.picture"}, {3, "f.img", kFileBMP, "f.img"},
        {2, "g", kFilePNG, "g.png"},           {1, "h", kFilePCX, "h.pcx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Command(101);
        const int bmpIdx = BmpTblSz - 1;
        BmpTbl[bmpIdx].flags |= kAltered;
        // A new image starts at filter 0, so c.filter presses of Down reach the wanted one. They
        // are handled after this step ends, which is why the name is typed in a second step.
        whenIdle.push_back([&] {
            SetFocus(GetDlgItem(Dialog(), cmb1));
            for (int i = 0; i < c.filter; ++i)
                QueueTap(VK_DOWN);
        });
        whenIdle.push_back([&] {
            EXPECT_EQ(SendDlgItemMessage(Dialog(), cmb1, CB_GETCURSEL, 0, 0), c.filter);
            QueueTyped(dir + "/" + c.name);
        });
        EXPECT_EQ(Command(104), 1);
        const std::string saved = dir + "/" + c.saved;
        EXPECT_EQ(std::string(BmpTbl[bmpIdx].path), saved);
        EXPECT_EQ(ImageFileType(BmpTbl[bmpIdx]), c.type);
        EXPECT_EQ(DetermineFileType(saved.c_str()), c.type) << "the file is what the image's type says";
        EXPECT_FALSE(BmpTbl[bmpIdx].flags & kAltered);
        EXPECT_TRUE(shown.empty());
        // Reopened, the file's first bytes decide.
        OpenViaFile(saved.c_str());
        Pump();
        // The reopened image is last in the table. For "d.img" the name says nothing of a PCX, so
        // the type must come from the content.
        EXPECT_EQ(ImageFileType(BmpTbl[BmpTblSz - 1]), c.type);
        EXPECT_EQ(BmpTbl[BmpTblSz - 1].width, BmpTbl[bmpIdx].width);
        // Both images have been saved or just read, so they close without a question; the next
        // round starts with empty tables.
        for (int v = ViewTblSz - 1; v >= 0; --v)
            SendMessage(ViewTbl[v].hChild, WM_CLOSE, 0, 0);
        Pump();
    }
}

TEST_F(Commands, OpenFileOpensTheChosenFileAndAnotherViewShowsTheSameImage)
{
    // The size differs from WriteImageFile's default of 8 by 8, so the width checked below shows
    // that this file was read.
    const std::string path = WriteImageFile("Chosen.bmp", 10, 7);
    whenIdle.push_back([&] {
        char caption[64] = "";
        GetWindowText(Dialog(), caption, sizeof caption);
        EXPECT_STREQ(caption, "Open");
        QueueTyped(path);
    });
    EXPECT_EQ(Command(102), 1);
    ASSERT_EQ(BmpTblSz, 1);
    EXPECT_EQ(std::string(BmpTbl[0].path), path);
    EXPECT_EQ(BmpTbl[0].width, 10);
    EXPECT_EQ(Recent(1), path);

    // A second view adds to the views but not to the images; its title takes the number 2.
    EXPECT_EQ(Command(109), 1);
    EXPECT_EQ(ViewTblSz, 2);
    EXPECT_EQ(BmpTblSz, 1);
    EXPECT_EQ(TitleOf(ViewTbl[1].hChild), "Chosen.bmp(2)");
}

TEST_F(Commands, FilesThatCannotBeReadOpenNothingWithTheirMessage)
{
    const std::string text = dir + "/notes.bmp";
    // The temporary stream closes at the end of the statement, so the words are on disk before the
    // file is opened. The .bmp name does not help: the content is unknown.
    std::ofstream(text) << "just some words, not a picture";
    const std::string pcx = dir + "/scan.pcx";
    {
        // The inner block closes the stream, so the whole header is written before OpenViaFile
        // reads it.
        std::ofstream out(pcx, std::ios::binary);
        std::string header(128, '\0');
        header[0] = 0x0A, header[1] = 5, header[2] = 1;  // 0 bits a pixel: no layout that is read
        out << header;
    }
    // A BMP file whose rows stop early, and a PNG file cut in its header.
    const std::string cut = WriteImageFile("cut.bmp");
    // The headers stay whole and promise more pixel data than the file still has.
    fs::resize_file(cut, fs::file_size(cut) - 10);
    const std::string png = dir + "/cut.png";
    std::ofstream(png, std::ios::binary) << "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
    // What is there but is no file (dropped, typed or on the command line) is refused at once:
    // it is neither read, which could wait for ever, nor taken for a new name.
    const std::string pipe = dir + "/pipe.bmp";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Named like a picture, so the refusal rests on its being a directory. The string hides the
    // fixture's member of the same name for the rest of this test.
    const std::string folder = dir + "/folder.bmp";
    fs::create_directory(folder);
    const std::string damaged = "Cannot Read the File: It is Damaged or of a Kind Dravelin Does Not Know!";
    const struct {
        std::string path;
        std::vector<std::string> messages;
    } cases[] = {
        {text, {"Unknown File Type: Cannot Open!"}},
        {pcx, {"This is not a PCX File!", damaged}},
        {cut, {damaged}},
        {png, {damaged}},
        {pipe, {"Unable to Open File!"}},
        {folder, {"Unable to Open File!"}},
        {"/dev/zero", {"Unable to Open File!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        shown.clear();
        OpenViaFile(c.path.c_str());
        Pump();
        std::vector<std::string> texts;
        for (const auto& m : shown) {
            texts.push_back(m.text);
            EXPECT_EQ(m.flags, static_cast<UINT>(MB_ICONHAND));
        }
        EXPECT_EQ(texts, c.messages);
        EXPECT_EQ(BmpTblSz, 0);
        EXPECT_EQ(Recent(1), "");
    }
}

TEST_F(Commands, ZoomAndPenStopAtTheirLimitsWithoutReachingTheView)
{
    Open("/pics/a.bmp");
    // Each command is tried one step before its limit and at it. From 7, command 307 moves the
    // panel to 8 and returns 0, leaving the rest to the view; from 8 it stays there and returns 1,
    // so the view is not asked.
    const struct {
        unsigned cmd;
        int (*get)();
        void (*set)(int);
        int from, result, after;
    } cases[] = {
        {307, GetZoomDisp, SetZoomDisp, 7, 0, 8},
        {307, GetZoomDisp, SetZoomDisp, 8, 1, 8},
        {308, GetZoomDisp, SetZoomDisp, 2, 0, 1},
        {308, GetZoomDisp, SetZoomDisp, 1, 1, 1},
        {351, GetPenSzDisp, SetPenSzDisp, 7, 0, 8},
        {351, GetPenSzDisp, SetPenSzDisp, 8, 1, 8},
        {352, GetPenSzDisp, SetPenSzDisp, 2, 0, 1},
        {352, GetPenSzDisp, SetPenSzDisp, 1, 1, 1},
    };
    for (const auto& c : cases) {
        c.set(c.from);
        EXPECT_EQ(Command(c.cmd), c.result) << c.cmd << " from " << c.from;
        EXPECT_EQ(c.get(), c.after) << c.cmd << " from " << c.from;
    }
    // The panel's zoom changed above, yet the view's step is still 0, because Command does not
    // pass a result of 0 on.
    EXPECT_EQ((ViewTbl[0].flags1 & kViewZoomMask) >> kViewZoomShift, 0) << "the view zooms only when passed on";

    SetPenStyleDisp(354);
    EXPECT_EQ(Command(354), 1) << "the line style already chosen";
    EXPECT_EQ(Command(353), 0);
    EXPECT_EQ(GetPenStyleDisp(), 353);
}

TEST_F(Commands, CtrlTabGoesBackRoundTheViewsAndCtrlShiftTabForward)
{
    for (const char* path : {"/pics/a.bmp", "/pics/b.bmp", "/pics/c.bmp"})
        Open(path);
    // Opening leaves the last view active, so the first is activated to start from a known place:
    // back gives 0 to 2, forward 2 to 0 and then 1.
    SendMessage(hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(ViewTbl[0].hChild), 0);
    Pump();
    ASSERT_EQ(CurrView, 0);
    EXPECT_EQ(Command(473), 1);
    EXPECT_EQ(CurrView, 2) << "from the first view to the last";
    EXPECT_EQ(Command(474), 1);
    EXPECT_EQ(CurrView, 0) << "from the last view to the first";
    EXPECT_EQ(Command(474), 1);
    EXPECT_EQ(CurrView, 1);
}

TEST_F(Commands, CtrlTabWithOneViewKeepsItAndWithNoneDoesNothing)
{
    EXPECT_EQ(Command(473), 1) << "no views: nothing to bring up";
    EXPECT_EQ(ViewTblSz, 0);
    Open("/pics/only.bmp");
    ASSERT_EQ(CurrView, 0);
    for (unsigned cmd : {473u, 474u}) {
        EXPECT_EQ(Command(cmd), 1);
        EXPECT_EQ(CurrView, 0);
        const LRESULT active = SendMessage(hClient, WM_MDIGETACTIVE, 0, 0);  // maximised flag above
        // The handle is in the low word and the maximised flag in the high one; comparing the
        // whole result would fail for a maximised view.
        EXPECT_EQ(reinterpret_cast<HWND>(static_cast<UINT_PTR>(LOWORD(active))), ViewTbl[0].hChild);
    }
}

// Without memory nothing opens, each step says what it could not make, and nothing is left over
// (the fixture counts the objects).
TEST_F(Commands, RunningOutOfMemoryOpensNothingAndSaysWhatCouldNotBeMade)
{
    // Made before the ceiling is set, so that the last case runs out of memory on the working copy
    // and not on this image.
    HBITMAP image = MakeImage(64, 64, RGB(0, 0, 255));
    const struct {
        const char* name;
        std::function<void()> open;
        std::vector<std::string> messages;
    } cases[] = {
        {"a new image", [] { MainCommand(101); }, {"Insufficient Memory to Create Bitmap!"}},
        {"a pattern image", [] { MainCommand(451); }, {"Insufficient Memory to Create Image!"}},
        {"the working copy of an opened image", [&] { InitBmpInfo(image, "/p/opened.bmp", 0); },
         {"Insufficient Memory to Copy Bitmap Image", "Insufficient Memory to Display Bitmap Image"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        // Leaves room for just 16 more than is reserved already, too little even for the small
        // pattern image.
        kernel::SetMemoryCeiling(kernel::ReservedMemory() + 16);
        // The cases call the program directly and not through Command, whose Pump would run under
        // the ceiling too. It is lifted before messages are pumped and the texts checked.
        c.open();
        kernel::SetMemoryCeiling(SIZE_MAX);
        Pump();
        std::vector<std::string> texts;
        for (const auto& message : shown)
            texts.push_back(message.text);
        EXPECT_EQ(texts, c.messages);
        EXPECT_EQ(BmpTblSz, 0);
        EXPECT_EQ(ViewTblSz, 0);
    }
}

TEST_F(Commands, RecentFilesOpenTheirEntryAndKeepTheListInOrder)
{
    std::vector<std::string> paths;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp", "E.bmp"})
        paths.push_back(WriteImageFile(name));
    for (const std::string& path : paths)
        OpenViaFile(path.c_str());
    Pump();
    ASSERT_EQ(BmpTblSz, 5);
    EXPECT_EQ(Recent(1), paths[4]) << "letter case kept";
    EXPECT_EQ(Recent(4), paths[1]) << "the fifth file dropped the first";

    EXPECT_EQ(Command(113), 1);  // entry 3, c.bmp
    // Opening a recent file that is already open makes another image; it does not bring the first
    // one up.
    ASSERT_EQ(BmpTblSz, 6);
    EXPECT_EQ(std::string(BmpTbl[5].path), paths[2]);
    EXPECT_EQ(BmpTbl[5].width, 8);
    // Before the command the list was E, d, c, b. Opening c moves it to the front without a second
    // entry, which gives c, E, d, b.
    const std::string order[] = {paths[2], paths[4], paths[3], paths[1]};
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(Recent(n), order[n - 1]) << "entry " << n;

    // The entry stays in the list though its file is gone, and opening it follows the path for a
    // missing file: a blank image of screen size that keeps the name.
    fs::remove(paths[3]);  // entry 3 now
    EXPECT_EQ(Command(113), 1);
    ASSERT_EQ(BmpTblSz, 7);
    EXPECT_EQ(std::string(BmpTbl[6].path), paths[3]);
    EXPECT_EQ(BmpTbl[6].width, GetSystemMetrics(SM_CXSCREEN)) << "a deleted file opens blank";
}

TEST_F(Commands, EmptyRecentEntryOnlyBeeps)
{
    const size_t beeps = Beeps();
    // Nothing has been opened, so entry 2 is empty. The command still returns 1: it is dealt with
    // here.
    EXPECT_EQ(Command(112), 1);
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(BmpTblSz, 0);
}

TEST_F(Commands, SaveToClipboardCopiesTheImageAndOpenFromClipboardMakesAnUntitledImage)
{
    // Needs an empty clipboard, which TearDown leaves behind after each test of this fixture.
    Command(108);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "There is No Bitmap Image on the Clipboard!");
    EXPECT_EQ(BmpTblSz, 0);

    Open("/pics/red.bmp", 12, 6, RGB(255, 0, 0));
    EXPECT_EQ(Command(110), 1);
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(Command(108), 1);
    ASSERT_EQ(BmpTblSz, 2);
    EXPECT_EQ(BmpTbl[1].untitled, 1);
    EXPECT_EQ(BmpTbl[1].width, 12);
    EXPECT_EQ(BmpTbl[1].height, 6);
    // Both buffers start as zeros and are larger than a 12 by 6 image needs, so comparing them
    // whole is the same as comparing the copied bytes.
    std::vector<BYTE> original(4096), pasted(4096);
    const LONG bytes = GetBitmapBits(BmpTbl[0].hWorking, 4096, original.data());
    ASSERT_GT(bytes, 0);
    EXPECT_EQ(GetBitmapBits(BmpTbl[1].hWorking, 4096, pasted.data()), bytes);
    EXPECT_EQ(original, pasted);
    // The pasted image has a bitmap of its own, so drawing on one leaves the other alone.
    EXPECT_NE(BmpTbl[1].hWorking, BmpTbl[0].hWorking);
}

TEST_F(Commands, PatternImageOpensOnceAndSavesIntoItsPatternOnly)
{
    Open("/pics/a.bmp");
    EXPECT_EQ(Command(452), 1);
    EXPECT_EQ(Command(452), 1);
    ASSERT_EQ(BmpTblSz, 2) << "the second choice brings the open pattern image up";
    EXPECT_EQ(TitleOf(ViewTbl[1].hChild), "Pattern2");
    EXPECT_EQ(BmpTbl[1].width, 8);

    BmpTbl[1].flags |= kAltered;
    // Save As is refused for a pattern, with a result of 1 all the same; the altered flag shows
    // that nothing was saved. Command 103 then puts the image into its pattern.
    EXPECT_EQ(Command(104), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Cannot Save to Disk");
    EXPECT_EQ(shown[0].flags, static_cast<UINT>(MB_ICONHAND));
    EXPECT_TRUE(BmpTbl[1].flags & kAltered);
    EXPECT_EQ(Command(103), 1);
    EXPECT_FALSE(BmpTbl[1].flags & kAltered);
    EXPECT_STREQ(BmpTbl[1].path, "") << "the image keeps no path";
    EXPECT_TRUE(fs::exists(dir + "/DRAVELIN.PAT")) << "the patterns are kept in the pattern file";
    // The four user patterns start at brush 20, so pattern 2, opened by command 452, is brush 21.
    ASSERT_NE(BrushTbl[21], nullptr) << "the image became pattern 2";
    DeleteObject(BrushTbl[21]);  // the panels that would own it are not made here
    // Cleared so that no later code finds a deleted brush in the global table.
    BrushTbl[21] = nullptr;
}

// Fixture for the zoom settings, opened by command 309. Fields 101 to 108 stand for ZoomSzTbl
// entries 0 to 7, so field 103 is entry 2.
class ZoomDialog : public Commands {
protected:
    // Enter on a good factor closes the dialog; after a refused one it stays open, and the next
    // step in whenIdle runs.
    void QueueFactor(int field, const std::string& text)
    {
        SetDlgItemText(Dialog(), field, text.c_str());
        QueueTap(VK_RETURN);
    }
};

TEST_F(ZoomDialog, FactorsOutsideOneTo127AreRefusedWithBeepAndFocus)
{
    const signed char before[ZoomSzTblSz] = {1, 2, 4, 6, 8, 12, 16, 20};
    std::memcpy(ZoomSzTbl, before, sizeof before);
    // Covers both sides of the range, an empty field, a fraction and a number with a letter after
    // it. 128 is the first value a signed char entry cannot hold.
    const char* const refused[] = {"0", "-2", "", "1.5", "128", "3x"};
    const size_t beeps = Beeps();
    whenIdle.push_back([&] {
        EXPECT_EQ(FieldText(101), "1");
        EXPECT_EQ(FieldText(108), "20");
        QueueFactor(103, refused[0]);
    });
    // Step i checks that factor i was refused and enters the next one; the last step enters 3,
    // which closes the dialog. The steps run after this loop has ended, so each keeps its own copy
    // of i.
    for (size_t i = 0; i < std::size(refused); ++i)
        whenIdle.push_back([&, i] {
            EXPECT_EQ(Beeps(), beeps + i + 1) << "'" << refused[i] << "'";
            EXPECT_EQ(GetFocus(), GetDlgItem(Dialog(), 103)) << "'" << refused[i] << "'";
            QueueFactor(103, i + 1 < std::size(refused) ? refused[i + 1] : "3");
        });
    EXPECT_EQ(Command(309), 1);
    EXPECT_TRUE(whenIdle.empty());
    // The accepted 3 went into entry 2, where 4 stood; the refused factors left no trace in the
    // table.
    const signed char after[ZoomSzTblSz] = {1, 2, 3, 6, 8, 12, 16, 20};
    EXPECT_EQ(std::memcmp(ZoomSzTbl, after, sizeof after), 0);
}

TEST_F(ZoomDialog, SpinnerStepsTheFieldButNotBelowOne)
{
    whenIdle.push_back([&] {
        HWND field = GetDlgItem(Dialog(), 101);
        // Sent as the spinner would: the field's id in wParam and the direction in the high word
        // of lParam. Factor 1 is already the lowest, so it stays.
        SendMessage(Dialog(), WM_COMMAND, 101, MAKELPARAM(0, kSpinDown));
        EXPECT_EQ(FieldText(101), "1");
        EXPECT_EQ(GetFocus(), field);
        SendMessage(Dialog(), WM_COMMAND, 106, MAKELPARAM(0, kSpinUp));
        EXPECT_EQ(FieldText(106), "13");
        EXPECT_EQ(GetFocus(), GetDlgItem(Dialog(), 106));
        QueueCancel();
    });
    EXPECT_EQ(Command(309), 1);
    EXPECT_EQ(ZoomSzTbl[5], 12) << "Cancel keeps the table";
}

// The spinner keeps a field within 1 to 127 whatever it holds, also a number at the top of what
// a number can hold, which must not wrap round to a negative one.
TEST_F(ZoomDialog, SpinnerStopsAtTheLargestFactorWithoutOverflowing)
{
    // The field's number is brought into range and not just stepped: 9223372036854775807 stepped
    // down gives 126, one below the limit, and an empty field counts as 0, so one step up gives 1.
    const struct {
        const char* text;
        WORD code;
        const char* after;
    } cases[] = {
        {"127", kSpinUp, "127"},
        {"126", kSpinUp, "127"},
        {"2147483647", kSpinUp, "127"},
        {"99999999999999999999", kSpinUp, "127"},
        {"9223372036854775807", kSpinDown, "126"},
        {"-2147483648", kSpinDown, "1"},
        {"", kSpinUp, "1"},
    };
    whenIdle.push_back([&] {
        for (const auto& c : cases) {
            // The cases share one open dialog, each overwriting the field; it is cancelled at the
            // end, so none of them reaches the table.
            SetDlgItemText(Dialog(), 104, c.text);
            SendMessage(Dialog(), WM_COMMAND, 104, MAKELPARAM(0, c.code));
            EXPECT_EQ(FieldText(104), c.after) << "'" << c.text << "'";
        }
        QueueCancel();
    });
    EXPECT_EQ(Command(309), 1);
}

TEST_F(ZoomDialog, ChangedFactorResizesTheViewsAtThatStep)
{
    Open("/pics/a.bmp", 300, 200);
    // Picks zoom step 1, which is entry 1 of the table and therefore field 102 in the dialog
    // below.
    Zoom(0, 1, false);  // factor 2: 600 x 400 pixels, wider than the view
    const short before = ViewTbl[0].maxScrollX;
    whenIdle.push_back([&] { QueueFactor(102, "5"); });
    EXPECT_EQ(Command(309), 1);
    EXPECT_EQ(ZoomSzTbl[1], 5);
    // At factor 5 the image is 1500 pixels wide instead of 600, so there must be more to scroll.
    // The range is measured again without the view being zoomed anew.
    EXPECT_GT(ViewTbl[0].maxScrollX, before) << "the view measured itself for factor 5";
}

}  // namespace
