// The shape tools' frames on the GL device (goals: a drag frame, stamp and shape, at pen 1 and 32 up
// to a stamp over the whole nametable within 8 ms, the ellipse's read-back of the page included;
// the commit on release within 8 ms). The filled ellipse at pen 32 draws only the fill bands that
// add pixels: 224 of its 700, about 0.77 M pixels shaded where all of them shaded 2.5 M. And whole
// frames of a filled ellipse dragged on the nametable at the default window as a user drags it (goal:
// within 8 ms of CPU), from a box of 4 x 4 nametable pixels to one of 224 x 224, a new shape every
// frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "EditorRun.h"
#include "UserGestures.h"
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

// The pointer moves a pixel at each frame: a shape held still is not drawn again.
void DragFrame(benchmark::State& state, ::ScriptFunction tool)
{
    const bool ran = RunEditor(
        [&] {
            AimDrag(255, static_cast<double>(state.range(0)));
            for (auto _ : state) {
                g.set_nampixelx(g.nampixelx() == 255 ? 254 : 255);
                krl::CallScript(tool, CONTEXT_NAM);
            }
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
void LineDragFrame(benchmark::State& state) { DragFrame(state, LineTool); }
void RectangleDragFrame(benchmark::State& state) { DragFrame(state, RectFillTool); }
BENCHMARK(LineDragFrame)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(RectangleDragFrame)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);

// Window pixels at zoom 2: the nametable from (68, 82), the palette panel's sub-palette 1 entry 3 at
// (254, 640); E picks the ellipse, filled as it starts.
// Each timed frame's ellipse ends at another nametable pixel than the frame before's: the shape
// changes every frame.
void EllipseDragFrame(benchmark::State& state)
{
    constexpr int KEY_E = 'E';
    const double pen = static_cast<double>(state.range(0));
    double lastX = -1, lastY = -1;
    bench::WholeGestureFrames(state,
        {{{bench::Prepare::Click, 255, 641}, {bench::Prepare::Key, KEY_E}, {bench::Prepare::Set, 0, 0, [pen] { g.set_pensize(pen); }}},
            {bench::Drag{100, 100, 548, 548, 112}}, bench::EditedDocument,
            [&] {
                const bool reshaped = g.stampMouseTox() != lastX || g.stampMouseToy() != lastY;
                lastX = g.stampMouseTox();
                lastY = g.stampMouseToy();
                return reshaped;
            },
            "the ellipse kept its shape for a frame, or was not committed"});
}
BENCHMARK(EllipseDragFrame)->Arg(1)->Arg(32)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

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
