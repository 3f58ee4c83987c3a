// The palette panel's input runs every step in every module (goal with its drawing: 0.3 ms when the
// pointer is elsewhere); held on the grid it writes the selected entries and flags every surface.
// The drawing runs on SDL's offscreen OpenGL device (Mesa in software, as the tests run it).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "EditorRun.h"
#include "libraries/Libraries.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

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

// `draw` once an iteration on a target as large as the virtual surface, the batch sent each time,
// after `setUp` once.
template <typename SetUp, typename Draw>
void Drawn(benchmark::State& state, SetUp setUp, Draw draw)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool ran = RunEditor(
        [&] {
            const krl::Value target = krl::CallScript(SurfaceCreate, g.idewidth(), g.ideheight());
            krl::CallScript(PalInit);
            setUp();
            for (auto _ : state) {
                krl::surface_set_target(target);
                draw();
                krl::surface_reset_target();
            }
            krl::CallScript(SurfaceFree, target);
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}

// The panel's whole cost each frame with the pointer elsewhere: its step and its drawing, with a few
// entries framed (goal: 0.3 ms).
void PaletteStepAndDrawIdle(benchmark::State& state)
{
    Drawn(
        state,
        [] {
            g.set_palette_x(-10000);
            g.set_nespal_x(-10000);
            for (int entry : {1, 2, 3, 17})
                krl::CallScript(PalSelectionSet, entry, true);
            SetButton(false);
        },
        [] {
            krl::CallScript(PaletteStep);
            krl::CallScript(PaletteDraw);
        });
}
BENCHMARK(PaletteStepAndDrawIdle)->Unit(benchmark::kMicrosecond);

// The palette module's screen: panel, bars, warning and preview (goal: 1 ms).
void PaletteModuleDraw(benchmark::State& state)
{
    Drawn(
        state,
        [] {
            g.set_librariestoggle(false);
            g.set_drawsprites(true);
            g.set_drawbg(true);
            krl::CallScript(SurfacesUpdater);
        },
        [] { krl::CallScript(ModulePalDraw); });
}
BENCHMARK(PaletteModuleDraw)->Unit(benchmark::kMicrosecond);

// The palette module's screen with the library panel open: 19 rows of a library of 200 assets, the
// selected one's eight sub-palettes and the slot bar (goal: 2 ms).
void PaletteModuleDrawWithLibrary(benchmark::State& state)
{
    Drawn(
        state,
        [] {
            g.set_currentmodule(4);
            krl::CallScript(ClearLibraries);
            for (int added = 0; added < 200; ++added)
                krl::CallScript(LibraryAdd, 8, -1, "a palette asset of the library", 8, added < 8 ? added : -1);
            g.set_assetlistoffset(90);
            g.set_assetlistselected(100);
            g.set_librariestoggle(true);
            g.set_drawsprites(true);
            g.set_drawbg(true);
            krl::CallScript(SurfacesUpdater);
        },
        [] { krl::CallScript(ModulePalDraw); });
}
BENCHMARK(PaletteModuleDrawWithLibrary)->Unit(benchmark::kMicrosecond);

}  // namespace
