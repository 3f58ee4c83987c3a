// The objects that weak references point at. A sweep spread over frames must make every weak
// reference to an unreachable object read dead before any script runs again, or a script could
// bring the object back while it waits in the unswept part of the table.

#include <vector>

#include "Files/Base/GCObjectSet.h"
#include "Files/Base/GCState.h"
#include "Files/Base/Object.h"

namespace {
constexpr int WEAK_TARGETS_CAPACITY = 16;
GCObjectSet s_weakTargets;

GCObjectSet& WeakTargets()
{
    if (!s_weakTargets.IsCreated())
        s_weakTargets.Init(WEAK_TARGETS_CAPACITY);
    return s_weakTargets;
}

struct UnreachableTargets {
    int generation;
    int sweepStart;
    int sweepEnd;
    std::vector<WZObjectBase*> found;
};

void CollectUnreachable(WZObjectBase* object, void* context)
{
    auto* search = static_cast<UnreachableTargets*>(context);
    int slot = object->tableSlot;
    if (slot >= search->sweepStart && slot < search->sweepEnd && !GC_MarkBitSet(slot)
        && object->generation <= search->generation)
        search->found.push_back(object);
}
}  // namespace

void GC_NoteWeakTarget(WZObjectBase* object) { WeakTargets().Insert(object); }

void GC_ForgetWeakTarget(WZObjectBase* object) { WeakTargets().Remove(object); }

void GC_DropWeakRefsOfUnreachable(int generation, int sweepStart, int sweepEnd)
{
    if (WeakTargets().Count() == 0)
        return;
    UnreachableTargets search{generation, sweepStart, sweepEnd, {}};
    WeakTargets().ForEach(CollectUnreachable, &search);
    // The base operation only: what a class adds to it (an instance's physics, a weak reference
    // leaving its own target) still runs when the sweep reaches the object.
    for (WZObjectBase* object : search.found)
        object->WZObjectBase::DropWeakRefs();
}
