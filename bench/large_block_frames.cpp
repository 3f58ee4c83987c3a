// A game's frame that makes and drops large blocks: surfaces (on the null device, which keeps their
// pixels in memory), arrays and buffers of 1, 2, 4 and 8 MiB, each written whole as a game fills it.
// Measured under the running game's heap, which keeps such blocks once freed (the limits it has had
// since the start's large blocks were first kept), against a heap that hands every block of a
// megabyte or more back at its free (mapping threshold 1 MiB, 4 MiB kept free at its top), so that
// each frame faults their pages in again. Goal: under the game's heap a frame costs no page faults
// (the counter "faults": those of a frame) and each kind's frame stays within 1.1x of those limits.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Function/Function_Array.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Value/Array.h"
#include "GraphicsSetUp.h"
#include "Host/HeapReuse.h"
#include "platform/null/null_window_system.h"

namespace {

constexpr int MIB = 1 << 20;
constexpr int BLOCK_SIZES[] = {1 * MIB, 2 * MIB, 4 * MIB, 8 * MIB};
constexpr int SURFACE_FORMAT_RGBA8 = 6;
constexpr int SURFACE_WIDTH = 512;
constexpr int PIXEL_BYTES = 4;
constexpr int RVALUE_BYTES = static_cast<int>(sizeof(RValue));

enum Heap : int64_t { GAME_HEAP, LARGE_BLOCKS_RETURNED };

void SetHeap(int64_t heap)
{
    if (heap == GAME_HEAP) {
        Heap_KeepLargeFreedBlocks();
        return;
    }
    mallopt(M_MMAP_THRESHOLD, MIB);
    mallopt(M_TRIM_THRESHOLD, 4 * MIB);
}

long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Runs the frame under the heap of the benchmark's argument, counting the page faults it costs.
template <class Frame>
void RunFrames(benchmark::State& state, Frame frame)
{
    SetHeap(state.range(0));
    frame();  // the first frame's blocks are the heap's to keep
    const long faults = PageFaults();
    for (auto _ : state)
        frame();
    state.counters["faults"] = benchmark::Counter(
        static_cast<double>(PageFaults() - faults), benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(0) == GAME_HEAP ? "game's heap" : "large blocks returned at free");
}

void BM_FrameOfLargeSurfaces(benchmark::State& state)
{
    bench::GraphicsSetUp<platform::NullWindowSystem> graphics;
    if (!graphics.Ready()) {
        state.SkipWithError("no null device");
        return;
    }
    // The device's list of calls is not the game's memory.
    graphics.Windows().LastDevice()->SetRecording(false);
    RunFrames(state, [] {
        for (const int bytes : BLOCK_SIZES) {
            const int height = bytes / PIXEL_BYTES / SURFACE_WIDTH;
            const int surface = GR_Surface_Create(SURFACE_WIDTH, height, -1, SURFACE_FORMAT_RGBA8);
            benchmark::DoNotOptimize(surface);
            GR_Surface_Free(surface, false);
        }
    });
}
BENCHMARK(BM_FrameOfLargeSurfaces)->Arg(GAME_HEAP)->Arg(LARGE_BLOCKS_RETURNED);

void BM_FrameOfLargeArrays(benchmark::State& state)
{
    RunFrames(state, [] {
        for (const int bytes : BLOCK_SIZES) {
            RValue args[2] = {RValue(double(bytes / RVALUE_BYTES)), RValue(0.0)};
            RValue array;
            F_Array_Create(array, nullptr, nullptr, 2, args);
            RefDynamicArrayOfRValue* made = array.pRefArray;
            array = 0.0;
            // Freed at once, as a collection would later; the benchmark runs without a collector.
            GC_FreeObject(made, 0);
        }
    });
}
BENCHMARK(BM_FrameOfLargeArrays)->Arg(GAME_HEAP)->Arg(LARGE_BLOCKS_RETURNED);

void BM_FrameOfLargeBuffers(benchmark::State& state)
{
    RunFrames(state, [] {
        for (const int bytes : BLOCK_SIZES) {
            const int buffer = Buffer_Create(bytes, buffer_fixed, 1);
            IBuffer* made = Buffer_Get(buffer);
            std::memset(made->data, 1, static_cast<size_t>(made->size));
            benchmark::DoNotOptimize(made->data);
            Buffer_Free(buffer);
        }
    });
}
BENCHMARK(BM_FrameOfLargeBuffers)->Arg(GAME_HEAP)->Arg(LARGE_BLOCKS_RETURNED);

}  // namespace
