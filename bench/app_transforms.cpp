// The selection commands and the tile drags' drops on whole pages and whole nametables: the CPU
// work of one command (its stamp pastes) and of one drop (the pixel trade, the four nametables' and
// the sprites' remap, the 960-cell snapshots).

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "tools/kernels/SwapperModel.h"
#include "tools/kernels/TransformModel.h"

namespace {

using namespace qor::tools;

// Builds an opaque 128 by 128 RGBA page, 16 by 16 tiles of 8 pixels. A colour byte depends only on
// its offset: byte 7 is alpha and gets 255, byte 8 gets 8 * 37 % 251 = 45.
Image Page()
{
    Image page{128, 128, std::vector<uint8_t>(128 * 128 * 4)};
    for (size_t at = 0; at < page.rgba.size(); ++at)
        page.rgba[at] = at % 4 == 3 ? 255 : static_cast<uint8_t>(at * 37 % 251);
    return page;
}

void BM_CommandOnAWholeChrPage(benchmark::State& state)
{
    const Transform command = static_cast<Transform>(state.range(0));
    Image page = Page();
    const SelectionRectangle rect{SelectionKind::Tile, 0, 0, 128, 128};
    for (auto _ : state) {
        // CommandLayers runs once per iteration, before the first layer is applied. The layers
        // change page itself, so the next iteration starts from this one's result and not from a
        // fresh page.
        for (const PasteLayer& layer : CommandLayers(command, page, rect))
            ApplyToImage(layer, page);
        benchmark::DoNotOptimize(page.rgba.data());
    }
}
BENCHMARK(BM_CommandOnAWholeChrPage)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_CommandOnAWholeNametable(benchmark::State& state)
{
    Image page = Page();
    std::vector<uint8_t> cells(960);
    // The byte counter wraps after 255, so the 960 cells, 32 by 30, name each of the 256 tiles
    // three or four times.
    std::iota(cells.begin(), cells.end(), uint8_t{0});
    const SelectionRectangle rect{SelectionKind::Tile, 0, 0, 256, 240};
    for (auto _ : state) {
        const Image picture = NametablePicture(cells, page.rgba);
        for (const PasteLayer& layer : CommandLayers(Transform::ShiftLeft, picture, rect))
            benchmark::DoNotOptimize(ApplyToShownTiles(layer, cells, page.rgba, true));
    }
}
BENCHMARK(BM_CommandOnAWholeNametable)->Unit(benchmark::kMillisecond);

void BM_ChrDropOfAHalfPage(benchmark::State& state)
{
    const Image page = Page();
    // These 128 tile numbers have to agree with the 16 by 8 size passed to both swap calls below.
    std::vector<int> block(128);
    std::iota(block.begin(), block.end(), 0);
    std::vector<uint8_t> nametables(4 * 960), oam(64);
    std::iota(nametables.begin(), nametables.end(), uint8_t{0});
    std::iota(oam.begin(), oam.end(), uint8_t{0});
    for (auto _ : state) {
        const ChrSwap swap = ChrSwapPlan(block, {0, 5}, {16, 8}, {});
        benchmark::DoNotOptimize(ChrSwapPixels(page.rgba, {0, 0}, {16, 8}, {0, 5}, swap, false));
        RemapFirstMatch(nametables, swap.from, swap.to);
        RemapFirstMatch(oam, swap.from, swap.to);
    }
}
BENCHMARK(BM_ChrDropOfAHalfPage)->Unit(benchmark::kMillisecond);

void BM_NametableDropOfAHalfScreen(benchmark::State& state)
{
    std::vector<uint8_t> tiles(960), attrs(960);
    std::iota(tiles.begin(), tiles.end(), uint8_t{0});
    NamBlock block{{}, 16, 15};
    // Lists the top left 16 by 15 cells row by row, as indexes into a nametable 32 cells wide: row
    // 14, column 15 gives 14 * 32 + 15 = 463.
    for (int row = 0; row < 15; ++row)
        for (int column = 0; column < 16; ++column)
            block.cells.push_back(row * 32 + column);
    for (auto _ : state)
        benchmark::DoNotOptimize(NamSwap(tiles, attrs, block, 9, 7));
}
BENCHMARK(BM_NametableDropOfAHalfScreen)->Unit(benchmark::kMillisecond);

}  // namespace
