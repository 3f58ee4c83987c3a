// The runtime against Lua 5.4 on four script workloads (script_workloads.h), in one process, and
// appends to a script array against std::vector::push_back. After the table of times it prints each
// ratio (the runtime's time over the other's; below 1 the runtime is faster).
//
// Before anything is timed both sides run each workload once and must give the same checksum.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Files/Code/Value.h"
#include "script_workloads.h"

namespace {

using Workload = double (*)();

struct Pair {
    const char* name;
    Workload runtime;
    Workload other;
    const char* otherName;
};

// The workloads twice (runtime, then the side it is compared with) under one name.
const Pair PAIRS[] = {
    {"flood_fill", Runtime_FloodFill, Lua_FloodFill, "lua"},
    {"rle_pack", Runtime_RlePack, Lua_RlePack, "lua"},
    {"text_appends", Runtime_TextAppends, Lua_TextAppends, "lua"},
    {"structs", Runtime_Structs, Lua_Structs, "lua"},
    {"text_string_concat", Runtime_TextConcat, Runtime_TextAppends, "plus_equals"},
};

double VectorAppends()
{
    std::vector<RValue> values;
    for (int i = 0; i < APPEND_COUNT; ++i)
        values.push_back(RValue(static_cast<double>(i)));
    benchmark::DoNotOptimize(values.data());
    return static_cast<double>(values.size());
}

void RunWorkload(benchmark::State& state, Workload workload)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(workload());
}

bool ChecksumsAgree()
{
    bool agree = true;
    for (const Pair& pair : PAIRS) {
        const double ours = pair.runtime();
        const double theirs = pair.other();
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
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_nanoseconds[run.benchmark_name()] = run.real_accumulated_time * 1e9 / run.iterations;
        }
    }

    void PrintRatio(const std::string& name, const std::string& ours, const std::string& theirs) const
    {
        auto own = m_nanoseconds.find(ours);
        auto other = m_nanoseconds.find(theirs);
        if (own == m_nanoseconds.end() || other == m_nanoseconds.end())
            return;
        std::printf("%-20s %12.1f us %12.1f us   ratio %.2f\n", name.c_str(), own->second / 1000, other->second / 1000,
            own->second / other->second);
    }

private:
    std::map<std::string, double> m_nanoseconds;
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
    benchmark::RegisterBenchmark("appends_1024/runtime", RunWorkload, Runtime_Appends);
    benchmark::RegisterBenchmark("appends_1024/std_vector", RunWorkload, VectorAppends);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-20s %15s %15s   (runtime / other)\n", "workload", "runtime", "other");
    for (const Pair& pair : PAIRS)
        reporter.PrintRatio(pair.name, RuntimeName(pair.name), OtherName(pair));
    reporter.PrintRatio("appends_1024", "appends_1024/runtime", "appends_1024/std_vector");
    LuaWorkloads_Stop();
    benchmark::Shutdown();
    return 0;
}
