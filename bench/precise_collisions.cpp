// Precise collision tests of two 64 x 64 sprites whose boxes overlap fully. The goals: 10 us a test
// unrotated at unit scale, 50 us rotated. The disjoint case is the worst one: the two masks are the
// two colours of a checkerboard, so no pixel counts for both and the whole overlap is walked.

#include <benchmark/benchmark.h>

#include "Files/Sprite/Sprite_Masks_test.h"

namespace {

constexpr int SIZE = 64;

void RunPair(benchmark::State& state, bool disjoint, float angle)
{
    auto a = MakePreciseSprite(SIZE, SIZE, [](int, int x, int y) { return ((x + y) & 1) == 0; });
    auto b = MakePreciseSprite(SIZE, SIZE, [disjoint](int, int x, int y) { return !disjoint || ((x + y) & 1) == 1; });
    const float box[4] = {0, 0, SIZE, SIZE};
    for (auto _ : state) {
        benchmark::DoNotOptimize(a->PreciseCollision(0, box, 0, 0, 1, 1, angle, b.get(), 0, box, 0, 0, 1, 1, angle));
    }
}

void BM_PreciseUnrotatedDisjoint(benchmark::State& state) { RunPair(state, true, 0); }
void BM_PreciseRotatedDisjoint(benchmark::State& state) { RunPair(state, true, 30); }
void BM_PreciseUnrotatedOverlapping(benchmark::State& state) { RunPair(state, false, 0); }
void BM_PreciseRotatedOverlapping(benchmark::State& state) { RunPair(state, false, 30); }

}  // namespace

BENCHMARK(BM_PreciseUnrotatedDisjoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreciseRotatedDisjoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreciseUnrotatedOverlapping)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreciseRotatedOverlapping)->Unit(benchmark::kMicrosecond);
