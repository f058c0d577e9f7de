// Presenting a whole 1920 x 1080 window surface on the SDL backend, each measured beside a memcpy
// of the presented framebuffer's bytes (1920 x 1080 x 4 times the square of the interface scale)
// in the same iteration; x_memcpy = time of the operation / time of the memcpy.
//
//   BM_ConvertIntoFramebuffer/B/F  the conversion present() does into SDL's window framebuffer,
//                              from the 256-colour mode (B = 8, one palette lookup per pixel) or
//                              true colour (B = 32), at interface scale F (target: x_memcpy <= 4)
//   BM_PresentWhole/F          present() itself, 256 colours at scale F: conversion, then the
//                              shared-memory image put to the X server and waited for
//   BM_TextureUpdate           the alternative: the conversion into a locked streaming ARGB8888
//                              texture of SDL's software renderer
//   BM_TexturePresent          that texture update plus SDL_RenderCopy and SDL_RenderPresent
//
// Needs an X display at least as large as the presented window, 3840 x 2160 for scale 2 (parts
// off the screen cost the server nothing):
//   Xvfb :90 -screen 0 3840x2160x24 & DISPLAY=:90 ./present_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "backend/sdl_backend.h"
#include "backend/sdl_convert.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
const gfx::Rect kWhole{0, 0, kWidth, kHeight};

std::size_t FrameBytes(int factor) { return std::size_t{kWidth} * kHeight * 4 * factor * factor; }

// The SDL backend at an interface scale (DRAVELIN_SCALE while it starts; 0: whichever runs, else
// 1); one at a time.
backend::Backend* Desktop(int factor = 0)
{
    static std::unique_ptr<backend::Backend> desktop;
    static int started = 0;
    if (!std::getenv("DISPLAY"))
        return nullptr;
    if (factor == 0)
        factor = started ? started : 1;
    if (started != factor) {
        desktop.reset();
        setenv("DRAVELIN_SCALE", std::to_string(factor).c_str(), 1);
        desktop = backend::CreateSdlBackend();
        started = factor;
    }
    return desktop.get();
}

// A picture of the 256-colour mode or of true colour.
const gfx::Surface& Picture(gfx::PixelFormat format = gfx::PixelFormat::Indexed256)
{
    static const auto make = [](gfx::PixelFormat f) {
        gfx::Surface s(kWidth, kHeight, f);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const unsigned v = (x * 7 + y * 3) ^ (x >> 4);
                s.setPixel(x, y, f == gfx::PixelFormat::TrueColor ? v * 0x10101u + y : v & 0xFF);
            }
        return s;
    };
    static gfx::Surface indexed = make(gfx::PixelFormat::Indexed256);
    static gfx::Surface trueColor = make(gfx::PixelFormat::TrueColor);
    return format == gfx::PixelFormat::TrueColor ? trueColor : indexed;
}

const std::array<gfx::Rgb, 256>& Palette()
{
    static std::array<gfx::Rgb, 256> palette = [] {
        std::array<gfx::Rgb, 256> p;
        for (int i = 0; i < 256; ++i)
            p[i] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 5)};
        return p;
    }();
    return palette;
}

// The present() conversion: a table for this palette, then one lookup per pixel (or a copy of
// true colour), each pixel `factor` x `factor` times.
void Convert(const gfx::Surface& picture, std::uint8_t* to, std::size_t pitch, const backend::PixelLayout& layout,
             int factor = 1)
{
    backend::ColourTable table = backend::MakeColourTable(picture.format(), Palette(), layout);
    backend::ConvertRectScaled(picture, kWhole, table, layout, factor, kWidth * factor, kHeight * factor, to, pitch);
}

