// The frame's resources: the menu "MENU_1" item by item with its check marks and greyed items,
// the accelerators of table 400 as keys typed on the frame, and the two icons.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

#include "backend/backend.h"
#include "resources/resources.h"
#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;

// One line per item: popups by their text, items indented below with their command,
// "-" for a separator, and [x] for a check mark, (grey) for a greyed item.
class FrameResources : public HeadlessTest {};

// A non-null handle matters to LoadIcon, which looks among the system's predefined icons when
// given null. The value only has to differ from null, as nothing here dereferences it.
const HINSTANCE kProgram = reinterpret_cast<HINSTANCE>(std::uintptr_t{1});  // the program's own resources

// Walks the menu depth first and appends one string per item, a popup's own line before those of
// its items. Each level adds two spaces to the indent, so a single flat list records both order
// and nesting.
void DumpMenu(HMENU menu, const std::string& indent, std::vector<std::string>& lines)
{
    // An invalid menu handle gives a count of -1, so the loop adds nothing for it.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = "";
        GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
        // The submenu has to be tested before MF_SEPARATOR (0x800), because a popup's item count
        // can set the same bit: "&Mode" has 9 items, so its state holds 0x900 and would pass for a
        // separator.
        HMENU sub = GetSubMenu(menu, i);
        std::string line = indent;
        if (sub)
            line += text;  // a popup's state holds its item count in the high byte
        else if (state & MF_SEPARATOR)
            line += "-";
        else
            line += std::to_string(GetMenuItemID(menu, i)) + " " + text;
        // Drops the item count; MF_CHECKED (0x8) and MF_GRAYED (0x1) lie in the low byte and
        // survive the mask.
        if (sub)
            state &= 0xFF;
        if (state & MF_CHECKED)
            line += " [x]";
        if (state & MF_GRAYED)
            line += " (grey)";
        lines.push_back(line);
        if (sub)
            DumpMenu(sub, indent + "  ", lines);
    }
}

TEST_F(FrameResources, MenuHoldsEveryItemInOrderWithItsStartingState)
{
    // The resources must be registered before the first load, so each test here does it for
    // itself.
    RegisterFrameResources();
    HMENU menu = LoadMenu(nullptr, "MENU_1");
    ASSERT_TRUE(menu);
    std::vector<std::string> lines;
    DumpMenu(menu, "", lines);
    // The part after a tab is only the label shown for a key; whether the key works is checked in
    // the accelerator test. Numbers need not ascend, as with 109 before 108, since position is
    // what counts.
    const std::vector<std::string> expected = {
        "&File",
        "  101 &New Bitmap",
        "  102 &Open File...",
        "  109 Open Another &View\tCtrl+V",
        "  108 Open From &Clipboard",
        "  103 &Save\tCtrl+S",
        "  104 Save &As...",
        "  110 Save &To Clipboard",
        "  105 &Revert\tCtrl+R",
        "  -",
        "  106 &Print...\tCtrl+P",
        "  107 E&xit",
        "&Edit",
        "  201 Cu&t\tShift+Del",
        "  202 &Copy\tCtrl+Ins",
        "  203 &Paste\tShift+Ins",
        "  -",
        "  210 &Accept Changes\tEnter (grey)",
        "  211 &Reject Changes\tEsc (grey)",
        "  -",
        "  151 Bitmap &Size...",
        "  &Mode",
        "    401 &Outline [x]",
        "    402 &Text",
        "    403 &Draw",
        "    404 &Erase",
        "    405 &Paint",
        "    406 &Line",
        "    407 &Box",
        "    408 &Irregular",
        "    409 &Circle",
        "  C&olor Patterns",
        "    451 Pattern &1",
        "    452 Pattern &2",
        "    453 Pattern &3",
        "    454 Pattern &4",
        "  -",
        "  212 &Undo\tCtrl+Z (grey)",
        "  213 &Redo\tCtrl+Y (grey)",
        "&Line",
        "  351 &Thicker\tCtrl +",
        "  352 Thi&nner\tCtrl -",
        "  -",
        "  353 &Solid [x]",
        "  354 D&otted",
        "  355 D&ashed",
        "  356 &Dot Dash",
        "&Outline",
        "  371 Flip &Horizontal",
        "  372 Flip &Vertical",
        "  -",
        "  373 Turn &Upside-down",
        "  374 Turn &Left",
        "  375 Turn &Right",
        "&Text (grey)",
        "  421 &Font...",
        "  -",
        "  422 &Normal [x]",
        "  423 Upside-Do&wn",
        "  424 &Upward",
        "  425 &Downward",
        "  -",
        "  426 &Level [x]",
        "  427 &Raised",
        "  428 &Sunken",
        "&Window",
        "  301 &Tile",
        "  302 &Cascade",
        "  310 256 Color P&alette",
        "  303 &Pin Up",
        "  304 &Grid Lines [x]",
        "  307 Zoom &In\tCtrl+I",
        "  308 Zoom &Out\tCtrl+O",
        "  309 &Zoom Settings...",
        "  305 &Scroll Chained",
        "  306 &Lock Auto-Scroll\tCtrl+L",
        "&Help",
        "  491 &Index\tF1",
        "  492 Using &Help",
        "  495 &Commands",
        "  -",
        "  499 &About Dravelin",
    };
    // Comparing whole lists makes a missing, extra, moved or renamed item fail, as well as a wrong
    // check mark or greying.
    EXPECT_EQ(lines, expected);
    // This menu was never attached to a window, so no window destroys it.
    DestroyMenu(menu);
}

