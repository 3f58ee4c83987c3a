#pragma once
// Pieces the memory manager's files share; not for use outside them.

#include "Platform/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <span>

class CBucketBase;

// "MemoryManagerMutex", created on first use and never destroyed: operator new runs before main and
// after the last static destructor.
Mutex& MemoryManager_Lock();

// The eight size-class pools of the manager.
std::span<CBucketBase* const> MemoryManager_Pools();

// ---- Tracked blocks (caller holds the lock) ----
void* TrackedBlock_Alloc(size_t size, bool clear);
void TrackedBlock_Free(void* block);
size_t TrackedBlock_Size(const void* block);
bool TrackedBlock_Is(const void* pointer);
int64_t TrackedBlock_Bytes();
int64_t TrackedBlock_PeakBytes();

// ---- Aligned blocks (caller holds the lock) ----
// The first address in block that is a multiple of alignment; marks it when it is not the block itself.
void* AlignedBlock_Place(void* block, size_t alignment);
// The tracked block an aligned address was placed in, or null when pointer is no marked aligned address.
void* AlignedBlock_Start(const void* pointer);

// ---- Page index (caller holds the lock) ----
bool PageIndex_Insert(const void* page, size_t pageBytes);
// The pool whose page holds pointer, or null.
CBucketBase* PageIndex_Find(const void* pointer);

// Writes the statistics and calls the failure handler, when one is installed (caller holds the lock).
void MemoryManager_ReportFailure(size_t size);
