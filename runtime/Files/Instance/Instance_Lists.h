#pragma once
// The engine-wide instance collections: the id hash, the id counter, the deferred arrays filled
// during a step (activation changes, object changes), the with-collection list, the list-changed
// markers of the instance caches and the deletion counters.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Files/Instance/Instance.h"
#include "Host/Hash/ChainedHash.h"

constexpr int INSTANCE_ID_BUCKETS = 1024;

// An insertion-ordered array of instances without duplicates.
class InstanceArray {
public:
    bool Add(CInstance* instance);
    bool Remove(CInstance* instance);
    bool Contains(const CInstance* instance) const;
    void Clear() { m_items.clear(); }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    CInstance* operator[](int index) const { return m_items[static_cast<size_t>(index)]; }

private:
    std::vector<CInstance*> m_items;
};

struct InstanceCollections {
    ChainedHash<CInstance> ids{INSTANCE_ID_BUCKETS};
    // The last id handed out: a room gives a new instance this plus one.
    int32_t nextId = INSTANCE_ID_FIRST;
    // The next id, wrapping past the largest as the processor's add does (game data sets the start).
    int32_t TakeNextId()
    {
        nextId = static_cast<int32_t>(static_cast<uint32_t>(nextId) + 1u);
        return nextId;
    }
    // Instances whose activation changed in this step and still sit in the other room list.
    InstanceArray activationChanges;
    // Instances whose object changed in this step (flag 0x40000).
    InstanceArray changedObjects;
    // Instances whose depth changed in this step: each moves to a layer of its new depth after the phase.
    InstanceArray depthChanges;
    InstanceList withList;
    bool activeListChanged = true;
    bool deactivatedListChanged = true;
    // Flagged deleted and not yet removed by the room.
    int32_t deletedCount = 0;
    // Flagged destroy-pending.
    int32_t deferredDestroyCount = 0;
};

extern InstanceCollections g_Instances;

CInstance* Instance_FindById(int32_t id);
void Instance_RaiseListMarkers();
