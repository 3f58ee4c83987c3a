/*
 * Keeps a set of objects alive through one: marking the container greys each of its members, and
 * both ways of freeing it end by deleting it, which also destroys the set.
 */
#include "Files/Base/GCObjectContainer.h"

#include "Files/Base/GC.h"

GCObjectContainer* g_pObjectContainer = nullptr;

namespace {
void GreyMember(WZObjectBase* object, void*) { GC_MarkObject(object, false); }
}  // namespace

GCObjectContainer::GCObjectContainer(uint32_t slotCount) : WZObjectBase(slotCount, VALUE_UNSET)
{
    // The set has its table before registration, so Mark can walk it as soon as the collector
    // knows this object.
    objects.Init(GC_CONTAINER_MINIMUM_CAPACITY);
    GC_RegisterObject(this);
    objectKind = OBJECT_KIND_CONTAINER;
}

GCObjectContainer::~GCObjectContainer() { objects.Destroy(); }

bool GCObjectContainer::Mark(uint32_t* markBits, uint32_t bitCount)
{
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    objects.ForEach(GreyMember, nullptr);
    return true;
}

void GCObjectContainer::Free(uint32_t flags)
{
    WZObjectBase::Free(flags);
    delete this;
}

void GCObjectContainer::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    delete this;
}
