// A full repaint of a maximised view with a 1920 x 1080 client area, beside a memcpy of the
// window's pixels (x_memcpy: the repaint's time over the memcpy's):
//
//   BM_ViewRepaint/1   factor 1: one BitBlt of the visible part
//   BM_ViewRepaint/8   factor 8 with grid lines: one DvStretchBltGrid of 240 x 135 image pixels,
//                      each row built once by replicating pixels with its grid columns in it
#include <benchmark/benchmark.h>

#include <windows.h>

#include "bench_frame.h"
#include "frame/documents.h"
#include "memcpy_ratio.h"
#include "resources/resources.h"
#include "views/bmpwnd.h"

namespace {

using benchframe::PumpAll;

constexpr int kViewWidth = 1920, kViewHeight = 1080;

// The frame with one maximised view of a 1920 x 1080 image in a pattern of colours.
tagVIEWINFO* View()
{
    static tagVIEWINFO* view = [] {
        benchframe::OpenFrame();
        HBITMAP image = MakeScreenBM(kViewWidth, kViewHeight);
        HDC dc = CreateScreenDC();
        HGDIOBJ old = SelectObject(dc, image);
        for (int i = 0; i < 16; ++i) {
            HBRUSH brush = CreateSolidBrush(RGB(i * 16, 255 - i * 16, (i * 64) & 255));
            RECT band{i * kViewWidth / 16, 0, (i + 1) * kViewWidth / 16, kViewHeight};
            FillRect(dc, &band, brush);
            DeleteObject(brush);
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        InitBmpInfo(image, "/bench/bands.bmp", 0);
        PumpAll();
        return &ViewTbl[0];
    }();
    return view;
}

// Sizes the frame so that the maximised view's client area is exactly 1920 x 1080 at this zoom.
void FitView(tagVIEWINFO* view, int zoomIndex)
{
    view->flags1 = static_cast<BYTE>((view->flags1 & ~kViewZoomMask) | (zoomIndex << kViewZoomShift) | kViewGrid);
    for (int pass = 0; pass < 3; ++pass) {
        RECT client, frame;
        GetClientRect(view->hChild, &client);
        ResetScrollers(view, client.right, client.bottom);
        GetClientRect(view->hChild, &client);
        GetWindowRect(hMain, &frame);
        MoveWindow(hMain, 0, 0, frame.right - frame.left + kViewWidth - client.right,
                   frame.bottom - frame.top + kViewHeight - client.bottom, TRUE);
        PumpAll();
    }
}

void BM_ViewRepaint(benchmark::State& state)
{
    tagVIEWINFO* view = View();
    const int factor = static_cast<int>(state.range(0));
    FitView(view, factor == 1 ? 0 : 4);
    RECT client;
    GetClientRect(view->hChild, &client);
    HDC dc = CreateScreenDC();
    const int bitsPerPixel = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    DeleteDC(dc);
    const std::size_t bytes = static_cast<std::size_t>(client.right) * client.bottom * bitsPerPixel / 8;
    TimeAgainstMemcpy(state, bytes, std::to_string(client.right) + " x " + std::to_string(client.bottom), [&] {
        InvalidateRect(view->hChild, nullptr, FALSE);
        UpdateWindow(view->hChild);
    });
}
BENCHMARK(BM_ViewRepaint)->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
