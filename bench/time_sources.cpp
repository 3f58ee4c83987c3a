// Time-source speed: the step's pass over 10,000 active sources three levels deep (the goal: one
// update in 0.5 ms or less). None is due, so the pass is the ticks and the update's walk.

#include <benchmark/benchmark.h>

#include "Files/Code/Function_Registry.h"
#include "Files/TimeSource/TimeSource.h"

namespace {

// 20 sources under the real-time root, 20 under each of them and 24 under each of those: 10,020.
constexpr int TOP = 20;
constexpr int MIDDLE = 20;
constexpr int BOTTOM = 24;
constexpr double AN_HOUR = 3600.0;

void NoOperation(RValue&, CInstance*, CInstance*, int, RValue*) { }

CConfigurableTimeSource* Add(CTimeSource* parent, const RValue& callback)
{
    auto* source = new CConfigurableTimeSource(parent);
    TimeSourceSettings settings;
    settings.period = AN_HOUR;
    settings.callback = callback;
    settings.repetitions = -1;
    source->Configure(settings);
    parent->AdoptChild(source);
    return source;
}

void BM_StepPassOverTenThousandActiveSources(benchmark::State& state)
{
    Function_FreeAll();
    Function_Add("no_operation", NoOperation, 0, 0);
    const RValue callback(static_cast<double>(Function_FindBuiltin("no_operation")));
    TimeSources_Reset();
    CTimeSource* root = &TimeSources_RealRoot();
    for (int top = 0; top < TOP; ++top) {
        CConfigurableTimeSource* first = Add(root, callback);
        for (int middle = 0; middle < MIDDLE; ++middle) {
            CConfigurableTimeSource* second = Add(first, callback);
            for (int bottom = 0; bottom < BOTTOM; ++bottom)
                Add(second, callback);
        }
    }
    for (CTimeSource* child : root->children)
        static_cast<CStatefulTimeSource*>(child)->Start();
    for (auto _ : state) {
        TimeSources_AddRealTime(16'666);
        TimeSources_StepPass(16'666);
    }
    state.counters["sources"] = TimeSources_Count();
    TimeSources_Reset();
    Function_FreeAll();
}
BENCHMARK(BM_StepPassOverTenThousandActiveSources)->Unit(benchmark::kMicrosecond);

}  // namespace
