// The shape tools' frames on the GL device (goals: a drag frame, stamp and shape, at pen 1 and 32 up
// to a stamp over the whole nametable within 8 ms, the ellipse's read-back of the page included;
// the commit on release within 8 ms). The filled ellipse at pen 32 draws only the fill bands that
// add pixels: 224 of its 700, about 0.77 M pixels shaded where all of them shaded 2.5 M.
#include <benchmark/benchmark.h>

#include "EditorRun.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/DrawTargets.h"
#include "tools/Shapes.h"
#include "tools/kernels/ShapeModel.h"

KRL_DECLARE_SCRIPT(LineTool);
KRL_DECLARE_SCRIPT(RectFillTool);
KRL_DECLARE_SCRIPT(EllipseFillTool);

namespace {

using bench::RunEditor;

constexpr int CONTEXT_NAM = 0;

// A drag from the nametable's top-left corner to (x, 239) with pen `pen`.
void AimDrag(double x, double pen)
{
    g.set_pensize(pen);
    g.set_activecolindex(1);
    g.set_outline(false);
    g.set_drawwhere(qor::drawn::NAMETABLE);
    g.set_stampMouseinitx(0);
    g.set_stampMouseinity(0);
    g.set_nampixelx(x);
    g.set_nampixely(239);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
}

void DragFrame(benchmark::State& state, ::ScriptFunction tool)
{
    const bool ran = RunEditor(
        [&] {
            AimDrag(255, static_cast<double>(state.range(0)));
            for (auto _ : state)
                krl::CallScript(tool, CONTEXT_NAM);
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
void LineDragFrame(benchmark::State& state) { DragFrame(state, LineTool); }
void RectangleDragFrame(benchmark::State& state) { DragFrame(state, RectFillTool); }
void EllipseDragFrame(benchmark::State& state) { DragFrame(state, EllipseFillTool); }
BENCHMARK(LineDragFrame)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(RectangleDragFrame)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(EllipseDragFrame)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);

// The release of a filled rectangle over the whole nametable: every cell written, pixels and
// attributes.
void CommitFrame(benchmark::State& state)
{
    const bool ran = RunEditor(
        [&] {
            AimDrag(255, 1);
            g.set_drawpixeltoggle(true);
            g.set_drawattrtoggle(true);
            krl::CallScript(RectFillTool, CONTEXT_NAM);
            for (auto _ : state)
                krl::CallScript(FinishStampDragging);
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(CommitFrame)->Unit(benchmark::kMillisecond);

}  // namespace
