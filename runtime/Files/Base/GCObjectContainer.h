#pragma once
// GCObjectContainer: the set of objects the collector always treats as reachable (shared
// prototypes, instances of the current room, proxies of native resources).

#include "Files/Base/GCObjectSet.h"
#include "Files/Base/Object.h"

constexpr int GC_CONTAINER_MINIMUM_CAPACITY = 8;

class GCObjectContainer : public WZObjectBase {
public:
    explicit GCObjectContainer(uint32_t slotCount);
    ~GCObjectContainer() override;

    bool Mark(uint32_t* markBits, uint32_t bitCount) override;
    void Free(uint32_t flags) override;
    void FreeOnGCThread(uint32_t flags, GCDeferredList* deferred) override;

    GCObjectSet objects;
};

// The one container, made by the game-data loader; null before and after.
extern GCObjectContainer* g_pObjectContainer;
