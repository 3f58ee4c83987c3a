// The collision pass of the step and the marking of the objects that have collision events.

#include <vector>

#include "Files/Collision/Collision.h"
#include "Files/Debug/Console.h"
#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Services/AssetServices.h"
#include "Host/Timing.h"

namespace {
// The game uses the pair set: the header's usage word has this bit (every bit when the header
// predates the word).
constexpr uint64_t USAGE_COLLISION_PAIRS = uint64_t{1} << 57;

bool HasEventWith(const CObject* owner, int32_t targetIndex)
{
    return owner != nullptr && owner->GetEvent(EVENT_TYPE_COLLISION, targetIndex) != nullptr;
}

// Context of one tree search, handed through the void pointer; it lives on the stack of FindPairs
// for that search only.
struct PairSearch {
    CollisionState* state;
    CInstance* first;
};

bool AddPairIfEvent(CInstance* candidate, void* context)
{
    auto* search = static_cast<PairSearch*>(context);
    CInstance* first = search->first;
    // One event in either direction is enough, as both are performed later. The stamp stops
    // doubles: if A and B are both queued and A is searched first, A is stamped, so B's search
    // finds A and skips it.
    if (candidate != first && candidate->collisionStamp != search->state->pass
        && (HasEventWith(first->object, candidate->object_index)
            || HasEventWith(candidate->object, first->object_index)))
        search->state->pairs.emplace_back(first, candidate);
    // True lets the search go on to the remaining boxes, whether or not this one made a pair.
    return true;
}

void MoveBack(CInstance* instance)
{
    instance->SetPosition(instance->xprevious, instance->yprevious);
    // The path position goes back together with the place, so that AdvancePath starts again from
    // where the step began.
    if (instance->pathState != nullptr)
        instance->pathState->path_position = instance->pathState->path_positionprevious;
}

bool EitherSolid(const CInstance* first, const CInstance* second)
{
    return ((first->flags | second->flags) & INSTANCE_FLAG_SOLID) != 0;
}

// Both events, with solid instances held at their previous places; afterwards the solid ones try
// their motion again and go back when they still meet.
void PerformPairEvents(CInstance* first, CInstance* second)
{
    if (EitherSolid(first, second)) {
        MoveBack(first);
        MoveBack(second);
    }
    Event_Perform(first, second, EVENT_TYPE_COLLISION, second->object_index);
    Event_Perform(second, first, EVENT_TYPE_COLLISION, first->object_index);
    // Asked again because the events may have changed the solid flags.
    if (!EitherSolid(first, second))
        return;
    // Repeats the motion with the speeds the events left behind. An instance without a path, put
    // back at x 100 with hspeed 4, is tried at 104; if its event set hspeed to 0, it stays at 100.
    for (CInstance* mover : {first, second}) {
        mover->AdvancePath();
        mover->SetPosition(mover->x + mover->hspeed, mover->y + mover->vspeed);
    }
    // Both go back, not just the solid one, so the pair ends the step at its previous places.
    if (Collision_Instance(first, second, true)) {
        MoveBack(first);
        MoveBack(second);
    }
}

void HandlePair(CollisionState& state, CInstance* first, CInstance* second)
{
    // Pairs were found by overlapping boxes before the first event ran. Earlier events may since
    // have moved or deactivated an instance, so the pair must still hold now.
    if (!Collision_Instance(first, second, false) || ((first->flags | second->flags) & INSTANCE_FLAG_DEACTIVATED) != 0)
        return;
    ++state.events;
    second->QueueCollisionEvents();
    PerformPairEvents(first, second);
}

// Instances with a precise mask of several frames may meet again without moving.
bool TestAgainNextPass(const CInstance* instance)
{
    const int32_t sprite = Instance_MaskSprite(instance);
    return (instance->flags & INSTANCE_FLAG_PRECISE_MASK) != 0 && g_AssetServices.spriteExists(sprite)
        && g_AssetServices.spriteFrameCount(sprite) > 1;
}

// Empties the event list into state.pairs without performing events, so that event code cannot
// disturb the tree or the list during the search. Needs state.tree to be set.
void FindPairs(CollisionState& state, std::vector<CInstance*>* again)
{
    // Moved instances must have their new boxes in the tree before the first search.
    Collision_RefreshTree();
    InstanceList& list = state.eventList;
    while (!list.IsEmpty()) {
        CInstance* instance = list.head.next->instance;
        // Unlinked before the live test, so that a dead instance is dropped and the loop still
        // ends.
        list.Remove(list.head.next);
        if (!instance->IsLive())
            continue;
        PairSearch search{&state, instance};
        state.tree->Search(Collision_InstanceRect(instance), &state.treeHits, AddPairIfEvent, &search);
        // Collected aside: putting the instance back into the list here would keep this loop from
        // ending.
        if (TestAgainNextPass(instance))
            again->push_back(instance);
        // Set after the instance's own search, so that later searches in this pass leave out pairs
        // it has already offered.
        instance->collisionStamp = state.pass;
    }
}

// Managed instances stay out of the tree while a rollback game runs; their objects' pairs are
// tested instance by instance.
void ManagedPass(CollisionState& state)
{
    for (const uint64_t key : state.pairSet) {
        // The key's low half is the smaller object index and its high half the larger.
        CObject* low = Object_GetDefinition(static_cast<int32_t>(key & 0xFFFFFFFFu));
        CObject* high = Object_GetDefinition(static_cast<int32_t>(key >> 32));
        // Pairs with no managed object are left to the tree pass.
        if (low == nullptr || high == nullptr || ((low->flags | high->flags) & OBJECT_FLAG_MANAGED) == 0)
            continue;
        for (auto* c = low->ownInstances.First(); c != nullptr; c = c->next) {
            for (auto* d = high->ownInstances.First(); d != nullptr; d = d->next) {
                if (c->item->IsLive() && d->item->IsLive() && Collision_Instance(c->item, d->item, true))
                    PerformPairEvents(c->item, d->item);
            }
        }
    }
}
}  // namespace

