// The cost of a clear inside a clip on the window's OpenGL device (SDL's offscreen driver, Mesa in
// software), as a frame drawn only where it changed clears its targets: a box of an editor-sized
// target, the frame read back now and then so that the driver does what it queued.

#include <benchmark/benchmark.h>

#include <SDL_hints.h>

#include <memory>
#include <vector>

#include "platform/sdl/sdl_window_system.h"

namespace {

using namespace platform::gpu;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int CLEARS_PER_READ = 16;

void ClearInsideAClip(benchmark::State& state)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    platform::sdl::SdlWindowSystem system;
    platform::OpenWindowResult opened
        = system.OpenWindow({.caption = "bench", .clientSize = {64, 64}, .graphics = platform::WindowGraphics::OpenGl});
    platform::CreateDeviceResult made = opened.window != nullptr ? system.CreateDevice(*opened.window, Driver::Software)
                                                                 : platform::CreateDeviceResult{};
    if (made.device == nullptr) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    Device& device = *made.device;
    TextureId target;
    device.CreateTexture(
        {.width = WIDTH, .height = HEIGHT, .bindings = BindShaderResource | BindRenderTarget}, &target);
    const TextureId targets[] = {target};
    device.SetRenderTargets(targets, {});
    device.SetViewport({0, 0, WIDTH, HEIGHT});
    // As large as what an idle editor's drawn frame redraws of its window.
    const Box part{0, 173, 43, 220};
    std::vector<uint8_t> pixel(4);
    int clears = 0;
    for (auto _ : state) {
        const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
        device.SetClip(&part);
        device.ClearColour(target, colour);
        device.SetClip(nullptr);
        if (++clears % CLEARS_PER_READ == 0)
            device.ReadTexture(target, {part.left, part.top, part.left + 1, part.top + 1}, pixel.data(), 4);
    }
    device.DestroyTexture(target);
}
BENCHMARK(ClearInsideAClip)->Unit(benchmark::kMicrosecond);

}  // namespace
