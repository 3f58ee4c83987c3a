// The nametable picture and the tile analysis as the editor's scripts run them, inside a frame of the
// editor on the null device: Render4Nams, GetUniqueCHRTiles of a page of distinct tiles and the
// free-tile lists of two pages. Their ways against the surface methods on OpenGL are in
// editor_surfaces_gl.cpp.
#include <benchmark/benchmark.h>

#include <functional>
#include <random>

#include "EditorRun.h"
#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

void FillDocument(bool distinctTiles)
{
    std::mt19937 random(11);
    for (const int buffer : {g.buffer_chr_nes(), g.buffer_nam_nes(), g.buffer_oam_nes()}) {
        krl::BufferBytes bytes = krl::bytes(buffer);
        for (uint8_t& byte : bytes.Span(0, bytes.Size()))
            byte = static_cast<uint8_t>(random());
    }
    if (!distinctTiles) {
        krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
        for (uint8_t& byte : chr.Span(0, chr.Size()))
            byte = 0;
    }
    for (int page = 0; page < 3; ++page)
        krl::CallScript(PrerenderChr, page);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
}

void InEditor(benchmark::State& state, bool distinctTiles, const std::function<void()>& body)
{
    if (!bench::RunEditor([&] {
            FillDocument(distinctTiles);
            body();
        }))
        state.SkipWithError("the editor did not start");
}

void Render4NamsFromTheKernel(benchmark::State& state)
{
    InEditor(state, true, [&] {
        for (auto _ : state)
            krl::CallScript(Render4Nams);
    });
}
BENCHMARK(Render4NamsFromTheKernel)->Unit(benchmark::kMicrosecond);

void GetUniqueCHRTilesOfDistinctTiles(benchmark::State& state)
{
    InEditor(state, true, [&] {
        for (auto _ : state)
            benchmark::DoNotOptimize(krl::CallScript(GetUniqueCHRTiles, 0));
    });
}
BENCHMARK(GetUniqueCHRTilesOfDistinctTiles)->Unit(benchmark::kMillisecond);

void GetFreeCHRTilesOfTwoPages(benchmark::State& state)
{
    InEditor(state, false, [&] {
        for (auto _ : state) {
            krl::CallScript(GetFreeCHRTiles, 0);
            krl::CallScript(GetFreeCHRTiles, 1);
        }
    });
}
BENCHMARK(GetFreeCHRTilesOfTwoPages)->Unit(benchmark::kMicrosecond);

}  // namespace
