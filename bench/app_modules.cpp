// The further modules' frames on SDL's offscreen OpenGL device (Mesa in software, as the tests run
// it): an idle draw of the preview, the map and the debug module (goal: 2 ms each), the debug
// module with flicker rebuilding both sprite layers every frame (goal: 8 ms), and the overlay images'
// start-up with all five to export (goal: 50 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "DrawnFrames.h"
#include "Files/IO/Sandbox.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "modules/Modules.h"
#include "oam/Oam.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// Runs `frame` per iteration in the module entered by `enter`, drawing onto a screen-sized surface.
template <typename Frame>
void ModuleFrame(benchmark::State& state, ScriptFunction enter, Frame frame)
{
    bench::DrawnFrames(
        state,
        [&] {
            krl::CallScript(enter);
            krl::CallScript(SurfacesUpdater);
        },
        frame);
}

void PreviewIdleFrame(benchmark::State& state)
{
    ModuleFrame(state, BtScrModulePrev, [] { krl::CallScript(ModulePrevDraw); });
}
BENCHMARK(PreviewIdleFrame)->Unit(benchmark::kMillisecond);

void MapIdleFrame(benchmark::State& state)
{
    ModuleFrame(state, BtScrModuleMap, [] { krl::CallScript(ModuleMapDraw); });
}
BENCHMARK(MapIdleFrame)->Unit(benchmark::kMillisecond);

void DebugIdleFrame(benchmark::State& state)
{
    ModuleFrame(state, BtScrModuleDebug, [] { krl::CallScript(ModuleDebugDraw); });
}
BENCHMARK(DebugIdleFrame)->Unit(benchmark::kMillisecond);

// Flicker turns the order every step, so the updater rebuilds the picker and both layers.
void DebugFlickerFrame(benchmark::State& state)
{
    ModuleFrame(state, BtScrModuleDebug, [] {
        g.set_flickermode(1);
        krl::CallScript(ModuleDebugStep);
        krl::CallScript(SurfacesUpdater);
        krl::CallScript(ModuleDebugDraw);
    });
}
BENCHMARK(DebugFlickerFrame)->Unit(benchmark::kMillisecond);

// No overlay file in the save area: five export objects made (their first Draw writes the files).
void OverlayStartUpWithFiveExports(benchmark::State& state)
{
    const bool ran = bench::RunEditor([&] {
        krl::With(qor::object::g, [&] {
            const std::filesystem::path images = std::filesystem::path(Sandbox_State().saveFolder) / "images";
            for (auto _ : state) {
                state.PauseTiming();
                std::filesystem::remove_all(images);
                state.ResumeTiming();
                krl::CallScript(InitOverscanImgs);
                state.PauseTiming();
                for (const int exporter : {qor::object::obj_pngexportoverscannew, qor::object::obj_pngexportoverscanold,
                         qor::object::obj_pngexportoverscanreflectionnew,
                         qor::object::obj_pngexportoverscanreflectionold, qor::object::obj_pngexportdotmask})
                    krl::instance_destroy(exporter);
                state.ResumeTiming();
            }
        });
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(OverlayStartUpWithFiveExports)->Unit(benchmark::kMillisecond);

}  // namespace