TEST_F(FrameResources, AcceleratorsGiveTheirCommandsInTableOrder)
{
    RegisterFrameResources();
    HWND frame = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    HMENU menu = LoadMenu(nullptr, "MENU_1");
    SetMenu(frame, menu);
    // TranslateAccelerator sends no WM_COMMAND for a greyed menu item, and 212 and 213 start
    // greyed, so without this Ctrl+Z and Ctrl+Y would log no command.
    EnableMenuItem(menu, 210, MF_BYCOMMAND | MF_ENABLED);  // nothing else stops an accelerator
    EnableMenuItem(menu, 212, MF_BYCOMMAND | MF_ENABLED);
    EnableMenuItem(menu, 213, MF_BYCOMMAND | MF_ENABLED);
    HACCEL accel = LoadAccelerators(nullptr, MAKEINTRESOURCE(400));
    ASSERT_TRUE(accel);
    // Key messages go to the window with the focus, so the frame needs it before keys are queued.
    SetFocus(frame);
    Pump();

    using backend::kAlt;
    using backend::kControl;
    using backend::kShift;
    struct Case {
        unsigned vkey, modifiers;
        WPARAM command;  // 0: no accelerator
    } cases[] = {
        {'S', kControl, 103},
        {VK_F1, 0, 491},
        {'L', kControl, 306},
        {'V', kControl, 109},
        {'R', kControl, 105},
        {'P', kControl, 106},
        {VK_DELETE, kShift, 201},
        {VK_INSERT, kControl, 202},
        {VK_INSERT, kShift, 203},
        {'I', kControl, 307},
        {'O', kControl, 308},
        {0xBB, kControl, 351},
        {VK_ADD, kControl, 351},
        {0xBB, kControl | kShift, 351},
        {0xBD, kControl, 352},
        {0xBD, kControl | kShift, 352},
        {VK_TAB, 0, 471},  // a key entry: Tab never reaches Ctrl+I's character
        {VK_TAB, kShift, 472},
        {VK_TAB, kControl, 473},
        {VK_TAB, kControl | kShift, 474},
        {VK_F4, kControl, 475},
        {VK_F4, kAlt, 107},
        {VK_SUBTRACT, kControl, 352},
        {'G', kControl | kShift, 90},
        {'Z', kControl, 212},
        {'Y', kControl, 213},
        {'G', kControl, 0},
        {VK_F1, kShift, 0},
        {VK_DELETE, 0, 0},
    };
    // Each case plays a whole keystroke and leaves no modifier down for the next one.
    for (const Case& c : cases) {
        log.clear();
        const std::pair<unsigned, unsigned> modifierKeys[] = {{VK_CONTROL, kControl}, {VK_SHIFT, kShift}, {VK_MENU, kAlt}};
        unsigned held = 0;
        // Every key event carries the modifiers held after it. For Ctrl+Shift+G: Ctrl down with
        // Ctrl, Shift down with both, the tap with both, Ctrl up with Shift alone, Shift up with
        // none.
        for (auto [vkey, bit] : modifierKeys)
            if (c.modifiers & bit)
                QueueKey(vkey, true, held |= bit);
        QueueTap(c.vkey, c.modifiers);
        for (auto [vkey, bit] : modifierKeys)
            if (c.modifiers & bit)
                QueueKey(vkey, false, held &= ~bit);
        MSG msg;
        // PeekMessage ends the loop once the queue is empty, where GetMessage would wait.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A translated key must skip the calls below, or it would also arrive as an ordinary
            // keystroke.
            if (TranslateAccelerator(frame, accel, &msg))
                continue;
            // Posts the character message of an untranslated key; a later pass offers it to
            // TranslateAccelerator, which is how an entry given as a character can match.
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        std::vector<WPARAM> commands;
        // The low word of wParam is the command; an accelerator sets the high word to 1, which
        // would spoil a comparison of the whole value.
        for (const dvtest::Logged& l : log)
            if (l.hwnd == frame && l.msg == WM_COMMAND)
                commands.push_back(LOWORD(l.wParam));
        // The command must come exactly once, so a key that fires on both press and release, or
        // matches twice, fails too.
        if (c.command)
            EXPECT_EQ(commands, std::vector<WPARAM>{c.command}) << "key " << c.vkey << " modifiers " << c.modifiers;
        else
            EXPECT_TRUE(commands.empty()) << "key " << c.vkey << " modifiers " << c.modifiers;
    }
    // Destroys the attached menu along with the window, so the menu needs no DestroyMenu.
    DestroyWindow(frame);
}

