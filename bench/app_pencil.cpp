// The pencil's frames on the GL device (goals: a stroke frame of size up to 32 on any canvas within
// 8 ms, size 256 on the nametable within 50 ms; the resting preview within 0.2 ms), and whole frames
// of strokes across the CHR page, the nametable and the sprite screen at the default window, as a
// user draws (the module, the pencil and the colour picked first, as tools/idle_cpu.sh draws; goal: a
// whole stroke frame within 6 ms of CPU on each). The nametable is stroked with Free Draw on, in
// colour 3 of sub-palette 1 where its cells start in sub-palette 0, along six rows of 60 moves of
// 8.5 window pixels: each row gives new tiles and changes attributes, as a user's strokes do.
#include <benchmark/benchmark.h>

#include <vector>

#include "EditorRun.h"
#include "UserGestures.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/Pencil.h"

namespace {

using bench::Drag;
using bench::EditedDocument;
using bench::Prepare;
using bench::RunEditor;

// Window pixels at zoom 2: the CHR tab at (400, 68), the palette panel's background entry 3 at
// (148, 640) and sub-palette 1's entry 3 at (254, 640), the pencil's Free Draw switch at (320, 584);
// the nametable from (68, 82), the sprite screen from (70, 84), the CHR pages from (584, 82). B picks
// the pencil, Tab goes from the nametable module, where the editor starts, to the sprites'.
constexpr int KEY_B = 'B';
constexpr int KEY_TAB = 9;
const Prepare CLICK_TAB_CHR{Prepare::Click, 401, 69}, KEY_PENCIL{Prepare::Key, KEY_B};
const Prepare CLICK_ENTRY_3{Prepare::Click, 149, 641}, CLICK_SUBPALETTE_1_ENTRY_3{Prepare::Click, 255, 641};
const Prepare CLICK_FREE_DRAW{Prepare::Click, 321, 585};

// One row of 120 moves of 4 pixels.
void StrokeFrames(benchmark::State& state, std::vector<Prepare> preparation, double fromX)
{
    bench::WholeGestureFrames(state,
        {std::move(preparation), {Drag{fromX, 300, fromX + 480, 300, 120}}, EditedDocument, {},
            "the stroke painted nothing"});
}
void WholeStrokeFrameOnChr(benchmark::State& state)
{
    StrokeFrames(state, {CLICK_TAB_CHR, KEY_PENCIL, CLICK_ENTRY_3}, 600);
}
void WholeStrokeFrameOnOam(benchmark::State& state)
{
    StrokeFrames(state, {KEY_PENCIL, {Prepare::Key, KEY_TAB}, CLICK_ENTRY_3}, 100);
}
// Six rows through the middle of cell rows 3, 8, ... 28.
void WholeStrokeFrameOnNam(benchmark::State& state)
{
    std::vector<Drag> rows;
    for (int row = 0; row < 6; ++row)
        rows.push_back({70, 138.0 + 80 * row, 580, 138.0 + 80 * row, 60});
    bench::WholeGestureFrames(state,
        {{KEY_PENCIL, CLICK_SUBPALETTE_1_ENTRY_3, CLICK_FREE_DRAW}, rows, EditedDocument, {},
            "the stroke painted nothing"});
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
