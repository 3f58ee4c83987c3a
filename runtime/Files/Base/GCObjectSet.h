#pragma once
// A set of objects (remembered sets, the root container): an object-keyed open-addressing map whose
// values are the objects themselves.

#include "Files/Base/OpenHashMap.h"

class WZObjectBase;

class GCObjectSet {
public:
    void Init(int capacity);
    void Destroy();
    bool IsCreated() const { return m_map != nullptr; }

    // Inserts or replaces.
    void Insert(WZObjectBase* object);
    void Remove(WZObjectBase* object);
    bool Contains(WZObjectBase* object) const;
    // Empties the set, keeping its capacity.
    void Empty();
    // Shrinks to the smallest power of two not below max(minimum, used x 1.6666666).
    void Shrink(int minimum);

    int Count() const;
    int Capacity() const;

    using Visitor = void (*)(WZObjectBase* object, void* context);
    void ForEach(Visitor visit, void* context) const;

private:
    using Map = PtrHashMap<WZObjectBase*, Hash_Object>;
    Map* m_map = nullptr;
};
