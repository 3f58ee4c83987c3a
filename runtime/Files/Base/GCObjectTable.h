#pragma once
// The collector's object table: every registered object by slot. A slot is also the object's bit in
// the mark bitmap. Free slots sit on a stack (lowest index on top after growth) with a lowest-free
// hint; while a collection is in progress new objects never take a slot inside its range, whose bits
// belong to the objects being swept.

#include <cstdint>

class WZObjectBase;

class GCObjectTable {
public:
    // Registers the object: answers its slot.
    int Add(WZObjectBase* object);
    // Empties the object's slot; the object's stored slot becomes -1.
    void Release(WZObjectBase* object);
    // Moves an object to a lower empty slot (compaction).
    void Move(WZObjectBase* object, int slot);
    void ClearFreeStack() { m_freeCount = 0; }

    WZObjectBase* At(int slot) const { return m_objects[slot]; }
    int Capacity() const { return m_capacity; }
    int LiveCount() const { return m_liveCount; }

    // The slot range of the collection in progress, [start, end); empty outside a collection.
    int rangeStart = 0;
    int rangeEnd = 0;

private:
    void Grow(int newCapacity);
    bool Usable(int slot) const;

    WZObjectBase** m_objects = nullptr;
    int* m_freeStack = nullptr;
    int m_freeCount = 0;
    int m_capacity = 0;
    int m_liveCount = 0;
    int m_hint = 0;
};

extern GCObjectTable g_GCObjectTable;
