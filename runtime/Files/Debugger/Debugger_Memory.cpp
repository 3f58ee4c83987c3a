#include "Files/Debugger/Debugger_Memory.h"

#include <malloc.h>

#include <algorithm>
#include <cstddef>

#include "Files/Base/MemoryManager.h"
#include "Files/Base/ValuePool.h"

// Under the address and thread sanitizers the C heap is the sanitizer's own allocator, which the C
// library's figures do not see; the sanitizer reports its bytes in use itself.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORNALT_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VORNALT_SANITIZER_HEAP 1
#endif
#endif

#ifdef VORNALT_SANITIZER_HEAP
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

uint64_t HeapBytesInUse()
{
#ifdef VORNALT_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    // The blocks of the heap's arenas and those it mapped on their own.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

}  // namespace

DebugMemoryStats Debug_GetMemoryStats()
{
    DebugMemoryStats stats;
    const uint64_t inUse = HeapBytesInUse();
    stats.pooled = MemoryManager_PoolFreeBytes() + static_cast<uint64_t>(std::max<int64_t>(RValuePool_FreeBytes(), 0));
    stats.used = inUse > stats.pooled ? inUse - stats.pooled : 0;
    return stats;
}
