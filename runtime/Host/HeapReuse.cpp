#include "Host/HeapReuse.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Blocks below this come from the heap, so that once freed they are there to be reused.
constexpr int LARGEST_HEAP_BLOCK = 16 << 20;
// The free space at the heap's top that is kept rather than returned: three of the largest blocks.
constexpr int KEPT_FREE_TOP = 3 * LARGEST_HEAP_BLOCK;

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
