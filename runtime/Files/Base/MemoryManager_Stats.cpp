// What the manager tells about itself: statistics, free pool bytes, allocation failures, the event log.

#include "Files/Base/MemoryManager.h"

#include "Files/Base/MemoryManager_Bucket.h"
#include "Files/Base/MemoryManager_Internal.h"

#include <cstdio>

namespace {

// Counted on top of MemoryManager_Pools() while it is set; null means there is none. Only the
// pointer is kept, so the pool must stay alive until another pointer or null replaces it.
CBucketBase* g_framePool = nullptr;
MemoryManager_FailureHandler g_failureHandler = nullptr;

struct MemoryStats {
    int64_t totalUsed;
    int64_t free;
    int64_t peakUsage;
};

// The manager's own view: tracked bytes (pool pages included) less what lies free in the pools.
MemoryStats CurrentStats()
{
    const auto free = static_cast<int64_t>(MemoryManager_PoolFreeBytes());
    return MemoryStats{TrackedBlock_Bytes() - free, free, TrackedBlock_PeakBytes()};
}

// Ties a reported key to its printed line and its field. Each format must take the value twice, as
// long long and unsigned long long, and then a double, because one printf call serves them all.
struct StatLine {
    const char* key;
    const char* format;
    int64_t MemoryStats::*value;
};

constexpr StatLine StatLines[] = {
    {"totalUsed", "Total memory used = %lld (0x%08llx) bytes %.2fMB\n", &MemoryStats::totalUsed},
    {"free", "Free memory = %lld (0x%08llx) bytes %.2fMB\n", &MemoryStats::free},
    {"peakUsage", "Peak memory used = %lld (0x%08llx) bytes %.2fMB\n", &MemoryStats::peakUsage},
};

}  // namespace

void MemoryManager_ReportStats(MemoryManager_StatCallback callback, void* userData, bool silent)
{
    ScopedLock hold(MemoryManager_Lock());
    const MemoryStats stats = CurrentStats();
    for (const StatLine& line : StatLines) {
        const int64_t value = stats.*line.value;
        // A zero figure is neither passed on nor printed, so a caller must start its result at
        // zero, as MemoryStat does.
        if (value == 0) {
            continue;
        }
        // The callback runs while the manager's lock is held.
        if (callback) {
            callback(userData, line.key, value);
        }
        if (!silent) {
            const float megabytes = static_cast<float>(value) * (1.0f / 1024.0f) * (1.0f / 1024.0f);
            std::printf(line.format, static_cast<long long>(value), static_cast<unsigned long long>(value),
                static_cast<double>(megabytes));
        }
    }
}

size_t MemoryManager_PoolFreeBytes()
{
    ScopedLock hold(MemoryManager_Lock());
    size_t bytes = 0;
    for (const CBucketBase* pool : MemoryManager_Pools()) {
        // A free element counts in full: 30 free elements of 32768 bytes add 983040.
        bytes += pool->FreeCount() * pool->GetElementSize();
    }
    if (g_framePool) {
        bytes += g_framePool->FreeCount() * g_framePool->GetElementSize();
    }
    return bytes;
}

void MemoryManager_RegisterFramePool(CBucketBase* pool)
{
    ScopedLock hold(MemoryManager_Lock());
    g_framePool = pool;
}

void MemoryManager_SetFailureHandler(MemoryManager_FailureHandler handler)
{
    ScopedLock hold(MemoryManager_Lock());
    g_failureHandler = handler;
}

void MemoryManager_ReportFailure(size_t size)
{
    // Without a handler the statistics are not printed either.
    if (!g_failureHandler) {
        return;
    }
    MemoryManager_ReportStats(nullptr, nullptr, false);
    char message[96];
    // Even a 20-digit size needs only 77 bytes with the terminator. The buffer ends with this
    // call, so a handler that keeps the text must copy it.
    std::snprintf(message, sizeof message, "Memory allocation failed: Attempting to allocate %llu bytes\n",
        static_cast<unsigned long long>(size));
    g_failureHandler(message);
}

// No part of the program opens the memory event log, so there is never a record to append.
void MemoryManager_LogEvent(const char*, ...) { }
