#pragma once
// CObject: one object definition of the game data, kept for the whole run in the object table.
//
// Flags word:
//   0x01 solid  0x02 visible  0x04 persistent
//   0x08 has collision events (as owner or target)   0x10 instances take part in the collision tree
//   0x20 named by a collision query (its instances stay in the tree)
//   0x40 collision events expanded                    0x80 managed (rollback-managed instances)
// Event map (Files/Object/EventMap.h): own events, inherited ones (owner = the ancestor) and
// collision events expanded to descendants of a target.
// Instance lists: own = instances of exactly this object; family = of this object or a descendant.

#include <cstdint>

#include "Files/Base/OpenHashMap.h"
#include "Files/GameData/GameDataView.h"
#include "Files/Object/EventMap.h"
#include "Files/Object/LinkedList.h"

class CEvent;
class CInstance;

constexpr int32_t OBJECT_FLAG_SOLID = 0x01;
constexpr int32_t OBJECT_FLAG_VISIBLE = 0x02;
constexpr int32_t OBJECT_FLAG_PERSISTENT = 0x04;
constexpr int32_t OBJECT_FLAG_HAS_COLLISION_EVENTS = 0x08;
constexpr int32_t OBJECT_FLAG_IN_COLLISION_TREE = 0x10;
constexpr int32_t OBJECT_FLAG_COLLISION_QUERIED = 0x20;
constexpr int32_t OBJECT_FLAG_COLLISIONS_EXPANDED = 0x40;
constexpr int32_t OBJECT_FLAG_MANAGED = 0x80;
constexpr int32_t OBJECT_FLAGS_AT_START = OBJECT_FLAG_VISIBLE | OBJECT_FLAG_IN_COLLISION_TREE;

constexpr int EVENT_TYPE_COLLISION = 4;

inline int64_t Event_Key(int type, int subtype)
{
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32)
        | static_cast<uint64_t>(static_cast<int64_t>(subtype)));
}

struct ShapePoint {
    float x;
    float y;
};

class CObject {
public:
    explicit CObject(int32_t index);
    ~CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    // Back to the constructor's values; the CEvents themselves are not deleted.
    void Clear();
    // Reads the "OBJT" record at offset; false when it does not lie inside the data.
    bool LoadFromChunk(const GameDataView& data, uint32_t record, int formatVersion);
    void SetName(const char* text);
    // Adopts a memory-manager text without copying.
    void TakeName(char* buffer);

    bool HasAncestor(int32_t index) const;
    // A parent change in two halves (Object_Parent.cpp): the object and its instances leave what the
    // current parent chain gave them (child entry, family lists, inherited events), then take them again
    // from the chain that parentIndex names now.
    void DetachFromParent();
    void RefreshInherited();
    void AddInstance(CInstance* instance);
    void RemoveInstance(CInstance* instance);
    void ClearInstanceLists();
    void MarkCollisionQueried();

    // ---- Event map ----
    // Inline: the step and draw passes ask every object for their events every frame.
    CEvent* GetEvent(int type, int subtype) const { return events.Get(Event_Key(type, subtype)); }
    CEvent* GetOwnEvent(int type, int subtype) const;
    bool HasEvent(int type, int subtype) const { return GetEvent(type, subtype) != nullptr; }
    void MergeParentEvents();
    void ExpandCollisionEvents();
    void RemoveInheritedEvents();

    char* name = nullptr;
    CObject* parent = nullptr;
    HashMap<CObject*> children{4};
    EventMap events{8};
    ShapePoint* shapePoints = nullptr;
    bool usesPhysics = false;
    bool isSensor = false;
    bool awake = true;
    bool kinematic = false;
    int32_t shapeKind = 0;
    int32_t group = 0;
    float density = 0.0f;
    float restitution = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float friction = 0.0f;
    int32_t pointCount = 0;
    SLinkedList<CInstance> ownInstances;
    SLinkedList<CInstance> familyInstances;
    int32_t flags = OBJECT_FLAGS_AT_START;
    int32_t spriteIndex = -1;
    int32_t depth = 0;
    int32_t parentIndex = -1;
    int32_t maskIndex = -1;
    int32_t index;

private:
    bool LoadEvents(const GameDataView& data, uint64_t table);
    void AddCollisionEventForDescendants(CEvent* event, const CObject* target);
};
