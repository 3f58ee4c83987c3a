#pragma once
// DS_GCProxy: the collector's view into one data-structure container.
//
// The collector cannot see the values a container holds, so a container that ever stores an array,
// object or accessor gets one proxy, registered as a collector root, whose Mark marks every value
// the container holds. A proxy is made lazily by the first collector-visible store and released by
// the container's Clear or destructor: `containerKind` becomes -1, it leaves the roots and the
// collector frees it later. A released proxy marks nothing.

#include "Files/Base/Object.h"

// Container kinds: the id spaces of the tables and the kind a proxy marks for.
enum DsKind : int32_t {
    DS_KIND_RELEASED = -1,
    DS_KIND_MAP = 1,
    DS_KIND_LIST = 2,
    DS_KIND_STACK = 3,
    DS_KIND_QUEUE = 4,
    DS_KIND_GRID = 5,
    DS_KIND_PRIORITY = 6,
};

class DS_GCProxy : public WZObjectBase {
public:
    DS_GCProxy(int32_t kind, void* container);

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    int32_t containerKind;
    void* container;
};

// Releases the proxy a container holds (if any) and forgets it.
void DS_ReleaseProxy(DS_GCProxy** proxy);

// True for the kinds the collector traces: array, object and accessor.
inline bool DS_IsCollectable(const RValue* value)
{
    uint32_t kind = value->Kind();
    return kind == VALUE_ARRAY || kind == VALUE_OBJECT || kind == VALUE_ACCESSOR;
}

// Held around a store into a container: when either value is collector-visible the container's
// proxy is made (if it has none) and held as the temporary root, so the write barrier of the copy
// names it as the parent.
class DsStoreGuard {
public:
    DsStoreGuard(
        DS_GCProxy** proxy, int32_t kind, void* container, const RValue* first, const RValue* second = nullptr);
    ~DsStoreGuard();
    DsStoreGuard(const DsStoreGuard&) = delete;
    DsStoreGuard& operator=(const DsStoreGuard&) = delete;

private:
    bool m_pushed = false;
};

// Makes the container's proxy when it has none (a copy or a read that brings collectable values).
DS_GCProxy* DS_EnsureProxy(DS_GCProxy** proxy, int32_t kind, void* container);
