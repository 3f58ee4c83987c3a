// The runtime against Lua 5.4 on four script workloads (script_workloads.h; flood fill and RLE
// packing both compiled and as bytecode), in one process, the
// string_concat form of the text workload against its += form, and appends to a script array
// against std::vector::push_back. Each pair is one benchmark whose iterations run the two sides in
// turns, each timed on its own, so a change of the machine's load falls on both sides alike. The
// ratio is that of the two sides' median times (the runtime's time over the other's; below 1 the
// runtime is faster), by real time and by the main thread's processor time; after the table of
// times it is printed once more, one line per pair.
//
// Goals on flood fill and RLE packing: the compiled forms take at most 1/1.5 of Lua's time (ratio
// <= 0.67), the bytecode forms at most twice it (ratio <= 2.0).
//
// Before anything is timed both sides run each workload once and must give the same checksum.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "Files/Value/Value.h"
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

double VectorAppends()
{
    std::vector<RValue> values;
    for (int i = 0; i < APPEND_COUNT; ++i)
        values.push_back(RValue(static_cast<double>(i)));
    benchmark::DoNotOptimize(values.data());
    return static_cast<double>(values.size());
}

// The workloads twice (runtime, then the side it is compared with) under one name.
const Pair PAIRS[] = {
    {"flood_fill", {Runtime_FloodFill, Runtime_CollectGarbage}, {Lua_FloodFill, Lua_CollectGarbage}, "lua"},
    {"nested_fill", {Runtime_NestedFill, Runtime_CollectGarbage}, {Lua_NestedFill, Lua_CollectGarbage}, "lua"},
    {"nested_fill_compiled", {Runtime_NestedFillCompiled, Runtime_CollectGarbage}, {Lua_NestedFill, Lua_CollectGarbage},
        "lua"},
    {"rle_pack", {Runtime_RlePack, Runtime_CollectGarbage}, {Lua_RlePack, Lua_CollectGarbage}, "lua"},
    {"flood_fill_bytecode", {Bytecode_FloodFill, Runtime_CollectGarbage}, {Lua_FloodFill, Lua_CollectGarbage}, "lua"},
    {"rle_pack_bytecode", {Bytecode_RlePack, Runtime_CollectGarbage}, {Lua_RlePack, Lua_CollectGarbage}, "lua"},
    {"text_appends", {Runtime_TextAppends, Runtime_CollectGarbage}, {Lua_TextAppends, Lua_CollectGarbage}, "lua"},
    {"structs", {Runtime_Structs, nullptr}, {Lua_Structs, nullptr}, "lua"},
    {"text_string_concat", {Runtime_TextConcat, Runtime_CollectGarbage}, {Runtime_TextAppends, Runtime_CollectGarbage},
        "plus_equals"},
    {"appends_1024", {Runtime_Appends, Runtime_CollectGarbage}, {VectorAppends, nullptr}, "std_vector"},
};

// Garbage is collected with the clock stopped once this much run time has passed since the side's
// last collection, so short runs share one collection.
constexpr auto COLLECT_AFTER = std::chrono::milliseconds(10);

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double>& times)
{
    if (times.empty())
        return 0;
    auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

// One side of a pair: the real and processor times of each of its runs, in seconds.
class TimedSide {
public:
    explicit TimedSide(Side side) : m_side(side) { }

    // Runs the side once and answers the real time the run took; garbage is collected after the clock.
    double Run()
    {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadSeconds();
        benchmark::DoNotOptimize(m_side.run());
        const double cpu = ThreadSeconds() - cpuStart;
        const auto end = std::chrono::steady_clock::now();
        m_real.push_back(std::chrono::duration<double>(end - start).count());
        m_cpu.push_back(cpu);
        if (m_side.collect != nullptr && end - m_lastCollection >= COLLECT_AFTER) {
            m_side.collect();
            m_lastCollection = std::chrono::steady_clock::now();
        }
        return m_real.back();
    }

    double MedianReal() { return Median(m_real); }
    double MedianCpu() { return Median(m_cpu); }

private:
    Side m_side;
    std::vector<double> m_real;
    std::vector<double> m_cpu;
    std::chrono::steady_clock::time_point m_lastCollection = std::chrono::steady_clock::now();
};

// A pair's counters: each side's median real and processor time, in microseconds.
constexpr const char* RUNTIME_REAL = "runtime_us";
constexpr const char* OTHER_REAL = "other_us";
constexpr const char* RUNTIME_CPU = "runtime_cpu_us";
constexpr const char* OTHER_CPU = "other_cpu_us";

// Each iteration runs the runtime's side, then the other; its time is the two together.
void RunPair(benchmark::State& state, const Pair* pair)
{
    TimedSide ours(pair->runtime);
    TimedSide theirs(pair->other);
    for (auto _ : state)
        state.SetIterationTime(ours.Run() + theirs.Run());
    state.counters[RUNTIME_REAL] = ours.MedianReal() * 1e6;
    state.counters[OTHER_REAL] = theirs.MedianReal() * 1e6;
    state.counters[RUNTIME_CPU] = ours.MedianCpu() * 1e6;
    state.counters[OTHER_CPU] = theirs.MedianCpu() * 1e6;
}

std::string BenchmarkName(const Pair& pair) { return std::string(pair.name) + "/runtime_vs_" + pair.otherName; }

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

// Keeps each pair's counters (with repetitions, the medians') and prints the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type == Run::RT_Iteration || median) && !run.error_occurred)
                m_counters[run.run_name.function_name] = run.counters;
        }
    }

    void PrintRatio(const Pair& pair) const
    {
        auto found = m_counters.find(BenchmarkName(pair));
        if (found == m_counters.end())
            return;
        const benchmark::UserCounters& counters = found->second;
        const double ours = counters.at(RUNTIME_REAL);
        const double theirs = counters.at(OTHER_REAL);
        std::printf("%-20s %12.1f us %12.1f us   ratio %.2f (%.2f)\n", pair.name, ours, theirs, ours / theirs,
            counters.at(RUNTIME_CPU) / counters.at(OTHER_CPU));
    }

private:
    std::map<std::string, benchmark::UserCounters> m_counters;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RuntimeWorkloads_Start();
    LuaWorkloads_Start();
    if (!ChecksumsAgree())
        return 1;

    for (const Pair& pair : PAIRS) {
        benchmark::RegisterBenchmark(BenchmarkName(pair).c_str(), RunPair, &pair)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-20s %15s %15s   runtime / other, real time (processor time)\n", "workload", "runtime", "other");
    for (const Pair& pair : PAIRS)
        reporter.PrintRatio(pair);
    LuaWorkloads_Stop();
    benchmark::Shutdown();
    return 0;
}
