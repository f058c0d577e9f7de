// A pointer move over a view beside one over an empty strip of the frame, in the program's own
// frame with its sixteen panels, in true colour:
//
//   BM_PointerOverView/1  100 moves between two image pixels of a view at factor 1: the routing
//                         and hit test, the view's cursor and the Cursor field's new text, each
//                         move shown as the message loop shows it; the baseline is 100 moves over
//                         the frame's empty top strip (routing, hit test, the frame's cursor) in
//                         the same iteration. Target: x_strip <= 2.
//   BM_PointerOverView/8  the same at factor 8, the two points within one image pixel: the Cursor
//                         field keeps its text and is not repainted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <windows.h>

#include "backend/headless.h"
#include "frame/frame.h"
#include "gdi/display.h"
#include "metal/metal.h"
#include "resources/resources.h"

namespace {

backend::HeadlessBackend* Headless;

void PumpAll()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The program's frame, panels and menu, with one 400 x 300 picture in its view.
void OpenFrame()
{
    static bool opened = [] {
        gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
        auto backend = std::make_unique<backend::HeadlessBackend>(gfx::Rect {0, 0, 1024, 768});
        Headless = backend.get();
        backend::Install(std::move(backend));
        hInst = reinterpret_cast<HINSTANCE>(0x1000);
        RegisterProgramResources();
        RegWindows();
        InitMetal();
        hMain = CreateWindow(ProgramName, ProgramName, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 900,
            700, nullptr, LoadMenu(hInst, "MENU_1"), hInst, nullptr);
        HBITMAP image = MakeScreenBM(400, 300);
        HDC dc = CreateScreenDC();
        HGDIOBJ old = SelectObject(dc, image);
        PatBlt(dc, 0, 0, 400, 300, WHITENESS);
        SelectObject(dc, old);
        DeleteDC(dc);
        InitBmpInfo(image, "/bench/white.bmp", 0);
        PumpAll();
        return true;
    }();
    (void)opened;
}

void MoveTo(POINT p)
{
    backend::Event e;
    e.type = backend::EventType::MouseMove;
    e.screen = {p.x, p.y};
    Headless->inject(e);
    PumpAll();
}

POINT ScreenOf(HWND hwnd, int x, int y)
{
    POINT p {x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

void BM_PointerOverView(benchmark::State& state)
{
    OpenFrame();
    // Zoom In to the factor asked for, as the panel's spinner does.
    while (ZoomSzTbl[ViewZoom(&ViewTbl[0])] < state.range(0) && ViewZoom(&ViewTbl[0]) < ZoomSzTblSz - 1) {
        SendMessage(hMain, WM_COMMAND, IDM_ZOOMIN, 0);
        PumpAll();
    }
    while (ZoomSzTbl[ViewZoom(&ViewTbl[0])] > state.range(0) && ViewZoom(&ViewTbl[0]) > 0) {
        SendMessage(hMain, WM_COMMAND, IDM_ZOOMOUT, 0);
        PumpAll();
    }
    HWND view = GetViewWnd(&ViewTbl[0]);
    const POINT overView[2] = {ScreenOf(view, 16, 20), ScreenOf(view, 17, 20)};
    const POINT overStrip[2] = {ScreenOf(hMain, 700, 12), ScreenOf(hMain, 701, 12)};  // right of the zoom panel
    using Clock = std::chrono::steady_clock;
    double viewSeconds = 0, stripSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 100; ++i)
            MoveTo(overView[i & 1]);
        const auto t1 = Clock::now();
        for (int i = 0; i < 100; ++i)
            MoveTo(overStrip[i & 1]);
        const auto t2 = Clock::now();
        const double viewTime = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(viewTime);
        viewSeconds += viewTime;
        stripSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["x_strip"] = stripSeconds > 0 ? viewSeconds / stripSeconds : 0;
    state.counters["strip_us"] = benchmark::Counter(stripSeconds * 1e6 / 100 / static_cast<double>(state.iterations()));
    state.SetLabel(
        state.range(0) == 1 ? "100 moves, the Cursor field's text new each time" : "100 moves within one image pixel");
}
BENCHMARK(BM_PointerOverView)->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
