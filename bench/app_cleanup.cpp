// The CHR clean-up and the nametable bulk edits as kernels on full pages; the duplicate clean-up's
// page-transfer form (the whole page uploaded and read back for every duplicate) as its baseline.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "RandomBytes.h"
#include "chr/kernels/CleanUp.h"
#include "chr/kernels/TileCompare.h"
#include "nametable/kernels/NamEdits.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Pages of 256 tiles drawn from 40 motifs (many repeats), nametables and sprites naming tiles 0-149.
struct Document {
    Bytes page0 = Page(1), page1 = Page(2), nam = Names(), oam = RandomBytes(256, 4);
    static Bytes Page(unsigned seed)
    {
        std::mt19937 random(seed);
        // Starting at 255 sets every pixel's alpha, because the loop below writes just the three
        // colour bytes.
        Bytes page(65536, 255);
        for (int t = 0; t < 256; ++t) {
            // The 40 motifs are greys 0, 4, 8 up to 156. The column term below adds at most 1, so
            // two motifs can never produce the same pixels. With 256 tiles and 40 motifs, at least
            // 216 tiles of a page repeat another one.
            const uint8_t grey = static_cast<uint8_t>((random() % 40) * 4);
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    // The page is 128 x 128 pixels of four bytes, 512 bytes a row, with 16 tiles
                    // across. A tile is 32 bytes wide and a row of tiles 4096 bytes long: tile 17
                    // at x 2, y 1 lies at 32 + 4096 + 512 + 8 = 4648.
                    uint8_t* p = &page[static_cast<size_t>((t % 16) * 32 + (t / 16) * 4096 + y * 512 + x * 4)];
                    p[0] = p[1] = p[2] = static_cast<uint8_t>(grey + x % 2);
                }
            }
        }
        return page;
    }
    static Bytes Names()
    {
        Bytes bytes = RandomBytes(4096, 3);
        // The remainder keeps every nametable byte below 150 (200 becomes 50), so the nametables
        // never refer to tiles 150-255 and the clean-up has unused tiles to find.
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(byte % 150);
        return bytes;
    }
    // The operations change the document through this view, so it is taken from an iteration's own
    // copy and not from the const original.
    qor::chr::CleanDocument View() { return {page0, page1, nam, oam}; }
};

qor::chr::CleanSettings Settings()
{
    qor::chr::CleanSettings s;
    s.pages = 2;
    s.background = s.sprites = true;
    s.spritePage = 1;
    return s;
}

// Runs one operation per iteration on a new copy of the same document. Without the copy, each
// iteration after the first would get a page that is already cleaned and measure less work. The
// copying is untimed; the building of the view and the settings is timed with the operation.
template <typename Operation>
void RunOperation(benchmark::State& state, Operation operation)
{
    const Document fresh;
    for (auto _ : state) {
        state.PauseTiming();
        Document d = fresh;
        state.ResumeTiming();
        operation(d.View(), Settings());
        benchmark::DoNotOptimize(d.page0.data());
    }
}

void ClearUnused(benchmark::State& state) { RunOperation(state, qor::chr::ClearUnusedTiles); }
void SortUsed(benchmark::State& state) { RunOperation(state, qor::chr::SortUsedTiles); }
void ClearDuplicates(benchmark::State& state) { RunOperation(state, qor::chr::ClearDupliTiles); }
void SortDuplicates(benchmark::State& state)
{
    // RunOperation ignores what an operation returns, so the result is consumed here to keep the
    // compiler from dropping its computation.
    RunOperation(state, [](const qor::chr::CleanDocument& d, const qor::chr::CleanSettings& s) {
        benchmark::DoNotOptimize(qor::chr::SortDupliTiles(d, s));
    });
}
void DefaultConfirmation(benchmark::State& state)
{
    RunOperation(state, [](const qor::chr::CleanDocument& d, const qor::chr::CleanSettings& s) {
        // Both steps work on the same copy, so the sort sees the page as the clearing left it, and
        // the time is that of the pair.
        qor::chr::ClearUnusedTiles(d, s);
        qor::chr::SortUsedTiles(d, s);
    });
}

