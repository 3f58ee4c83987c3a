#pragma once
// Per-frame scratch memory for temporary texts handed to natives: bump allocation from a base block,
// overflow blocks chained ahead of it when it runs out, everything given back at the next reset.
// The main loop resets the global arena at the start of every frame, so a scratch text lives until
// then. Main thread only.
//
// Growth: an overflow block is 1.5 x the arena size (or 1.5 x the request when that is larger) and
// becomes the new arena size; at reset the base block takes the arena size, so a frame that needed
// more gets it from the base block in the next frame.

#include <cstddef>

struct ScratchArena {
    explicit ScratchArena(size_t initialSize);
    ~ScratchArena();
    ScratchArena(const ScratchArena&) = delete;
    ScratchArena& operator=(const ScratchArena&) = delete;

    // Null only when the memory manager has no block to give.
    void* Alloc(size_t size);
    void Reset();

    char* base = nullptr;  // made on first use
    size_t baseSize;
    size_t arenaSize;      // size of the newest block; never shrinks between resets
    size_t freeBytes = 0;  // left in the current block
    char* cursor = nullptr;
    void* overflowChain = nullptr;  // newest first; each block's first word links to the next
};

void* ScratchArena_Alloc(size_t size);
void ScratchArena_Reset();
