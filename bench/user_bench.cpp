// The message layer on the headless backend:
//
//   BM_SendMessage             SendMessage to a window procedure that only counts (the lookup of
//                              the handle, the re-entrancy bookkeeping and the call)
//   BM_PostPeekDispatch        PostMessage, then PeekMessage(PM_REMOVE) and DispatchMessage of
//                              it: one trip through the queue, with the backend polled for input
//   BM_PeekEmptyQueue          PeekMessage on an empty queue: what an idle loop pays per look
//
// Each reports its time per message; the window has a child, a timer and a clean update region,
// as a program's frame would.
#include <benchmark/benchmark.h>

#include <memory>
#include <windows.h>

#include "backend/headless.h"

namespace {

long delivered = 0;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER) {
        delivered += static_cast<long>(wParam);
        return 1;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A visible top-level window with one child, painted and idle.
HWND Window()
{
    static HWND window = [] {
        backend::Install(std::make_unique<backend::HeadlessBackend>(gfx::Rect{0, 0, 640, 480}));
        WNDCLASS wc{};
        wc.lpfnWndProc = CountingProc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "BenchCounting";
        RegisterClass(&wc);
        HWND top = CreateWindow("BenchCounting", "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
        CreateWindow("BenchCounting", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top, nullptr, nullptr, nullptr);
        SetTimer(top, 1, 60000, nullptr);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        return top;
    }();
    return window;
}

void BM_SendMessage(benchmark::State& state)
{
    HWND w = Window();
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(w, WM_USER, 1, 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendMessage);

void BM_PostPeekDispatch(benchmark::State& state)
{
    HWND w = Window();
    MSG msg;
    for (auto _ : state) {
        PostMessage(w, WM_USER, 1, 0);
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            benchmark::DoNotOptimize(DispatchMessage(&msg));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostPeekDispatch);

void BM_PeekEmptyQueue(benchmark::State& state)
{
    Window();
    MSG msg;
    for (auto _ : state)
        benchmark::DoNotOptimize(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PeekEmptyQueue);

}  // namespace
