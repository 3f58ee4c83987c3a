// The CHR pages' costs, on SDL's offscreen OpenGL device (Mesa in software, as the tests run it): a
// frame of a pencil stroke on the CHR view in 8x8 and in 8x16 order (target, a line, reset, copy
// back, surfaces update; goal 8 ms), a rebuild of all pages from the raw pages, a fill of the whole
// page and the page swap (goal 50 ms each); and the CPU 8x16 arrangement of a page against a plain
// copy of its 4096 bytes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "EditorRun.h"
#include "chr/Chr.h"
#include "chr/kernels/Arrangement.h"
#include "platform/sdl/sdl_window_system.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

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

}  // namespace
