// The event map of an object definition: own events, inherited events and collision events
// expanded to the descendants of their target.

#include <vector>

#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"

CEvent* CObject::GetOwnEvent(int type, int subtype) const
{
    CEvent* event = GetEvent(type, subtype);
    return event != nullptr && event->owner == index ? event : nullptr;
}

void CObject::MergeParentEvents()
{
    // Nearest ancestors first, so the nearest definition of a key wins and own events stay.
    for (const CObject* ancestor = Object_GetDefinition(parentIndex); ancestor != nullptr;
         ancestor = Object_GetDefinition(ancestor->parentIndex)) {
        for (const auto& entry : ancestor->events) {
            if (events.Find(entry.key) == nullptr)
                events.Insert(entry.key, entry.value);
        }
    }
}

void CObject::RemoveInheritedEvents()
{
    std::vector<int64_t> inherited;
    for (const auto& entry : events) {
        if (entry.value->owner != index)
            inherited.push_back(entry.key);
    }
    for (int64_t key : inherited)
        events.Remove(key);
}

namespace {
int32_t SubtypeOf(int64_t key) { return static_cast<int32_t>(key & 0xFFFFFFFF); }
bool IsCollisionKey(int64_t key) { return (key >> 32) == EVENT_TYPE_COLLISION; }
}  // namespace

void CObject::AddCollisionEventForDescendants(CEvent* event, const CObject* target)
{
    for (const auto& child : target->children) {
        const int64_t key = Event_Key(EVENT_TYPE_COLLISION, child.key);
        if (events.Find(key) != nullptr)
            continue;
        events.Insert(key, event);
        AddCollisionEventForDescendants(event, child.value);
    }
}

void CObject::ExpandCollisionEvents()
{
    if ((flags & OBJECT_FLAG_COLLISIONS_EXPANDED) != 0)
        return;
    if (parent != nullptr && (parent->flags & OBJECT_FLAG_COLLISIONS_EXPANDED) == 0)
        parent->ExpandCollisionEvents();

    struct Pair {
        CEvent* event;
        const CObject* target;
    };
    std::vector<Pair> pairs;
    for (const auto& entry : events) {
        if (!IsCollisionKey(entry.key))
            continue;
        const CObject* target = Object_GetDefinition(SubtypeOf(entry.key));
        if (target != nullptr && target->children.Used() > 0)
            pairs.push_back({entry.value, target});
    }
    for (const Pair& pair : pairs)
        AddCollisionEventForDescendants(pair.event, pair.target);

    if (parent != nullptr) {
        // The parent's expansions carry down.
        for (const auto& entry : parent->events) {
            if (IsCollisionKey(entry.key) && Object_Exists(SubtypeOf(entry.key)) && events.Find(entry.key) == nullptr)
                events.Insert(entry.key, entry.value);
        }
    }
    flags |= OBJECT_FLAG_COLLISIONS_EXPANDED;
}