// Works in two phases: first gather pairs from the tree, then perform their events. The queue for
// the next pass is prepared in between.
void HandleCollision()
{
    CollisionState& state = Collision_State();
    state.pairs.clear();
    std::vector<CInstance*> again;
    if (state.tree != nullptr)
        FindPairs(state, &again);
    // The stamps set by FindPairs turn stale here, so the same pairs can be found again in the
    // next pass.
    ++state.pass;
    state.treeHits = 0;
    state.testedPairs = 0;
    // Must come before the events, whose newly queued instances belong to the next pass. Without a
    // tree nothing was searched, and the waiting entries are discarded here.
    state.eventList.Clear();
    for (CInstance* instance : again)
        state.eventList.Prepend(&instance->collisionEventLink);
    // Pairs are read by index: an event may queue more work but never adds pairs.
    for (size_t index = 0; index < state.pairs.size(); ++index)
        HandlePair(state, state.pairs[index].first, state.pairs[index].second);
    if (state.managedExcluded)
        ManagedPass(state);
}

// Marks both sides of each collision event whose objects exist, and records the pair only in
// complex mode. The marks let instances of those objects into the collision tree.
void CreateColPairs()
{
    const int64_t start = Timing_Time();
    CollisionState& state = Collision_State();
    // A new object table: the pairs of an earlier one name other objects.
    state.pairSet.clear();
    bool complex = g_Objects.hasManagedObjects || (GameData_State().optionWord & USAGE_COLLISION_PAIRS) != 0;
    // Without managed objects or the usage bit, a single object that uses physics still turns
    // complex mode on, and the search stops there.
    for (int32_t index = 0; index < g_Objects.count && !complex; ++index) {
        const CObject* object = Object_GetDefinition(index);
        complex = object != nullptr && object->usesPhysics;
    }
    int32_t withEvents = 0;
    for (int32_t index = 0; index < g_Objects.count; ++index) {
        CObject* object = Object_GetDefinition(index);
        if (object == nullptr)
            continue;
        bool counted = false;
        for (const auto& entry : object->events) {
            // An event key holds the type in its upper 32 bits and the target's object index in
            // its lower 32.
            if ((entry.key >> 32) != EVENT_TYPE_COLLISION)
                continue;
            object->flags |= OBJECT_FLAG_HAS_COLLISION_EVENTS;
            const auto targetIndex = static_cast<int32_t>(entry.key & 0xFFFFFFFF);
            CObject* target = Object_GetDefinition(targetIndex);
            // The index may name no object; the owner keeps its mark, but no pair is recorded.
            if (target != nullptr)
                target->flags |= OBJECT_FLAG_HAS_COLLISION_EVENTS;
            if (!complex)
                continue;
            // Counts an object once however many collision events it has; outside complex mode the
            // count stays 0.
            if (!counted) {
                ++withEvents;
                counted = true;
            }
            if (target != nullptr) {
                const uint64_t larger = static_cast<uint32_t>(std::max(index, targetIndex));
                const uint64_t smaller = static_cast<uint32_t>(std::min(index, targetIndex));
                // Ordering the indexes makes both directions one entry: 2 with 7 and 7 with 2 both
                // give (7 << 32) | 2, which is 30064771074.
                state.pairSet.insert((larger << 32) | smaller);
            }
        }
    }
    const int64_t elapsed = Timing_Time() - start;
    // The seconds are cut to whole milliseconds by the integer division: 12345 microseconds print
    // as 0.012000, while the second figure keeps the full value.
    OutputConsole->Output("CreateColPairs took %lfs %lld usecs for %d object types obj_col_numb=%d physobjcount=%d "
                          "resizes %d final size %d\n",
        static_cast<double>(elapsed / 1000) / 1000.0, static_cast<long long>(elapsed), g_Objects.count, 0, withEvents,
        0, static_cast<int>(state.pairSet.size()));
}
