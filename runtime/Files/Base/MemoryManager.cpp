// The memory manager's entries: pick a pool or a tracked block, free by what a pointer turns out to be.
// The global allocation operators live here too, in the same object file as the entries: a program that
// links the manager then always gets them, even when a library linked before it (a sanitizer's runtime)
// already offers an operator new.

#include "Files/Base/MemoryManager.h"

#include "Files/Base/MemoryManager_Bucket.h"
#include "Files/Base/MemoryManager_Internal.h"
#include "Files/Base/MemoryManager_Poison.h"

#include <pthread.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

constinit Mutex g_memoryManagerMutex{"MemoryManagerMutex"};

namespace {

constinit CBucket<8, 131072, false> g_pool8;
constinit CBucket<16, 262144, false> g_pool16;
constinit CBucket<32, 262144, false> g_pool32;
constinit CBucket<64, 524288, false> g_pool64;
constinit CBucket<128, 524288, false> g_pool128;
constinit CBucket<256, 1048576, false> g_pool256;
constinit CBucket<512, 2097152, false> g_pool512;
constinit CBucket<16384, 262144, false> g_pool16384;

constexpr CBucketBase* const g_pools[]
    = {&g_pool8, &g_pool16, &g_pool32, &g_pool64, &g_pool128, &g_pool256, &g_pool512, &g_pool16384};

constexpr size_t LargestSmallSize = 512;
constexpr size_t PageBlockSize = 16384;
constexpr size_t LargestAlignment = size_t{1} << 31;  // the aligned block's back distance has 31 bits

bool g_initialised = false;
int64_t g_allocationCount = 0;

// The pool for each request size of 1-512 bytes, in steps of 8: entry n serves sizes 8n - 7 .. 8n
// (1-8 bytes -> the 8-byte pool, 9-16 -> 16, 17-32 -> 32, ... 257-512 -> 512).
constexpr size_t SizeStep = 8;

constexpr std::array<CBucketBase*, LargestSmallSize / SizeStep + 1> MakeSmallPoolTable()
{
    std::array<CBucketBase*, LargestSmallSize / SizeStep + 1> table{};
    for (size_t entry = 1; entry < table.size(); ++entry) {
        const int widthOfLargest = std::bit_width(entry * SizeStep - 1);
        table[entry] = g_pools[std::max(widthOfLargest, 3) - 3];
    }
    return table;
}

constinit const auto g_smallPools = MakeSmallPoolTable();

CBucketBase* PoolForSize(size_t size)
{
    if (size - 1 < LargestSmallSize) {
        return g_smallPools[(size + SizeStep - 1) / SizeStep];
    }
    return size == PageBlockSize ? &g_pool16384 : nullptr;
}

// A pool element once initialised and when a pool serves the size, else a tracked block (lock held):
// aligned requests take either whole under the lock.
[[gnu::always_inline]] inline void* AllocateBlock(size_t size, bool clear)
{
    ++g_allocationCount;
    CBucketBase* pool = g_initialised ? PoolForSize(size) : nullptr;
    return pool ? pool->AllocWhileLocked(clear, size) : TrackedBlock_Alloc(size, clear);
}

[[noreturn]] void HaltOnForeignRealloc()
{
    std::fputs("Why are we reallocing a block that we didn't alloc?!\n", stderr);
    std::abort();
}

// Large blocks are made and given back outside the lock, but fork must still find no thread inside the
// C heap: not every allocator (the sanitizers' among them) is safe across fork. Those calls hold this
// gate shared, so they run side by side, and fork holds it whole; a waiting fork goes first.
pthread_rwlock_t g_heapGate = PTHREAD_RWLOCK_WRITER_NONRECURSIVE_INITIALIZER_NP;

class HeapGatePass {
public:
    HeapGatePass() { pthread_rwlock_rdlock(&g_heapGate); }
    ~HeapGatePass() { pthread_rwlock_unlock(&g_heapGate); }
    HeapGatePass(const HeapGatePass&) = delete;
    HeapGatePass& operator=(const HeapGatePass&) = delete;
};

// Around fork the lock and the gate are held (in that order, the order every path takes them), so the
// child starts with the manager in a consistent state; the child then starts from a fresh lock and gate,
// since those it inherited count sleepers that fork left behind. The gate is released before it is made
// anew through the calls that make and end a lock, so that a checker watching those calls (the thread
// sanitizer) sees it free, not held by the child for good.
void RenewHeapGate()
{
    pthread_rwlock_unlock(&g_heapGate);
    pthread_rwlock_destroy(&g_heapGate);
    pthread_rwlockattr_t attributes;
    pthread_rwlockattr_init(&attributes);
    pthread_rwlockattr_setkind_np(&attributes, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
    pthread_rwlock_init(&g_heapGate, &attributes);
    pthread_rwlockattr_destroy(&attributes);
}

void HoldLockForFork()
{
    MemoryManager_Lock().Lock();
    pthread_rwlock_wrlock(&g_heapGate);
}
void ReleaseLockAfterFork()
{
    pthread_rwlock_unlock(&g_heapGate);
    MemoryManager_Lock().Unlock();
}
void RenewLockInForkedChild()
{
    RenewHeapGate();
    new (&g_memoryManagerMutex) Mutex("MemoryManagerMutex");
}

[[maybe_unused]] const bool g_forkHandlersInstalled
    = pthread_atfork(HoldLockForFork, ReleaseLockAfterFork, RenewLockInForkedChild) == 0;

}  // namespace

std::span<CBucketBase* const> MemoryManager_Pools() { return g_pools; }

int64_t MemoryManager_AllocationCount()
{
    ScopedLock hold(MemoryManager_Lock());
    return g_allocationCount;
}

void MemoryManager_Init()
{
    ScopedLock hold(MemoryManager_Lock());
    g_initialised = true;
}

void* MemoryManager_Alloc(size_t size, const char*, int, bool clear)
{
    if (size == 0) {
        return nullptr;
    }
    {
        ScopedLock hold(MemoryManager_Lock());
        CBucketBase* pool = g_initialised ? PoolForSize(size) : nullptr;
        if (pool) {
            ++g_allocationCount;
            void* block = pool->AllocWhileLocked(clear, size);
            if (!block) {
                MemoryManager_ReportFailure(size);
            }
            return block;
        }
    }
    // Larger blocks come from the C heap, which has a lock of its own: mapping and clearing pages for
    // them (decoded images, file contents on the job workers) does not hold up other threads' requests.
    void* block = nullptr;
    {
        HeapGatePass pass;
        block = TrackedBlock_Make(size, clear);
    }
    ScopedLock hold(MemoryManager_Lock());
    ++g_allocationCount;
    if (!block) {
        MemoryManager_ReportFailure(size);
        return nullptr;
    }
    TrackedBlock_Count(block);
    return block;
}

void* MemoryManager_AllocAligned(size_t size, size_t alignment, const char*, int, bool clear)
{
    ScopedLock hold(MemoryManager_Lock());
    if (size == 0 || !std::has_single_bit(alignment) || alignment > LargestAlignment) {
        return nullptr;
    }
    // A pool element is aligned to its own size, which is at least size + alignment - 1 and a power of two
    // (or 16384 for the largest requests it takes), so an aligned request never moves inside a pool element.
    void* block = size <= SIZE_MAX - (alignment - 1) ? AllocateBlock(size + alignment - 1, false) : nullptr;
    if (!block) {
        MemoryManager_ReportFailure(size);
        return nullptr;
    }
    void* aligned = AlignedBlock_Place(block, alignment);
    if (clear) {
        std::memset(aligned, 0, size);
    }
    return aligned;
}

void* MemoryManager_Realloc(void* block, size_t size, const char* file, int line)
{
    ScopedLock hold(MemoryManager_Lock());
    if (!block) {
        return MemoryManager_Alloc(size, file, line, true);
    }
    size_t oldSize = 0;
    CBucketBase* pool = PageIndex_Find(block);
    if (pool) {
        oldSize = pool->GetElementSize();
    } else if (TrackedBlock_Is(block)) {
        oldSize = TrackedBlock_Size(block);
    } else {
        HaltOnForeignRealloc();
    }
    // A pool block's old size is its whole element, bytes past the first request included: from here
    // on they are the caller's (under AddressSanitizer they were poisoned until now).
    if (size == oldSize) {
        if (pool) {
            Pool_Unpoison(block, oldSize);
        }
        return block;
    }
    if (size == 0) {
        MemoryManager_Free(block);
        return nullptr;
    }
    // A heap block that stays one grows or shrinks where it is: a copy would hold both sizes at once,
    // which for a download or an inflated stream near its limit is gigabytes.
    if (!pool && !(g_initialised && PoolForSize(size))) {
        void* resized = nullptr;
        {
            HeapGatePass pass;
            resized = TrackedBlock_Resize(block, size);
        }
        ++g_allocationCount;
        if (!resized) {
            MemoryManager_ReportFailure(size);
        }
        return resized;
    }
    void* replacement = MemoryManager_Alloc(size, file, line, true);
    if (!replacement) {
        return nullptr;
    }
    if (pool) {
        Pool_Unpoison(block, oldSize);
    }
    std::memcpy(replacement, block, std::min(oldSize, size));
    MemoryManager_Free(block);
    return replacement;
}

void MemoryManager_ReallocPtr(void** block, size_t size, const char* file, int line)
{
    *block = MemoryManager_Realloc(*block, size, file, line);
}

void MemoryManager_Free(void* block)
{
    if (!block) {
        return;
    }
    void* heapBlock = block;
    {
        ScopedLock hold(MemoryManager_Lock());
        // The page index decides first: the bytes before a pool element belong to its neighbour.
        if (CBucketBase* pool = PageIndex_Find(block)) {
            pool->ReturnWhileLocked(block);
            return;
        }
        if (TrackedBlock_Is(block)) {
            heapBlock = TrackedBlock_Uncount(block);
        } else if (void* start = AlignedBlock_Start(block)) {
            heapBlock = TrackedBlock_Uncount(start);
        }
    }
    // Given back to the C heap without the lock, as it was made.
    HeapGatePass pass;
    std::free(heapBlock);
}

bool MemoryManager_IsOwnBlock(const void* pointer)
{
    if (!pointer) {
        return false;
    }
    ScopedLock hold(MemoryManager_Lock());
    // As a free decides: the bytes before a pool element are its neighbour's, and stale markers of a
    // heap block once there must not make it look like one.
    if (PageIndex_Find(pointer) != nullptr) {
        return false;
    }
    return TrackedBlock_Is(pointer) || AlignedBlock_Start(pointer) != nullptr;
}

// ---- Global allocation operators ----
// Every object starts zero-filled. All forms of delete go to MemoryManager_Free, which recognises pool,
// tracked and aligned blocks alike.

namespace {

// A zero-byte request still needs an address of its own, which the manager gives only for one byte or more.
void* Allocate(std::size_t size) { return MemoryManager_Alloc(size == 0 ? 1 : size, __FILE__, __LINE__, true); }

void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    return MemoryManager_AllocAligned(
        size == 0 ? 1 : size, static_cast<std::size_t>(alignment), __FILE__, __LINE__, true);
}

void* OrThrow(void* block)
{
    if (!block) {
        throw std::bad_alloc();
    }
    return block;
}

}  // namespace

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

void* operator new(std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return OrThrow(AllocateAligned(size, alignment)); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(size, alignment);
}

void operator delete(void* block) noexcept { MemoryManager_Free(block); }
void operator delete[](void* block) noexcept { MemoryManager_Free(block); }
void operator delete(void* block, std::size_t) noexcept { MemoryManager_Free(block); }
void operator delete[](void* block, std::size_t) noexcept { MemoryManager_Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { MemoryManager_Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { MemoryManager_Free(block); }
void operator delete(void* block, std::align_val_t) noexcept { MemoryManager_Free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { MemoryManager_Free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { MemoryManager_Free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { MemoryManager_Free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { MemoryManager_Free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { MemoryManager_Free(block); }
