#pragma once
// Collector roots held by C++ code.
//
// Temporary root: names the object whose element or member is being stored, as the parent the
// write barrier of that store uses (the collector never scans the temporary-root stack: collections
// run only at the frame's collection point).
//
// Rooted values: a value that C++ code keeps across frames is found by no trace from the global
// object, so every krl::Value that holds a collected object (array, struct or other object,
// accessor) sits on one doubly linked list with a sentinel head. The collector's extra-roots entry
// marks every value on the list at the start of every collection step, so a reference taken while
// an incremental mark is under way is marked before that mark completes. Values of the kinds that
// hold nothing collected are never on the list. Main thread only, like the collector's marking.

#include "AppLayer/detail/RootsRuntime.h"

namespace krl {

// ---- Temporary root ----

class TemporaryRoot {
public:
    // The collector keeps no temporary roots while it is off; nothing is popped then either.
    explicit TemporaryRoot(WZObjectBase* object) : m_pushed(g_GCEnabled) { GC_PushTempRoot(object); }
    ~TemporaryRoot()
    {
        if (m_pushed)
            GC_PopTempRoots(1);
    }
    TemporaryRoot(const TemporaryRoot&) = delete;
    TemporaryRoot& operator=(const TemporaryRoot&) = delete;

private:
    bool m_pushed;
};

// ---- Rooted values ----

// The links of the list; previous is null exactly while a value is off the list. The head is a
// bare link, so it needs no construction order and no destruction at exit.
struct RootLink {
    RootLink* previous = nullptr;
    RootLink* next = nullptr;

    bool IsRooted() const { return previous != nullptr; }
};

struct RootedValue : RootLink {
    RValue raw;
};

// The kinds whose payload is a collected object, the ones the collector's value marking follows:
// bit (kind & 31) of this mask, as RValue::OwnsReference tests its own (unset, 0xFFFFFF, is bit 31).
constexpr uint32_t COLLECTED_KINDS_MASK = (1u << VALUE_ARRAY) | (1u << VALUE_OBJECT) | (1u << VALUE_ACCESSOR);

inline bool HoldsCollected(const RValue& value) { return (COLLECTED_KINDS_MASK >> (value.kind & 31)) & 1; }

// The list's head, and whether the collector's extra-roots entry that marks the list is filled.
extern RootLink g_RootsHead;
extern bool g_RootsEntryInstalled;
void Roots_InstallEntry();

// Puts the value on the list; fills the collector's extra-roots entry on first use. Inline: every
// copy of an array or struct into a C++ value takes this path.
inline void Roots_Add(RootedValue* value)
{
    if (!g_RootsEntryInstalled) [[unlikely]]
        Roots_InstallEntry();
    value->previous = &g_RootsHead;
    value->next = g_RootsHead.next;
    g_RootsHead.next->previous = value;
    g_RootsHead.next = value;
}

inline void Roots_Remove(RootedValue* value)
{
    value->previous->next = value->next;
    value->next->previous = value->previous;
    value->previous = value->next = nullptr;
}

// The replacement (off the list) takes the rooted value's place on the list (a move).
inline void Roots_Replace(RootedValue* rooted, RootedValue* replacement)
{
    replacement->previous = rooted->previous;
    replacement->next = rooted->next;
    replacement->previous->next = replacement;
    replacement->next->previous = replacement;
    rooted->previous = rooted->next = nullptr;
}

// The number of values on the list.
int Roots_Count();

}  // namespace krl
