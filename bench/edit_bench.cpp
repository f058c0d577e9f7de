// Editing in true colour, beside a memcpy (x_memcpy) or the same step on a smaller picture:
//
//   BM_BoxDragStep/500, /4000   one drag step of a 100 x 100 box (roll back the last step, draw,
//                         repaint the changed rectangle in its view, queue it for a second view) on
//                         a 500 x 375 and on a 4000 x 3000 picture: the second within 1.5 x the first
//   BM_RollOverBM         the whole 4000 x 3000 committed bitmap into the working one
//   BM_PaintFill          a Paint fill of the whole 4000 x 3000 picture, and its repaint
//   BM_DrawMoves          1000 Draw-mode moves at factor 8 in a 1920 x 1080 view, pen 8, each shown
//                         by the message loop as after a move; beside the work a move must do in
//                         plain buffers (x_floor) and a memcpy of each move's 8 x 8 screen pixels
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>
#include <windows.h>

#include "bench_frame.h"
#include "gdi/display.h"
#include "floor_ratio.h"
#include "memcpy_ratio.h"
#include "frame/frame.h"
#include "views/edit.h"

namespace {

using benchframe::PumpAll;

void StartPlatform()
{
    static bool started = [] {
        gdi::SetDisplayMode(gdi::DisplayMode::TrueColor);
        benchframe::OpenFrame();
        for (int i = 0; i < ColorTblSz; ++i)
            BrushTbl[i] = CreateSolidBrush(ColorTbl[i]);
        return true;
    }();
    (void)started;
}

// A white picture with its first view, and a second view of it; the first view's index.
int OpenPicture(int width, int height)
{
    StartPlatform();
    HBITMAP image = MakeScreenBM(width, height);
    HDC dc = CreateScreenDC();
    HGDIOBJ old = SelectObject(dc, image);
    PatBlt(dc, 0, 0, width, height, WHITENESS);
    SelectObject(dc, old);
    DeleteDC(dc);
    InitBmpInfo(image, "/bench/white.bmp", 0);
    PumpAll();
    const int first = ViewTblSz - 1;
    CreateBmpWindow(ViewImage(&ViewTbl[first]));
    PumpAll();
    SendMessage(hClient, WM_MDITILE, 0, 0);
    PumpAll();
    return first;
}

// Edits go to the view's image as they do once a press has made it current.
void MakeCurrent(int view)
{
    CurrView = static_cast<std::int8_t>(view);
    CurrBmp = static_cast<std::int8_t>(ViewImage(&ViewTbl[view]));
}

void BM_BoxDragStep(benchmark::State& state)
{
    static const int small = OpenPicture(500, 375), large = OpenPicture(4000, 3000);
    const int view = state.range(0) == 4000 ? large : small;
    SetModeButton(IDM_BOX);
    SetPenSzDisp(1);
    MakeCurrent(view);
    MouseCaptured = 1;
    BeginPhase1(&ViewTbl[view], {20, 20});
    Phase1Proc(&ViewTbl[view], {120, 120});
    int flip = 0;
    for (auto _ : state) {
        const POINT to{120 + flip, 120};
        flip ^= 1;
        auto t0 = std::chrono::steady_clock::now();
        Phase1Proc(&ViewTbl[view], to);
        auto t1 = std::chrono::steady_clock::now();
        InvalidTblSz = 0;  // the idle time's business
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    EndPhase1(&ViewTbl[view], {120, 120});
    CommitEdits(&ViewTbl[view]);
    MouseCaptured = 0;
    state.SetLabel(state.range(0) == 4000 ? "4000 x 3000" : "500 x 375");
}
BENCHMARK(BM_BoxDragStep)->Arg(500)->Arg(4000)->UseManualTime()->Unit(benchmark::kMicrosecond);

int LargePicture()
{
    static const int view = OpenPicture(4000, 3000);
    return view;
}

void BM_RollOverBM(benchmark::State& state)
{
    const int view = LargePicture();
    tagBMPINFO* bmp = ImageOfView(&ViewTbl[view]);
    TimeAgainstMemcpy(state, std::size_t{4000} * 3000 * 4, "4000 x 3000 x 32", [&] { RollOverBM(bmp, TRUE); });
}
BENCHMARK(BM_RollOverBM)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PaintFill(benchmark::State& state)
{
    const int view = LargePicture();
    MakeCurrent(view);
    SetModeButton(IDM_PAINT);
    int color = 0;
    TimeAgainstMemcpy(state, std::size_t{4000} * 3000 * 4, "4000 x 3000 x 32", [&] {
        SetCurrColor(0, color);
        color = color ? 0 : 15;  // every fill changes every pixel
        MouseCaptured = 1;
        BeginPhase1(&ViewTbl[view], {1000, 1000});
        InvalidTblSz = 0;
    });
}
BENCHMARK(BM_PaintFill)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first view fitted to a 1920 x 1080 client at factor 8.
int DrawingView()
{
    static const int view = [] {
        const int v = OpenPicture(1200, 800);
        tagVIEWINFO* info = &ViewTbl[v];
        SendMessage(hClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(info->hChild), 0);
        info->flags1 = static_cast<BYTE>((info->flags1 & ~kViewZoomMask) | (4 << kViewZoomShift));
        for (int pass = 0; pass < 3; ++pass) {
            RECT client, frame;
            GetClientRect(info->hChild, &client);
            ResetScrollers(info, client.right, client.bottom);
            GetClientRect(info->hChild, &client);
            GetWindowRect(hMain, &frame);
            MoveWindow(hMain, 0, 0, frame.right - frame.left + 1920 - client.right,
                       frame.bottom - frame.top + 1080 - client.bottom, TRUE);
            PumpAll();
        }
        return v;
    }();
    return view;
}

void BM_DrawMoves(benchmark::State& state)
{
    const int view = DrawingView();
    MakeCurrent(view);
    SetModeButton(IDM_DRAW);
    SetPenSzDisp(8);
    tagVIEWINFO* info = &ViewTbl[view];
    int color = 0;
    // The work a move must do, in plain buffers: the image pixel stored, its 8 x 8 cell (grid lines
    // black on its first row and column) written on the screen, and that cell presented.
    std::vector<std::uint32_t> image(1200 * 800), screen(1920 * 1080), framebuffer(1920 * 1080);
    std::uint32_t floorColor = 0;
    auto floor = [&] {
        floorColor ^= 0xFFFFFF;
        for (int i = 1; i < 1000; ++i) {
            const int x = i % 200, y = i / 200 * 20;
            image[static_cast<std::size_t>(y) * 1200 + x] = floorColor;
            for (int row = 0; row < 8; ++row) {
                std::uint32_t* cell = &screen[static_cast<std::size_t>(y * 8 + row) * 1920 + x * 8];
                for (int col = 0; col < 8; ++col)
                    cell[col] = row == 0 || col == 0 ? 0 : floorColor;
                std::memcpy(&framebuffer[static_cast<std::size_t>(y * 8 + row) * 1920 + x * 8], cell, 8 * 4);
            }
        }
        benchmark::DoNotOptimize(framebuffer.data());
    };
    TimeAgainstFloor(state, std::size_t{1000} * 8 * 8 * 4, "1000 moves, 8 x 8 screen pixels each", [&] {
        SetCurrColor(0, color);
        color = color ? 0 : 15;
        MouseCaptured = 1;
        BeginPhase1(info, {info->scrollX, info->scrollY});
        MSG msg;
        for (int i = 1; i < 1000; ++i) {
            Phase1Proc(info, {info->scrollX + i % 200, info->scrollY + i / 200 * 20});
            PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the loop shows the step, as after each move
        }
        EndPhase1(info, {0, 0});
        MouseCaptured = 0;
        InvalidTblSz = 0;
    }, floor);
}
BENCHMARK(BM_DrawMoves)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
