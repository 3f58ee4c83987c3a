// The file commands' kernels: a 4096-byte nametable file read into the four nametables, a nametable
// turned into sprites, and the four-colour check of a 768 x 720 canvas (goals: 50 ms each, with the
// editor's surface refresh and read-back on top).
#include <benchmark/benchmark.h>

#include <vector>

#include "RandomBytes.h"
#include "document/Nes.h"
#include "formats/kernels/ImageCheck.h"
#include "formats/kernels/NamSprites.h"
#include "formats/kernels/NametableFile.h"

namespace {

void ReadFourNametables(benchmark::State& state)
{
    const std::vector<uint8_t> file = RandomBytes(qor::nes::NAMETABLES_BYTES, 5);
    std::vector<uint8_t> nametables(qor::nes::NAMETABLES_BYTES);
    for (auto _ : state) {
        qor::formats::ReadNametableFile(file, nametables);
        benchmark::DoNotOptimize(nametables.data());
    }
}
BENCHMARK(ReadFourNametables)->Unit(benchmark::kMicrosecond);

void NametableAsSprites(benchmark::State& state)
{
    const std::vector<uint8_t> file = RandomBytes(qor::nes::NAMETABLE_BYTES, 6);
    const std::span<const uint8_t, qor::nes::NAMETABLE_BYTES> nametable(file.data(), qor::nes::NAMETABLE_BYTES);
    for (auto _ : state)
        benchmark::DoNotOptimize(qor::formats::NametableAsSprites(nametable));
}
BENCHMARK(NametableAsSprites)->Unit(benchmark::kMicrosecond);

// Random pixels: every area has many colours, the slowest case for the distinct-colour lists.
void CheckCanvas768x720(benchmark::State& state)
{
    const std::vector<uint8_t> canvas = RandomBytes(4 * 768 * 720, 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(qor::formats::AreasOverFourColours(canvas, 768, 720));
}
BENCHMARK(CheckCanvas768x720)->Unit(benchmark::kMillisecond);

}  // namespace
