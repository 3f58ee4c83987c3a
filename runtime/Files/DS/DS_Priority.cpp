/*
 * Keeps each value and its priority at the same index of two parallel arrays and answers lookups
 * by a linear scan. IndexOf finds a pair by value and IndexOfExtreme by priority, and the public
 * operations act on the index they get. New contents go in through Store, while RemoveAt moves raw
 * slots and must leave one owner for each payload. Clear restores the empty state, which Assign
 * builds on.
 */
#include "Files/DS/DS_Priority.h"

#include <cstring>

#include "Files/Base/GC.h"
#include "Files/Base/MemoryManager.h"
#include "Files/DS/DS_Value.h"

namespace {

// Overwrites the slot without releasing it: its bytes have just been copied elsewhere, and the
// copy now owns the payload.
void MakePlainReal(RValue* slot)
{
    slot->v64 = 0;
    slot->flags = 0;
    slot->kind = VALUE_REAL;
}

}  // namespace

CDS_Priority::~CDS_Priority() { Clear(); }

void CDS_Priority::Reserve(int slots)
{
    priorities = DS_ResizeSlots(priorities, slots);
    priorityCapacity = slots;
    values = DS_ResizeSlots(values, slots);
    valueCapacity = slots;
}

void CDS_Priority::Store(RValue* slot, const RValue* value)
{
    DsStoreGuard guard(&proxy, DS_KIND_PRIORITY, this, value);
    *slot = *value;
}

void CDS_Priority::Add(const RValue* value, const RValue* priority)
{
    // Grows both arrays together, to 16 slots for the first pair and to 32 when count is 16.
    if (count >= valueCapacity || count >= priorityCapacity)
        Reserve(count + 16);
    Store(&values[count], value);
    Store(&priorities[count], priority);
    ++count;
}

int CDS_Priority::IndexOf(const RValue* value) const
{
    for (int i = 0; i < count; ++i)
        if (DS_Equal(&values[i], value))
            return i;
    return -1;
}

int CDS_Priority::IndexOfExtreme(int sign) const
{
    if (count == 0)
        return -1;
    int best = 0;
    // The test is strict, so a tie keeps the earlier index. With priorities 5, 7, 7, sign 1 picks
    // index 1 and sign -1 picks index 0.
    for (int i = 1; i < count; ++i)
        if (DS_Compare(&priorities[i], &priorities[best], true) * sign > 0)
            best = i;
    return best;
}

void CDS_Priority::ChangePriority(const RValue* value, const RValue* priority)
{
    int index = IndexOf(value);
    if (index >= 0)
        Store(&priorities[index], priority);
}

RValue* CDS_Priority::FindPriority(const RValue* value) const
{
    int index = IndexOf(value);
    // The pointer leads into the live array, so a growing Add, a removal or Clear can make it
    // stale.
    return index >= 0 ? &priorities[index] : nullptr;
}

void CDS_Priority::RemoveAt(int index)
{
    // The old payloads are released before the last pair is copied over them, as memcpy releases
    // nothing. With count 3 and index 0, pair 2 lands in slot 0 and slot 2 becomes real 0.
    values[index].FreeOwned();
    priorities[index].FreeOwned();
    --count;
    std::memcpy(static_cast<void*>(&values[index]), &values[count], sizeof(RValue));
    std::memcpy(static_cast<void*>(&priorities[index]), &priorities[count], sizeof(RValue));
    MakePlainReal(&values[count]);
    MakePlainReal(&priorities[count]);
}

void CDS_Priority::DeleteValue(const RValue* value)
{
    int index = IndexOf(value);
    if (index >= 0)
        RemoveAt(index);
}

void CDS_Priority::DeleteMax(RValue* out)
{
    int index = IndexOfExtreme(1);
    if (index < 0)
        return;
    // Copied out first, since RemoveAt frees this slot and puts the last pair in it.
    DS_CopyOut(out, &values[index]);
    RemoveAt(index);
}

void CDS_Priority::DeleteMin(RValue* out)
{
    int index = IndexOfExtreme(-1);
    if (index < 0)
        return;
    DS_CopyOut(out, &values[index]);
    RemoveAt(index);
}

RValue* CDS_Priority::FindMax() const
{
    int index = IndexOfExtreme(1);
    return index >= 0 ? &values[index] : nullptr;
}

RValue* CDS_Priority::FindMin() const
{
    int index = IndexOfExtreme(-1);
    return index >= 0 ? &values[index] : nullptr;
}

void CDS_Priority::Clear()
{
    for (int i = 0; i < count; ++i) {
        values[i].FreeOwned();
        priorities[i].FreeOwned();
    }
    MEM_FREE(values);
    MEM_FREE(priorities);
    values = nullptr;
    priorities = nullptr;
    valueCapacity = 0;
    priorityCapacity = 0;
    count = 0;
    DS_ReleaseProxy(&proxy);
}

void CDS_Priority::Assign(const CDS_Priority* other)
{
    if (other == this)
        return;
    Clear();
    if (other->proxy != nullptr)
        DS_EnsureProxy(&proxy, DS_KIND_PRIORITY, this);
    values = DS_ResizeSlots(values, other->valueCapacity);
    valueCapacity = other->valueCapacity;
    priorities = DS_ResizeSlots(priorities, other->priorityCapacity);
    priorityCapacity = other->priorityCapacity;
    // Runs to the capacity, not the count, and count stays 0 until both arrays are filled.
    for (int i = 0; i < valueCapacity; ++i)
        Store(&values[i], &other->values[i]);
    for (int i = 0; i < priorityCapacity; ++i)
        Store(&priorities[i], &other->priorities[i]);
    count = other->count;
}

void CDS_Priority::MarkValues() const
{
    for (int i = 0; i < count; ++i)
        GC_MarkValue(&values[i]);
    for (int i = 0; i < count; ++i)
        GC_MarkValue(&priorities[i]);
}
