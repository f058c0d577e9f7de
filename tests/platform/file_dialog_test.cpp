// The open and save dialogs, answered like a user in a directory tree of the test's own.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commdlg/file_dialog.h"
#include "support/case_folder.h"
#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each type is a description and a pattern list, both ending in a zero byte. The explicit final \0
// and the literal's own terminator make the empty string that ends the list.
const char kFilter[] = "Bitmap Files (*.BMP)\0*.bmp;*.dib\0Text Files (*.TXT)\0*.txt\0";

// Gives an empty string when getcwd fails. The tests compare it before and after a dialog to prove
// that the process did not change directory.
std::string CurrentDirectory()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

// The dialog calls block until the dialog ends, so a test pushes its user steps into whenIdle
// first and calls GetOpenFileName or GetSaveFileName afterwards. A step checks what is on screen
// and queues the input that brings up the state for the next step.
class FileDialogTest : public dvtest::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        root = folder.path().string();
        // Upper and lower case, a space, dot names and nested directories are mixed on purpose.
        // Adding a name here changes the exact lists that several tests expect.
        for (const char* name : {"cat.bmp", "DOG.BMP", "my file.bmp", "pic.dib", "notes.txt", ".dot.bmp",
                                 "sub/inner.bmp", "sub/inner.txt", "sub/deeper/x.bmp", ".hidden/y.bmp"}) {
            fs::create_directories(fs::path(root + "/" + name).parent_path());
            std::ofstream(root + "/" + name) << "x";
        }
        owner = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300);
        // Ends whichever window is active, so a message box above the dialog is closed as well. A
        // test that replaces onMessage loses this way out and must close its dialog itself.
        onMessage = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
            if (msg == WM_CANCELMODE)
                EndDialog(GetActiveWindow(), IDCANCEL);  // a test without steps left
            return false;
        };
        Pump();
        std::memset(file, 0, sizeof file);
        std::memset(title, 0, sizeof title);
        // The record is zeroed by its initializer, so whatever is not set here stays null or 0,
        // Flags included.
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = kFilter;
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        // The record only points at root, file and title. None of them may be reallocated or go
        // away while ofn is in use, so root stays unchanged after this.
        ofn.lpstrInitialDir = root.c_str();
        ofn.lpstrDefExt = "bmp";
    }
    void TearDown() override
    {
        HeadlessTest::TearDown();
    }

    // This is the active window, not a stored handle: while a message box is up, it returns the
    // box, and Control and TextOf then look there too.
    static HWND Dialog() { return GetActiveWindow(); }
    static HWND Control(int id) { return GetDlgItem(Dialog(), id); }

    static std::string TextOf(int id)
    {
        char text[4096] = "";
        GetDlgItemText(Dialog(), id, text, sizeof text);
        return text;
    }

    // List boxes and combo boxes use different message numbers, hence the flag. An error count is
    // negative, so the loop does not run and the result is empty.
    static std::vector<std::string> ListItems(int id, bool combo = false)
    {
        std::vector<std::string> items;
        LRESULT count = SendDlgItemMessage(Dialog(), id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char text[4096] = "";
            // The message carries no buffer size, so the buffer has to be larger than the longest
            // entry.
            SendDlgItemMessage(Dialog(), id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        return items;
    }

    // What a user types into the name field, then Enter.
    void QueueTyped(const std::string& text)
    {
        // The text is set at once and replaces what was there; only Enter goes through the input
        // queue. This allows spaces, slashes and accented letters that have no simple key code.
        SetDlgItemText(Dialog(), edt1, text.c_str());
        QueueTap(VK_RETURN);
    }

    void QueueClickOn(HWND control)
    {
        RECT r;
        // The rectangle is in screen coordinates, so its centre can be clicked without conversion.
        GetWindowRect(control, &r);
        QueueClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    // A double click on the list entry with this text.
    void QueueDoubleClickEntry(int id, const std::string& text)
    {
        HWND list = Control(id);
        // Starting at -1 searches the whole list from its first entry. The comparison covers the
        // full text but ignores letter case.
        LRESULT index = SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(text.c_str()));
        // A missing entry gives -1. The assertion then leaves only this helper, without queuing a
        // click; the calling step goes on.
        ASSERT_GE(index, 0) << text;
        // An entry scrolled out of view has a rectangle outside the visible list, and a click
        // there would miss it.
        SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
        RECT r;
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        // The item rectangle is relative to the list's client area, while the clicks need screen
        // positions.
        ClientToScreen(list, &p);
        // Two clicks at the same point, one right after the other, make the double click.
        QueueClick(p.x, p.y);
        QueueClick(p.x, p.y);
    }

    // Builds what the directory list shows above the subdirectories: "/tmp/x" gives "/", "tmp",
    // "x". relative_path drops the leading slash, so the root appears just once.
    std::vector<std::string> Levels(const std::string& dir)
    {
        std::vector<std::string> out{"/"};
        for (const auto& part : fs::path(dir).relative_path())
            out.push_back(part.string());
        return out;
    }

    dvtest::CaseFolder folder;
    std::string root;
    HWND owner = nullptr;
    char file[300];
    char title[64];
    OPENFILENAME ofn{};
};

TEST_F(FileDialogTest, ShowsTheDirectoryAndChoosesAFileByDoubleClick)
{
    const std::string cwd = CurrentDirectory();
    // The step captures locals by reference. That works because it runs inside the dialog call
    // below, while this function is still active.
    whenIdle.push_back([&] {
        char caption[32];
        GetWindowText(Dialog(), caption, sizeof caption);
        EXPECT_STREQ(caption, "Open");
        EXPECT_EQ(TextOf(stc1), root);
        EXPECT_EQ(TextOf(edt1), "*.bmp;*.dib");
        EXPECT_EQ(GetFocus(), Control(edt1));
        // Both patterns, any letter case; dot files and other types left out.
        EXPECT_EQ(ListItems(lst1), (std::vector<std::string>{"cat.bmp", "DOG.BMP", "my file.bmp", "pic.dib"}));
        // The list holds the path from the root down to the current directory, then its
        // subdirectories. ".hidden" is left out like the dot files.
        std::vector<std::string> dirs = Levels(root);
        dirs.push_back("sub");
        EXPECT_EQ(ListItems(lst2), dirs);
        // The current directory is selected. For a root of "/tmp/x" the list is "/", "tmp", "x",
        // "sub", so its index is 4 - 2 = 2.
        EXPECT_EQ(SendDlgItemMessage(Dialog(), lst2, LB_GETCURSEL, 0, 0), static_cast<LRESULT>(dirs.size() - 2));
        EXPECT_EQ(ListItems(cmb1, true), (std::vector<std::string>{"Bitmap Files (*.BMP)", "Text Files (*.TXT)"}));
        EXPECT_FALSE(IsWindowVisible(Control(pshHelp)));  // no OFN_SHOWHELP
        EXPECT_TRUE(IsWindowVisible(Control(chx1)));
        // The check box has to be clicked first, because the double click on the file ends the
        // dialog.
        QueueClickOn(Control(chx1));
        QueueDoubleClickEntry(lst1, "my file.bmp");
    });
    ofn.Flags = OFN_FILEMUSTEXIST;
    ASSERT_TRUE(GetOpenFileName(&ofn));
    const std::string expected = root + "/my file.bmp";
    EXPECT_EQ(std::string(file), expected);
    // Offsets count from 0 in the full path: the name begins after the directory and one slash.
    EXPECT_EQ(ofn.nFileOffset, root.size() + 1);
    // Points at the first character after the dot, here the three letters of "bmp" at the end.
    EXPECT_EQ(ofn.nFileExtension, expected.size() - 3);
    EXPECT_STREQ(title, "my file.bmp");
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    EXPECT_TRUE(ofn.Flags & OFN_READONLY);  // the box was checked
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(CurrentDirectory(), cwd);  // the program's working directory stays
    // A modal dialog disables its owner while it runs; this proves that the owner was enabled
    // again.
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(FileDialogTest, TypedNamesTakeTheDefaultExtensionOnlyWithoutOne)
{
    // The directory has to be there before the dialog opens, because one of the names below leads
    // into it.
    fs::create_directories(root + "/Ünïcode dir");
    struct Case {
        const char* typed;
        const char* defExt;
        std::string expected;
    };
    // "new." ends in a dot and counts as having an extension, so nothing is added. A default given
    // as ".bmp" does not double the dot, ".." is resolved, and an absolute path ignores the
    // initial directory. The last case must stay last, since the checks after the loop look at its
    // result.
    const Case cases[] = {
        {"new", "bmp", root + "/new.bmp"},
        {"new.pcx", "bmp", root + "/new.pcx"},
        {"new.", "bmp", root + "/new."},
        {".profile", "bmp", root + "/.profile.bmp"},  // a leading dot is no extension
        {"new", nullptr, root + "/new"},
        {"sub/../sub/inner", ".bmp", root + "/sub/inner.bmp"},
        {"Ünïcode dir/a b", "bmp", root + "/Ünïcode dir/a b.bmp"},
        {"/srv/elsewhere.txt", "bmp", "/srv/elsewhere.txt"},
    };
    for (const Case& c : cases) {
        whenIdle.push_back([&] {
            // Only the first case can rely on the selected pattern: file is still empty then,
            // whereas later calls start with the previous result in it.
            if (&c == &cases[0]) {
                // Real keys over the selected pattern, as a user types.
                for (const char* k = c.typed; *k; ++k)
                    QueueTap(static_cast<unsigned>(std::toupper(static_cast<unsigned char>(*k))));
                QueueTap(VK_RETURN);
            } else {
                QueueTyped(c.typed);
            }
        });
        ofn.lpstrDefExt = c.defExt;
        // file still holds the path from the case before, but the relative names are expected
        // under root, so lpstrInitialDir has to win over the directory in file.
        ASSERT_TRUE(GetSaveFileName(&ofn)) << c.typed;
        EXPECT_EQ(std::string(file), c.expected) << c.typed;
        EXPECT_EQ(std::string(title), fs::path(c.expected).filename().string()) << c.typed;
    }
    // sizeof counts the terminating zero, so 1 is taken off: "/srv/elsewhere." has 15 characters
    // and the extension starts at index 15.
    EXPECT_EQ(ofn.nFileExtension, sizeof "/srv/elsewhere." - 1);  // kept its own, which differs from ".bmp"
    EXPECT_TRUE(ofn.Flags & OFN_EXTENSIONDIFFERENT);
}

// Each step checks the effect of the input queued by the one before, so the steps depend on their
// order. A typed pattern or directory keeps the dialog open instead of choosing a file.
TEST_F(FileDialogTest, WildcardsFilterAndDirectoriesAreEntered)
{
    whenIdle.push_back([&] { QueueTyped("*.TXT"); });
    whenIdle.push_back([&] {
        EXPECT_EQ(ListItems(lst1), std::vector<std::string>{"notes.txt"});
        EXPECT_EQ(TextOf(edt1), "*.TXT");
        QueueTyped("sub");
    });
    whenIdle.push_back([&] {
        EXPECT_EQ(TextOf(stc1), root + "/sub");
        EXPECT_EQ(TextOf(edt1), "*.TXT");  // back to the pattern in use
        EXPECT_EQ(ListItems(lst1), std::vector<std::string>{"inner.txt"});
        // One entry does two things: it moves into "deeper" and makes "*.bmp" the pattern in use.
        QueueTyped("deeper/*.bmp");
    });
    whenIdle.push_back([&] {
        EXPECT_EQ(TextOf(stc1), root + "/sub/deeper");
        EXPECT_EQ(ListItems(lst1), std::vector<std::string>{"x.bmp"});
        // Up by the directory list: the entry of the tree's own directory.
        QueueDoubleClickEntry(lst2, fs::path(root).filename().string());
    });
    whenIdle.push_back([&] {
        EXPECT_EQ(TextOf(stc1), root);
        // The typed pattern replaced the filter's "*.bmp;*.dib", so "pic.dib" is missing and three
        // of the four pictures remain.
        EXPECT_EQ(ListItems(lst1).size(), 3u);  // still "*.bmp"
        // Enter on a selected directory entry moves there too.
        SetFocus(Control(lst2));
        // The last entry is "sub", the only subdirectory listed. Setting the selection by message
        // does not move the dialog; the Enter that follows does.
        SendDlgItemMessage(Dialog(), lst2, LB_SETCURSEL,
                           static_cast<WPARAM>(SendDlgItemMessage(Dialog(), lst2, LB_GETCOUNT, 0, 0) - 1), 0);
        QueueTap(VK_RETURN);
    });
    whenIdle.push_back([&] {
        EXPECT_EQ(TextOf(stc1), root + "/sub");
        QueueTap(VK_ESCAPE);
    });
    file[0] = '\0';
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // Both cancelling and failing return FALSE. An error code of 0 is what marks a cancel.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(file[0], '\0');
}

TEST_F(FileDialogTest, TheFilterIndexStartsTheListAndIsKept)
{
    // The index counts filter pairs from 1. Both 0 and 7 lie outside the two pairs and show the
    // first one.
    const struct {
        DWORD index;
        const char* shown;
    } starts[] = {{2, "*.txt"}, {0, "*.bmp;*.dib"}, {7, "*.bmp;*.dib"}};
    for (const auto& s : starts) {
        whenIdle.push_back([&] {
            EXPECT_EQ(TextOf(edt1), s.shown) << s.index;
            QueueTap(VK_ESCAPE);
        });
        ofn.nFilterIndex = s.index;
        EXPECT_FALSE(GetOpenFileName(&ofn));
        EXPECT_EQ(ofn.nFilterIndex, s.index);  // cancelled: untouched
    }

    ofn.nFilterIndex = 1;
    whenIdle.push_back([&] {
        SetFocus(Control(cmb1));
        // The arrow key changes the selection as a user would, which makes the dialog apply the
        // new type and refill the file list.
        QueueTap(VK_DOWN);  // the second type
    });
    whenIdle.push_back([&] {
        EXPECT_EQ(TextOf(edt1), "*.txt");
        EXPECT_EQ(ListItems(lst1), std::vector<std::string>{"notes.txt"});
        QueueDoubleClickEntry(lst1, "notes.txt");
    });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    // Choosing a file writes the type in use back to the record, unlike the cancelled runs above.
    EXPECT_EQ(ofn.nFilterIndex, 2u);
    EXPECT_EQ(std::string(file), root + "/notes.txt");
}

TEST_F(FileDialogTest, TheDrivesListOffersTheRootAndHome)
{
    const char* oldHome = std::getenv("HOME");
    // The value is copied because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", (root + "/sub").c_str(), 1);
    const std::string initial = root + "/sub/deeper";
    ofn.lpstrInitialDir = initial.c_str();
    whenIdle.push_back([&] {
        std::vector<std::string> drives = ListItems(cmb2, true);
        // At least two, not exactly two, because further entries may follow. The assertion also
        // protects the indexing below, and it leaves only this step, so HOME is still restored.
        ASSERT_GE(drives.size(), 2u);
        EXPECT_EQ(drives[0], "/");
        EXPECT_EQ(drives[1], root + "/sub");
        // Both "/" and home contain the initial directory; the closer one, at index 1, is
        // selected.
        EXPECT_EQ(SendDlgItemMessage(Dialog(), cmb2, CB_GETCURSEL, 0, 0), 1);  // home holds the directory
        SetFocus(Control(cmb2));
        QueueTap(VK_UP);
    });
    whenIdle.push_back([&] {
        EXPECT_EQ(TextOf(stc1), "/");
        EXPECT_EQ(ListItems(lst2)[0], "/");
        QueueClickOn(Control(IDCANCEL));
    });
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // The environment belongs to the whole process, so later tests would see the changed HOME. A
    // variable that was unset before is removed again, not set to an empty string.
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");

    // These lines have the form of /proc/mounts, where a space in a path is written as the octal
    // escape \040.
    const std::string mounts =
        "/dev/sda1 / ext4 rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sdb1 /media/ann/USB\\040STICK vfat rw 0 0\n"
        "/dev/sdc1 /mnt/backup ext4 rw 0 0\n"
        "/dev/sdd1 /run/media/bob/Disk ext4 rw 0 0\n"
        "/dev/sdd1 /run/media/bob/Disk ext4 rw 0 0\n"
        "tmpfs /mnt tmpfs rw 0 0\n"
        "broken-line\n";
    // Only mounts below /media, /mnt and /run/media remain. "/", /proc and /mnt itself are
    // dropped, the repeated Disk line counts once, and the line without fields is skipped.
    EXPECT_EQ(commdlg::VolumeMountPoints(mounts),
              (std::vector<std::string>{"/media/ann/USB STICK", "/mnt/backup", "/run/media/bob/Disk"}));
}

TEST_F(FileDialogTest, PromptsAnswerOrKeepTheDialog)
{
    struct Case {
        bool save;
        DWORD flags;
        const char* typed;
        unsigned answer;       // the key for the message box
        bool chosen;           // the dialog ended with the file
        const char* message;   // after the path
    };
    // "new.bmp" is asked about again after the first 'Y', which shows that the dialog only returns
    // the name and does not create the file.
    const Case cases[] = {
        {false, OFN_CREATEPROMPT, "new.bmp", 'Y', true, "\nThis file does not exist.\nCreate the file?"},
        {false, OFN_CREATEPROMPT, "new.bmp", 'N', false, "\nThis file does not exist.\nCreate the file?"},
        {true, OFN_OVERWRITEPROMPT, "cat.bmp", 'Y', true, "\nThis file already exists.\nReplace existing file?"},
        {true, OFN_OVERWRITEPROMPT, "cat.bmp", 'N', false, "\nThis file already exists.\nReplace existing file?"},
        {false, OFN_FILEMUSTEXIST, "new.bmp", VK_RETURN, false,
         "\nFile not found.\nPlease verify the correct filename was given."},
        {false, OFN_PATHMUSTEXIST, "nodir/new.bmp", VK_RETURN, false,
         "\nPath does not exist.\nPlease verify the correct path was given."},
    };
    for (const Case& c : cases) {
        const std::string path = root + "/" + c.typed;
        // Kept outside the steps so that later ones can compare the message box's owner, and the
        // window active after the box, with the original dialog.
        HWND dialog = nullptr;
        whenIdle.push_back([&] {
            dialog = Dialog();
            QueueTyped(c.typed);
        });
        whenIdle.push_back([&] {
            HWND box = GetActiveWindow();
            EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
            char caption[32];
            GetWindowText(box, caption, sizeof caption);
            EXPECT_STREQ(caption, c.save ? "Save As" : "Open");
            EXPECT_EQ(commdlg::LastFileDialogMessage(), path + c.message);
            QueueTap(c.answer);
        });
        // A refused name leaves the dialog open, so one more step has to cancel it. After a chosen
        // file there is no dialog left to receive Escape.
        if (!c.chosen) {
            whenIdle.push_back([&] {
                EXPECT_EQ(GetActiveWindow(), dialog);  // the dialog stays for another name
                QueueTap(VK_ESCAPE);
            });
        }
        // Flags are set anew for each case because the dialog also writes result bits into them.
        ofn.Flags = c.flags;
        file[0] = '\0';
        BOOL result = c.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
        EXPECT_EQ(result, c.chosen ? TRUE : FALSE) << c.typed << " " << c.answer;
        EXPECT_EQ(std::string(file), c.chosen ? path : "") << c.typed;
        EXPECT_EQ(CommDlgExtendedError(), 0u);
    }
}

TEST_F(FileDialogTest, InvalidNamesAreRefusedWithAMessage)
{
    // One character more than the 255 allowed for a single name; the last check of this test
    // accepts exactly 255.
    const std::string tooLong(256, 'a');
    for (const std::string& typed : {std::string(""), tooLong}) {
        whenIdle.push_back([&] { QueueTyped(typed); });
        whenIdle.push_back([&] {
            EXPECT_NE(commdlg::LastFileDialogMessage().find("The file name is not valid."), std::string::npos);
            QueueTap(VK_RETURN);
        });
        // Enter in the step before closed only the message box, so the dialog itself still has to
        // be cancelled.
        whenIdle.push_back([&] { QueueTap(VK_ESCAPE); });
        EXPECT_FALSE(GetSaveFileName(&ofn));
    }
    EXPECT_EQ(commdlg::PathProblem(std::string(4096, '/')).empty(), false);
    // An empty result means that the path has no problem.
    EXPECT_EQ(commdlg::PathProblem("/a/" + std::string(255, 'b')), "");
}

TEST_F(FileDialogTest, CancelCloseAndABufferTooSmall)
{
    whenIdle.push_back([&] { QueueClickOn(Control(IDCANCEL)); });
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // The message is posted, not sent, so this step returns before the dialog handles it. Closing
    // counts as a cancel, with error 0.
    whenIdle.push_back([&] { PostMessage(Dialog(), WM_CLOSE, 0, 0); });
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    ofn.nMaxFile = 8;
    whenIdle.push_back([&] { QueueDoubleClickEntry(lst1, "cat.bmp"); });
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // When the buffer is too small, its first two bytes hold the needed size instead of a path.
    // memcpy reads them without assuming that a char array is aligned for a WORD.
    WORD needed;
    std::memcpy(&needed, file, sizeof needed);
    // sizeof "/cat.bmp" is 9, the slash and name plus the terminating zero, so a root of 10
    // characters needs 19.
    EXPECT_EQ(needed, root.size() + sizeof "/cat.bmp");
}

// No steps are queued, as these calls have to fail before a dialog opens. Most cases start from a
// fresh copy of the good record, so that one wrong field accounts for the error.
TEST_F(FileDialogTest, BadRecordsFailWithTheirError)
{
    EXPECT_FALSE(GetOpenFileName(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    OPENFILENAME bad = ofn;
    bad.lStructSize = 0;
    EXPECT_FALSE(GetOpenFileName(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    bad = ofn;
    bad.lpstrFile = nullptr;
    EXPECT_FALSE(GetSaveFileName(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    bad = ofn;
    bad.hwndOwner = reinterpret_cast<HWND>(0x7777);
    EXPECT_FALSE(GetOpenFileName(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    bad = ofn;
    bad.Flags = OFN_ENABLEHOOK;  // and no hook
    EXPECT_FALSE(GetOpenFileName(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_NOHOOK);
    bad = ofn;
    bad.Flags = OFN_ENABLETEMPLATE;
    EXPECT_FALSE(GetOpenFileName(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_NOTEMPLATE);
    // The template flag stays set from the case above. A missing name and a name that is not
    // registered give different errors.
    bad.lpTemplateName = "NOSUCHDLG";
    EXPECT_FALSE(GetOpenFileName(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_FINDRESFAILURE);
    // The failed calls must not leave the owner disabled either.
    EXPECT_TRUE(IsWindowEnabled(owner));
}

// The program's own layout: the read-only box disabled, no drives list.
const DLGITEMDEF ProgramFileItemTbl[] = {
    {"STATIC", stc3, "File &Name:", 6, 6, 76, 9, SS_LEFT},
    {"EDIT", edt1, "", 6, 16, 90, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {"LISTBOX", lst1, "", 6, 32, 90, 68, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {"STATIC", stc1, "", 110, 18, 92, 9, SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {"LISTBOX", lst2, "", 110, 32, 92, 68, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {"COMBOBOX", cmb1, "", 6, 114, 90, 36, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {"BUTTON", IDOK, "OK", 208, 6, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"BUTTON", IDCANCEL, "Cancel", 208, 24, 50, 14, WS_TABSTOP},
    {"BUTTON", chx1, "&Read Only", 208, 68, 50, 12, BS_AUTOCHECKBOX | WS_DISABLED},
};
// The item count comes from the table, so adding a control needs no change here. There is no help
// button, so the dialog code must cope with more than one absent control.
const DLGDEF ProgramFileDlg = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 264, 134, "Open", nullptr,
                               "Helv", 8, ProgramFileItemTbl, static_cast<int>(std::size(ProgramFileItemTbl))};

// Records what the hook receives. refuseFileOk is the number of confirmations still to be turned
// down.
struct HookLog {
    std::vector<UINT> messages;
    LPARAM initParam = 0;
    int refuseFileOk = 0;
};
// The hook is a plain function without a context argument, so it finds its log here. The pointer
// must be set before a dialog with TestHook opens, because the hook uses it unchecked.
HookLog* hookLog = nullptr;

UINT CALLBACK TestHook(HWND, UINT msg, WPARAM, LPARAM lParam)
{
    hookLog->messages.push_back(msg);
    if (msg == WM_INITDIALOG)
        hookLog->initParam = lParam;
    // The message number is assigned at run time by its registered name, so it cannot be a case
    // label.
    if (msg == RegisterWindowMessage(FILEOKSTRING) && hookLog->refuseFileOk > 0) {
        --hookLog->refuseFileOk;
        // A nonzero answer to this message rejects the chosen file and keeps the dialog open; 0
        // lets processing go on.
        return 1;
    }
    return 0;
}

TEST_F(FileDialogTest, TheProgramsTemplateAndHook)
{
    DvRegisterDialog("TESTFILEDLG", &ProgramFileDlg);
    HookLog log;
    hookLog = &log;
    log.refuseFileOk = 1;
    // The read-only box is hidden and checked at once, which tests that a hidden box still reports
    // its state.
    ofn.Flags = OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_READONLY;
    // Registered in capitals and requested in small letters: the lookup must ignore letter case.
    ofn.lpTemplateName = "testfiledlg";
    ofn.lpfnHook = TestHook;
    whenIdle.push_back([&] {
        EXPECT_FALSE(IsWindowVisible(Control(chx1)));
        EXPECT_FALSE(IsWindowEnabled(Control(chx1)));
        EXPECT_EQ(Control(cmb2), nullptr);
        EXPECT_EQ(TextOf(stc1), root);
        QueueDoubleClickEntry(lst1, "DOG.BMP");
    });
    // The rejected name is still in the field, so Enter confirms it again, and by now refuseFileOk
    // has dropped from 1 to 0.
    whenIdle.push_back([&] { QueueTap(VK_RETURN); });  // the hook refused the first OK
    ASSERT_TRUE(GetOpenFileName(&ofn));
    hookLog = nullptr;
    EXPECT_EQ(std::string(file), root + "/DOG.BMP");
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(log.messages[0], static_cast<UINT>(WM_INITDIALOG));
    // The hook gets the address of the caller's own record, not of a copy.
    EXPECT_EQ(log.initParam, reinterpret_cast<LPARAM>(&ofn));
    EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), static_cast<UINT>(WM_COMMAND)), log.messages.end());
    EXPECT_TRUE(ofn.Flags & OFN_READONLY);  // the box started checked and stayed so
    // Registering null takes the layout away again; it would otherwise outlast this test.
    DvRegisterDialog("TESTFILEDLG", nullptr);
}

TEST_F(FileDialogTest, HelpSendsTheOwnerTheRegisteredMessage)
{
    const UINT help = RegisterWindowMessage(HELPMSGSTRING);
    // Registered messages begin at 0xC000, above the range that programs number themselves.
    EXPECT_GE(help, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("COMMDLG_HELP"), help);  // letter case does not matter
    EXPECT_NE(RegisterWindowMessage(FILEOKSTRING), help);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);

    LPARAM seen = 0;
    WPARAM seenDialog = 0;
    // This replaces the fixture's handler and with it the ending on WM_CANCELMODE, so the Escape
    // step below is needed to finish the dialog.
    onMessage = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
        if (msg == help) {
            seen = lParam;
            seenDialog = wParam;
        }
        return false;
    };
    HWND dialog = nullptr;
    ofn.Flags = OFN_SHOWHELP;
    whenIdle.push_back([&] {
        EXPECT_TRUE(IsWindowVisible(Control(pshHelp)));
        // The handle is saved while the dialog is open, since it cannot be asked for once the call
        // has returned.
        dialog = Dialog();
        QueueClickOn(Control(pshHelp));
    });
    whenIdle.push_back([&] { QueueTap(VK_ESCAPE); });
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(seen, reinterpret_cast<LPARAM>(&ofn));
    EXPECT_EQ(seenDialog, reinterpret_cast<WPARAM>(dialog));
}

TEST_F(FileDialogTest, AnUnreadableDirectoryListsNothing)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every directory";
    fs::create_directories(root + "/locked/inside");
    // Permissions are removed only after "inside" exists, as nothing could be created in the
    // directory afterwards.
    chmod((root + "/locked").c_str(), 0);
    whenIdle.push_back([&] { QueueTyped("locked"); });
    whenIdle.push_back([&] {
        EXPECT_EQ(TextOf(stc1), root + "/locked");
        EXPECT_TRUE(ListItems(lst1).empty());
        // The dialog enters the directory but cannot read it: only the levels of the path appear,
        // and "inside" does not.
        EXPECT_EQ(ListItems(lst2), Levels(root + "/locked"));
        QueueTap(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // Access is given back so that the test's tree can be removed. The checks above do not leave
    // the test early, so this line is reached.
    chmod((root + "/locked").c_str(), 0700);
}

TEST_F(FileDialogTest, AVanishedDirectoryIsReportedAndListsNothing)
{
    whenIdle.push_back([&] { QueueTyped("sub"); });
    whenIdle.push_back([&] {
        // The list was filled before the removal and still shows "deeper", so the double click
        // aims at an entry whose directory is gone.
        fs::remove_all(root + "/sub/deeper");
        QueueDoubleClickEntry(lst2, "deeper");
    });
    whenIdle.push_back([&] {
        EXPECT_EQ(commdlg::LastFileDialogMessage(),
                  root + "/sub/deeper\nPath does not exist.\nPlease verify the correct path was given.");
        QueueTap(VK_RETURN);
    });
    whenIdle.push_back([&] {
        EXPECT_EQ(TextOf(stc1), root + "/sub");
        EXPECT_EQ(ListItems(lst2).back(), "sub");  // read again: "deeper" is gone
        // Now the current directory itself disappears. Changing the type forces a new read, which
        // must give an empty list and not fail.
        fs::remove_all(root + "/sub");
        SetFocus(Control(cmb1));
        QueueTap(VK_DOWN);
    });
    whenIdle.push_back([&] {
        EXPECT_TRUE(ListItems(lst1).empty());
        QueueTap(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileName(&ofn));
}

TEST_F(FileDialogTest, InitialDirectoryAndNameComeFromTheRecord)
{
    const std::string sub = root + "/sub/inner.bmp";
    std::strcpy(file, sub.c_str());
    // Without an initial directory, the path in file supplies both the starting directory and the
    // name.
    ofn.lpstrInitialDir = nullptr;
    whenIdle.push_back([&] {
        EXPECT_EQ(TextOf(stc1), root + "/sub");
        EXPECT_EQ(TextOf(edt1), "inner.bmp");
        QueueTap(VK_ESCAPE);
    });
    EXPECT_FALSE(GetSaveFileName(&ofn));
    // With a trailing slash the path is a directory only, so the name field falls back to the
    // filter's pattern.
    std::strcpy(file, (root + "/sub/").c_str());
    whenIdle.push_back([&] {
        EXPECT_EQ(TextOf(stc1), root + "/sub");
        EXPECT_EQ(TextOf(edt1), "*.bmp;*.dib");
        QueueTap(VK_ESCAPE);
    });
    EXPECT_FALSE(GetSaveFileName(&ofn));
    file[0] = '\0';
    whenIdle.push_back([&] {
        EXPECT_EQ(TextOf(stc1), CurrentDirectory());
        QueueTap(VK_ESCAPE);
    });
    EXPECT_FALSE(GetSaveFileName(&ofn));
}

// Without a directory of its own the next dialog starts where the last one chose its file, as
// after the working directory moved; OFN_NOCHANGEDIR leaves that place as it was.
TEST_F(FileDialogTest, TheNextDialogStartsWhereTheLastChoseItsFile)
{
    const std::string cwd = CurrentDirectory();
    ofn.Flags = OFN_NOCHANGEDIR;
    whenIdle.push_back([&] { QueueTyped(root + "/cat.bmp"); });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    ofn.Flags = 0;
    whenIdle.push_back([&] { QueueTyped(root + "/sub/inner.bmp"); });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    ofn.lpstrInitialDir = nullptr;
    // Both passes must start in "sub": the flag affects whether a choice is remembered, not where
    // a dialog starts. Cancelling the first pass must not change the place either.
    for (DWORD flags : {DWORD{OFN_NOCHANGEDIR}, DWORD{0}}) {
        file[0] = '\0';
        ofn.Flags = flags;
        whenIdle.push_back([&] {
            EXPECT_EQ(TextOf(stc1), root + "/sub");
            QueueTap(VK_ESCAPE);
        });
        EXPECT_FALSE(GetOpenFileName(&ofn));
    }
    EXPECT_EQ(CurrentDirectory(), cwd) << "the program's working directory stays";
    commdlg::LastDialogDirectory().clear();  // the next test starts from the working directory
}

// Links are listed as what they lead to; one leading nowhere is left out.
TEST_F(FileDialogTest, LinksAreListedAsWhatTheyLeadTo)
{
    fs::create_symlink(root + "/cat.bmp", root + "/link.bmp");
    fs::create_directory_symlink(root + "/sub", root + "/linked dir");
    fs::create_symlink(root + "/gone.bmp", root + "/dangling.bmp");
    // The listing is called directly, without a dialog. The pattern applies to files only, so both
    // directories appear although neither matches "*.bmp".
    const commdlg::DirectoryListing listing = commdlg::ListDirectory(root, "*.bmp");
    EXPECT_EQ(listing.files, (std::vector<std::string>{"cat.bmp", "DOG.BMP", "link.bmp", "my file.bmp"}));
    EXPECT_EQ(listing.directories, (std::vector<std::string>{"linked dir", "sub"}));
}

TEST_F(FileDialogTest, ScreenshotAndNothingLeftBehind)
{
    // Counts are kept per kind, so a leak of one kind cannot be hidden by a drop in another.
    auto liveObjects = [] {
        std::vector<int> counts;
        for (int kind = 0; kind < DVOBJ_KINDS; ++kind)
            counts.push_back(DvLiveObjectCount(static_cast<DvObjectKind>(kind)));
        return counts;
    };
    GetDesktopWindow();  // made once for the drop-down lists, it lives as long as the program
    const std::vector<int> before = liveObjects();
    ofn.Flags = OFN_SHOWHELP;
    whenIdle.push_back([&] {
        // Outstanding paint messages are handled first, so that the picture shows the finished
        // dialog.
        Pump();
        EXPECT_TRUE(headless->writeScreenshotPng(dvtest::ScreenshotPath("file_dialog.png")));
        QueueTap(VK_ESCAPE);
    });
    EXPECT_FALSE(GetOpenFileName(&ofn));
    // Messages still waiting after the dialog ended are handled before the objects are counted
    // again.
    Pump();
    EXPECT_EQ(liveObjects(), before);
}

TEST(FilePatternsTest, MatchingNamesAndTitles)
{
    // Spaces after a semicolon are ignored, "*.*" also takes names without a dot, "?" stands for
    // exactly one character, and an empty pattern list matches nothing.
    const struct {
        const char* patterns;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.bmp", "CAT.BMP", true}, {"*.bmp;*.dib", "x.DiB", true}, {"*.bmp; *.pcx", "a.pcx", true},
        {"*.bmp", "bmp", false},    {"*.*", "README", true},         {"?.txt", "ab.txt", false},
        {"", "a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commdlg::MatchesPatterns(c.patterns, c.name), c.matches) << c.patterns << " " << c.name;

    char title[16];
    EXPECT_EQ(GetFileTitle("/home/ann/cat.bmp", title, sizeof title), 0);
    EXPECT_STREQ(title, "cat.bmp");
    // Four bytes are too few, so the result is the size needed: 7 characters of "cat.bmp" plus the
    // terminating zero make 8.
    EXPECT_EQ(GetFileTitle("/home/ann/cat.bmp", title, 4), 8);
    // A negative result means that no valid file name was given: the path ends in a slash,
    // contains a wildcard or is null.
    EXPECT_EQ(GetFileTitle("/home/ann/", title, sizeof title), -1);
    EXPECT_EQ(GetFileTitle("/x/*.bmp", title, sizeof title), -1);
    EXPECT_EQ(GetFileTitle(nullptr, title, sizeof title), -1);
}

}  // namespace
