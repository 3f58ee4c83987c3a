// The runtime against Lua 5.4 on four script workloads (script_workloads.h), in one process, and
// appends to a script array against std::vector::push_back. After the table of times it prints each
// ratio (the runtime's time over the other's; below 1 the runtime is faster), by real time and by
// the main thread's processor time.
//
// Before anything is timed both sides run each workload once and must give the same checksum.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Files/Code/Value.h"
#include "script_workloads.h"

namespace {

using Workload = double (*)();

using Collector = void (*)();

struct Side {
    Workload run;
    Collector collect;  // null: nothing to collect
};

struct Pair {
    const char* name;
    Side runtime;
    Side other;
    const char* otherName;
};

// The workloads twice (runtime, then the side it is compared with) under one name.
const Pair PAIRS[] = {
    {"flood_fill", {Runtime_FloodFill, Runtime_CollectGarbage}, {Lua_FloodFill, Lua_CollectGarbage}, "lua"},
    {"rle_pack", {Runtime_RlePack, Runtime_CollectGarbage}, {Lua_RlePack, Lua_CollectGarbage}, "lua"},
    {"text_appends", {Runtime_TextAppends, Runtime_CollectGarbage}, {Lua_TextAppends, Lua_CollectGarbage}, "lua"},
    {"structs", {Runtime_Structs, nullptr}, {Lua_Structs, nullptr}, "lua"},
    {"text_string_concat", {Runtime_TextConcat, Runtime_CollectGarbage}, {Runtime_TextAppends, Runtime_CollectGarbage},
        "plus_equals"},
};

double VectorAppends()
{
    std::vector<RValue> values;
    for (int i = 0; i < APPEND_COUNT; ++i)
        values.push_back(RValue(static_cast<double>(i)));
    benchmark::DoNotOptimize(values.data());
    return static_cast<double>(values.size());
}

// Garbage is collected with the clock stopped once this much run time has passed since the last
// collection, so short runs share one collection.
constexpr auto COLLECT_AFTER = std::chrono::milliseconds(10);

void RunWorkload(benchmark::State& state, Side side)
{
    auto lastCollection = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(side.run());
        if (side.collect == nullptr || std::chrono::steady_clock::now() - lastCollection < COLLECT_AFTER)
            continue;
        state.PauseTiming();
        side.collect();
        state.ResumeTiming();
        lastCollection = std::chrono::steady_clock::now();
    }
}

bool ChecksumsAgree()
{
    bool agree = true;
    for (const Pair& pair : PAIRS) {
        const double ours = pair.runtime.run();
        const double theirs = pair.other.run();
        for (const Side& side : {pair.runtime, pair.other}) {
            if (side.collect != nullptr)
                side.collect();
        }
        if (ours != theirs) {
            std::fprintf(
                stderr, "%s: the runtime answers %.17g, %s answers %.17g\n", pair.name, ours, pair.otherName, theirs);
            agree = false;
        }
    }
    return agree;
}

// Keeps each run's real time per iteration and prints the ratio of every pair at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the name; the iterations' runs come first.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type == Run::RT_Iteration || median) && !run.error_occurred) {
                const double iterations = static_cast<double>(run.iterations);
                m_times[run.run_name.str()]
                    = {run.real_accumulated_time * 1e9 / iterations, run.cpu_accumulated_time * 1e9 / iterations};
            }
        }
    }

    void PrintRatio(const std::string& name, const std::string& ours, const std::string& theirs) const
    {
        auto own = m_times.find(ours);
        auto other = m_times.find(theirs);
        if (own == m_times.end() || other == m_times.end())
            return;
        std::printf("%-20s %12.1f us %12.1f us   ratio %.2f (%.2f)\n", name.c_str(), own->second.real / 1000,
            other->second.real / 1000, own->second.real / other->second.real, own->second.cpu / other->second.cpu);
    }

private:
    // Nanoseconds per iteration: real time, and this thread's processor time (steadier on a busy
    // machine, but blind to the collector thread's share).
    struct Times {
        double real;
        double cpu;
    };
    std::map<std::string, Times> m_times;
};

std::string RuntimeName(const char* name) { return std::string(name) + "/runtime"; }
std::string OtherName(const Pair& pair) { return std::string(pair.name) + "/" + pair.otherName; }

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RuntimeWorkloads_Start();
    LuaWorkloads_Start();
    if (!ChecksumsAgree())
        return 1;

    for (const Pair& pair : PAIRS) {
        benchmark::RegisterBenchmark(RuntimeName(pair.name).c_str(), RunWorkload, pair.runtime)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(OtherName(pair).c_str(), RunWorkload, pair.other)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("appends_1024/runtime", RunWorkload, Side{Runtime_Appends, Runtime_CollectGarbage});
    benchmark::RegisterBenchmark("appends_1024/std_vector", RunWorkload, Side{VectorAppends, nullptr});

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-20s %15s %15s   runtime / other, real time (processor time)\n", "workload", "runtime", "other");
    for (const Pair& pair : PAIRS)
        reporter.PrintRatio(pair.name, RuntimeName(pair.name), OtherName(pair));
    reporter.PrintRatio("appends_1024", "appends_1024/runtime", "appends_1024/std_vector");
    LuaWorkloads_Stop();
    benchmark::Shutdown();
    return 0;
}
