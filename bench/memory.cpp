// Small allocations through the memory manager's pools against the C runtime's malloc.

#include "Files/Base/MemoryManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int BatchSize = 1000;

struct Manager {
    static void* Alloc(size_t size) { return MemoryManager_Alloc(size, __FILE__, __LINE__, false); }
    static void Free(void* block) { MemoryManager_Free(block); }
};

struct SystemHeap {
    static void* Alloc(size_t size) { return std::malloc(size); }
    static void Free(void* block) { std::free(block); }
};

// Zero-filled, as operator new asks for every object the runtime creates.
struct ManagerCleared {
    static void* Alloc(size_t size) { return MemoryManager_Alloc(size, __FILE__, __LINE__, true); }
    static void Free(void* block) { MemoryManager_Free(block); }
};

struct SystemHeapCleared {
    static void* Alloc(size_t size) { return std::calloc(1, size); }
    static void Free(void* block) { std::free(block); }
};

// One block allocated and freed at a time: the pool's free-list fast path.
template <typename Allocator>
void AllocFree(benchmark::State& state)
{
    MemoryManager_Init();
    const auto size = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        void* block = Allocator::Alloc(size);
        benchmark::DoNotOptimize(block);
        Allocator::Free(block);
    }
    state.SetItemsProcessed(state.iterations());
}

// Many live blocks of mixed small sizes, freed in allocation order, as a frame's objects are.
template <typename Allocator>
void MixedBatch(benchmark::State& state)
{
    MemoryManager_Init();
    std::vector<void*> blocks(BatchSize);
    for (auto _ : state) {
        for (int index = 0; index < BatchSize; ++index) {
            blocks[index] = Allocator::Alloc(static_cast<size_t>(8 + index * 37 % 505));
        }
        benchmark::DoNotOptimize(blocks.data());
        for (void* block : blocks) {
            Allocator::Free(block);
        }
    }
    state.SetItemsProcessed(state.iterations() * BatchSize);
}

BENCHMARK_TEMPLATE(AllocFree, Manager)->Arg(8)->Arg(64)->Arg(512);
BENCHMARK_TEMPLATE(AllocFree, SystemHeap)->Arg(8)->Arg(64)->Arg(512);
BENCHMARK_TEMPLATE(AllocFree, ManagerCleared)->Arg(64);
BENCHMARK_TEMPLATE(AllocFree, SystemHeapCleared)->Arg(64);
BENCHMARK_TEMPLATE(MixedBatch, Manager);
BENCHMARK_TEMPLATE(MixedBatch, SystemHeap);
BENCHMARK_TEMPLATE(MixedBatch, Manager)->Threads(4);
BENCHMARK_TEMPLATE(MixedBatch, SystemHeap)->Threads(4);

}  // namespace
