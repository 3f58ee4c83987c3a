#include "Host/HeapReuse.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Blocks below this come from the heap, so that once freed they are there to be reused.
constexpr int LARGEST_HEAP_BLOCK = 16 << 20;
// The free space at the heap's top that is kept rather than returned: four of the largest blocks.
constexpr int KEPT_FREE_TOP = 4 * LARGEST_HEAP_BLOCK;
// The system's large page, where it has them: one fault and one entry to free for 512 small pages.
constexpr uintptr_t LARGE_PAGE = 2 << 20;

// Asks for large pages in the whole large pages between start and end (advice only: without them
// the memory has small pages as before).
void AdviseLargePages(uintptr_t start, uintptr_t end)
{
    const uintptr_t first = (start + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
    const uintptr_t last = end & ~(LARGE_PAGE - 1);
    if (first < last)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

void Heap_KeepLargeFreedBlocks()
{
    mallopt(M_MMAP_THRESHOLD, LARGEST_HEAP_BLOCK);
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE_TOP);
}

HeapPrefault::HeapPrefault(size_t bytes)
{
    // Blocks below the mapping threshold, so they come from the heap and return to it.
    constexpr size_t BLOCK = LARGEST_HEAP_BLOCK / 2;
    for (size_t left = std::min<size_t>(bytes, KEPT_FREE_TOP); left > 0;) {
        const size_t size = std::min(left, BLOCK);
        if (void* start = std::malloc(size))
            m_blocks.push_back({start, size});
        left -= size;
    }
    // The blocks follow each other at the heap's top: the span from the first to the last is advised
    // as one, so the large pages run across the blocks' edges.
    uintptr_t low = UINTPTR_MAX, high = 0;
    for (const Block& block : m_blocks) {
        low = std::min(low, reinterpret_cast<uintptr_t>(block.start));
        high = std::max(high, reinterpret_cast<uintptr_t>(block.start) + block.size);
    }
    AdviseLargePages(low, high);
    // Without a thread the pages are faulted where they are first used, as they would be without this.
    m_thread.Start(Touch, this, "Heap Prefault Thread", ThreadPriority_Normal);
}

int HeapPrefault::Touch(Thread* thread)
{
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const auto* prefault = static_cast<HeapPrefault*>(thread->argument);
    for (const Block& block : prefault->m_blocks) {
        auto* bytes = static_cast<volatile unsigned char*>(block.start);
        for (size_t offset = 0; offset < block.size; offset += page) {
            if (prefault->m_ended.load(std::memory_order_relaxed))
                return 0;
            bytes[offset] = 0;
        }
    }
    return 0;
}

HeapPrefault::~HeapPrefault()
{
    m_ended.store(true, std::memory_order_relaxed);
    m_thread.Join();
    for (auto block = m_blocks.rbegin(); block != m_blocks.rend(); ++block)
        std::free(block->start);
}
