// Presenting a whole 1920 x 1080 window surface of the 256-colour mode (one palette lookup per
// pixel) on the SDL backend, each measured beside a memcpy of the 32-bit framebuffer's bytes
// (1920 x 1080 x 4) in the same iteration; x_memcpy = time of the operation / time of the memcpy.
//
//   BM_ConvertIntoFramebuffer  the conversion present() does into SDL's window framebuffer
//                              (target: x_memcpy <= 4)
//   BM_PresentWhole            present() itself: conversion, then the shared-memory image put
//                              to the X server and waited for
//   BM_TextureUpdate           the alternative: the conversion into a locked streaming ARGB8888
//                              texture of SDL's software renderer
//   BM_TexturePresent          that texture update plus SDL_RenderCopy and SDL_RenderPresent
//
// Needs an X display at least 1920 x 1080 (parts off the screen cost the server nothing):
//   Xvfb :90 -screen 0 1920x1080x24 & DISPLAY=:90 ./present_bench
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
constexpr std::size_t kFrameBytes = std::size_t{kWidth} * kHeight * 4;
const gfx::Rect kWhole{0, 0, kWidth, kHeight};

backend::Backend* Desktop()
{
    static std::unique_ptr<backend::Backend> desktop =
        std::getenv("DISPLAY") ? backend::CreateSdlBackend() : std::unique_ptr<backend::Backend>();
    return desktop.get();
}

const gfx::Surface& Picture()
{
    static gfx::Surface picture = [] {
        gfx::Surface s(kWidth, kHeight, gfx::PixelFormat::Indexed256);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                s.row(y)[x] = static_cast<std::uint8_t>((x * 7 + y * 3) ^ (x >> 4));
        return s;
    }();
    return picture;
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

// The present() conversion: a table for this palette, then one lookup per pixel.
void Convert(std::uint8_t* to, std::size_t pitch, const backend::PixelLayout& layout)
{
    backend::ColourTable table = backend::MakeColourTable(gfx::PixelFormat::Indexed256, Palette(), layout);
    backend::ConvertRect(Picture(), kWhole, table, layout, to, pitch);
}

// Times `op` and then a memcpy of the framebuffer's bytes in every iteration.
template <typename Op>
void AgainstMemcpy(benchmark::State& state, Op&& op)
{
    std::vector<std::uint8_t> from(kFrameBytes, 0x5A), to(kFrameBytes, 0xA5);
    using Clock = std::chrono::steady_clock;
    Clock::duration opTotal{}, copyTotal{};
    for (auto _ : state) {
        const auto start = Clock::now();
        op();
        const auto opEnd = Clock::now();
        std::memcpy(to.data(), from.data(), kFrameBytes);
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
    SDL_Window* window = SDL_CreateWindow("", 0, 0, kWidth, kHeight, SDL_WINDOW_BORDERLESS);
    ~BareWindow() { SDL_DestroyWindow(window); }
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
    BareWindow bare;
    SDL_Surface* fb = SDL_GetWindowSurface(bare.window);
    if (!fb || fb->format->BytesPerPixel != 4) {
        state.SkipWithError("the framebuffer is not 32 bits deep");
        return;
    }
    backend::PixelLayout layout{fb->format->Rshift, fb->format->Gshift, fb->format->Bshift, fb->format->Amask};
    AgainstMemcpy(state, [&] { Convert(static_cast<std::uint8_t*>(fb->pixels), fb->pitch, layout); });
}

void BM_PresentWhole(benchmark::State& state)
{
    if (!NeedDesktop(state))
        return;
    backend::Backend* desktop = Desktop();
    backend::NativeWindow w = desktop->createWindow(kWhole, {});
    desktop->showWindow(w, true);
    AgainstMemcpy(state, [&] { desktop->present(w, Picture(), std::span(&kWhole, 1), Palette()); });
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
        AgainstMemcpy(state, [&] {
            void* pixels;
            int pitch;
            if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
                Convert(static_cast<std::uint8_t*>(pixels), pitch, backend::PixelLayout{16, 8, 0, 0xFF000000});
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

BENCHMARK(BM_ConvertIntoFramebuffer)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentWhole)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureUpdate)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TexturePresent)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
