// The request list's pass: an editor step that gets a burst of posted results (1,000 maps) must
// dispatch them all within 2 ms.

#include <benchmark/benchmark.h>

#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"

namespace {

void BM_DispatchPostedMaps(benchmark::State& state)
{
    DS_InitLock();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
            Async_QueueMapEvent(DsMap_CreateWithPairs(0, nullptr), 70);
        state.ResumeTiming();
        Async_ProcessRequests([](int subtype) { benchmark::DoNotOptimize(subtype); });
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DispatchPostedMaps)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
