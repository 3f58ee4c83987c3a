/*
 * Holds an object definition: its loaded properties, its event table and the lists of its
 * instances. LoadFromChunk clears the object, reads the fixed fields and the physics block, works
 * out where the event table starts and passes that to LoadEvents. Instances are entered in the
 * family lists of the object and all its ancestors, so parent pointers must be set before
 * instances are added. Name changes are announced through Object_NamesChanged.
 */
#include "Files/Object/Object_Class.h"

#include "Files/Base/MemoryManager.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Main.h"
#include "Files/Value/String.h"

// ---- Construction ----

CObject::CObject(int32_t objectIndex) : index(objectIndex) { }

CObject::~CObject()
{
    Clear();
    // Clear() does not free the shape points, so they are released separately.
    MEM_FREE(shapePoints);
}

void CObject::Clear()
{
    flags = OBJECT_FLAGS_AT_START;
    spriteIndex = -1;
    depth = 0;
    parent = nullptr;
    parentIndex = -1;
    maskIndex = -1;
    MEM_FREE(name);
    name = nullptr;
    Object_NamesChanged();
    ClearInstanceLists();
    // Only the table is emptied; the events themselves stay listed in g_Objects.loadedEvents.
    events.Init(events.Capacity());
}

void CObject::SetName(const char* text)
{
    // The old name is freed before the copy is made, so text must not point into it. Null and an
    // empty text both leave the name null.
    MEM_FREE(name);
    name = text != nullptr && text[0] != '\0' ? String_Duplicate(text) : nullptr;
    Object_NamesChanged();
}

void CObject::TakeName(char* buffer)
{
    MEM_FREE(name);
    // The object takes ownership of the buffer and later releases it with MEM_FREE, so it must
    // come from the matching allocator.
    name = buffer;
    Object_NamesChanged();
}

// ---- Loading ----

namespace {
// Object record offsets.
constexpr uint32_t RECORD_PHYSICS = 36;
// The points follow the point count at offset 68; from format 9 on, three more 4-byte words come
// between, which gives 72 + 12 = 84.
constexpr uint32_t RECORD_POINTS_BEFORE_FORMAT_9 = 72;
constexpr uint32_t RECORD_POINTS = 84;

void SetFlag(int32_t& flags, int32_t bit, uint32_t value) { flags = value != 0 ? flags | bit : flags & ~bit; }
}  // namespace

bool CObject::LoadFromChunk(const GameDataView& data, uint32_t record, int formatVersion)
{
    // Loading starts from the defaults, and a false return can leave the object partly filled.
    Clear();
    uint32_t visible = 0, managed = 0, solid = 0, persistent = 0;
    int32_t sprite = 0;
    if (!data.S32(record + 4, &sprite, "object sprite") || !data.U32(record + 8, &visible, "object visible")
        || !data.U32(record + 12, &managed, "object managed") || !data.U32(record + 16, &solid, "object solid")
        || !data.S32(record + 20, &depth, "object depth") || !data.U32(record + 24, &persistent, "object persistent")
        || !data.S32(record + 28, &parentIndex, "object parent") || !data.S32(record + 32, &maskIndex, "object mask"))
        return false;
    // With bits 28 to 30 clear, the top bit is moved into the shared marker: 0x80000005 becomes
    // sprite 5. A sprite of -1 has those bits set and so stays -1.
    if ((sprite & 0x70000000) == 0) {
        g_Objects.spriteMarker |= sprite & INT32_MIN;
        sprite &= INT32_MAX;
    }
    spriteIndex = sprite;
    SetFlag(flags, OBJECT_FLAG_VISIBLE, visible);
    SetFlag(flags, OBJECT_FLAG_MANAGED, managed);
    SetFlag(flags, OBJECT_FLAG_SOLID, solid);
    SetFlag(flags, OBJECT_FLAG_PERSISTENT, persistent);
    if (managed != 0)
        g_Objects.hasManagedObjects = true;

    // Before format 6 there is no physics block, and the event table begins right here.
    uint64_t eventTable = record + RECORD_PHYSICS;
    if (formatVersion >= 6) {
        uint32_t physics = 0, sensor = 0;
        if (!data.U32(record + 36, &physics, "object physics") || !data.U32(record + 40, &sensor, "object sensor")
            || !data.S32(record + 44, &shapeKind, "object shape") || !data.F32(record + 48, &density, "object density")
            || !data.F32(record + 52, &restitution, "object restitution")
            || !data.S32(record + 56, &group, "object group")
            || !data.F32(record + 60, &linearDamping, "object damping")
            || !data.F32(record + 64, &angularDamping, "object damping")
            || !data.S32(record + 68, &pointCount, "object points"))
            return false;
        usesPhysics = physics != 0;
        isSensor = sensor != 0;
        uint64_t points = record + RECORD_POINTS_BEFORE_FORMAT_9;
        // These values stand for formats 6 to 8, which do not store them.
        friction = 0.2f;
        awake = true;
        kinematic = false;
        if (formatVersion >= 9) {
            uint32_t awakeWord = 0, kinematicWord = 0;
            if (!data.F32(record + 72, &friction, "object friction")
                || !data.U32(record + 76, &awakeWord, "object awake")
                || !data.U32(record + 80, &kinematicWord, "object kinematic"))
                return false;
            awake = awakeWord != 0;
            kinematic = kinematicWord != 0;
            points = record + RECORD_POINTS;
        }
        // The sign is tested first, as a negative count would turn into a huge unsigned size. The
        // range check covers all points, which is why the reads below ignore their results.
        if (pointCount < 0 || !data.Require(points, uint64_t(pointCount) * sizeof(ShapePoint), "object shape points"))
            return false;
        MEM_FREE(shapePoints);
        shapePoints = nullptr;
        if (pointCount > 0) {
            shapePoints = static_cast<ShapePoint*>(MEM_ALLOC(sizeof(ShapePoint) * pointCount));
            for (int32_t point = 0; point < pointCount; ++point) {
                // The fixed stride of 8 has to agree with sizeof(ShapePoint), which the check and
                // the allocation use.
                data.F32(points + 8 * point, &shapePoints[point].x, "object shape point");
                data.F32(points + 8 * point + 4, &shapePoints[point].y, "object shape point");
            }
        }
        // The event table follows the last point: with a record at 1000, format 9 and 3 points of
        // 8 bytes, 1084 + 24 = 1108.
        eventTable = points + uint64_t(pointCount) * sizeof(ShapePoint);
    }
    return LoadEvents(data, eventTable);
}

