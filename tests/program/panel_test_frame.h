// A frame for the panel tests: a recording window with the program's menu stands in for the
// frame hMain, and the sixteen real panels of CtrlTbl sit on it at their places (the bottom
// strip at y 400), with the program's pictures, font, picture buttons and spinners. The
// commands the panels send or post to the frame are recorded; the frame carries none out.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

#include "client_art.h"
#include "colour/colour.h"
#include "frame/frame.h"
#include "gdi/display.h"
#include "metal/metal.h"
#include "panels/panels.h"
#include "resources/pixel_maps.h"
#include "resources/resources.h"
#include "support/case_folder.h"
#include "support/headless_fixture.h"
#include "win/dvextras.h"

namespace paneltest {

using programtest::ClientArt;

class PanelFrame : public dvtest::HeadlessTest {
protected:
    void SetUp() override
    {
        previousMode = gdi::GetDisplayMode();
        gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);  // every colour shows as it is
        HeadlessTest::SetUp();
        setenv("DRAVELIN_HOME", home.path().c_str(), 1);  // no pattern file: the user patterns are white
        hInst = reinterpret_cast<HINSTANCE>(0x1000);
        RegisterProgramResources();
        InitMetal();  // the spinners' class
        RegisterPanelClasses(hInst);
        RegisterDecalButtonClass(hInst);
        frame = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 480);
        menu = LoadMenu(hInst, "MENU_1");
        SetMenu(frame, menu);
        hMain = frame;
        LOGFONT lf {};
        lf.lfHeight = 8;
        lf.lfWeight = FW_BOLD;
        std::strcpy(lf.lfFaceName, "MS Sans Serif");
        hFont = CreateFontIndirect(&lf);
        // The message field reaches two pixels short of the right edge, as the frame lays it out.
        RECT client;
        GetClientRect(frame, &client);
        CtrlTbl[kMsgPanel].cx = static_cast<short>(client.right - CtrlTbl[kMsgPanel].x - 2);
        for (int i = 0; i < CtrlTblSz; ++i) {
            tagCTRLINFO& c = CtrlTbl[i];
            c.hwnd = CreateWindow(c.className, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, c.x, c.y, c.cx, c.cy, frame,
                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(i + 2)), hInst, nullptr);
        }
        Pump();
        log.clear();
    }
    void TearDown() override
    {
        DestroyWindow(frame);
        for (tagCTRLINFO& c : CtrlTbl)
            c.hwnd = nullptr;
        hMain = nullptr;
        DeleteObject(hFont);
        hFont = nullptr;
        BmpTblSz = 0;
        WrapMetal();
        HeadlessTest::TearDown();
        unsetenv("DRAVELIN_HOME");
        gdi::SetDisplayMode(previousMode);
    }

    HWND panel(int ctrlIdx) const { return CtrlTbl[ctrlIdx].hwnd; }
    // A client point of a panel (or any window) on the screen.
    POINT at(HWND hwnd, int x, int y) const
    {
        POINT p {x, y};
        ClientToScreen(hwnd, &p);
        return p;
    }
    void ClickIn(HWND hwnd, int x, int y, backend::MouseButton button = backend::MouseButton::Left)
    {
        const POINT p = at(hwnd, x, y);
        // Kept apart on the clock, so that two clicks never make a double click.
        Advance(600);
        Click(p.x, p.y, button);
    }
    // The commands that reached the frame since the log was last cleared, in order.
    std::vector<UINT> Commands() const
    {
        std::vector<UINT> out;
        for (const dvtest::Logged& l : log)
            if (l.hwnd == frame && l.msg == WM_COMMAND)
                out.push_back(static_cast<UINT>(LOWORD(l.wParam)));
        return out;
    }
    bool Checked(UINT command) const { return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    bool Grayed(UINT command) const { return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) != 0; }
    std::string Text(HWND hwnd, int id = 1) const
    {
        char text[64] = "";
        GetDlgItemText(hwnd, id, text, sizeof text);
        return text;
    }

    // The colour a button's swatch shows: its nominal colour, white for a user pattern while
    // there is no pattern file.
    static COLORREF SwatchColor(int index) { return index >= 20 ? RGB(255, 255, 255) : ColorTbl[index]; }

    dvtest::CaseFolder home;
    HWND frame = nullptr;
    HMENU menu = nullptr;
    gdi::DisplayMode previousMode = gdi::DisplayMode::TrueColor;
};

}  // namespace paneltest
