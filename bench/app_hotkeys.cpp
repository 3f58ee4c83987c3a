// The editing and view keys' share of a frame: the chain rows and module keys with no key held
// (goal: within the tool framework's 0.2 ms of the idle frame), and a held-arrow frame moving 64
// selected sprites, with the rebuild of every image it requests, on SDL's offscreen OpenGL device
// (goal: 8 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Files/IO/Sandbox.h"
#include "Files/Window/Run_Window.h"
#include "base/Commands.h"
#include "harness/InProcess.h"
#include "platform/events.h"
#include "platform/keys.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// Runs `measure` in the editor's second frame, with `key` held since the first (0: none).
bool RunHeld(int key, const std::function<void()>& measure)
{
    const std::filesystem::path save
        = std::filesystem::temp_directory_path() / ("vornalt-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(save);
    Sandbox_State().saveFolder = save.string() + "/";
    Sandbox_State().programFolder = std::filesystem::path(VORNALT_PROBE_GAME_DATA).parent_path().string() + "/";
    bool ran = false;
    qor::probe::RunInProcess({"-game", VORNALT_PROBE_GAME_DATA, "-noerrors"}, 2,
        [&](int frame) {
            if (frame == 1) {
                if (key != 0) {
                    platform::Event event;
                    event.kind = platform::EventKind::KeyDown;
                    event.key = key;
                    WindowProc(event);
                }
                return true;
            }
            measure();
            ran = true;
            return false;
        },
        {.drawn = true});
    return ran;
}

void IdleHotkeyRows(benchmark::State& state)
{
    const bool ran = RunHeld(0, [&] {
        for (auto _ : state) {
            benchmark::DoNotOptimize(krl::CallScript(HKScreenshot));
            benchmark::DoNotOptimize(krl::CallScript(HKDebugMode));
            benchmark::DoNotOptimize(krl::CallScript(HKGrid));
            benchmark::DoNotOptimize(krl::CallScript(HKPalette));
            krl::CallScript(HKMaximize);
            benchmark::DoNotOptimize(krl::CallScript(HKGIFCapture));
            krl::CallScript(NamHotkeys);
            krl::CallScript(HKOam);
            krl::CallScript(HKCHR);
            krl::CallScript(HKCHRZoom);
        }
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(IdleHotkeyRows)->Unit(benchmark::kMicrosecond);

void HeldArrowFrame64Sprites(benchmark::State& state)
{
    const bool ran = RunHeld(platform::VK_RIGHT, [&] {
        for (int sprite = 0; sprite < 64; ++sprite)
            g.set_selectedsprites(sprite, sprite);
        for (auto _ : state) {
            krl::CallScript(HKOam);
            krl::CallScript(SurfacesUpdater);
        }
        if (!g.movedsprites())
            state.SkipWithError("the arrow moved nothing");
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(HeldArrowFrame64Sprites)->Unit(benchmark::kMillisecond);

}  // namespace
