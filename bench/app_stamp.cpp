// The stamp's frames on the GL device (goals: a copy frame and a paste frame of a stamp up to
// 256 x 240 within 8 ms; a Copy Export of a nametable copy, through its 512 x 480 picture, within
// 50 ms; the history and clipboard keys idle within 0.05 ms).
#include <benchmark/benchmark.h>

#include "EditorRun.h"
#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "tools/ClipboardExport.h"
#include "document/Tools.h"

namespace {

using bench::RunEditor;

constexpr int SELECT_TOOL = 5;
constexpr int TILE_TOOL = 7;
constexpr int ON_NAMETABLE = 1;

// A nametable tile selection of `width` x `height` pixels from the top-left, the pictures built.
void SelectNametable(int width, int height, int tool)
{
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    const int right = width / 8 - 1, down = height / 8 - 1;
    const int corners[4] = {0, 0, right, down};
    for (int i = 0; i < 4; ++i)
        g.set_namtileselection(i, corners[i]);
    const int pixels[4] = {0, 0, width - 1, height - 1};
    for (int i = 0; i < 4; ++i)
        g.set_nampixelselection(i, pixels[i]);
    const bool tiles = tool == TILE_TOOL;
    g.set_namsell(0);
    g.set_namselu(0);
    g.set_namselr(tiles ? right + 1 : width);
    g.set_namseld(tiles ? down + 1 : height);
    g.set_namselw(tiles ? right + 1 : width);
    g.set_namselh(tiles ? down + 1 : height);
    g.set_lastcontextselection(0);
    g.set_activetool(tool);
}

int Height(int size) { return size == 256 ? 240 : size; }

void CopyFrame(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const bool ran = RunEditor(
        [&] {
            SelectNametable(size, Height(size), TILE_TOOL);
            for (auto _ : state)
                krl::CallScript(StampCopy);
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(CopyFrame)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// The select tool's paste at the pointer on the nametable, through the tiles the cells show.
void PasteFrame(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const bool ran = RunEditor(
        [&] {
            SelectNametable(size, Height(size), SELECT_TOOL);
            krl::CallScript(StampCopy);
            g.set_supertiling(false);
            g.set_drawwhere(ON_NAMETABLE);
            g.set_nampixelx(3);
            g.set_nampixely(5);
            for (auto _ : state)
                krl::CallScript(StampPaste, false);
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(PasteFrame)->Arg(8)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// The copy with its coloured picture handed over; the instance is ended outside the timing.
void CopyExportFrame(benchmark::State& state)
{
    const bool ran = RunEditor(
        [&] {
            SelectNametable(256, 240, TILE_TOOL);
            for (auto _ : state) {
                krl::CallScript(StampCopyExternal);
                state.PauseTiming();
                const krl::Value instance = krl::instance_find(qor::object::obj_clipboard, 0);
                krl::CallScript(SurfaceFree, qor::tools::ClipboardExport(instance).mysurf());
                krl::instance_destroy(instance);
                state.ResumeTiming();
            }
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(CopyExportFrame)->Unit(benchmark::kMillisecond);

void EditKeysIdle(benchmark::State& state)
{
    const bool ran = RunEditor([&] {
        for (auto _ : state) {
            benchmark::DoNotOptimize(krl::CallScript(HKUndoRedo));
            benchmark::DoNotOptimize(krl::CallScript(HKCopyPaste));
        }
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(EditKeysIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
