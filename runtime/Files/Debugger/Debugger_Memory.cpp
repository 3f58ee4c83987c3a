#include "Files/Debugger/Debugger_Memory.h"

#include <malloc.h>

#include <algorithm>

#include "Files/Base/MemoryManager.h"
#include "Files/Base/ValuePool.h"

DebugMemoryStats Debug_GetMemoryStats()
{
    DebugMemoryStats stats;
    // The heap's blocks in use: those of its arenas and those it mapped on their own.
    const struct mallinfo2 heap = mallinfo2();
    const uint64_t inUse = heap.uordblks + heap.hblkhd;
    stats.pooled = MemoryManager_PoolFreeBytes() + static_cast<uint64_t>(std::max<int64_t>(RValuePool_FreeBytes(), 0));
    stats.used = inUse > stats.pooled ? inUse - stats.pooled : 0;
    return stats;
}
