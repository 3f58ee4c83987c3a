/*
 * Registers each object with the collector as it is built and tells whether it, or a child it
 * takes stamps from, changed after a given stamp. Children are asked again only when the shared
 * counter has moved since the last refresh.
 */
#include "Files/Sequence/Sequence_Base.h"

#include "Files/Base/GC.h"

int32_t g_SequenceChangeCounter = 1;

CSequenceBaseClass::CSequenceBaseClass(SequenceCounter counter)
    : WZObjectBase(0, VALUE_UNSET), changeStamp(g_SequenceChangeCounter), refreshStamp(g_SequenceChangeCounter)
{
    GC_RegisterObject(this);
    // The stamps took the value before this step: an object built at 7 keeps 7 while the counter
    // goes to 8.
    if (counter == SequenceCounter::Moves)
        ++g_SequenceChangeCounter;
}

void CSequenceBaseClass::Free(uint32_t flags)
{
    WZObjectBase::Free(flags);
    delete this;
}

void CSequenceBaseClass::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    delete this;
}

bool CSequenceBaseClass::IsChangedSince(int32_t stamp)
{
    if (refreshStamp < g_SequenceChangeCounter) {
        UpdateChangeStamp();
        refreshStamp = g_SequenceChangeCounter;
    }
    return stamp < changeStamp;
}

void CSequenceBaseClass::MarkChanged() { changeStamp = g_SequenceChangeCounter++; }

void CSequenceBaseClass::RaiseStampFrom(CSequenceBaseClass* child, int32_t since)
{
    // The order matters: IsChangedSince refreshes the child first, so the changeStamp compared
    // after it is current.
    if (child != nullptr && child->IsChangedSince(since) && child->changeStamp > changeStamp)
        changeStamp = child->changeStamp;
}

void Sequence_MarkChild(WZObjectBase* child)
{
    if (child != nullptr)
        GC_MarkObject(child, false);
}
