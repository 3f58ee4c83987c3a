#pragma once
// CDS_Queue: a first-in first-out array of values (ds_queue).
//
// Live values sit in slots head .. tail - 1. Slots below the head still hold what was taken out
// until a dequeue moves the live values down to slot 0 (once the head has passed 16 and half the
// tail); the text form writes every allocated slot as it stands.

#include <cstdint>

#include "Files/DS/DS_GCProxy.h"
#include "Files/Value/Value.h"

class CDS_Queue {
public:
    CDS_Queue() = default;
    virtual ~CDS_Queue();
    CDS_Queue(const CDS_Queue&) = delete;
    CDS_Queue& operator=(const CDS_Queue&) = delete;

    void Enqueue(const RValue* value);
    // Advances the head and answers the old head slot, still holding its value; null when empty.
    RValue* Dequeue();
    RValue* Head() const { return head != tail ? &items[head] : nullptr; }
    RValue* Tail() const { return head != tail ? &items[tail - 1] : nullptr; }
    bool Empty() const { return head == tail; }
    int Size() const { return tail - head; }
    // Releases every allocated slot (undefined), head and tail 0; the storage is kept.
    void Clear();
    void Assign(const CDS_Queue* other);
    // Makes the storage exactly `slots` slots, for a reader that knows the capacity.
    void Reserve(int slots);
    void Store(RValue* slot, const RValue* value);

    void MarkValues() const;

    int32_t tail = 0;
    int32_t head = 0;
    int32_t capacity = 0;
    RValue* items = nullptr;
    DS_GCProxy* proxy = nullptr;
};
