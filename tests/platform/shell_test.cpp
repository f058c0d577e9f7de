// File drops (the window that accepts them, names, the point) and the help engine's calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <windows.h>

#include "shell/help.h"
#include "support/browser_path.h"
#include "support/case_folder.h"
#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;

class Drops : public HeadlessTest {
protected:
    // Drops files at a screen point (the pointer's, as on the desktop) and returns the HDROP of the WM_DROPFILES that came.
    HWND Drop(int x, int y, std::vector<std::string> files, HDROP* drop)
    {
        // The event carries only its type and the files, so the drop point is wherever the pointer
        // was moved to. The log is cleared after the move, which keeps an earlier drop from being
        // found in place of this one.
        MoveTo(x, y);
        log.clear();
        backend::Event e;
        e.type = backend::EventType::DropFiles;
        e.files = std::move(files);
        headless->inject(e);
        Pump();
        // The first WM_DROPFILES in the log decides the result. Its wParam is the drop handle,
        // which the caller must release with DragFinish.
        for (const auto& l : log)
            if (l.msg == WM_DROPFILES) {
                *drop = reinterpret_cast<HDROP>(l.wParam);
                return l.hwnd;
            }
        *drop = nullptr;
        return nullptr;
    }
};

TEST_F(Drops, TheAcceptingWindowGetsNamesAndPoint)
{
    HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, 10, 10, 300, 200);
    HWND accepting = MakeWindow(WS_CHILD | WS_VISIBLE, 20, 20, 100, 100, top);
    HWND inner = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, accepting);
    HWND plain = MakeWindow(WS_CHILD | WS_VISIBLE, 150, 20, 100, 100, top);
    DragAcceptFiles(accepting, TRUE);
    EXPECT_TRUE(GetWindowLong(accepting, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

    HDROP drop;
    // Onto a child of the accepting window: the ancestor gets it, in its own coordinates.
    EXPECT_EQ(Drop(10 + 20 + 15, 10 + 20 + 17, {"/home/u/a picture.bmp", "/srv/b.bmp"}, &drop), accepting);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 21u);
    char name[64];
    EXPECT_EQ(DragQueryFile(drop, 1, name, sizeof name), 10u);
    EXPECT_STREQ(name, "/srv/b.bmp");
    EXPECT_EQ(DragQueryFile(drop, 0, name, 8), 7u) << "cut to the buffer";
    EXPECT_STREQ(name, "/home/u");
    EXPECT_EQ(DragQueryFile(drop, 2, name, sizeof name), 0u);
    POINT pt;
    EXPECT_TRUE(DragQueryPoint(drop, &pt));
    EXPECT_EQ(pt.x, 15);
    EXPECT_EQ(pt.y, 17);
    DragFinish(drop);
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 0u) << "finished";
    EXPECT_FALSE(DragQueryPoint(drop, &pt));

    // Where nothing accepts, nothing comes; once the top-level window accepts, it gets it.
    EXPECT_EQ(Drop(10 + 150 + 5, 10 + 20 + 5, {"/srv/c.bmp"}, &drop), nullptr);
    DragAcceptFiles(top, TRUE);
    EXPECT_EQ(Drop(10 + 150 + 5, 10 + 20 + 5, {"/srv/c.bmp"}, &drop), top);
    DragFinish(drop);
    DragAcceptFiles(accepting, FALSE);
    EXPECT_EQ(Drop(10 + 20 + 15, 10 + 20 + 17, {"/srv/d.bmp"}, &drop), top);
    DragFinish(drop);
    (void)inner;
    (void)plain;
}

TEST(Help, CallsAreLoggedWithTheTopicsPage)
{
    setenv("DRAVELIN_BACKEND", "headless", 1);
    const dvtest::CaseFolder folder;
    const std::filesystem::path& dir = folder.path();
    std::ofstream(dir / "paint.html") << "<html></html>";
    std::ofstream(dir / "odd.hlp.html") << "<html></html>";
    std::string hlp = (dir / "paint.hlp").string();
    std::string page = "file://" + (dir / "paint.html").string();

    EXPECT_EQ(shell::HtmlHelpFile(hlp), (dir / "paint.html").string());
    EXPECT_EQ(shell::HtmlHelpFile((dir / "odd.hlp").string()), (dir / "odd.hlp.html").string());
    EXPECT_EQ(shell::HtmlHelpFile((dir / "none.hlp").string()), "");

    shell::HelpLog().clear();
    EXPECT_TRUE(WinHelp(nullptr, hlp.c_str(), HELP_CONTEXT, 42));
    EXPECT_TRUE(WinHelp(nullptr, hlp.c_str(), HELP_INDEX, 0));
    EXPECT_TRUE(WinHelp(nullptr, hlp.c_str(), HELP_SETINDEX, 7));
    EXPECT_TRUE(WinHelp(nullptr, hlp.c_str(), HELP_CONTENTS, 0));
    EXPECT_TRUE(WinHelp(nullptr, hlp.c_str(), HELP_KEY, reinterpret_cast<UINT_PTR>("air brush")));
    EXPECT_TRUE(WinHelp(nullptr, hlp.c_str(), HELP_QUIT, 0));
    std::string missing = (dir / "none.hlp").string();
    EXPECT_FALSE(WinHelp(nullptr, missing.c_str(), HELP_CONTEXT, 1));
    EXPECT_FALSE(WinHelp(nullptr, nullptr, HELP_INDEX, 0));

    const auto& calls = shell::HelpLog();
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].url, page + "#context-42");
    EXPECT_EQ(calls[1].url, page);
    EXPECT_EQ(calls[3].url, page + "#context-7");
    EXPECT_EQ(calls[4].url, page + "#key-air%20brush");
    EXPECT_EQ(calls[5].url, "");
    EXPECT_EQ(calls[5].error, "");
    EXPECT_EQ(calls[6].error, "Cannot find the help file " + missing + ".");
    EXPECT_EQ(calls[6].url, "");
    EXPECT_EQ(calls[6].data, 1u) << "the context is logged even when the file is missing";
}

// The browser starts through the xdg-open that PATH finds: WinHelp is FALSE when there is none
// or when it ends saying it could start no browser, and TRUE once it started one, also when that
// browser keeps it running.
TEST(Help, ABrowserThatCannotBeStartedFailsTheCall)
{
    setenv("DRAVELIN_BACKEND", "headless", 1);
    const dvtest::CaseFolder pages;
    std::ofstream(pages.path() / "paint.html") << "<html></html>";
    const std::string hlp = pages.file("paint.hlp");
    const struct {
        const char* name;
        const char* script;  // xdg-open's; null: none on the PATH
        BOOL result;
    } cases[] = {
        {"no xdg-open", nullptr, FALSE},
        {"xdg-open finds no browser", "exit 3", FALSE},
        {"xdg-open cannot run its browser", "kill -9 $$", FALSE},
        {"the browser started", "exit 0", TRUE},
        {"the browser runs in xdg-open's foreground", "exec /bin/sleep 3 >/dev/null 2>&1", TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const dvtest::BrowserPath browser(c.script);
        shell::HelpLog().clear();
        EXPECT_EQ(WinHelp(nullptr, hlp.c_str(), HELP_INDEX, 0), c.result);
        ASSERT_EQ(shell::HelpLog().size(), 1u);
        EXPECT_EQ(shell::HelpLog()[0].url, "file://" + pages.file("paint.html"));
        EXPECT_EQ(shell::HelpLog()[0].error, c.result ? "" : "No web browser could be started.");
    }
}

}  // namespace
