// The nametable picture and the tile analysis inside a frame of the editor: Render4Nams as the editor
// builds it (kernel images uploaded once) against the draw-call form (3,840 tile-part draws and
// 3,840 points), GetUniqueCHRTiles against the surface method once, and the free-tile lists of two
// pages. The harness's device records draws without rasterising them, so the draw-call form's
// figure is its CPU side only.
#include <benchmark/benchmark.h>

#include <functional>
#include <random>

#include "EditorRun.h"
#include "chr/Chr.h"
#include "chr/TileAnalysis.h"
#include "nametable/Nametable.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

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

// The draw-call form: every cell a part of the page surface, every overlay pixel a point.
void DrawCallForm()
{
    krl::surface_set_target(g.fournamssurf());
    krl::draw_clear_alpha(0, 0);
    const krl::BufferBytes nametables = krl::bytes(g.buffer_nam_nes());
    const int source = g.bgbank() == 0 ? g.chr0surf() : g.chr1surf();
    for (int nametable = 0; nametable < 4; ++nametable) {
        for (int cell = 0; cell < 960; ++cell) {
            const int tile = nametables[nametable * 1024 + cell];
            krl::draw_surface_part(source, (tile % 16) * 8, (tile / 16) * 8, 8, 8,
                (nametable % 2) * 256 + (cell % 32) * 8, (nametable / 2) * 240 + (cell / 32) * 8);
        }
    }
    krl::surface_reset_target();
    krl::surface_set_target(g.namattrsurf());
    for (int row = 0; row < 60; ++row) {
        for (int column = 0; column < 64; ++column)
            krl::draw_point_colour(column, row, g.rawattrcolors(g.attr_4nams(column)[row].Int()));
    }
    krl::surface_reset_target();
}

void Render4NamsByDrawCalls(benchmark::State& state)
{
    InEditor(state, true, [&] {
        krl::CallScript(Render4Nams);
        for (auto _ : state)
            DrawCallForm();
    });
}
BENCHMARK(Render4NamsByDrawCalls)->Unit(benchmark::kMicrosecond);

void GetUniqueCHRTilesOfDistinctTiles(benchmark::State& state)
{
    InEditor(state, true, [&] {
        for (auto _ : state)
            benchmark::DoNotOptimize(krl::CallScript(GetUniqueCHRTiles, 0));
    });
}
BENCHMARK(GetUniqueCHRTilesOfDistinctTiles)->Unit(benchmark::kMillisecond);

// The surface method on the same page: each block copied off the page surface into a scratch
// surface and read back for every comparison, 32,640 comparisons for 256 distinct tiles.
void SurfaceMethodOnce(benchmark::State& state)
{
    InEditor(state, true, [&] {
        for (auto _ : state) {
            const krl::Value first = krl::CallScript(SurfaceCreate, 8, 8);
            const krl::Value second = krl::CallScript(SurfaceCreate, 8, 8);
            const krl::Value firstBytes = krl::CallScript(BufferCreate, 256, buffer_grow, 1);
            const krl::Value secondBytes = krl::CallScript(BufferCreate, 256, buffer_grow, 1);
            std::vector<int> list(256, -1);
            for (int i = 0; i < 256; ++i) {
                if (list[static_cast<size_t>(i)] != -1)
                    continue;
                krl::surface_copy_part(first, 0, 0, g.chr0surf(), (i % 16) * 8, (i / 16) * 8, 8, 8);
                krl::buffer_get_surface(firstBytes, first, 0);
                for (int j = i + 1; j < 256; ++j) {
                    if (list[static_cast<size_t>(j)] != -1)
                        continue;
                    krl::surface_copy_part(second, 0, 0, g.chr0surf(), (j % 16) * 8, (j / 16) * 8, 8, 8);
                    krl::buffer_get_surface(secondBytes, second, 0);
                    if (krl::CallScript(BufferCompare, firstBytes, secondBytes).Truthy())
                        list[static_cast<size_t>(j)] = i;
                }
            }
            krl::CallScript(SurfaceFree, first);
            krl::CallScript(SurfaceFree, second);
            krl::CallScript(BufferDelete, firstBytes);
            krl::CallScript(BufferDelete, secondBytes);
            benchmark::DoNotOptimize(list);
        }
    });
}
BENCHMARK(SurfaceMethodOnce)->Unit(benchmark::kMillisecond)->Iterations(1);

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
