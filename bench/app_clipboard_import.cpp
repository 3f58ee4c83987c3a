// The reduction of a pasted 128x128 picture of 16,384 colours to four pixel values, against the
// front-to-back colour list search of the census it replaces. Goal: the whole import's CPU ≤ 50 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "tools/kernels/ClipboardImport.h"

namespace {

using namespace qor::tools;

// Every pixel its own colour, on the posterised grid's steps.
std::vector<uint8_t> DistinctColours()
{
    std::vector<uint8_t> rgba;
    rgba.reserve(128 * 128 * 4);
    for (int i = 0; i < 128 * 128; ++i)
        rgba.insert(rgba.end(),
            {static_cast<uint8_t>(8 * (i & 31)), static_cast<uint8_t>(8 * ((i >> 5) & 31)),
                static_cast<uint8_t>(8 * ((i >> 10) & 31)), 255});
    return rgba;
}

void Reduction(benchmark::State& state)
{
    const std::vector<uint8_t> picture = DistinctColours();
    for (auto _ : state) {
        std::vector<uint8_t> rgba = picture;
        PosteriseAll(rgba);
        const Census census = TakeCensus(rgba);
        benchmark::DoNotOptimize(Cluster4(census));
    }
}
BENCHMARK(Reduction)->Unit(benchmark::kMillisecond);

// The baseline: each pixel's colour looked up in the list from its front.
void ListSearchCensusBaseline(benchmark::State& state)
{
    const std::vector<uint8_t> picture = DistinctColours();
    for (auto _ : state) {
        std::vector<uint32_t> colours;
        std::vector<int> counts;
        for (size_t i = 0; i < picture.size(); i += 4) {
            const uint32_t colour = ColourValue(picture[i], picture[i + 1], picture[i + 2]);
            const auto at = std::find(colours.begin(), colours.end(), colour);
            if (at != colours.end()) {
                ++counts[static_cast<size_t>(at - colours.begin())];
            } else {
                colours.push_back(colour);
                counts.push_back(1);
            }
        }
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(ListSearchCensusBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
