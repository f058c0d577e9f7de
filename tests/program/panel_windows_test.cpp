// The sixteen panels of CtrlTbl made as the frame makes them: each class is its own, and each
// panel paints itself and is then left with nothing to paint (their pixels are the panel tests').
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <windows.h>

#include "frame/frame.h"
#include "support/headless_fixture.h"

namespace {

using dvtest::HeadlessTest;

class PanelWindows : public HeadlessTest {};

TEST_F(PanelWindows, EveryPanelHasAClassOfItsOwnAndPaintsItself)
{
    HWND frame = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 480);
    std::set<std::string> classes;
    RegisterPanelClasses(nullptr);
    for (tagCTRLINFO& c : CtrlTbl) {
        ASSERT_TRUE(c.proc) << c.className;
        EXPECT_EQ(std::string(c.className, 2), "dv");
        classes.insert(c.className);
        int id = static_cast<int>(&c - CtrlTbl) + 2;
        c.hwnd = CreateWindow(c.className, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, c.x, c.y % 400, c.cx, c.cy,
                              frame, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        ASSERT_TRUE(c.hwnd) << c.className;
    }
    EXPECT_EQ(classes.size(), std::size_t(CtrlTblSz));
    Pump();
    for (tagCTRLINFO& c : CtrlTbl) {
        RECT pending;
        EXPECT_FALSE(GetUpdateRect(c.hwnd, &pending, FALSE)) << c.className;
    }
    for (tagCTRLINFO& c : CtrlTbl) {
        DestroyWindow(c.hwnd);
        c.hwnd = nullptr;
        UnregisterClass(c.className, nullptr);
    }
    DestroyWindow(frame);
}

}  // namespace
