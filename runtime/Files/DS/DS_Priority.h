#pragma once
// CDS_Priority: a priority queue of value and priority pairs (ds_priority).
//
// Pair i is values[i] with priorities[i]. Pairs are kept in no order and every search scans them
// from index 0, so among equal priorities the lowest index wins. Deleting a pair moves the last pair
// into its place, which changes that order.

#include <cstdint>

#include "Files/DS/DS_GCProxy.h"
#include "Files/Value/Value.h"

class CDS_Priority {
public:
    CDS_Priority() = default;
    virtual ~CDS_Priority();
    CDS_Priority(const CDS_Priority&) = delete;
    CDS_Priority& operator=(const CDS_Priority&) = delete;

    void Add(const RValue* value, const RValue* priority);
    void ChangePriority(const RValue* value, const RValue* priority);
    RValue* FindPriority(const RValue* value) const;
    void DeleteValue(const RValue* value);
    // Copies the chosen value into out and removes its pair; an empty queue leaves out alone.
    void DeleteMax(RValue* out);
    void DeleteMin(RValue* out);
    RValue* FindMax() const;
    RValue* FindMin() const;
    int Size() const { return count; }
    // Releases every pair and frees both arrays.
    void Clear();
    void Assign(const CDS_Priority* other);
    // Makes both arrays exactly `slots` slots, for a reader that knows the count.
    void Reserve(int slots);
    void Store(RValue* slot, const RValue* value);

    void MarkValues() const;

    int32_t count = 0;
    int32_t valueCapacity = 0;
    RValue* values = nullptr;
    int32_t priorityCapacity = 0;
    RValue* priorities = nullptr;
    DS_GCProxy* proxy = nullptr;

private:
    // Index of the first value equal to the given one, -1 when none.
    int IndexOf(const RValue* value) const;
    // Index of the best priority: greater (sign 1) or less (sign -1) than every earlier one.
    int IndexOfExtreme(int sign) const;
    void RemoveAt(int index);
};
