#pragma once
// The runtime's one memory manager: size-class pools for small requests and exactly 16384 bytes,
// tracked system-heap blocks (32-byte header with two markers) for the rest, one recursive lock.

#include <cstddef>
#include <cstdint>

void* MemoryManager_Alloc(size_t size, const char* file, int line, bool clear);
void* MemoryManager_AllocAligned(size_t size, size_t alignment, const char* file, int line, bool clear);
void* MemoryManager_Realloc(void* block, size_t size, const char* file, int line);
void MemoryManager_ReallocPtr(void** block, size_t size, const char* file, int line);
void MemoryManager_Free(void* block);
void MemoryManager_Init();
bool MemoryManager_IsOwnBlock(const void* pointer);

// Shorthands that tag the request with the calling file and line.
#define MEM_ALLOC(size) MemoryManager_Alloc((size), __FILE__, __LINE__, false)
#define MEM_ALLOC_CLEAR(size) MemoryManager_Alloc((size), __FILE__, __LINE__, true)
#define MEM_REALLOC(block, size) MemoryManager_Realloc((block), (size), __FILE__, __LINE__)
#define MEM_FREE(block) MemoryManager_Free(block)
