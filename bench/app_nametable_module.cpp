// The nametable module's frames on SDL's offscreen OpenGL device (Mesa in software, as the tests
// run it): an idle frame with the sprites on (goal: 2 ms), a frame that re-renders the four
// nametables as every pencil frame does (goal: 8 ms), and a drag on the preview's mini-map (goal: 8 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "DrawnFrames.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "modules/Modules.h"
#include "nametable/Nametable.h"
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
            if (enter != nullptr)
                krl::CallScript(enter);
            g.set_drawsprites(true);
            krl::CallScript(SurfacesUpdater);
        },
        frame);
}

void NametableIdleFrame(benchmark::State& state)
{
    ModuleFrame(state, nullptr, [] {
        krl::CallScript(NamGetContext);
        krl::CallScript(ModuleNamStep);
        krl::CallScript(SurfacesUpdater);
        krl::CallScript(ModuleNamDraw);
    });
}
BENCHMARK(NametableIdleFrame)->Unit(benchmark::kMillisecond);

void NametableRebuildFrame(benchmark::State& state)
{
    ModuleFrame(state, nullptr, [] {
        krl::CallScript(ModuleNamStep);
        g.set_surfneedsupdate(2, true);
        krl::CallScript(SurfacesUpdater);
        krl::CallScript(ModuleNamDraw);
    });
}
BENCHMARK(NametableRebuildFrame)->Unit(benchmark::kMillisecond);

// The press claimed and the button held: every step moves the preview.
void MiniMapDragFrame(benchmark::State& state)
{
    ModuleFrame(state, BtScrModulePrev, [] {
        g.set_drawwhere(6);
        krl::SetGlobal<"MouseCheckL">(true);
        krl::CallScript(NamMapStep);
        krl::CallScript(ModulePrevDraw);
    });
}
BENCHMARK(MiniMapDragFrame)->Unit(benchmark::kMillisecond);

}  // namespace
