// The palette panel's input runs every step in every module (goal with its drawing: 0.3 ms when the
// pointer is elsewhere); held on the grid it writes the selected entries and flags every surface.
#include <benchmark/benchmark.h>

#include "EditorRun.h"
#include "palette/Palette.h"
#include "shell/Controller.h"

namespace {

using bench::RunEditor;

void SetButton(bool held)
{
    krl::SetGlobal<"MouseCheckL">(held);
    krl::SetGlobal<"MouseCheckPressL">(false);
    krl::SetGlobal<"MouseCheckReleaseL">(false);
}

void PaletteStepIdle(benchmark::State& state)
{
    const bool ran = RunEditor([&] {
        g.set_palette_x(-10000);
        g.set_nespal_x(-10000);
        SetButton(false);
        for (auto _ : state)
            krl::CallScript(PaletteStep);
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(PaletteStepIdle)->Unit(benchmark::kMicrosecond);

void PaletteStepHeldOnTheGrid(benchmark::State& state)
{
    const bool ran = RunEditor([&] {
        g.set_currentmodule(3);
        g.set_palette_x(-10000);
        g.set_nespal_x(krl::device_mouse_x(0).Real() - 4);
        g.set_palette_y(krl::device_mouse_y(0).Real() - 4);
        SetButton(true);
        for (auto _ : state)
            krl::CallScript(PaletteStep);
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(PaletteStepHeldOnTheGrid)->Unit(benchmark::kMicrosecond);

// Every held frame on the grid rebuilds the panel images (goal: 1 ms).
void PanelImagesRebuild(benchmark::State& state)
{
    const bool ran = RunEditor([&] {
        for (auto _ : state)
            krl::CallScript(PalInit);
    });
    if (!ran)
        state.SkipWithError("the editor did not start");
}
BENCHMARK(PanelImagesRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
