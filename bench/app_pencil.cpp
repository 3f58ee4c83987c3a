// The pencil's frames on the GL device (goals: a stroke frame of size up to 32 on any canvas within
// 8 ms, size 256 on the nametable within 50 ms; the resting preview within 0.2 ms).
#include <benchmark/benchmark.h>

#include "EditorRun.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/Pencil.h"

namespace {

using bench::RunEditor;

void ChrStrokeFrame(benchmark::State& state)
{
    const bool ran = RunEditor(
        [&] {
            krl::CallScript(BtScrModuleChr);
            g.set_pensize(static_cast<double>(state.range(0)));
            g.set_lastmouse_x(g.middle_area_x() + 10);
            g.set_lastmouse_y(g.workspace_y() + 10);
            for (auto _ : state)
                krl::CallScript(DrawPenOnChr);
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(ChrStrokeFrame)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);

// A stroke across the canvas between two frames, on the nametable view or the sprite screen.
void StrokeFrame(benchmark::State& state, ::ScriptFunction draw)
{
    const bool ran = RunEditor(
        [&] {
            g.set_pensize(static_cast<double>(state.range(0)));
            g.set_activecolindex(draw == DrawPenOnOam ? 17 : 1);
            g.set_nampixelyoldx(20);
            g.set_nampixelyoldy(30);
            g.set_nampixelx(200);
            g.set_nampixely(180);
            // The first frame has not built the page surfaces yet.
            krl::CallScript(SurfUpdateAll);
            krl::CallScript(SurfacesUpdater);
            for (auto _ : state)
                krl::CallScript(draw);
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
void NamStrokeFrame(benchmark::State& state) { StrokeFrame(state, DrawPenOnNam); }
void OamStrokeFrame(benchmark::State& state) { StrokeFrame(state, DrawPenOnOam); }
BENCHMARK(NamStrokeFrame)->Arg(1)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(OamStrokeFrame)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);

void RestingPreview(benchmark::State& state)
{
    const bool ran = RunEditor(
        [&] {
            g.set_activetool(6);
            g.set_pensize(static_cast<double>(state.range(0)));
            g.set_chrpixelx(40);
            g.set_chrpixely(40);
            for (auto _ : state)
                krl::CallScript(IdleMouseOnChr);
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(RestingPreview)->Arg(1)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