// Times `op` and then a memcpy of the presented framebuffer's bytes in every iteration.
template <typename Op>
void AgainstMemcpy(benchmark::State& state, std::size_t bytes, Op&& op)
{
    std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes, 0xA5);
    using Clock = std::chrono::steady_clock;
    Clock::duration opTotal{}, copyTotal{};
    for (auto _ : state) {
        const auto start = Clock::now();
        op();
        const auto opEnd = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
        const auto copyEnd = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(opEnd - start).count());
        opTotal += opEnd - start;
        copyTotal += copyEnd - opEnd;
    }
    const double copySeconds = std::chrono::duration<double>(copyTotal).count();
    state.counters["x_memcpy"] = copySeconds > 0 ? std::chrono::duration<double>(opTotal).count() / copySeconds : 0;
    state.counters["memcpy_ms"] = copySeconds * 1e3 / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

// A bare SDL window beside the backend's (SDL is already running), for the framebuffer or a renderer.
struct BareWindow {
    explicit BareWindow(int factor = 1)
        : window(SDL_CreateWindow("", 0, 0, kWidth * factor, kHeight * factor, SDL_WINDOW_BORDERLESS))
    {
    }
    ~BareWindow() { SDL_DestroyWindow(window); }
    SDL_Window* window;
};

bool NeedDesktop(benchmark::State& state)
{
    if (Desktop())
        return true;
    state.SkipWithError("no X display: run under Xvfb (see the top of present_bench.cpp)");
    return false;
}

void BM_ConvertIntoFramebuffer(benchmark::State& state)
{
    if (!NeedDesktop(state))
        return;
    const auto format = state.range(0) == 32 ? gfx::PixelFormat::TrueColor : gfx::PixelFormat::Indexed256;
    const int factor = static_cast<int>(state.range(1));
    BareWindow bare(factor);
    SDL_Surface* fb = SDL_GetWindowSurface(bare.window);
    if (!fb || fb->format->BytesPerPixel != 4 || fb->w != kWidth * factor || fb->h != kHeight * factor) {
        state.SkipWithError("the framebuffer is not 32 bits deep or not of the window's size");
        return;
    }
    backend::PixelLayout layout{fb->format->Rshift, fb->format->Gshift, fb->format->Bshift, fb->format->Amask};
    AgainstMemcpy(state, FrameBytes(factor),
                  [&] { Convert(Picture(format), static_cast<std::uint8_t*>(fb->pixels), fb->pitch, layout, factor); });
}

void BM_PresentWhole(benchmark::State& state)
{
    const int factor = static_cast<int>(state.range(0));
    backend::Backend* desktop = Desktop(factor);
    if (!NeedDesktop(state))
        return;
    backend::NativeWindow w = desktop->createWindow(kWhole, {});
    desktop->showWindow(w, true);
    AgainstMemcpy(state, FrameBytes(factor), [&] { desktop->present(w, Picture(), std::span(&kWhole, 1), Palette()); });
    desktop->destroyWindow(w);
}

void TimeTexture(benchmark::State& state, bool present)
{
    if (!NeedDesktop(state))
        return;
    BareWindow bare;
    SDL_Renderer* renderer = SDL_CreateRenderer(bare.window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                    : nullptr;
    if (!texture) {
        state.SkipWithError(SDL_GetError());
    } else {
        AgainstMemcpy(state, FrameBytes(1), [&] {
            void* pixels;
            int pitch;
            if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
                Convert(Picture(), static_cast<std::uint8_t*>(pixels), pitch, backend::PixelLayout{16, 8, 0, 0xFF000000});
                SDL_UnlockTexture(texture);
            }
            if (present) {
                SDL_RenderCopy(renderer, texture, nullptr, nullptr);
                SDL_RenderPresent(renderer);
            }
        });
    }
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
}

void BM_TextureUpdate(benchmark::State& state) { TimeTexture(state, false); }
void BM_TexturePresent(benchmark::State& state) { TimeTexture(state, true); }

BENCHMARK(BM_ConvertIntoFramebuffer)
    ->ArgsProduct({{8, 32}, {1, 2, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentWhole)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureUpdate)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexturePresent)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
