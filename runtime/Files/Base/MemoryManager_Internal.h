#pragma once
// Pieces the memory manager's files share; not for use outside them.

#include "Host/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <span>

class CBucketBase;

// "MemoryManagerMutex": constant-initialised, so it exists before the first operator new, and trivially
// destroyed, so it outlives the last static destructor.
extern Mutex g_memoryManagerMutex;
inline Mutex& MemoryManager_Lock() { return g_memoryManagerMutex; }

// The eight size-class pools of the manager.
std::span<CBucketBase* const> MemoryManager_Pools();

// ---- Tracked blocks (caller holds the lock) ----
void* TrackedBlock_Alloc(size_t size, bool clear);
void TrackedBlock_Free(void* block);
// The block made `size` bytes long in place of a copy where the C heap can (bytes past its old size
// zero), counted anew; null, with the block as it was, when it cannot be.
void* TrackedBlock_Resize(void* block, size_t size);
// The two halves of each, so the C heap's own work can run without the lock: making a block (no lock
// needed) and counting it (lock held); uncounting a block (lock held), which answers the address to
// give back to the C heap (no lock needed).
void* TrackedBlock_Make(size_t size, bool clear);
void TrackedBlock_Count(const void* block);
void* TrackedBlock_Uncount(void* block);
size_t TrackedBlock_Size(const void* block);
bool TrackedBlock_Is(const void* pointer);
int64_t TrackedBlock_Bytes();
int64_t TrackedBlock_PeakBytes();

// ---- Aligned blocks (caller holds the lock) ----
// The first address in block that is a multiple of alignment; marks it when it is not the block itself.
void* AlignedBlock_Place(void* block, size_t alignment);
// The tracked block an aligned address was placed in, or null when pointer is no marked aligned address.
void* AlignedBlock_Start(const void* pointer);

// ---- Pool pages ----
// The first bytes of every pool page.
struct PageHeader {
    PageHeader* next;
    CBucketBase* owner;
};

// ---- Page index (caller holds the lock) ----
// Enters a page whose header is written; false (and nothing entered) when the index cannot grow.
bool PageIndex_Insert(const void* page, size_t pageBytes);
// The pool whose page holds pointer, or null.
CBucketBase* PageIndex_Find(const void* pointer);

// Writes the statistics and calls the failure handler, when one is installed (caller holds the lock).
void MemoryManager_ReportFailure(size_t size);
