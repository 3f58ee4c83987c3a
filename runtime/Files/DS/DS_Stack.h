#pragma once
// CDS_Stack: a last-in first-out array of values (ds_stack); the top is slot count - 1.

#include <cstdint>

#include "Files/DS/DS_GCProxy.h"
#include "Files/Value/Value.h"

class CDS_Stack {
public:
    CDS_Stack() = default;
    virtual ~CDS_Stack();
    CDS_Stack(const CDS_Stack&) = delete;
    CDS_Stack& operator=(const CDS_Stack&) = delete;

    void Push(const RValue* value);
    // Lowers the count and answers the old top slot, still holding its value; null when empty.
    RValue* Pop();
    RValue* Top() const { return count > 0 ? &items[count - 1] : nullptr; }
    bool Empty() const { return count == 0; }
    int Size() const { return count; }
    // Releases every slot and frees the storage.
    void Clear();
    void Assign(const CDS_Stack* other);
    // Makes the storage exactly `slots` real 0.0 slots, for a reader that knows the count.
    void Reserve(int slots);
    void Store(RValue* slot, const RValue* value);

    void MarkValues() const;

    int32_t count = 0;
    int32_t capacity = 0;
    RValue* items = nullptr;
    DS_GCProxy* proxy = nullptr;
};
