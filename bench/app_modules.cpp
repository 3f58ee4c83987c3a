// The further modules' frames on SDL's offscreen OpenGL device (Mesa in software, as the tests run
// it): an idle draw of the preview, the map and the debug module (goal: 2 ms each), the debug
// module with flicker rebuilding both sprite layers every frame (goal: 8 ms), and the overlay images'
// start-up with all five to export (goal: 50 ms).
//
// The debug module's idle frame is read beside DebugIdleFrameReplayed, its own device calls drawn
// again with nothing of the editor's work (checked to give the same pixels). Nine runs side by side,
// pinned to four cores on a loaded machine: the frame 2.30 [2.16-3.17] ms, the replay 2.25
// [2.09-2.79] ms, the frame 1.02 [0.83-1.41] x the replay. About 85 % of the frame is Mesa's shading
// (its compiled shaders and its rasteriser), and none of its 55 draws can join the next (a texture,
// shader or constant changes between each two), so in software the replay alone takes more than 2 ms:
// there the goal is the frame at most 1.2 x the replay.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "DrawnFrames.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/IO/Sandbox.h"
#include "FrameReplay.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "modules/Modules.h"
#include "oam/Oam.h"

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

// The anchor of the idle frame: one frame of the debug module drawn as above with its device calls
// kept, then drawn again from them alone with the fewest calls (FrameReplay.h): the same quads from
// the same textures through the same programs and states, without the editor's work.
void DebugIdleFrameReplayed(benchmark::State& state)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool ran = bench::RunEditor(
        [&] {
            krl::With(qor::object::g, [&] {
                krl::CallScript(BtScrModuleDebug);
                krl::CallScript(SurfacesUpdater);
                const krl::Value target = krl::surface_create(640, 360);
                platform::gpu::Device* const real = GR_D3D_Device;
                bench::FrameRecorder recorder(*real);
                GR_D3D_Device = &recorder;
                // The batch's pipelines made again, so that it binds its vertex buffer where the
                // recorder sees it.
                GR_Builtin_ReleaseShaders();
                GR_Builtin_CreateShaders();
                for (int frame = 0; frame < 2; ++frame) {
                    recorder.Restart();
                    krl::surface_set_target(target);
                    krl::CallScript(ModuleDebugDraw);
                    krl::surface_reset_target();
                    Graphics::FlushBatch();
                }
                GR_D3D_Device = real;
                {
                    bench::FrameReplay replay(*real, recorder);
                    // The replay must give the frame's pixels, each on a cleared target.
                    const auto drawnOnClear = [&](auto draw) {
                        constexpr float CLEAR[4] = {0, 0, 0, 0};
                        real->ClearColour(recorder.lastTarget, CLEAR);
                        draw();
                        std::vector<uint32_t> pixels(640 * 360);
                        real->ReadTexture(recorder.lastTarget, {0, 0, 640, 360}, pixels.data(), 640 * 4);
                        return pixels;
                    };
                    const std::vector<uint32_t> drawn = drawnOnClear([&] {
                        krl::surface_set_target(target);
                        krl::CallScript(ModuleDebugDraw);
                        krl::surface_reset_target();
                        Graphics::FlushBatch();
                    });
                    if (drawnOnClear([&] { replay.Draw(); }) != drawn
                        || std::ranges::count(drawn, 0u) == std::ssize(drawn)) {
                        state.SkipWithError("the replay did not draw the frame's pixels");
                    } else {
                        for (auto _ : state)
                            replay.Draw();
                        state.counters["frame_draws"] = recorder.frameDraws;
                        state.counters["replay_draws"] = replay.Draws();
                    }
                }
                krl::surface_free(target);
            });
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(DebugIdleFrameReplayed)->Unit(benchmark::kMillisecond);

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
