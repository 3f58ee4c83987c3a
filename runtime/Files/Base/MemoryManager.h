#pragma once
// The runtime's one memory manager: size-class pools for small requests and exactly 16384 bytes,
// tracked system-heap blocks (32-byte header with two markers) for the rest, one recursive lock.
//
// Tracked block header, from the start of the heap block (the caller's pointer is 32 bytes past it):
//   0-7 zero | 8-11 size, low 32 bits | 12-15 0xDEADC0DE | 16-19 0xBAADB00B | 20-23 size, high 32 bits | 24-31 zero
// Aligned block that had to move off its block's start: the word at -8 is 0x1234ABCD, the word at -4 the
// distance back to the start with bit 31 set. Pool blocks carry no header; the page index knows them.

#include <cstddef>
#include <cstdint>

class CBucketBase;

void* MemoryManager_Alloc(size_t size, const char* file, int line, bool clear);
void* MemoryManager_AllocAligned(size_t size, size_t alignment, const char* file, int line, bool clear);
void* MemoryManager_Realloc(void* block, size_t size, const char* file, int line);
void MemoryManager_ReallocPtr(void** block, size_t size, const char* file, int line);
void MemoryManager_Free(void* block);
void MemoryManager_Init();
bool MemoryManager_IsOwnBlock(const void* pointer);

// Statistics: callback(userData, key, value) for "totalUsed", "free" and "peakUsage" (each when non-zero),
// and the same three lines on the output console unless silent.
using MemoryManager_StatCallback = void (*)(void* userData, const char* key, int64_t value);
void MemoryManager_ReportStats(MemoryManager_StatCallback callback, void* userData, bool silent);
// Bytes held by free elements of the eight pools and of the interpreter frame pool.
size_t MemoryManager_PoolFreeBytes();
// The interpreter registers its frame pool so its free elements count in MemoryManager_PoolFreeBytes.
void MemoryManager_RegisterFramePool(CBucketBase* pool);
// Blocks handed out since the program started, pool and tracked alike: shows that a path allocates nothing.
int64_t MemoryManager_AllocationCount();

// Called with "Memory allocation failed: Attempting to allocate %llu bytes\n" when a request cannot be met.
using MemoryManager_FailureHandler = void (*)(const char* message);
void MemoryManager_SetFailureHandler(MemoryManager_FailureHandler handler);

// Appends to the memory event log when one is open.
void MemoryManager_LogEvent(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Shorthands that tag the request with the calling file and line.
#define MEM_ALLOC(size) MemoryManager_Alloc((size), __FILE__, __LINE__, false)
#define MEM_ALLOC_CLEAR(size) MemoryManager_Alloc((size), __FILE__, __LINE__, true)
#define MEM_REALLOC(block, size) MemoryManager_Realloc((block), (size), __FILE__, __LINE__)
#define MEM_FREE(block) MemoryManager_Free(block)
