// The window's costs, drawn by Mesa in software on SDL's offscreen driver: a whole idle frame of the
// editor (module 1, zoom 3, every grid on; goal: 2 ms), the view grids at view zoom 8, and the surface
// refresh with every flag raised (goal: 50 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "EditorRun.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "nametable/Nametable.h"

namespace {

using bench::RunDrawnEditor;

// Each iteration runs the editor for a number of idle frames and counts the mean time between the
// Steps of two frames: the step, the draw and the presentation.
void IdleFrame(benchmark::State& state)
{
    constexpr int FRAMES = 120;
    for (auto _ : state) {
        std::chrono::steady_clock::time_point first;
        std::chrono::duration<double> elapsed{};
        const bool ran = RunDrawnEditor([&](int frame) {
            g.set_showgrid(1);
            if (frame == 3)
                first = std::chrono::steady_clock::now();
            if (frame < 3 + FRAMES)
                return true;
            elapsed = std::chrono::steady_clock::now() - first;
            return false;
        });
        if (!ran) {
            state.SkipWithError("the editor did not start");
            break;
        }
        state.SetIterationTime(elapsed.count() / FRAMES);
    }
}
BENCHMARK(IdleFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void GridsAtViewZoomEight(benchmark::State& state)
{
    const bool ran = RunDrawnEditor([&](int) {
        g.set_showgrid(1);
        g.set_viewz(8);
        g.set_viewchrz(8);
        for (auto _ : state)
            krl::CallScript(DrawGrid);
        return false;
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(GridsAtViewZoomEight)->Unit(benchmark::kMicrosecond);

// The nametable's status line, drawn in every frame while the pointer rests on the nametable.
void NametableStatusLine(benchmark::State& state)
{
    const bool ran = RunDrawnEditor([&](int) {
        g.set_namtile(5);
        g.set_nampixelx(100);
        g.set_nampixely(60);
        for (auto _ : state)
            krl::CallScript(DrawNamStats);
        return false;
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(NametableStatusLine)->Unit(benchmark::kMicrosecond);

void RefreshWithEveryFlagRaised(benchmark::State& state)
{
    const bool ran = RunDrawnEditor([&](int) {
        for (auto _ : state) {
            krl::CallScript(SurfUpdateAll);
            krl::CallScript(SurfacesUpdater);
        }
        return false;
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(RefreshWithEveryFlagRaised)->Unit(benchmark::kMillisecond);

}  // namespace
