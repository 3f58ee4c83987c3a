#include "Files/DS/DS_Queue.h"

#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_Value.h"

namespace {
constexpr int COMPACT_AFTER = 16;
}

CDS_Queue::~CDS_Queue()
{
    for (int i = 0; i < capacity; ++i)
        items[i].FreeOwned();
    MEM_FREE(items);
    DS_ReleaseProxy(&proxy);
}

void CDS_Queue::Reserve(int slots)
{
    items = DS_ResizeSlots(items, slots);
    capacity = slots;
}

void CDS_Queue::Store(RValue* slot, const RValue* value)
{
    DsStoreGuard guard(&proxy, DS_KIND_QUEUE, this, value);
    *slot = *value;
}

void CDS_Queue::Enqueue(const RValue* value)
{
    if (tail >= capacity)
        Reserve(tail + 16);
    Store(&items[tail], value);
    ++tail;
}

RValue* CDS_Queue::Dequeue()
{
    if (head == tail)
        return nullptr;
    RValue* taken = &items[head];
    ++head;
    if (head > COMPACT_AFTER && head > tail / 2) {
        // The taken slot lies at or past the new tail, outside the moved range, so it keeps its value.
        int live = tail - head;
        for (int i = 0; i < live; ++i) {
            items[i].FreeOwned();
            std::memcpy(static_cast<void*>(&items[i]), &items[head + i], sizeof(RValue));
            items[head + i].v64 = 0;
            items[head + i].flags = 0;
            items[head + i].kind = VALUE_REAL;
        }
        tail = live;
        head = 0;
    }
    return taken;
}

void CDS_Queue::Clear()
{
    for (int i = 0; i < capacity; ++i)
        DS_ReleaseSlot(&items[i]);
    head = 0;
    tail = 0;
    DS_ReleaseProxy(&proxy);
}

void CDS_Queue::Assign(const CDS_Queue* other)
{
    if (other == this)
        return;
    Clear();
    if (capacity != other->capacity)
        Reserve(other->capacity);
    for (int i = 0; i < other->capacity; ++i)
        Store(&items[i], &other->items[i]);
    head = other->head;
    tail = other->tail;
}

// Every allocated slot, not only head .. tail - 1: slots outside the live range may still hold
// references (a text read restores consumed values) that the queue releases later.
void CDS_Queue::MarkValues() const
{
    for (int i = 0; i < capacity; ++i)
        GC_MarkValue(&items[i]);
}