TEST_F(FrameResources, IconsDrawTheirPicturesOverWhatIsBehindTheirEmptyPixels)
{
    RegisterFrameResources();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's DC because a new memory DC holds a monochrome bitmap, and a canvas
    // compatible with that could not show the icons' colours.
    HBITMAP canvas = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, canvas);
    struct Case {
        int id;
        POINT clear, black, coloured;
        COLORREF colour;
    } cases[] = {
        {300, {0, 0}, {1, 2}, {10, 8}, RGB(0, 255, 255)},   // the frame's outline, the sky
        {302, {0, 0}, {6, 1}, {15, 10}, RGB(0, 0, 255)},    // the page's edge, the letter
    };
    for (const Case& c : cases) {
        // Whitens the canvas for each icon, so nothing of the previous one remains and an empty
        // pixel must read as white.
        PatBlt(dc, 0, 0, 32, 32, WHITENESS);
        HICON icon = LoadIcon(kProgram, MAKEINTRESOURCE(c.id));
        ASSERT_TRUE(icon) << c.id;
        DrawIcon(dc, 0, 0, icon);
        EXPECT_EQ(GetPixel(dc, c.clear.x, c.clear.y), RGB(255, 255, 255)) << c.id;
        EXPECT_EQ(GetPixel(dc, c.black.x, c.black.y), RGB(0, 0, 0)) << c.id;
        EXPECT_EQ(GetPixel(dc, c.coloured.x, c.coloured.y), c.colour) << c.id;
    }
    // The canvas must leave the DC first, since a bitmap still selected into one cannot be
    // deleted.
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
}

}  // namespace