bool CObject::LoadEvents(const GameDataView& data, uint64_t table)
{
    uint32_t typeCount = 0;
    if (!data.U32(table, &typeCount, "object event types")
        || !data.Require(table + 4, uint64_t(typeCount) * 4, "object event types"))
        return false;
    // The position in the table is the event type, so the fourth list, at index 3, holds the step
    // events. Each list is a count followed by offsets of event records.
    for (uint32_t type = 0; type < typeCount; ++type) {
        uint32_t list = 0, eventCount = 0;
        data.U32(table + 4 + 4 * type, &list, "object event list");
        if (!data.U32(list, &eventCount, "object event list")
            || !data.Require(uint64_t(list) + 4, uint64_t(eventCount) * 4, "object event list"))
            return false;
        for (uint32_t entry = 0; entry < eventCount; ++entry) {
            uint32_t eventRecord = 0;
            int32_t subtype = 0;
            data.U32(list + 4 + 4 * entry, &eventRecord, "object event");
            if (!data.S32(eventRecord, &subtype, "object event subtype"))
                return false;
            auto* event = new CEvent();
            // Listed before its actions are read, so the event is still reachable from there if
            // Load fails.
            g_Objects.loadedEvents.push_back(event);
            event->owner = index;
            if (!event->Load(data, eventRecord + 4))
                return false;
            // The type fills the upper half of the key: type 2 with subtype 5 gives 0x200000005.
            events.Insert(Event_Key(static_cast<int>(type), subtype), event);
        }
    }
    return true;
}

// ---- Family ----

bool CObject::HasAncestor(int32_t ancestor) const
{
    // Starts at the parent, so an object is not its own ancestor. It follows indices and not
    // parent pointers, and ends at a negative index or a missing definition; the chain must not
    // form a loop.
    for (int32_t current = parentIndex; current >= 0;) {
        if (current == ancestor)
            return true;
        const CObject* definition = Object_GetDefinition(current);
        if (definition == nullptr)
            return false;
        current = definition->parentIndex;
    }
    return false;
}

void CObject::AddInstance(CInstance* instance)
{
    // An instance of an object with one parent ends up in one own list and two family lists.
    ownInstances.Append(instance);
    for (CObject* object = this; object != nullptr; object = object->parent)
        object->familyInstances.Append(instance);
}

void CObject::RemoveInstance(CInstance* instance)
{
    ownInstances.Remove(instance);
    // The parent chain must be the same as when the instance was added, or entries would remain in
    // the former ancestors' lists.
    for (CObject* object = this; object != nullptr; object = object->parent)
        object->familyInstances.Remove(instance);
}

void CObject::ClearInstanceLists()
{
    // Frees the list nodes of this object only; the instances and the ancestors' family lists are
    // left alone.
    ownInstances.Clear();
    familyInstances.Clear();
}

void CObject::MarkCollisionQueried()
{
    // An object with either flag ends the descent here, so its children are not visited.
    if ((flags & (OBJECT_FLAG_HAS_COLLISION_EVENTS | OBJECT_FLAG_COLLISION_QUERIED)) != 0)
        return;
    // Set before the descent, so an object reached a second time returns at once.
    flags |= OBJECT_FLAG_COLLISION_QUERIED;
    for (auto& child : children)
        child.value->MarkCollisionQueried();
}
