/*
 * Ties the DS containers to the garbage collector through a proxy object that is registered and
 * rooted on creation. When the collector marks the proxy, the call is passed on to the container,
 * which marks its values. A proxy is made on first need by DS_EnsureProxy, and DS_ReleaseProxy
 * detaches it from its container. DsStoreGuard keeps the proxy as a temporary root while a
 * collectable value is being stored.
 */
#include "Files/DS/DS_GCProxy.h"

#include "Files/Base/GC.h"
#include "Files/DS/DS_Grid.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Priority.h"
#include "Files/DS/DS_Queue.h"
#include "Files/DS/DS_Stack.h"

DS_GCProxy::DS_GCProxy(int32_t kind, void* held) : WZObjectBase(0, VALUE_UNSET), containerKind(kind), container(held)
{
    GC_RegisterObject(this);
    objectKind = OBJECT_KIND_CONTAINER;
    GC_AddRoot(this);
}

bool DS_GCProxy::Mark(uint32_t* markBits, uint32_t bitCount)
{
    // When the base returns false the container's values are not walked.
    if (!WZObjectBase::Mark(markBits, bitCount))
        return false;
    switch (containerKind) {
    case DS_KIND_MAP:
        static_cast<CDS_Map*>(container)->MarkValues();
        break;
    case DS_KIND_LIST:
        static_cast<CDS_List*>(container)->MarkValues();
        break;
    case DS_KIND_STACK:
        static_cast<CDS_Stack*>(container)->MarkValues();
        break;
    case DS_KIND_QUEUE:
        static_cast<CDS_Queue*>(container)->MarkValues();
        break;
    case DS_KIND_GRID:
        static_cast<CDS_Grid*>(container)->MarkValues();
        break;
    case DS_KIND_PRIORITY:
        static_cast<CDS_Priority*>(container)->MarkValues();
        break;
    // A released proxy lands here, so its null container is not dereferenced.
    default:
        break;
    }
    return true;
}

void DS_GCProxy::Free(uint32_t flags)
{
    WZObjectBase::Free(flags);
    delete this;
}

void DS_GCProxy::FreeOnGCThread(uint32_t flags, GCDeferredList* deferred)
{
    WZObjectBase::FreeOnGCThread(flags, deferred);
    delete this;
}

void DS_ReleaseProxy(DS_GCProxy** proxy)
{
    if (*proxy == nullptr)
        return;
    (*proxy)->containerKind = DS_KIND_RELEASED;
    (*proxy)->container = nullptr;
    // The proxy is not deleted here; without its root it is left to the collector, whose Free
    // calls delete it.
    GC_RemoveRoot(*proxy);
    *proxy = nullptr;
}

DS_GCProxy* DS_EnsureProxy(DS_GCProxy** proxy, int32_t kind, void* container)
{
    // An existing proxy is returned as it is, ignoring kind and container.
    if (*proxy == nullptr)
        *proxy = new DS_GCProxy(kind, container);
    return *proxy;
}

DsStoreGuard::DsStoreGuard(DS_GCProxy** proxy, int32_t kind, void* container, const RValue* first, const RValue* second)
{
    // Values the collector does not track need no proxy, so none is created for them.
    if (!DS_IsCollectable(first) && (second == nullptr || !DS_IsCollectable(second)))
        return;
    DS_GCProxy* holder = DS_EnsureProxy(proxy, kind, container);
    // The collector ignores pushes while it is switched off; popping then would drop another's root.
    m_pushed = g_GCEnabled;
    GC_PushTempRoot(holder);
}

DsStoreGuard::~DsStoreGuard()
{
    if (m_pushed)
        GC_PopTempRoots(1);
}
