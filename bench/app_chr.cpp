// The CHR pages' costs, on SDL's offscreen OpenGL device (Mesa in software, as the tests run it): a
// frame of a pencil stroke on the CHR view in 8x8 and in 8x16 order (target, a line, reset, copy
// back, surfaces update; goal 8 ms), a rebuild of all pages from the raw pages, a fill of the whole
// page and the page swap (goal 50 ms each); and the CPU 8x16 arrangement of a page against a plain
// copy of its 4096 bytes; an idle frame of the CHR module's view with its status, overlays and
// page previews, free-tile marks off and on (goal 2 ms), and a stroke frame with the view drawn
// (goal 8 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "EditorRun.h"
#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "chr/kernels/Arrangement.h"
#include "base/Commands.h"
#include "platform/sdl/sdl_window_system.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

// The editor on the offscreen GL device, in the CHR module with its surfaces built.
template <typename Body>
void InTheChrModule(benchmark::State& state, bool pairs, Body body)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool ran = bench::RunEditor(
        [&] {
            g.set_currentmodule(3);
            g.set_spr8x16mode(pairs);
            g.set_active_chr(0);
            krl::CallScript(SurfacesUpdater);
            body();
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}

void StrokeFrame(benchmark::State& state)
{
    InTheChrModule(state, state.range(0) != 0, [&] {
        double x = 0;
        krl::draw_set_colour(0xB4B4B4);
        for (auto _ : state) {
            krl::CallScript(SetCHRSurf);
            krl::draw_line(x, 10, x + 3, 20);
            krl::surface_reset_target();
            krl::CallScript(ChangedCHR);
            krl::CallScript(SurfacesUpdater);
            x = x < 120 ? x + 1 : 0;
        }
    });
}
BENCHMARK(StrokeFrame)->ArgName("8x16")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void RebuildAllPagesFromRaw(benchmark::State& state)
{
    InTheChrModule(state, true, [&] {
        for (auto _ : state)
            krl::CallScript(ChrUpdate, 3);
    });
}
BENCHMARK(RebuildAllPagesFromRaw)->Unit(benchmark::kMillisecond);

void FillThePage(benchmark::State& state)
{
    InTheChrModule(state, false, [&] {
        g.set_chrpixelselection(krl::Value::Array({-1}));
        g.set_chrtileselection(krl::Value::Array({-1}));
        for (auto _ : state)
            krl::CallScript(FillCHR);
    });
}
BENCHMARK(FillThePage)->Unit(benchmark::kMillisecond);

void SwapPages(benchmark::State& state)
{
    InTheChrModule(state, false, [&] {
        for (auto _ : state)
            krl::CallScript(BtScrCHRSwap);
    });
}
BENCHMARK(SwapPages)->Unit(benchmark::kMillisecond);

void ArrangeAPage(benchmark::State& state)
{
    const std::vector<uint8_t> page(4096, 0x5A);
    std::vector<uint8_t> arranged(4096);
    for (auto _ : state) {
        qor::chr::Arrange8x16(page, arranged);
        benchmark::DoNotOptimize(arranged.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ArrangeAPage);

void CopyAPage(benchmark::State& state)
{
    const std::vector<uint8_t> page(4096, 0x5A);
    std::vector<uint8_t> copy(4096);
    for (auto _ : state) {
        std::memcpy(copy.data(), page.data(), page.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyAPage);

// The editor in the CHR module on a drawing target the size of the application surface.
template <typename Body>
void InTheChrView(benchmark::State& state, bool freeTiles, Body body)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool ran = bench::RunEditor(
        [&] {
            krl::CallScript(BtScrModuleChr);
            g.set_spr8x16mode(false);
            g.set_showfreechrtiles(freeTiles);
            g.set_chrtile(66);
            g.set_chrpixelx(21);
            g.set_chrpixely(34);
            g.set_chrtileselection(0, 17);
            g.set_chrtileselection(1, 35);
            krl::CallScript(SurfacesUpdater);
            const krl::Value target = krl::CallScript(SurfaceCreate, 640, 360);
            krl::surface_set_target(target);
            body();
            krl::surface_reset_target();
            krl::CallScript(SurfaceFree, target);
        },
        true);
    if (!ran)
        state.SkipWithError("the editor did not start");
}

// What one frame of the module runs for the view: the actor's step and draw, the module's draw.
void ViewFrame()
{
    krl::CallScript(ChrGetContext);
    krl::CallScript(SurfacesUpdater);
    krl::CallScript(ModuleChrDraw);
    krl::CallScript(DrawBigChr);
    krl::CallScript(DrawChrStats);
    krl::CallScript(DrawChrSelectedTile);
    krl::CallScript(DrawChrSelectedPixels);
    if (g.showfreechrtiles())
        krl::CallScript(DrawCHRFreeTiles);
}

void ChrModuleIdleFrame(benchmark::State& state)
{
    InTheChrView(state, state.range(0) != 0, [&] {
        for (auto _ : state)
            ViewFrame();
    });
}
BENCHMARK(ChrModuleIdleFrame)->ArgName("free tiles")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ChrStrokeFrameWithTheView(benchmark::State& state)
{
    InTheChrView(state, false, [&] {
        double x = 0;
        for (auto _ : state) {
            krl::CallScript(SetCHRSurf);
            krl::draw_set_colour(0xB4B4B4);
            krl::draw_line(x, 10, x + 3, 20);
            krl::surface_reset_target();
            krl::CallScript(ChangedCHR);
            ViewFrame();
            x = x < 120 ? x + 1 : 0;
        }
    });
}
BENCHMARK(ChrStrokeFrameWithTheView)->Unit(benchmark::kMillisecond);

}  // namespace
