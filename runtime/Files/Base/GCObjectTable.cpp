/*
 * Hands out table slots to objects and takes them back. Add tries the free stack first and falls
 * back to scanning from the hint, while Release feeds both. The stack is only a shortcut: its
 * entries may be out of date, so the table itself decides whether a slot is empty.
 */
#include "Files/Base/GCObjectTable.h"

#include <algorithm>

#include "Files/Base/MemoryManager.h"
#include "Files/Base/Object.h"

GCObjectTable g_GCObjectTable;

namespace {
constexpr int INITIAL_CAPACITY = 128;
}

void GCObjectTable::Grow(int newCapacity)
{
    m_objects = static_cast<WZObjectBase**>(MEM_REALLOC(m_objects, sizeof(WZObjectBase*) * newCapacity));
    m_freeStack = static_cast<int*>(MEM_REALLOC(m_freeStack, sizeof(int) * newCapacity));
    for (int slot = m_capacity; slot < newCapacity; ++slot)
        m_objects[slot] = nullptr;
    // Highest index pushed first so that the lowest new index is on top.
    for (int slot = newCapacity - 1; slot >= m_capacity; --slot)
        m_freeStack[m_freeCount++] = slot;
    // Set last, because both loops above start from the old capacity.
    m_capacity = newCapacity;
}

bool GCObjectTable::Usable(int slot) const
{
    return m_objects[slot] == nullptr && (slot < rangeStart || slot >= rangeEnd);
}

int GCObjectTable::Add(WZObjectBase* object)
{
    if (m_capacity == 0)
        Grow(INITIAL_CAPACITY);
    int range = rangeEnd - rangeStart;
    // Growing on this condition leaves an empty slot outside the range even if every live object
    // is outside it. With capacity 128 and a range of 40, the 89th object makes the table grow to
    // (128 + 40) * 3 / 2 = 252.
    if (m_liveCount >= m_capacity - range)
        Grow((m_capacity + range) * 3 / 2);

    int found = -1;
    while (m_freeCount > 0 && found < 0) {
        // A popped slot that is taken or inside the range is dropped from the stack; from then on
        // only the scans can find it, until it is released again.
        int slot = m_freeStack[--m_freeCount];
        if (Usable(slot))
            found = slot;
    }
    for (int slot = m_hint; found < 0 && slot < std::min(m_capacity, rangeStart); ++slot)
        if (m_objects[slot] == nullptr)
            found = slot;
    if (found < 0) {
        // Outside the collected range, from the hint with wrap-around to 0.
        int start = std::max(m_hint, rangeEnd);
        for (int step = 0; step < m_capacity && found < 0; ++step) {
            int slot = (start + step) % m_capacity;
            if (Usable(slot))
                found = slot;
        }
    }
    for (int slot = rangeEnd; found < 0 && slot < std::min(m_capacity, m_hint); ++slot)
        if (m_objects[slot] == nullptr)
            found = slot;

    m_objects[found] = object;
    object->tableSlot = found;
    ++m_liveCount;
    m_hint = found;
    return found;
}

void GCObjectTable::Release(WZObjectBase* object)
{
    int slot = object->tableSlot;
    if (slot < 0)
        return;
    m_objects[slot] = nullptr;
    // A slot taken by a scan stays on the stack; a full stack loses nothing the scans cannot find.
    if (m_freeCount < m_capacity)
        m_freeStack[m_freeCount++] = slot;
    m_hint = std::min(m_hint, slot);
    --m_liveCount;
    object->tableSlot = -1;
}

// Needs a registered object and an empty target. The vacated slot is not pushed on the free stack
// and the hint stays as it is; the live count does not change.
void GCObjectTable::Move(WZObjectBase* object, int slot)
{
    m_objects[object->tableSlot] = nullptr;
    m_objects[slot] = object;
    object->tableSlot = slot;
}
