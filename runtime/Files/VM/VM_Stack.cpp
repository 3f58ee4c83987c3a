// The stack pool and stack growth. Runs take 32 KiB chunks from blocks of 31; a grown stack is a
// memory-manager block of its own. Chunks go back to the pool when their run ends.

#include <cstring>
#include <new>

#include "Files/Base/MemoryManager.h"
#include "Files/VM/VM_Frames.h"
#include "Files/VM/VM_Internal.h"
#include "Files/VM/VM_Stack.h"
#include "Files/Value/ArgArray.h"

namespace {

constexpr size_t POOL_BLOCK_SIZE = 0x108010;
// Bounds the part of a block that can hold chunks. At worst, alignment puts the first 32 KiB chunk
// 0x800F bytes into the block, and 31 chunks (0xF8000 bytes) then end at 0x10000F, still below
// this span.
constexpr size_t POOL_BLOCK_SPAN = 0x100010;
constexpr int POOL_CHUNKS_PER_BLOCK = 31;

struct StackPool {
    uint8_t* blocks = nullptr;  // linked through their first 8 bytes
    uint8_t* freeChunks = nullptr;
    int inUse = 0;
    int free = 0;
};

StackPool& Pool()
{
    static StackPool pool;
    return pool;
}

void Refill(StackPool& pool)
{
    auto* block = static_cast<uint8_t*>(::operator new(POOL_BLOCK_SIZE));
    // The fill has to come before the chunks are linked, because it covers the bytes that hold
    // their links.
    std::memset(block + 16, 0x78, POOL_BLOCK_SIZE - 16);
    VM_Write(block, pool.blocks);
    pool.blocks = block;
    const uintptr_t aligned
        = (reinterpret_cast<uintptr_t>(block) + 16 + VM_STACK_CHUNK - 1) & ~static_cast<uintptr_t>(VM_STACK_CHUNK - 1);
    // Counting down leaves the lowest chunk at the head of the free list, so it is handed out
    // first.
    for (int i = POOL_CHUNKS_PER_BLOCK - 1; i >= 0; --i) {
        uint8_t* chunk = reinterpret_cast<uint8_t*>(aligned) + static_cast<size_t>(i) * VM_STACK_CHUNK;
        VM_Write(chunk, pool.freeChunks);
        pool.freeChunks = chunk;
        ++pool.free;
    }
}

bool IsPoolChunk(const uint8_t* memory)
{
    for (uint8_t* block = Pool().blocks; block != nullptr; block = VM_Read<uint8_t*>(block)) {
        if (memory >= block + 16 && memory < block + POOL_BLOCK_SPAN)
            return true;
    }
    return false;
}

}  // namespace

uint8_t* VM_TakeStack(int32_t size)
{
    if (size > VM_STACK_CHUNK)
        return static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(size)));
    StackPool& pool = Pool();
    if (pool.freeChunks == nullptr)
        Refill(pool);
    uint8_t* chunk = pool.freeChunks;
    // The link lies in the chunk's own first bytes, so it is read before the run gets the chunk
    // and writes over it.
    pool.freeChunks = VM_Read<uint8_t*>(chunk);
    ++pool.inUse;
    --pool.free;
    return chunk;
}

void VM_ReturnStack(uint8_t* memory)
{
    // The address alone tells the two kinds of memory apart, so callers need not remember the size
    // they asked for.
    if (!IsPoolChunk(memory)) {
        MEM_FREE(memory);
        return;
    }
    StackPool& pool = Pool();
    VM_Write(memory, pool.freeChunks);
    pool.freeChunks = memory;
    --pool.inUse;
    ++pool.free;
}

int VM_StackChunksInUse() { return Pool().inUse; }

uint8_t* VM_GrowStack(uint8_t* sp, VMExec* run, int32_t bytes)
{
    int32_t growth = VM_STACK_GROWTH;
    // Grows in whole steps until the request and the margin both fit.
    while (growth < bytes + VM_STACK_MARGIN)
        growth += VM_STACK_GROWTH;
    uint8_t* old = run->stack;
    const int32_t newSize = run->stackSize + growth;
    auto* grown = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(newSize)));
    // The stack fills downwards, so the old bytes go to the high end and the new room opens below
    // them: an sp 100 bytes above the old base ends up growth + 100 above the new one.
    std::memcpy(grown + growth, old, static_cast<size_t>(run->stackSize));
    const ptrdiff_t shift = (grown + growth) - old;
    auto inOld = [&](const void* pointer) {
        auto* address = static_cast<const uint8_t*>(pointer);
        // The end address counts as inside, so a pointer to the very top of the stack moves too.
        // The test needs the old stackSize, which is why the run's fields are replaced only after
        // the last use.
        return address >= old && address <= old + run->stackSize;
    };
    // Arguments may live outside this stack, and such a pointer must stay as it is.
    if (inOld(g_CurrentArgs))
        g_CurrentArgs = reinterpret_cast<RValue*>(reinterpret_cast<uint8_t*>(g_CurrentArgs) + shift);
    auto moved = [&](RValue* args) {
        return inOld(args) ? reinterpret_cast<RValue*>(reinterpret_cast<uint8_t*>(args) + shift) : args;
    };
    run->args = moved(run->args);
    run->frame += shift;
    // Every frame keeps its caller's addresses; the outermost one has none.
    for (VMFrame* frame = VM_FrameAt(run->frame); frame->callerFrame != nullptr;) {
        // The copied frame still holds an old address; it is shifted before the walk follows it,
        // so the walk stays in the new memory.
        frame->callerFrame += shift;
        frame->callerArgs = moved(frame->callerArgs);
        frame = VM_FrameAt(frame->callerFrame);
    }
    run->stack = grown;
    run->stackSize = newSize;
    // Other addresses into the old stack are stale from here on; the caller must go on with the
    // returned sp.
    VM_ReturnStack(old);
    return sp + shift;
}
