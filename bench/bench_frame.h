// The stand-in for the program's frame in the view benchmarks: a headless 2400 x 1500 screen, a
// 2100 x 1250 frame window holding an "MDIClient", and the view classes and pictures registered.
#pragma once

#include <memory>
#include <windows.h>

#include "backend/headless.h"
#include "frame/dravelin.h"
#include "resources/resources.h"

namespace benchframe {

inline LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CREATE) {
        CLIENTCREATESTRUCT ccs{nullptr, 500};
        hClient = CreateWindow("MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, hwnd,
                               reinterpret_cast<HMENU>(1), hInst, &ccs);
        return 0;
    }
    return DefFrameProc(hwnd, hClient, msg, wParam, lParam);
}

inline void PumpAll()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// Installs the screen and makes the frame (hMain, hClient); once per benchmark program.
inline void OpenFrame()
{
    backend::Install(std::make_unique<backend::HeadlessBackend>(gfx::Rect{0, 0, 2400, 1500}));
    hInst = reinterpret_cast<HINSTANCE>(0x1000);
    RegisterViewResources();
    RegisterViewClasses(hInst);
    WNDCLASS wc{};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = hInst;
    wc.lpszClassName = "BenchFrame";
    RegisterClass(&wc);
    hMain = CreateWindow("BenchFrame", "Bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 2100, 1250,
                         nullptr, nullptr, hInst, nullptr);
}

}  // namespace benchframe
