// The multiple-document interface: a frame with its client and children made by WM_MDICREATE,
// activation and its messages, maximising with the caption merged into the frame, icons and
// their titles, tiling and cascading, the MDI keys, the window list, and the classic look.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <windows.h>

#include "support/case_folder.h"
#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;

HWND gClient = nullptr;
std::vector<dvtest::Logged>* gChildLog = nullptr;
LPARAM gCreateParam = -1;  // what the last child's WM_CREATE found in its MDICREATESTRUCT

HMENU gWindowMenu = nullptr;

// As the program's frame does: the client is made while the frame is created, so that the
// frame's first WM_SIZE sizes it.
LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CREATE) {
        CLIENTCREATESTRUCT ccs{gWindowMenu, 500};
        gClient = CreateWindow("MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL,
                               0, 0, 0, 0, hwnd, reinterpret_cast<HMENU>(1), nullptr, &ccs);
        return gClient ? 0 : -1;
    }
    return DefFrameProc(hwnd, gClient, msg, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (gChildLog)
        gChildLog->push_back({hwnd, msg, wParam, lParam});
    if (msg == WM_CREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        gCreateParam = static_cast<MDICREATESTRUCT*>(cs->lpCreateParams)->lParam;
    }
    return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

RECT InClient(HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(gClient, &a);
    ScreenToClient(gClient, &b);
    return {a.x, a.y, b.x, b.y};
}

std::string MenuText(HMENU menu, int pos)
{
    char text[64] = {};
    GetMenuString(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
    return text;
}

class Mdi : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = FrameProc;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = "DvMdiTestFrame";
        RegisterClass(&wc);
        wc.lpfnWndProc = ChildProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "DvMdiTestChild";
        RegisterClass(&wc);
        gChildLog = &childLog;

        menu = CreateMenu();
        HMENU file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, 100, "E&xit");
        windowMenu = CreatePopupMenu();
        AppendMenu(windowMenu, MF_STRING, 301, "&Tile");
        AppendMenu(windowMenu, MF_STRING, 302, "&Cascade");
        AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(windowMenu), "&Window");
        gWindowMenu = windowMenu;
        frame = CreateWindow("DvMdiTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 640, 480, nullptr,
                             menu, nullptr, nullptr);
        ASSERT_TRUE(frame && gClient);
        ShowWindow(frame, SW_SHOWNORMAL);
        Pump();
        GetClientRect(gClient, &area);
    }

    void TearDown() override
    {
        HeadlessTest::TearDown();
        gChildLog = nullptr;
        gClient = nullptr;
    }

    HWND NewChild(const char* title, LPARAM param = 0, DWORD style = 0)
    {
        MDICREATESTRUCT mcs{"DvMdiTestChild", title, nullptr, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, style, param};
        return reinterpret_cast<HWND>(SendMessage(gClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    }

    HWND Active() const
    {
        return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(LOWORD(SendMessage(gClient, WM_MDIGETACTIVE, 0, 0))));
    }
    bool ActiveIsMaximized() const { return HIWORD(SendMessage(gClient, WM_MDIGETACTIVE, 0, 0)) != 0; }

    std::string FrameTitle() const
    {
        char text[128] = {};
        GetWindowText(frame, text, sizeof text);
        return text;
    }

    // The program's loop: the MDI keys come before translation.
    void PumpWithMdiKeys()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (TranslateMDISysAccel(gClient, &msg)) {
                ++mdiKeys;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    void ControlChord(unsigned vkey, bool shift = false)
    {
        auto inject = [&](unsigned key, bool down) {
            backend::Event e;
            e.type = down ? backend::EventType::KeyDown : backend::EventType::KeyUp;
            e.vkey = key;
            headless->inject(e);
            PumpWithMdiKeys();
        };
        inject(VK_CONTROL, true);
        if (shift)
            inject(VK_SHIFT, true);
        inject(vkey, true);
        inject(vkey, false);
        if (shift)
            inject(VK_SHIFT, false);
        inject(VK_CONTROL, false);
    }

    // Input that a modal loop (dragging, a double click's first press) takes without a pump
    // in between.
    void QueueMouse(backend::EventType type, int x, int y)
    {
        backend::Event e;
        e.type = type;
        e.button = backend::MouseButton::Left;
        e.screen = {x, y};
        headless->inject(e);
    }

    std::vector<dvtest::Logged> MdiActivations() const
    {
        std::vector<dvtest::Logged> out;
        for (const auto& l : childLog)
            if (l.msg == WM_MDIACTIVATE)
                out.push_back(l);
        return out;
    }

    HWND TitleWindowOf(HWND icon) const
    {
        for (HWND h = GetWindow(gClient, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            if (GetWindow(h, GW_OWNER) == icon)
                return h;
        return nullptr;
    }

    HWND frame = nullptr;
    HMENU menu = nullptr, windowMenu = nullptr;
    RECT area{};
    std::vector<dvtest::Logged> childLog;
    int mdiKeys = 0;
};

WORD W(HWND h) { return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(h)); }

TEST_F(Mdi, ChildrenAreMadeWithTheirCreationParameterCascadedAndActivated)
{
    EXPECT_GT(area.right, 600);  // the frame's WM_SIZE gave the client the frame's client area
    HWND a = NewChild("A", 42);
    EXPECT_EQ(gCreateParam, 42);
    HWND b = NewChild("B", 7);
    EXPECT_EQ(gCreateParam, 7);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(GetParent(a), gClient);
    const DWORD style = static_cast<DWORD>(GetWindowLong(a, GWL_STYLE));
    for (DWORD bit : {WS_CHILD, WS_CLIPSIBLINGS, WS_VISIBLE, WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX,
                      WS_MAXIMIZEBOX})
        EXPECT_EQ(style & bit, bit) << std::hex << bit;
    EXPECT_EQ(GetWindowWord(a, GWW_ID), 500);
    EXPECT_EQ(GetWindowWord(b, GWW_ID), 501);
    const RECT ra = InClient(a), rb = InClient(b);
    EXPECT_EQ(ra.left, 0);
    EXPECT_EQ(rb.left - ra.left, 24);  // one caption and frame further
    EXPECT_EQ(rb.top - ra.top, 24);
    EXPECT_EQ(Active(), b);
    EXPECT_FALSE(ActiveIsMaximized());
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(GetWindow(gClient, GW_CHILD), b);  // on top
}

TEST_F(Mdi, ActivationTellsBothChildrenWhoComesAndWhoGoes)
{
    HWND a = NewChild("A"), b = NewChild("B");
    childLog.clear();
    SendMessage(gClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    auto acts = MdiActivations();
    ASSERT_EQ(acts.size(), 2u);
    EXPECT_EQ(acts[0].hwnd, b);  // the deactivated child hears first
    EXPECT_EQ(acts[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(acts[0].lParam, MAKELPARAM(W(a), W(b)));
    EXPECT_EQ(acts[1].hwnd, a);
    EXPECT_EQ(acts[1].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(acts[1].lParam, MAKELPARAM(W(a), W(b)));
    EXPECT_EQ(Active(), a);
    EXPECT_EQ(GetFocus(), a);

    // Activating the active child again says nothing; a click on the other one activates it.
    childLog.clear();
    SendMessage(gClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_TRUE(MdiActivations().empty());
    RECT rb;
    GetWindowRect(b, &rb);
    Click(rb.right - 10, rb.bottom - 10);
    EXPECT_EQ(Active(), b);
    // BringWindowToTop activates an MDI child too, as the program's Ctrl+Tab expects.
    BringWindowToTop(a);
    EXPECT_EQ(Active(), a);
}

TEST_F(Mdi, AMaximisedChildFillsTheClientAndLendsTheFrameItsCaption)
{
    const int items = GetMenuItemCount(menu);
    HWND a = NewChild("A"), b = NewChild("B");
    SendMessage(gClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    EXPECT_TRUE(IsZoomed(b));
    EXPECT_TRUE(ActiveIsMaximized());
    RECT client;
    GetClientRect(b, &client);
    EXPECT_EQ(client.right, area.right);
    EXPECT_EQ(client.bottom, area.bottom);
    EXPECT_EQ(InClient(b).left, -4);   // the frame and caption lie outside the client
    EXPECT_EQ(InClient(b).top, -24);
    ASSERT_EQ(GetMenuItemCount(menu), items + 2);
    EXPECT_EQ(GetSubMenu(menu, 0), GetSystemMenu(b, FALSE));
    EXPECT_TRUE(GetMenuState(menu, 0, MF_BYPOSITION) & MF_BITMAP);
    EXPECT_EQ(GetMenuItemID(menu, items + 1), SC_RESTORE);
    EXPECT_TRUE(GetMenuState(menu, items + 1, MF_BYPOSITION) & MF_BITMAP);
    EXPECT_EQ(FrameTitle(), "Frame - [B]");
    SetWindowText(b, "Bee");
    EXPECT_EQ(FrameTitle(), "Frame - [Bee]");

    // A new child comes up maximised; activation hands the maximised state on.
    HWND c = NewChild("C");
    EXPECT_TRUE(IsZoomed(c));
    EXPECT_FALSE(IsZoomed(b));
    EXPECT_EQ(GetMenuItemCount(menu), items + 2);
    EXPECT_EQ(GetSubMenu(menu, 0), GetSystemMenu(c, FALSE));
    EXPECT_EQ(FrameTitle(), "Frame - [C]");
    SendMessage(gClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_TRUE(IsZoomed(a));
    EXPECT_FALSE(IsZoomed(c));

    // The restore box sends SC_RESTORE to the frame; the frame's title and menu come back.
    SendMessage(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(a));
    EXPECT_FALSE(ActiveIsMaximized());
    EXPECT_EQ(GetMenuItemCount(menu), items);
    EXPECT_EQ(MenuText(menu, 0), "&File");
    EXPECT_EQ(FrameTitle(), "Frame");
    EXPECT_GT(GetMenuItemCount(GetSystemMenu(a, FALSE)), 0);  // removed from the bar, not destroyed

    // The maximise box of a child goes through the client as well.
    SendMessage(a, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(a));
    SendMessage(gClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_EQ(GetMenuItemCount(menu), items);
}

TEST_F(Mdi, MinimisedChildrenLineUpAtTheBottomWithOwnedTitles)
{
    HWND a = NewChild("A"), b = NewChild("B");
    SendMessage(a, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessage(b, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(IsIconic(a) && IsIconic(b));
    const RECT ia = InClient(a), ib = InClient(b);
    EXPECT_EQ(ia.right - ia.left, 32);
    EXPECT_EQ(ia.bottom, area.bottom - 24);
    EXPECT_EQ(ib.top, ia.top);
    EXPECT_EQ(ib.left - ia.left, 64);
    HWND title = TitleWindowOf(a);
    ASSERT_TRUE(title);
    EXPECT_EQ(GetParent(title), gClient);
    EXPECT_TRUE(IsWindowVisible(title));
    const RECT rt = InClient(title);
    EXPECT_GT(rt.top, ia.bottom - 1);
    EXPECT_LE(rt.bottom, area.bottom);
    EXPECT_NEAR((rt.left + rt.right) / 2, (ia.left + ia.right) / 2, 1);

    // A double click on the icon restores it; its title goes and its cell is free again.
    RECT screen;
    GetWindowRect(a, &screen);
    for (int i = 0; i < 2; ++i) {
        QueueMouse(backend::EventType::MouseDown, screen.left + 10, screen.top + 10);
        QueueMouse(backend::EventType::MouseUp, screen.left + 10, screen.top + 10);
    }
    Pump();
    EXPECT_FALSE(IsIconic(a));
    EXPECT_FALSE(IsWindow(title));
    EXPECT_EQ(Active(), a);
    SendMessage(a, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(InClient(a).left, ia.left);
    SendMessage(gClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(b), 0);
    EXPECT_FALSE(TitleWindowOf(b));

    // A shorter frame keeps the icons at the bottom, their titles under them.
    MoveWindow(frame, 0, 0, 640, 400, TRUE);
    GetClientRect(gClient, &area);
    EXPECT_EQ(InClient(a).bottom, area.bottom - 24);
    EXPECT_GT(InClient(TitleWindowOf(a)).top, InClient(a).bottom - 1);
}

struct Arrangement {
    const char* name;
    UINT message;
    UINT how;
    int windows;  // the children made, the first of them disabled
    std::vector<std::array<int, 4>> rects;  // in sixths of the client area, topmost child first
};

TEST_F(Mdi, TilingAndCascadingShareTheClientArea)
{
    const Arrangement table[] = {
        {"tile side by side", WM_MDITILE, MDITILE_VERTICAL | MDITILE_SKIPDISABLED, 4, {{0, 0, 2, 6}, {2, 0, 4, 6}, {4, 0, 6, 6}}},
        {"tile one above another", WM_MDITILE, MDITILE_HORIZONTAL | MDITILE_SKIPDISABLED, 4, {{0, 0, 6, 2}, {0, 2, 6, 4}, {0, 4, 6, 6}}},
        {"tile a grid", WM_MDITILE, MDITILE_VERTICAL, 4, {{0, 0, 3, 3}, {3, 0, 6, 3}, {0, 3, 3, 6}, {3, 3, 6, 6}}},
    };
    for (const Arrangement& t : table) {
        SCOPED_TRACE(t.name);
        std::vector<HWND> made;
        for (int i = 0; i < t.windows; ++i)
            made.push_back(NewChild("X"));
        EnableWindow(made[0], FALSE);
        const RECT untouched = InClient(made[0]);
        SendMessage(gClient, t.message, t.how, 0);
        std::vector<HWND> arranged(made.rbegin(), made.rend());  // the topmost first
        if (t.how & MDITILE_SKIPDISABLED) {
            arranged.pop_back();
            EXPECT_EQ(InClient(made[0]).left, untouched.left);
        }
        ASSERT_EQ(arranged.size(), t.rects.size());
        for (std::size_t i = 0; i < arranged.size(); ++i) {
            const auto& s = t.rects[i];
            const RECT r = InClient(arranged[i]);
            EXPECT_EQ(r.left, s[0] * area.right / 6) << i;
            EXPECT_EQ(r.top, s[1] * area.bottom / 6) << i;
            EXPECT_EQ(r.right, s[2] * area.right / 6) << i;
            EXPECT_EQ(r.bottom, s[3] * area.bottom / 6) << i;
        }
        for (HWND h : made)
            SendMessage(gClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
    }

    // Cascading: the bottom child at the top left, each one step further, the active one last.
    HWND a = NewChild("A"), b = NewChild("B"), c = NewChild("C");
    SendMessage(gClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(c), 0);
    SendMessage(gClient, WM_MDICASCADE, MDITILE_SKIPDISABLED, 0);
    EXPECT_FALSE(IsZoomed(c));
    int at = 0;
    for (HWND h : {a, b, c}) {
        const RECT r = InClient(h);
        EXPECT_EQ(r.left, at);
        EXPECT_EQ(r.top, at);
        EXPECT_EQ(r.right - r.left, area.right - 48);
        EXPECT_EQ(r.bottom - r.top, area.bottom - 48);
        at += 24;
    }
    EXPECT_EQ(Active(), c);
}

TEST_F(Mdi, NextWindowAndTheMdiKeys)
{
    HWND a = NewChild("A"), b = NewChild("B"), c = NewChild("C");
    SendMessage(gClient, WM_MDINEXT, 0, 0);
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);  // the child that was left went to the back
    ControlChord(VK_F6);
    EXPECT_EQ(Active(), a);
    ControlChord(VK_F6);
    EXPECT_EQ(Active(), c);
    ControlChord(VK_F6, true);  // Ctrl+Shift+F6: the previous one
    EXPECT_EQ(Active(), a);
    SendMessage(gClient, WM_MDINEXT, reinterpret_cast<WPARAM>(a), 1);
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(mdiKeys, 3);

    // Ctrl+Tab belongs to the program's accelerators; a plain F6 is an ordinary key.
    ControlChord(VK_TAB);
    Tap(VK_F6);
    EXPECT_EQ(mdiKeys, 3);

    ControlChord(VK_F4);  // closes the active child
    EXPECT_FALSE(IsWindow(b));
    EXPECT_TRUE(Active() == a || Active() == c);
    EXPECT_EQ(mdiKeys, 4);
}

TEST_F(Mdi, TheWindowListFollowsTheChildren)
{
    const int base = GetMenuItemCount(windowMenu);
    HWND a = NewChild("A"), b = NewChild("B");
    ASSERT_EQ(GetMenuItemCount(windowMenu), base + 3);
    EXPECT_TRUE(GetMenuState(windowMenu, base, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(MenuText(windowMenu, base + 1), "&1 A");
    EXPECT_EQ(MenuText(windowMenu, base + 2), "&2 B");
    EXPECT_EQ(GetMenuItemID(windowMenu, base + 1), 500u);
    EXPECT_EQ(GetMenuItemID(windowMenu, base + 2), 501u);
    EXPECT_FALSE(GetMenuState(windowMenu, 500, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(GetMenuState(windowMenu, 501, MF_BYCOMMAND) & MF_CHECKED);

    SetWindowText(b, "Bee");
    EXPECT_EQ(MenuText(windowMenu, base + 2), "&2 Bee");
    SendMessage(frame, WM_COMMAND, 500, 0);  // choosing "&1 A"
    EXPECT_EQ(Active(), a);
    EXPECT_TRUE(GetMenuState(windowMenu, 500, MF_BYCOMMAND) & MF_CHECKED);

    SendMessage(a, WM_CLOSE, 0, 0);  // a child's close goes through WM_MDIDESTROY
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(GetMenuItemCount(windowMenu), base + 2);
    EXPECT_EQ(MenuText(windowMenu, base + 1), "&1 Bee");
    EXPECT_EQ(GetWindowWord(b, GWW_ID), 500);
    DestroyWindow(b);  // not through the client: the list follows all the same
    EXPECT_EQ(GetMenuItemCount(windowMenu), base);
    EXPECT_EQ(Active(), nullptr);

    // Ten children: the list stops at nine.
    for (int i = 0; i < 10; ++i)
        NewChild("N");
    EXPECT_EQ(GetMenuItemCount(windowMenu), base + 10);
}

TEST_F(Mdi, ChildrenOutsideTheClientBringScrollBarsThatMoveThem)
{
    HWND a = NewChild("A");
    int minPos = 0, maxPos = 0;
    GetScrollRange(gClient, SB_HORZ, &minPos, &maxPos);
    EXPECT_EQ(minPos, maxPos);  // everything fits: no bar

    // Dragging the caption moves the child inside the client, partly beyond its right edge.
    RECT r;
    GetWindowRect(a, &r);
    const RECT before = InClient(a);
    QueueMouse(backend::EventType::MouseMove, r.left + 40, r.top + 10);
    QueueMouse(backend::EventType::MouseDown, r.left + 40, r.top + 10);
    QueueMouse(backend::EventType::MouseMove, r.left + 340, r.top + 10);
    QueueMouse(backend::EventType::MouseUp, r.left + 340, r.top + 10);
    Pump();
    const RECT moved = InClient(a);
    EXPECT_EQ(moved.left, before.left + 300);
    GetScrollRange(gClient, SB_HORZ, &minPos, &maxPos);
    EXPECT_EQ(minPos, 0);
    EXPECT_EQ(maxPos, moved.right - area.right);

    SendMessage(gClient, WM_HSCROLL, SB_LINEDOWN, 0);
    SendMessage(gClient, WM_HSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(InClient(a).left, moved.left - 8);
    SendMessage(gClient, WM_HSCROLL, SB_BOTTOM, 0);
    GetClientRect(gClient, &r);
    EXPECT_EQ(InClient(a).right, r.right);
    GetScrollRange(gClient, SB_HORZ, &minPos, &maxPos);
    EXPECT_EQ(minPos, maxPos);  // all in view again: the bar goes

    // A maximised child needs no bars.
    SendMessage(gClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
    GetScrollRange(gClient, SB_HORZ, &minPos, &maxPos);
    EXPECT_EQ(minPos, maxPos);
}

// The classic look: three tiled children with only the active caption dark; then a maximised
// one with its system-menu box and restore box in the frame's bar. Both are saved as pictures.
TEST_F(Mdi, ScreenshotsOfTiledAndMaximisedChildren)
{
    HWND a = NewChild("cat.bmp"), b = NewChild("dog.pcx"), c = NewChild("Bitmap1");
    SendMessage(a, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessage(gClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(a), 0);
    HWND d = NewChild("Bitmap2");
    SendMessage(d, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessage(gClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c), 0);
    SendMessage(gClient, WM_MDITILE, MDITILE_SKIPDISABLED, 0);
    Pump();
    EXPECT_TRUE(headless->writeScreenshotPng(dvtest::ScreenshotPath("mdi_tiled.png")));
    gfx::Rect size;
    const std::vector<gfx::Rgb> screen = headless->screenshot(&size);
    auto captionColour = [&](HWND child) {
        RECT r;
        GetWindowRect(child, &r);
        const gfx::Rgb p = screen[static_cast<std::size_t>((r.top + 10) * size.width() + (r.left + r.right) / 2 + 40)];
        return RGB(p.r, p.g, p.b);  // right of the centred title
    };
    EXPECT_EQ(captionColour(c), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(captionColour(a), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(captionColour(b), GetSysColor(COLOR_INACTIVECAPTION));

    SendMessage(gClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    Pump();
    const std::string maximized = dvtest::ScreenshotPath("mdi_maximized.png");
    EXPECT_TRUE(headless->writeScreenshotPng(maximized));
    std::printf("screenshots: %s and mdi_tiled.png beside it\n", maximized.c_str());
    // The frame's caption bears the child's title; its top-left area below the caption is the
    // bar, not the child's caption.
    EXPECT_EQ(FrameTitle(), "Frame - [dog.pcx]");
}

}  // namespace

namespace {

BOOL CALLBACK CloseOneChild(HWND hwnd, LPARAM)
{
    // As the program closes its views: icon titles have an owner and are left alone.
    if (!GetWindow(hwnd, GW_OWNER)) {
        SendMessage(gClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hwnd), 0);
        SendMessage(gClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    return TRUE;
}

TEST_F(Mdi, ClosingEveryUnownedDescendantLeavesTheFrameAsItWas)
{
    const int items = GetMenuItemCount(menu), listBase = GetMenuItemCount(windowMenu);
    HWND a = NewChild("A"), b = NewChild("B");
    NewChild("C");
    SendMessage(a, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessage(b, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessage(gClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);  // an icon can be maximised too
    EXPECT_TRUE(IsZoomed(b));
    EXPECT_FALSE(TitleWindowOf(b));
    EXPECT_TRUE(TitleWindowOf(a));
    EnumChildWindows(gClient, CloseOneChild, 0);
    EXPECT_EQ(GetWindow(gClient, GW_CHILD), nullptr);  // the titles went with their icons
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), items);
    EXPECT_EQ(GetMenuItemCount(windowMenu), listBase);
    EXPECT_EQ(FrameTitle(), "Frame");
}

TEST_F(Mdi, ClosingTheMaximisedChildMaximisesTheNext)
{
    HWND a = NewChild("A"), b = NewChild("B");
    SendMessage(gClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    SendMessage(gClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(b), 0);
    EXPECT_EQ(Active(), a);
    EXPECT_TRUE(IsZoomed(a));
    EXPECT_EQ(FrameTitle(), "Frame - [A]");
    EXPECT_EQ(GetSubMenu(menu, 0), GetSystemMenu(a, FALSE));
}

TEST_F(Mdi, TheFrameHandsFocusAndItsCaptionStateToTheActiveChild)
{
    HWND a = NewChild("A");
    SetFocus(frame);
    EXPECT_EQ(GetFocus(), a);
    childLog.clear();
    HWND other = MakeWindow(WS_POPUP | WS_VISIBLE | WS_CAPTION, 300, 300, 100, 100);
    ASSERT_EQ(GetActiveWindow(), other);
    auto lastNcActivate = [&] {
        WPARAM state = 2;
        for (const auto& l : childLog)
            if (l.hwnd == a && l.msg == WM_NCACTIVATE)
                state = l.wParam;
        return state;
    };
    EXPECT_EQ(lastNcActivate(), static_cast<WPARAM>(FALSE));
    SetActiveWindow(frame);
    EXPECT_EQ(lastNcActivate(), static_cast<WPARAM>(TRUE));
    EXPECT_EQ(GetFocus(), a);
}

TEST_F(Mdi, SetMenuMovesTheWindowListAndTheMergedCaption)
{
    HWND a = NewChild("A");
    SendMessage(gClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
    HMENU other = CreateMenu();
    HMENU otherWindow = CreatePopupMenu();
    AppendMenu(otherWindow, MF_STRING, 301, "&Tile");
    AppendMenu(other, MF_POPUP, reinterpret_cast<UINT_PTR>(otherWindow), "&Window");
    const int oldList = GetMenuItemCount(windowMenu);
    LRESULT old = SendMessage(gClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(other), reinterpret_cast<LPARAM>(otherWindow));
    EXPECT_EQ(reinterpret_cast<HMENU>(old), menu);
    EXPECT_EQ(GetMenu(frame), other);
    EXPECT_EQ(GetMenuItemCount(windowMenu), oldList - 2);  // the separator and "&1 A" moved
    EXPECT_EQ(MenuText(otherWindow, 2), "&1 A");
    EXPECT_EQ(GetMenuItemCount(menu), 2);  // the caption left the old bar ...
    EXPECT_EQ(GetSubMenu(other, 0), GetSystemMenu(a, FALSE));  // ... for the new one
    EXPECT_EQ(GetMenuItemID(other, 2), SC_RESTORE);
    SendMessage(gClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu), reinterpret_cast<LPARAM>(windowMenu));
    EXPECT_EQ(GetMenuItemCount(other), 1);
    DestroyMenu(other);
}

// A pinned-up view hides and disables its child after handing the activation back: the child
// drops out of Ctrl+F6 and tiling, but the window list still reaches it.
TEST_F(Mdi, HiddenDisabledChildrenAreSkippedButListed)
{
    HWND a = NewChild("A"), b = NewChild("B"), c = NewChild("C");
    SendMessage(gClient, WM_MDINEXT, reinterpret_cast<WPARAM>(c), 1);
    EXPECT_EQ(Active(), a);
    ShowWindow(c, SW_HIDE);
    EnableWindow(c, FALSE);
    SendMessage(gClient, WM_MDINEXT, 0, 0);
    EXPECT_EQ(Active(), b);
    SendMessage(gClient, WM_MDINEXT, 0, 0);
    EXPECT_EQ(Active(), a);
    const RECT hidden = InClient(c);
    SendMessage(gClient, WM_MDITILE, MDITILE_SKIPDISABLED, 0);
    EXPECT_EQ(InClient(c).left, hidden.left);
    EXPECT_EQ(InClient(a).right - InClient(a).left, area.right / 2);
    EXPECT_EQ(MenuText(windowMenu, GetMenuItemCount(windowMenu) - 1), "&3 C");
    SendMessage(frame, WM_COMMAND, 502, 0);
    EXPECT_EQ(Active(), c);
}

}  // namespace

namespace {

TEST_F(Mdi, BadArgumentsFailCleanly)
{
    HWND a = NewChild("A");
    HWND stranger = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame);
    EXPECT_EQ(SendMessage(gClient, WM_MDICREATE, 0, 0), 0);
    MDICREATESTRUCT unknown{"NoSuchClass", "X", nullptr, 0, 0, 10, 10, 0, 0};
    EXPECT_EQ(SendMessage(gClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&unknown)), 0);
    for (HWND h : {stranger, static_cast<HWND>(nullptr), reinterpret_cast<HWND>(0x7777)}) {
        SendMessage(gClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
        SendMessage(gClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(h), 0);
        SendMessage(gClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
    }
    EXPECT_TRUE(IsWindow(stranger));
    EXPECT_EQ(Active(), a);
    EXPECT_FALSE(IsZoomed(a));
    EXPECT_FALSE(TranslateMDISysAccel(nullptr, nullptr));
    EXPECT_FALSE(TranslateMDISysAccel(stranger, nullptr));
    EXPECT_EQ(DefFrameProc(frame, nullptr, WM_GETTEXTLENGTH, 0, 0), 5);  // no client: DefWindowProc
    EXPECT_EQ(DefMDIChildProc(stranger, WM_GETTEXTLENGTH, 0, 0), 4);
    EXPECT_EQ(DefMDIChildProc(nullptr, WM_CLOSE, 0, 0), 0);
    SendMessage(gClient, WM_MDISETMENU, TRUE, 0);  // the 16-bit refresh form
    EXPECT_EQ(GetMenu(frame), menu);
    EXPECT_EQ(MenuText(windowMenu, GetMenuItemCount(windowMenu) - 1), "&1 A");
}

}  // namespace

namespace {

// With the frame maximised too, its own Restore and the child's restore box both say
// SC_RESTORE to the frame: the box (on the bar) restores the child, the caption's the frame.
TEST_F(Mdi, TheRestoreBoxRestoresTheChildEvenInAMaximisedFrame)
{
    HWND a = NewChild("A");
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    SendMessage(gClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
    Pump();
    RECT fr;
    GetWindowRect(frame, &fr);
    const int barMiddle = fr.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + 9;
    QueueClick(fr.right - GetSystemMetrics(SM_CXFRAME) - 9, barMiddle);
    Pump();
    EXPECT_FALSE(IsZoomed(a));
    EXPECT_TRUE(IsZoomed(frame));

    SendMessage(gClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
    SendMessage(frame, WM_SYSCOMMAND, SC_RESTORE, MAKELPARAM(fr.left + 100, fr.top + 10));  // from its caption
    EXPECT_FALSE(IsZoomed(frame));
    EXPECT_TRUE(IsZoomed(a));
}

}  // namespace
