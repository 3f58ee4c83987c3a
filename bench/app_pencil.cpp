// The pencil's frames on the GL device (goals: a stroke frame of size up to 32 on any canvas within
// 8 ms, size 256 on the nametable within 50 ms; the resting preview within 0.2 ms), and whole frames
// of a stroke across the CHR page and across the nametable at the default window, as a user draws
// (the frame's step, draw and presentation; the pointer moved 4 window pixels a frame, in the colour
// the editor starts with, as tools/idle_cpu.sh draws).
#include <benchmark/benchmark.h>

#include <chrono>

#include "EditorRun.h"
#include "Files/Run/Run_Window.h"
#include "platform/events.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/Pencil.h"

namespace {

using bench::RunDrawnEditor;
using bench::RunEditor;

void Deliver(platform::EventKind kind, int x, int y)
{
    platform::Event event;
    event.kind = kind;
    event.button = platform::MouseButton::Left;
    event.position = {x, y};
    WindowProc(event);
}

// On a 1600 x 900 display the editor takes zoom 2, a window of 1280 x 720, showing the nametable from
// window pixel (68, 82) and the CHR pages from (584, 82). Each iteration starts the editor, presses
// at `fromX` and moves right a step a frame for STROKE_FRAMES frames.
void WholeStrokeFrames(benchmark::State& state, int fromX)
{
    constexpr int STROKE_FRAMES = 120, STEP = 4, Y = 300, PRESS_FRAME = 5;
    for (auto _ : state) {
        std::chrono::steady_clock::time_point first;
        std::chrono::duration<double> elapsed{};
        const bool ran = RunDrawnEditor(
            [&](int frame) {
                const int x = fromX + STEP * (frame - PRESS_FRAME);
                if (frame == PRESS_FRAME) {
                    Deliver(platform::EventKind::MouseMove, x, Y);
                    Deliver(platform::EventKind::MouseDown, x, Y);
                } else if (frame > PRESS_FRAME) {
                    Deliver(platform::EventKind::MouseMove, x, Y);
                }
                if (frame == PRESS_FRAME + 2)
                    first = std::chrono::steady_clock::now();
                if (frame < PRESS_FRAME + 2 + STROKE_FRAMES)
                    return true;
                elapsed = std::chrono::steady_clock::now() - first;
                Deliver(platform::EventKind::MouseUp, x, Y);
                return false;
            },
            1600, 900);
        if (!ran) {
            state.SkipWithError("the editor did not start");
            break;
        }
        state.SetIterationTime(elapsed.count() / STROKE_FRAMES);
    }
}
void WholeStrokeFrameOnChr(benchmark::State& state) { WholeStrokeFrames(state, 600); }
void WholeStrokeFrameOnNam(benchmark::State& state) { WholeStrokeFrames(state, 100); }
BENCHMARK(WholeStrokeFrameOnChr)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WholeStrokeFrameOnNam)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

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