// The page-transfer form: for every duplicate the page goes up and comes back whole, and the
// nametables and sprites are searched for its references.
void ClearDuplicatesByPageTransfers(benchmark::State& state)
{
    const Document fresh;
    for (auto _ : state) {
        state.PauseTiming();
        Document d = fresh;
        state.ResumeTiming();
        // Stands in for the graphics surface. It is allocated once an iteration, inside the timed
        // part, and serves both pages.
        Bytes surface(65536);
        for (Bytes* page : {&d.page0, &d.page1}) {
            // A negative entry means the tile is kept; any other is the tile that takes over its
            // references. The table is built before a tile of this page is blanked, so the blanked
            // tiles cannot count as duplicates of each other.
            const qor::chr::Uniqueness first = qor::chr::UniqueTiles(*page);
            for (int i = 0; i < 256; ++i) {
                if (first[static_cast<size_t>(i)] < 0)
                    continue;
                // This copy plays the upload and the one after the blanking plays the read-back.
                // If 216 tiles of a page are duplicates, that makes 432 copies of 65,536 bytes,
                // about 28 MB for the page.
                std::memcpy(surface.data(), page->data(), surface.size());
                // Blanks the tile's eight rows, 32 bytes each, alpha included. Tile 17 starts at
                // byte 4128 and its next row at 4640.
                for (int y = 0; y < 8; ++y)
                    std::memset(&surface[static_cast<size_t>((i % 16) * 32 + (i / 16) * 4096 + y * 512)], 0, 32);
                std::memcpy(page->data(), surface.data(), surface.size());
                for (int c = 0; c < 3840; ++c) {
                    if (d.nam[static_cast<size_t>(c)] == i)
                        d.nam[static_cast<size_t>(c)] = static_cast<uint8_t>(first[static_cast<size_t>(i)]);
                }
            }
        }
        benchmark::DoNotOptimize(d.page0.data());
    }
}

BENCHMARK(ClearUnused)->Unit(benchmark::kMillisecond);
BENCHMARK(SortUsed)->Unit(benchmark::kMillisecond);
BENCHMARK(ClearDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(SortDuplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(DefaultConfirmation)->Unit(benchmark::kMillisecond);
BENCHMARK(ClearDuplicatesByPageTransfers)->Unit(benchmark::kMillisecond);

qor::nametable::RandomRange Random()
{
    // The engine is held by a shared pointer so that copies of the returned function continue one
    // sequence; an engine held by value would start again in each copy. Both bounds, lo and hi,
    // can be drawn.
    auto engine = std::make_shared<std::mt19937>(5);
    return [engine](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(*engine); };
}

void FillNam(benchmark::State& state)
{
    Bytes nam(4096);
    for (auto _ : state) {
        qor::nametable::FillNametable(nam, 1, {7, 2, true, true, std::nullopt});
        benchmark::DoNotOptimize(nam.data());
    }
}
void RandomNam(benchmark::State& state)
{
    Bytes nam(4096);
    // Made once outside the loop, so each iteration draws further numbers while every run starts
    // from the same seed.
    const auto random = Random();
    for (auto _ : state) {
        qor::nametable::RandomNametable(nam, 1, 200, true, true, random);
        benchmark::DoNotOptimize(nam.data());
    }
}
void RandomChr(benchmark::State& state)
{
    Bytes page(65536);
    const auto random = Random();
    for (auto _ : state) {
        // The area is the whole page: 128 x 128 pixels of four bytes are its 65,536 bytes.
        qor::nametable::RandomPage(page, {0, 0, 128, 128}, {0, 50, 100, 180}, false, random);
        benchmark::DoNotOptimize(page.data());
    }
}
void ClearNam(benchmark::State& state)
{
    Bytes nam(4096);
    for (auto _ : state) {
        qor::nametable::ClearNametable(nam, 3, 255);
        benchmark::DoNotOptimize(nam.data());
    }
}
void CappedFloodFill(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Every cell holds the same value, so no border inside the canvas can stop the fill. Both
        // arrays are made anew, untimed, since a second fill over the first one's result would
        // have different work to do.
        std::vector<double> colours(256 * 240, 1), mask(colours.size(), 0);
        double counter = 0;
        state.ResumeTiming();
        qor::nametable::FillFlood({colours, mask, 256, 240}, {1, 2, 256, 240}, 0, 0, counter);
        benchmark::DoNotOptimize(counter);
    }
}
BENCHMARK(FillNam)->Unit(benchmark::kMicrosecond);
BENCHMARK(RandomNam)->Unit(benchmark::kMicrosecond);
BENCHMARK(RandomChr)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClearNam)->Unit(benchmark::kMicrosecond);
BENCHMARK(CappedFloodFill)->Unit(benchmark::kMillisecond);

}  // namespace
