// Collector cost on a heap of 1,000,000 small structs of which 10% stay reachable: the longest
// per-frame step under the normal budget (and the longest of the sweep's steps), and the time of one
// collection that must finish.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "Files/Base/GC.h"
#include "Files/Base/GCGeneration.h"
#include "Files/Base/GCObjectContainer.h"
#include "Files/Base/GCThread.h"
#include "Platform/Timing.h"

namespace {
constexpr int OBJECT_COUNT = 1000000;
constexpr int SURVIVOR_EVERY = 10;

WZObjectBase* MakeWorld()
{
    GC_SetLoaderRunning(true);
    WZObjectBase* global = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    GCGeneration::AddObject(4, global);
    g_pObjectContainer = new GCObjectContainer(0);
    global->AddObject("ObjectContainer", g_pObjectContainer, 7);
    GC_SetGlobalObject(global);
    GC_SetLoaderRunning(false);
    return global;
}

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
    WZObjectBase* global = MakeWorld();
    GC_StartThread();
    int64_t longestStep = 0;
    int64_t longestSweepStep = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillHeap(global);
        GC_SetTargetFrameTime(100);
        state.ResumeTiming();
        do {
            bool sweeping = GC_CollectionInProgress() && !g_GCMarkInProgress;
            int64_t start = Timing_Time();
            GC_Collect(-1);
            int64_t step = Timing_Time() - start;
            longestStep = std::max(longestStep, step);
            if (sweeping)
                longestSweepStep = std::max(longestSweepStep, step);
            ++frames;
        } while (GC_CollectionInProgress());
    }
    GC_StopThread();
    state.counters["longest_step_us"] = static_cast<double>(longestStep);
    // Steps that began with the sweep under way: the mark's first steps may exceed the budget by the
    // minimum work that a million new objects in one frame demand.
    state.counters["longest_sweep_step_us"] = static_cast<double>(longestSweepStep);
    state.counters["frames_per_collection"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FullCollection(benchmark::State& state)
{
    Timing_Init();
    WZObjectBase* global = MakeWorld();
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
} // namespace
