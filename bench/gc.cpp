// Collector cost with 1,000,000 objects: per-frame steps under the normal budget on a heap of small
// structs of which 10% stay reachable (made all in one frame, so the mark's minimum work is high at
// first), the same for a game that keeps them all alive and makes a few each frame, and for one whose
// old objects hold many young ones, and the time of one collection that must finish.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "Files/Base/GC.h"
#include "Files/Base/GCState.h"
#include "Files/Base/GCThread.h"
#include "Files/Base/GCWorld_test.h"
#include "Host/Timing.h"

namespace {
constexpr int OBJECT_COUNT = 1000000;

// The longest collector step, by the wall clock (what a frame feels) and by this thread's CPU time
// (the collector's own work, without the time a busy machine gives to other processes).
struct LongestStep {
    int64_t wall = 0;
    int64_t cpu = 0;
    int64_t sweepCpu = 0;

    static int64_t ThreadCpuMicroseconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    }

    void Collect()
    {
        bool sweepStep = GC_CollectionInProgress() && !g_GCMarkInProgress;
        int64_t startWall = Timing_Time();
        int64_t startCpu = ThreadCpuMicroseconds();
        GC_Collect(-1);
        int64_t stepCpu = ThreadCpuMicroseconds() - startCpu;
        wall = std::max(wall, Timing_Time() - startWall);
        cpu = std::max(cpu, stepCpu);
        if (sweepStep)
            sweepCpu = std::max(sweepCpu, stepCpu);
    }

    void Report(benchmark::State& state) const
    {
        state.counters["longest_step_us"] = static_cast<double>(wall);
        state.counters["longest_step_cpu_us"] = static_cast<double>(cpu);
        state.counters["longest_sweep_step_cpu_us"] = static_cast<double>(sweepCpu);
    }
};
constexpr int SURVIVOR_EVERY = 10;

// One frame's worth of garbage and survivors: survivors are chained from the global object.
void FillHeap(WZObjectBase* global)
{
    WZObjectBase* chain = nullptr;
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        WZObjectBase* object = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
        object->AddReal("value", i, 7);
        if (i % SURVIVOR_EVERY != 0)
            continue;
        if (chain != nullptr)
            object->AddObject("next", chain, 7);
        chain = object;
    }
    global->AddObject("survivors", chain, 7);
}

void BM_FrameSteps(benchmark::State& state)
{
    Timing_Init();
    WZObjectBase* global = GCWorld_AddGlobal();
    GC_StartThread();
    LongestStep longest;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillHeap(global);
        GC_SetTargetFrameTime(100);
        state.ResumeTiming();
        do {
            longest.Collect();
            ++frames;
        } while (GC_CollectionInProgress());
    }
    GC_StopThread();
    longest.Report(state);
    state.counters["frames_per_collection"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

// A game that keeps 1,000,000 objects alive and makes 100 short-lived ones each frame: after a
// warm-up collection, the longest step of the next complete collection.
constexpr int STEADY_GARBAGE_PER_FRAME = 100;

void SteadyFrame(LongestStep* longest)
{
    for (int i = 0; i < STEADY_GARBAGE_PER_FRAME; ++i)
        WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false)->AddReal("value", i, 7);
    longest->Collect();
}

void BM_SteadyFrames(benchmark::State& state)
{
    Timing_Init();
    WZObjectBase* global = GCWorld_AddGlobal();
    WZObjectBase* chain = nullptr;
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        WZObjectBase* object = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
        if (chain != nullptr)
            object->AddObject("next", chain, 7);
        chain = object;
    }
    global->AddObject("live", chain, 7);
    GC_StartThread();
    GC_SetTargetFrameTime(100);
    LongestStep warmUp;
    do
        SteadyFrame(&warmUp);
    while (GC_CollectionInProgress());
    LongestStep longest;
    int64_t frames = 0;
    for (auto _ : state) {
        do {
            SteadyFrame(&longest);
            ++frames;
        } while (GC_CollectionInProgress());
    }
    GC_StopThread();
    longest.Report(state);
    state.counters["frames_per_collection"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SteadyFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

// A game whose old objects hold 200,000 young ones: each collection starts by greying a remembered
// set of that size, and the collections that promote move such sets up a generation; both must
// spread over steps as the rest of the mark and the sweep do. The first collections also grow the
// remembered sets' tables (reported apart): a bigger table is filled over steps, but the old one is
// freed in one.
constexpr int REMEMBERED_COUNT = 200000;

void BM_LargeRememberedSet(benchmark::State& state)
{
    Timing_Init();
    WZObjectBase* global = GCWorld_AddGlobal();
    GC_SetLoaderRunning(true);
    WZObjectBase* parents = nullptr;
    for (int i = 0; i < REMEMBERED_COUNT; ++i) {
        WZObjectBase* parent = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
        if (parents != nullptr)
            parent->AddObject("next", parents, 7);
        parents = parent;
    }
    global->AddObject("parents", parents, 7);
    GC_SetLoaderRunning(false);
    // Each round gives every parent a new young child and collects generation 2, so that every round has
    // a large set to grey and one to move.
    auto giveChildren = [parents] {
        for (WZObjectBase* parent = parents; parent != nullptr;) {
            parent->AddObject("child", WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false), 7);
            const RValue* next = parent->FindMember("next");
            parent = next != nullptr ? next->pObj : nullptr;
        }
    };
    GC_StartThread();
    GC_SetTargetFrameTime(100);
    auto collectFully = [](LongestStep* longest, int64_t* frames) {
        do {
            longest->Collect();
            ++*frames;
        } while (GC_CollectionInProgress());
    };
    LongestStep growing;
    int64_t frames = 0;
    for (int round = 0; round < 4; ++round) {
        giveChildren();
        g_GC.targetGeneration = 2;
        collectFully(&growing, &frames);
    }
    LongestStep longest;
    frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        giveChildren();
        g_GC.targetGeneration = 2;
        state.ResumeTiming();
        collectFully(&longest, &frames);
    }
    GC_StopThread();
    longest.Report(state);
    state.counters["growing_longest_step_cpu_us"] = static_cast<double>(growing.cpu);
    state.counters["frames_per_collection"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LargeRememberedSet)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_FullCollection(benchmark::State& state)
{
    Timing_Init();
    WZObjectBase* global = GCWorld_AddGlobal();
    GC_StartThread();
    for (auto _ : state) {
        state.PauseTiming();
        FillHeap(global);
        state.ResumeTiming();
        GC_Collect(0);
        GC_WaitForThread();
    }
    GC_StopThread();
}
BENCHMARK(BM_FullCollection)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
