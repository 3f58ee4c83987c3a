/*
 * Hands out value slots, taking the most recently returned one before asking the page pool. A
 * freed slot goes straight onto the returned list or, given a deferred list, is chained there
 * until it is spliced in.
 */
#include "Files/Base/ValuePool.h"

#include <atomic>

#include "Files/Base/GCDeferredList.h"
#include "Files/Base/MemoryManager_Bucket.h"
#include "Files/Value/Value.h"

namespace {
constexpr size_t SLOT_PAGE_BYTES = 1048576;

CBucket<sizeof(RValue), SLOT_PAGE_BYTES, true> s_pool;
RValue* s_returned = nullptr;
// Atomic because the collector thread raises it too, while the list itself is changed without a
// lock.
std::atomic<uint32_t> s_returnedCount{0};
uint32_t s_handedOut = 0;

RValue*& NextOf(RValue* slot) { return *reinterpret_cast<RValue**>(slot); }
}  // namespace

RValue* RValuePool_Alloc()
{
    ++s_handedOut;
    if (s_returned != nullptr) {
        RValue* slot = s_returned;
        s_returned = NextOf(slot);
        s_returnedCount.fetch_sub(1, std::memory_order_relaxed);
        return slot;
    }
    return static_cast<RValue*>(s_pool.Alloc(false));
}

void ValuePool_Free(RValue* slot, GCDeferredList* deferred)
{
    s_returnedCount.fetch_add(1, std::memory_order_relaxed);
    if (deferred != nullptr) {
        deferred->ChainSlot(slot);
        return;
    }
    NextOf(slot) = s_returned;
    s_returned = slot;
}

// Leaves the count alone: ValuePool_Free already counted each slot when it was chained.
void ValuePool_SpliceReturned(RValue* head, RValue* tail)
{
    if (head == nullptr)
        return;
    NextOf(tail) = s_returned;
    s_returned = head;
}

int64_t RValuePool_FreeBytes()
{
    // For example, 10 fresh and 3 returned slots give 13 * 16 = 208 bytes.
    return (static_cast<int64_t>(s_pool.FreeCount()) + s_returnedCount.load(std::memory_order_relaxed)) * 16;
}

uint32_t RValuePool_HandedOutCount() { return s_handedOut; }
