// A small MDI frame for the table and view tests: a frame window with an "MDIClient" child
// standing in for the program's frame, the view classes and pictures registered, messages
// recorded instead of shown, and the tables emptied again at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

#include "client_art.h"
#include "frame/documents.h"
#include "metal/metal.h"
#include "resources/pixel_maps.h"
#include "resources/resources.h"
#include "support/headless_fixture.h"
#include "win/dvextras.h"

namespace viewtest {

struct tagSHOWNMSG {
    std::string text, caption;
    UINT flags;
};

inline std::vector<tagSHOWNMSG> shown;
inline int answer = IDOK;  // what the recorded message box answers

inline int RecordMessage(HWND, LPCSTR text, LPCSTR caption, UINT flags)
{
    shown.push_back({text ? text : "", caption ? caption : "", flags});
    return answer;
}

inline LRESULT CALLBACK TestFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CREATE) {
        CLIENTCREATESTRUCT ccs{nullptr, 500};
        hClient = CreateWindow("MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL,
                               0, 0, 0, 0, hwnd, reinterpret_cast<HMENU>(1), hInst, &ccs);
        return hClient ? 0 : -1;
    }
    if (msg == WM_ENTERIDLE && dvtest::HeadlessTest::current) {  // a message box waits: the test's next step
        dvtest::HeadlessTest::current->RunIdleStep(hwnd);
        return 0;
    }
    return DefFrameProc(hwnd, hClient, msg, wParam, lParam);
}

using programtest::ClientArt;

class ViewFrame : public dvtest::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        shown.clear();
        answer = IDOK;
        SetMetalMsgBoxHook(RecordMessage);
        hInst = reinterpret_cast<HINSTANCE>(0x1000);
        RegisterViewResources();
        RegisterViewClasses(hInst);
        WNDCLASS wc{};
        wc.lpfnWndProc = TestFrameProc;
        wc.hInstance = hInst;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
        wc.lpszClassName = "DvViewTestFrame";
        RegisterClass(&wc);
        hMain = CreateWindow("DvViewTestFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 640,
                             480, nullptr, nullptr, hInst, nullptr);
        ASSERT_NE(hMain, nullptr);
        Pump();
        for (DvObjectKind kind : kCountedKinds)
            countsAtStart.push_back(DvLiveObjectCount(kind));
    }
    void TearDown() override
    {
        if (hMain)
            DestroyWindow(hMain);
        Pump();
        EXPECT_EQ(ViewTblSz, 0) << "every view goes with the frame";
        EXPECT_EQ(BmpTblSz, 0) << "every image goes with its last view";
        for (size_t i = 0; i < countsAtStart.size(); ++i)  // images, the velvet brush, scratch DCs
            EXPECT_EQ(DvLiveObjectCount(kCountedKinds[i]), countsAtStart[i]) << "object kind " << kCountedKinds[i];
        BmpTblSz = ViewTblSz = InvalidTblSz = 0;
        CurrBmp = CurrView = 0;
        DummyBMP = FALSE;
        hMain = hClient = nullptr;
        SetMetalMsgBoxHook(nullptr);
        HeadlessTest::TearDown();
    }

    static HBITMAP MakeImage(int width, int height, COLORREF color)
    {
        HBITMAP bitmap = MakeScreenBM(width, height);
        HDC dc = CreateScreenDC();
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(color);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        SelectObject(dc, old);
        DeleteDC(dc);
        return bitmap;
    }
    // A new image with its first view; the view's index, or -1 when it was refused.
    int Open(LPCSTR path, int width = 64, int height = 48, COLORREF color = RGB(255, 255, 255))
    {
        const int result = InitBmpInfo(MakeImage(width, height, color), path, 0);
        Pump();
        return result ? ViewTblSz - 1 : -1;
    }
    static constexpr DvObjectKind kCountedKinds[] = {DVOBJ_BITMAP, DVOBJ_BRUSH, DVOBJ_DC, DVOBJ_GLOBAL};
    std::vector<int> countsAtStart;
    void CloseView(int view)
    {
        SendMessage(hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(ViewTbl[view].hChild), 0);
        Pump();
    }
    static std::string TitleOf(HWND hwnd)
    {
        char text[256] = "";
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }
    static std::string PathOfView(int view) { return BmpTbl[ViewImage(&ViewTbl[view])].path; }
    // A grid setting, then a zoom step through the view's own Zoom In command, which takes the
    // zoom panel's step: sized again, then repainted.
    void Zoom(int view, int zoomIndex, bool grid)
    {
        tagVIEWINFO* v = &ViewTbl[view];
        v->flags1 = static_cast<BYTE>((v->flags1 & ~kViewGrid) | (grid ? kViewGrid : 0));
        SetZoomDisp(zoomIndex + 1);
        SendMessage(GetViewWnd(v), WM_COMMAND, 307, 0);
        Pump();
    }
};

}  // namespace viewtest
