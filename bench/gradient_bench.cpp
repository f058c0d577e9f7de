// The gradient fill of a 4000 x 3000 box on the true-colour display: the 32-band bitmap built
// and copied onto the image, beside a memcpy of the image's bytes (x_memcpy: the fill's time
// over the memcpy's; the target is 4 or less).
#include <benchmark/benchmark.h>

#include <memory>
#include <windows.h>

#include "backend/headless.h"
#include "frame/dravelin.h"
#include "imageops/gradient.h"
#include "memcpy_ratio.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

void BM_GradientBox(benchmark::State& state)
{
    backend::Install(std::make_unique<backend::HeadlessBackend>(gfx::Rect{0, 0, 640, 480}));
    Gradient = {RGB(0, 0, 0), RGB(255, 255, 255), static_cast<BYTE>(state.range(0))};
    HBITMAP image = MakeScreenBM(kWidth, kHeight);
    HDC imageDc = CreateScreenDC();
    HGDIOBJ oldImage = SelectObject(imageDc, image);
    TimeAgainstMemcpy(state, static_cast<std::size_t>(kWidth) * kHeight * 4,
                      state.range(0) ? "top to bottom" : "left to right", [&] {
                          HBITMAP gradient = MakeGradientBM(kWidth, kHeight, state.range(0) ? kHeight : kWidth, 0);
                          HDC dc = CreateScreenDC();
                          HGDIOBJ old = SelectObject(dc, gradient);
                          BitBlt(imageDc, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
                          SelectObject(dc, old);
                          DeleteDC(dc);
                          DeleteObject(gradient);
                      });
    SelectObject(imageDc, oldImage);
    DeleteDC(imageDc);
    DeleteObject(image);
}
BENCHMARK(BM_GradientBox)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
