// The usage scans as kernels, one pass over the bytes, against the 256-pass form that looks for each
// tile number in turn; and the four-nametable picture's CPU side.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "chr/kernels/TileUsage.h"
#include "nametable/kernels/FourNametables.h"

namespace {

// The seed is fixed, so every run, and each benchmark that passes the same count and seed, works
// on identical bytes. Each draw of the generator is cut to its low 8 bits.
std::vector<uint8_t> RandomBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    return bytes;
}

// Tile numbers 0-99 only, so most passes of the 256-pass form read whole nametables.
std::vector<uint8_t> Nametables()
{
    std::vector<uint8_t> bytes = RandomBytes(4096, 3);
    // The remainder folds the whole byte range into 0-99: 173 becomes 73. Numbers 100-255 never
    // occur, so 156 of the 256 passes find nothing and read all 4 x 960 cells.
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(byte % 100);
    return bytes;
}

void BackgroundUsageOnePass(benchmark::State& state)
{
    // Made before the timed loop, so only the scan is measured.
    const std::vector<uint8_t> nametables = Nametables();
    for (auto _ : state)
        benchmark::DoNotOptimize(qor::chr::BackgroundUsage(nametables, 0, true, true));
}
BENCHMARK(BackgroundUsageOnePass)->Unit(benchmark::kMicrosecond);

void BackgroundUsage256Passes(benchmark::State& state)
{
    const std::vector<uint8_t> nametables = Nametables();
    for (auto _ : state) {
        // Cleared in every iteration, otherwise flags from the iteration before would survive into
        // this one.
        qor::chr::TileFlags used{};
        for (int tile = 0; tile < 256; ++tile) {
            for (int nametable = 0; nametable < 4; ++nametable) {
                // Each nametable takes 1024 bytes, of which the first 960 are cells; the 64
                // attribute bytes after them are no tile numbers and are skipped. Cell 5 of
                // nametable 2 is byte 2053.
                for (int cell = 0; cell < 960; ++cell) {
                    if (nametables[static_cast<size_t>(nametable * 1024 + cell)] == tile) {
                        // Flipping the lowest bit gives the other tile of an even-odd pair: 6
                        // marks 6 and 7, and 7 marks the same two.
                        used[static_cast<size_t>(tile)] = used[static_cast<size_t>(tile ^ 1)] = 1;
                        // Leaves only the cell loop; the remaining nametables are still searched
                        // for this tile.
                        break;
                    }
                }
            }
        }
        benchmark::DoNotOptimize(used);
    }
}
BENCHMARK(BackgroundUsage256Passes)->Unit(benchmark::kMicrosecond);

void SpriteUsageOnePass(benchmark::State& state)
{
    const std::vector<uint8_t> oam = RandomBytes(256, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(qor::chr::SpriteUsage(oam, true, 1));
}
BENCHMARK(SpriteUsageOnePass)->Unit(benchmark::kMicrosecond);

void SpriteUsage256Passes(benchmark::State& state)
{
    const std::vector<uint8_t> oam = RandomBytes(256, 5);
    for (auto _ : state) {
        qor::chr::TileFlags used{};
        for (int tile = 0; tile < 256; ++tile) {
            for (int sprite = 0; sprite < 64; ++sprite) {
                const int byte = oam[static_cast<size_t>(sprite * 4 + 1)];
                // Only odd tile bytes match, and they do so in the pass of the even number below:
                // byte 53 matches at tile 52 and marks 52 and 53. At tile 255 the sum is 256,
                // which no byte equals, so the index tile + 1 stays within 255. Sprites whose
                // first byte is 240 or more are left out.
                if (byte == tile + 1 && byte % 2 == 1 && oam[static_cast<size_t>(sprite * 4)] < 240) {
                    used[static_cast<size_t>(tile)] = used[static_cast<size_t>(tile + 1)] = 1;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(used);
    }
}
BENCHMARK(SpriteUsage256Passes)->Unit(benchmark::kMicrosecond);

void SpriteTileBytesOnePass(benchmark::State& state)
{
    const std::vector<uint8_t> oam = RandomBytes(256, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(qor::chr::SpriteTileBytes(oam));
}
BENCHMARK(SpriteTileBytesOnePass)->Unit(benchmark::kMicrosecond);

void SpriteTileBytes256Passes(benchmark::State& state)
{
    const std::vector<uint8_t> oam = RandomBytes(256, 5);
    for (auto _ : state) {
        qor::chr::TileFlags used{};
        for (int tile = 0; tile < 256; ++tile) {
            for (int sprite = 0; sprite < 64; ++sprite) {
                // Here the byte itself is the tile, odd or even, and no partner is marked.
                if (oam[static_cast<size_t>(sprite * 4 + 1)] == tile && oam[static_cast<size_t>(sprite * 4)] < 240) {
                    used[static_cast<size_t>(tile)] = 1;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(used);
    }
}
BENCHMARK(SpriteTileBytes256Passes)->Unit(benchmark::kMicrosecond);

void FourNametablesPictureAndOverlay(benchmark::State& state)
{
    using namespace qor::nametable;
    const std::vector<uint8_t> nametables = RandomBytes(4096, 7);
    const std::vector<uint8_t> page = RandomBytes(PAGE_RGBA_BYTES, 9);
    std::vector<uint8_t> picture(PICTURE_BYTES);
    std::vector<uint8_t> overlay(OVERLAY_BYTES);
    std::array<uint8_t, PICTURE_CELLS> palettes{};
    // A span of fixed extent needs exactly that many elements behind it, so the count must change
    // together with the vector's size.
    const std::span<const uint8_t, 4096> tiles(nametables.data(), 4096);
    for (auto _ : state) {
        DrawPicture(tiles, std::span<const uint8_t, PAGE_RGBA_BYTES>(page.data(), PAGE_RGBA_BYTES),
            std::span<uint8_t, PICTURE_BYTES>(picture.data(), PICTURE_BYTES));
        // Must come before the overlay, which is drawn from these palettes.
        PaletteMap(tiles, palettes);
        DrawOverlay(palettes, {0, 0x323232, 0x646464, 0xB4B4B4},
            std::span<uint8_t, OVERLAY_BYTES>(overlay.data(), OVERLAY_BYTES));
        benchmark::DoNotOptimize(picture.data());
    }
}
BENCHMARK(FourNametablesPictureAndOverlay)->Unit(benchmark::kMicrosecond);

}  // namespace
