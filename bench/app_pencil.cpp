// The pencil's frames on the GL device (goals: a stroke frame of size up to 32 on any canvas within
// 8 ms, size 256 on the nametable within 50 ms; the resting preview within 0.2 ms), and whole frames
// of a stroke across the CHR page, the nametable and the sprite screen at the default window, as a
// user draws (the frame's step, draw and presentation; the pointer moved 4 window pixels a frame, the
// module, the pencil and colour 3 picked first, Free Draw on the nametable, as tools/idle_cpu.sh
// draws; goal: a whole stroke frame within 6 ms of CPU on each).
#include <benchmark/benchmark.h>

#include <chrono>
#include <span>
#include <vector>

#include "EditorRun.h"
#include "Files/Window/Run_Window.h"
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

void DeliverKey(platform::EventKind kind, int key)
{
    platform::Event event;
    event.kind = kind;
    event.key = key;
    WindowProc(event);
}

// What a user does before the stroke, one event a frame from the first frame given to the step: a
// click on a window pixel, a key typed.
struct Prepare {
    enum Kind { Click, Key } kind;
    int x = 0, y = 0;
};
constexpr int FIRST_STEP_FRAME = 3;

void DeliverPreparation(const std::vector<Prepare>& steps, int frame)
{
    const int at = (frame - FIRST_STEP_FRAME) / 2, half = (frame - FIRST_STEP_FRAME) % 2;
    if (at < 0 || static_cast<size_t>(at) >= steps.size())
        return;
    const Prepare& step = steps[static_cast<size_t>(at)];
    if (step.kind == Prepare::Key) {
        DeliverKey(half == 0 ? platform::EventKind::KeyDown : platform::EventKind::KeyUp, step.x);
    } else if (half == 0) {
        Deliver(platform::EventKind::MouseMove, step.x, step.y);
        Deliver(platform::EventKind::MouseDown, step.x, step.y);
    } else {
        Deliver(platform::EventKind::MouseUp, step.x, step.y);
    }
}

// Both pages' working copies: a stroke that paints changes one of them.
std::vector<uint8_t> Pages()
{
    std::vector<uint8_t> pages;
    for (const int buffer : {g.buffer_chr0_rgba(), g.buffer_chr1_rgba()}) {
        const std::span<const uint8_t> bytes = krl::bytes(buffer).Span(0, krl::buffer_get_size(buffer).Int());
        pages.insert(pages.end(), bytes.begin(), bytes.end());
    }
    return pages;
}

// On a 1600 x 900 display the editor takes zoom 2, a window of 1280 x 720, showing the nametable from
// window pixel (68, 82), the sprite screen from (70, 84) and the CHR pages from (584, 82). Each iteration starts the editor, makes
// the preparation's clicks and keys, presses at `fromX` and moves right a step a frame for
// STROKE_FRAMES frames; an iteration whose stroke left both pages as they were ends the benchmark.
void WholeStrokeFrames(benchmark::State& state, int fromX, const std::vector<Prepare>& preparation)
{
    constexpr int STROKE_FRAMES = 120, STEP = 4, Y = 300;
    const int pressFrame = FIRST_STEP_FRAME + 2 * static_cast<int>(preparation.size()) + 2;
    for (auto _ : state) {
        std::chrono::steady_clock::time_point first;
        std::chrono::duration<double> elapsed{};
        std::vector<uint8_t> unpainted;
        bool painted = false;
        const bool ran = RunDrawnEditor(
            [&](int frame) {
                DeliverPreparation(preparation, frame);
                const int x = fromX + STEP * (frame - pressFrame);
                if (frame == pressFrame) {
                    unpainted = Pages();
                    Deliver(platform::EventKind::MouseMove, x, Y);
                    Deliver(platform::EventKind::MouseDown, x, Y);
                } else if (frame > pressFrame) {
                    Deliver(platform::EventKind::MouseMove, x, Y);
                }
                if (frame == pressFrame + 2)
                    first = std::chrono::steady_clock::now();
                if (frame < pressFrame + 2 + STROKE_FRAMES)
                    return true;
                elapsed = std::chrono::steady_clock::now() - first;
                painted = Pages() != unpainted;
                Deliver(platform::EventKind::MouseUp, x, Y);
                return false;
            },
            1600, 900);
        if (!ran) {
            state.SkipWithError("the editor did not start");
            break;
        }
        if (!painted) {
            state.SkipWithError("the stroke painted nothing");
            break;
        }
        state.SetIterationTime(elapsed.count() / STROKE_FRAMES);
    }
}
// Window pixels at zoom 2: the CHR tab at (400, 68), the palette panel's background entry 3 at
// (148, 640), the pencil's Free Draw switch at (320, 584). B picks the pencil, Tab goes from the
// nametable module, where the editor starts, to the sprites'.
constexpr int KEY_B = 'B';
constexpr int KEY_TAB = 9;
void WholeStrokeFrameOnChr(benchmark::State& state)
{
    WholeStrokeFrames(state, 600, {{Prepare::Click, 401, 69}, {Prepare::Key, KEY_B}, {Prepare::Click, 149, 641}});
}
void WholeStrokeFrameOnNam(benchmark::State& state)
{
    WholeStrokeFrames(state, 100, {{Prepare::Key, KEY_B}, {Prepare::Click, 149, 641}, {Prepare::Click, 321, 585}});
}
void WholeStrokeFrameOnOam(benchmark::State& state)
{
    WholeStrokeFrames(state, 100, {{Prepare::Key, KEY_B}, {Prepare::Key, KEY_TAB}, {Prepare::Click, 149, 641}});
}
BENCHMARK(WholeStrokeFrameOnChr)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WholeStrokeFrameOnNam)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(WholeStrokeFrameOnOam)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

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
