#pragma once
// CDS_List: a growable array of values (ds_list).
//
// Slots 0 .. count - 1 are in use; slots up to capacity are allocated, zeroed storage reading as real
// 0.0 until written (a Clear leaves them undefined). A slot may carry a nested mark (DS_Value.h); the
// list owns the container it names, and Clear destroys it.

#include <cstdint>

#include "Files/DS/DS_GCProxy.h"
#include "Files/Value/Value.h"

class CDS_List {
public:
    CDS_List() = default;
    virtual ~CDS_List();
    CDS_List(const CDS_List&) = delete;
    CDS_List& operator=(const CDS_List&) = delete;

    void Add(const RValue* value);
    void Insert(int index, const RValue* value);
    // A negative index raises "DS_LIST index is negative (%d)\n"; past the end grows the count.
    void Set(int index, const RValue* value, RValue* previous = nullptr);
    void Replace(int index, const RValue* value);
    void Delete(int index);
    int FindIndex(const RValue* value) const;
    RValue* GetItem(int index) const;
    int Size() const { return count; }
    // Releases every slot, destroys the nested containers marked in it, count 0; takes "DsMutex".
    void Clear();
    void Sort(bool ascending);
    void Shuffle();
    void Assign(const CDS_List* other);
    // Makes the capacity exactly `slots`, for a reader that knows the count.
    void Reserve(int slots);

    void MarkValues() const;

    int32_t count = 0;
    int32_t capacity = 0;
    RValue* items = nullptr;
    // Set while Clear runs, so a cascade that comes back to this list leaves it alone.
    bool clearing = false;
    DS_GCProxy* proxy = nullptr;

private:
    void Store(RValue* slot, const RValue* value);
    void GrowTo(int slots);
};
