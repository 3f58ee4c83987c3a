/*
 * Hands out memory by moving a cursor through the current block and takes it all back at once in
 * Reset. Requests that do not fit open a chained overflow block, and Reset folds the size reached
 * into the base block.
 */
#include "Files/Value/ScratchArena.h"

#include "Files/Value/String.h"

namespace {

constexpr size_t DEFAULT_SCRATCH_SIZE = 64 * 1024;
constexpr size_t LINK_SIZE = sizeof(void*);

// Never destroyed: natives may still hold scratch texts while the program exits.
ScratchArena& GlobalArena()
{
    static ScratchArena* arena = new ScratchArena(DEFAULT_SCRATCH_SIZE);
    return *arena;
}

}  // namespace

ScratchArena::ScratchArena(size_t initialSize) : baseSize(initialSize), arenaSize(initialSize) { }

ScratchArena::~ScratchArena()
{
    Reset();
    Mem_Free(base);
}

void* ScratchArena::Alloc(size_t size)
{
    // The base block is made even when the first request is too big for it; such a request then
    // goes on to the overflow branch.
    if (base == nullptr) {
        base = static_cast<char*>(Mem_Alloc(baseSize));
        if (base == nullptr)
            return nullptr;
        cursor = base;
        freeBytes = baseSize;
    }
    // The rest of the current block is abandoned until the reset. With 20 bytes left of 100, a
    // request for 40 opens a block of 150 and leaves 110 free.
    if (freeBytes < size) {
        size_t blockSize = arenaSize + arenaSize / 2;
        if (blockSize < size)
            blockSize = size + size / 2;
        char* block = static_cast<char*>(Mem_Alloc(blockSize + LINK_SIZE));
        if (block == nullptr)
            return nullptr;
        *reinterpret_cast<void**>(block) = overflowChain;
        overflowChain = block;
        arenaSize = blockSize;
        cursor = block + LINK_SIZE;
        freeBytes = blockSize;
    }
    void* request = cursor;
    cursor += size;
    freeBytes -= size;
    return request;
}

void ScratchArena::Reset()
{
    while (overflowChain != nullptr) {
        void* next = *static_cast<void**>(overflowChain);
        Mem_Free(overflowChain);
        overflowChain = next;
    }
    if (base == nullptr)
        return;
    // If the base cannot grow, the old block and size stay in use.
    if (arenaSize != baseSize) {
        char* grown = static_cast<char*>(Mem_Realloc(base, arenaSize));
        if (grown != nullptr) {
            base = grown;
            baseSize = arenaSize;
        }
        arenaSize = baseSize;
    }
    cursor = base;
    freeBytes = baseSize;
}

void* ScratchArena_Alloc(size_t size) { return GlobalArena().Alloc(size); }

void ScratchArena_Reset() { GlobalArena().Reset(); }
