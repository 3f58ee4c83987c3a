// The collision queries over the tree or the instance lists.

#include "Files/Collision/Collision_Queries.h"

#include "Files/Collision/Collision.h"
#include "Files/Debug/Console.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Services/AssetServices.h"

namespace {

// False for negative targets and for instance ids, so that neither is used to look up an object.
bool IsObjectIndex(int32_t target) { return target >= 0 && target < INSTANCE_OBJECT_LIMIT; }

// The box is made current first, without moving a tree entry.
void InsertUnlessExcluded(CInstance* instance)
{
    // Without a mask sprite there is no box to enter, and the mask keeps out managed instances
    // while they are excluded.
    if ((instance->flags & Collision_State().exclusionMask) != 0
        || !g_AssetServices.spriteExists(Instance_MaskSprite(instance)))
        return;
    Instance_RefreshBoundingBox(instance);
    Collision_InsertInstance(instance);
}

// Leaves out instances of descendants, for a caller that goes through the objects one by one and
// would otherwise meet them again.
void InsertOwnInstances(const CObject* object)
{
    for (auto* node = object->ownInstances.First(); node != nullptr; node = node->next)
        InsertUnlessExcluded(node->item);
}

void InsertFamily(CObject* object)
{
    // The mark tells Collision_PrepareTree that the family is in the tree, so the next query does
    // not insert it again. A rebuild that resets the marks brings the insertion back.
    object->MarkCollisionQueried();
    for (auto* node = object->familyInstances.First(); node != nullptr; node = node->next)
        InsertUnlessExcluded(node->item);
}

// ---- Walks ----

struct Match {
    // Null when the caller wants a single instance; the first match then ends the query. With a
    // list, the walk goes on and collects the rest.
    InstanceMatches* list;
    CInstance* first = nullptr;

    // True when the query is over.
    bool Take(CInstance* instance)
    {
        if (first == nullptr)
            first = instance;
        if (list == nullptr)
            return true;
        list->push_back(instance);
        return false;
    }
};

// Walks what the target names: every instance of the room, one instance, or an object's family.
template <typename Visit>
void WalkTarget(int32_t target, Visit&& visit)
{
    if (target == TARGET_ALL) {
        if (g_RunRoom == nullptr)
            return;
        for (CInstance* instance = g_RunRoom->active.first; instance != nullptr;) {
            // Read before the visit, so that the walk can go on even if the visit takes the
            // instance out of the list.
            CInstance* next = instance->roomNext;
            if (visit(instance))
                return;
            instance = next;
        }
        return;
    }
    // An id names at most one instance, so the visitor's answer has nothing left to stop.
    if (target >= INSTANCE_ID_FIRST) {
        if (CInstance* instance = Instance_FindById(target))
            visit(instance);
        return;
    }
    // Negative targets other than TARGET_ALL end up here with no object, and the walk visits
    // nothing.
    const CObject* object = IsObjectIndex(target) ? Object_GetDefinition(target) : nullptr;
    if (object == nullptr)
        return;
    for (auto* node = object->familyInstances.First(); node != nullptr;) {
        auto* next = node->next;
        if (visit(node->item))
            return;
        node = next;
    }
}

// The walk of a shape query: live candidates, the caller skipped when asked.
template <typename Test>
CInstance* WalkShape(CInstance* self, int32_t target, bool notMe, InstanceMatches* list, const Test& test)
{
    // The caller itself is the single candidate and is to be skipped, so there is no need to look.
    if (notMe && target >= INSTANCE_ID_FIRST && self != nullptr && self->id == target)
        return nullptr;
    Match match{list};
    WalkTarget(target, [&](CInstance* candidate) {
        // The shape test comes last, as the costly one. False keeps the walk going; Match::Take
        // alone can end it.
        if (!candidate->IsLive() || (notMe && candidate == self) || !test(candidate))
            return false;
        return match.Take(candidate);
    });
    return match.first;
}

// What a tree search needs while it runs, passed through the tree's untyped context pointer. The
// test is held by pointer and has to outlive the search.
template <typename Test>
struct TreeVisit {
    int32_t target;
    CInstance* self;
    bool notMe;
    const Test* test;
    Match match;

    static bool Visit(CInstance* candidate, void* context)
    {
        // The tree reads the answer the other way round from WalkTarget: true means go on. That is
        // why a rejected candidate returns true and the result of Take is negated.
        auto* visit = static_cast<TreeVisit*>(context);
        if (!candidate->IsLive() || (visit->notMe && candidate == visit->self))
            return true;
        if (visit->target < 0 && visit->target != TARGET_ALL)
            DebugConsole->Output("not sure if this should happen\n");
        // The tree mixes the instances of different objects, so the target has to be checked here;
        // in WalkTarget the choice of list has already done that.
        if (!Collision_MatchesTarget(candidate, visit->target) || !(*visit->test)(candidate))
            return true;
        return !visit->match.Take(candidate);
    }
};

template <typename Test>
CInstance* SearchTree(
    const RTreeRect& area, CInstance* self, int32_t target, bool notMe, InstanceMatches* list, const Test& test)
{
    // Lives on the stack, which is enough because the matches are read as soon as the search
    // returns.
    TreeVisit<Test> visit{target, self, notMe, &test, Match{list}};
    int32_t hits = 0;
    Collision_Tree()->Search(area, &hits, TreeVisit<Test>::Visit, &visit);
    return visit.match.first;
}

// The same visit as SearchTree, but the tree is walked along the segment, which passes over boxes
// that merely lie in its bounding rectangle.
template <typename Test>
CInstance* SearchTreeLine(float x1, float y1, float x2, float y2, CInstance* self, int32_t target, bool notMe,
    InstanceMatches* list, const Test& test)
{
    TreeVisit<Test> visit{target, self, notMe, &test, Match{list}};
    Collision_Tree()->SearchLine(x1, y1, x2, y2, TreeVisit<Test>::Visit, &visit);
    return visit.match.first;
}

// Shape queries take their corners in either order, while a tree rectangle is given as left, top,
// right, bottom.
RTreeRect Normalised(float x1, float y1, float x2, float y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The instance's position and box, put back after a trial move.
struct SavedPlace {
    float x, y, left, top, right, bottom;

    explicit SavedPlace(const CInstance* instance)
        : x(instance->x), y(instance->y), left(instance->bbox_left), top(instance->bbox_top),
          right(instance->bbox_right), bottom(instance->bbox_bottom)
    {
    }

    // Writes the fields directly instead of calling SetPosition, so that putting the instance back
    // is not itself treated as a move.
    void RestoreValues(CInstance* instance) const
    {
        instance->x = x;
        instance->y = y;
        instance->bbox_left = left;
        instance->bbox_top = top;
        instance->bbox_right = right;
        instance->bbox_bottom = bottom;
    }
};
}  // namespace

// An object index also matches instances of its descendants, while an id matches that one
// instance.
bool Collision_MatchesTarget(const CInstance* instance, int32_t target)
{
    if (target == TARGET_ALL)
        return true;
    if (target >= INSTANCE_ID_FIRST)
        return instance->id == target;
    return instance->object_index == target || (instance->object != nullptr && instance->object->HasAncestor(target));
}

// Chooses how a query finds its candidates and, where needed, first fills the tree with instances
// that collision events alone would not have put there. Callers must act on the answer: Tree to
// search, Lists to walk, Nothing to give up.
TreeDecision Collision_PrepareTree(int32_t target, CObject** out)
{
    CollisionState& state = Collision_State();
    CObject* object = IsObjectIndex(target) ? Object_GetDefinition(target) : nullptr;
    *out = object;
    // Managed instances are not in the tree while excluded, and a lookup by id is quicker than a
    // search.
    if ((state.managedExcluded && object != nullptr && (object->flags & OBJECT_FLAG_MANAGED) != 0)
        || target >= INSTANCE_ID_FIRST)
        return TreeDecision::Lists;
    if (target == TARGET_ALL) {
        // The first query for all instances fills the tree; later ones find this mark and skip the
        // loop.
        if (state.queryAll)
            return TreeDecision::Tree;
        state.queryAll = true;
        Collision_Tree();
        for (int32_t index = 0; index < g_Objects.count; ++index) {
            CObject* each = Object_GetDefinition(index);
            // Objects with collision events or an earlier query already have their instances in
            // the tree.
            if (each == nullptr
                || (each->flags & (OBJECT_FLAG_HAS_COLLISION_EVENTS | OBJECT_FLAG_COLLISION_QUERIED)) != 0)
                continue;
            each->flags |= OBJECT_FLAG_COLLISION_QUERIED;
            // Own instances are enough, since the loop comes to the descendants as objects of
            // their own.
            InsertOwnInstances(each);
        }
        return TreeDecision::Tree;
    }
    // Also the way out for an index with no object and for negative targets other than TARGET_ALL.
    if (object == nullptr || object->familyInstances.Count() == 0)
        return TreeDecision::Nothing;
    // A family smaller than the height of the tree is quicker to walk: with a root at level 3, one
    // or two instances go by the lists.
    if (object->familyInstances.Count() < Collision_Tree()->Root()->level)
        return TreeDecision::Lists;
    if ((object->flags & (OBJECT_FLAG_HAS_COLLISION_EVENTS | OBJECT_FLAG_COLLISION_QUERIED)) != 0 || state.queryAll)
        return TreeDecision::Tree;
    // First query for this object: its family goes in now and stays until a rebuild resets the
    // marks.
    InsertFamily(object);
    return TreeDecision::Tree;
}

// ---- Place queries ----

CInstance* CInstance::InstancePlace(float atX, float atY, int32_t target, InstanceMatches* list)
{
    if (g_RunRoom == nullptr)
        return nullptr;
    CObject* object;
    const TreeDecision decision = Collision_PrepareTree(target, &object);
    if (decision == TreeDecision::Nothing)
        return nullptr;
    const auto meets = [this](CInstance* candidate) { return Collision_Instance(candidate, this, false); };
    if (decision == TreeDecision::Tree) {
        // Must come before the trial move, so that pending moves are entered while this instance
        // still stands at its real place.
        Collision_RefreshTree();
        // The box is saved next, so it has to be current or an old one would be put back.
        Instance_RefreshBoundingBox(this);
        const SavedPlace saved(this);
        SetPosition(atX, atY);
        // The search area is taken from the box, which must first follow the position to the trial
        // place.
        Compute_BoundingBox(this);
        CInstance* found = SearchTree(Collision_InstanceRect(this), this, target, true, list, meets);
        saved.RestoreValues(this);
        return found;
    }
    const float fromX = x;
    const float fromY = y;
    SetPosition(atX, atY);
    CInstance* found = WalkShape(this, target, false, list,
        [this](CInstance* candidate) { return candidate != this && Collision_Instance(candidate, this, true); });
    SetPosition(fromX, fromY);
    // On this path the matches are handed over in the list alone, so a caller that passes one must
    // read it and not the return value.
    return list != nullptr ? nullptr : found;
}

bool CInstance::PlaceMeeting(int32_t target, float atX, float atY)
{
    return InstancePlace(atX, atY, target, nullptr) != nullptr;
}

// Like InstancePlace without a list, but the answer is turned round: true when nothing of the
// target is met, which includes having no room.
bool CInstance::PlaceEmpty(float atX, float atY, int32_t target)
{
    if (g_RunRoom == nullptr)
        return true;
    CObject* object;
    const TreeDecision decision = Collision_PrepareTree(target, &object);
    if (decision == TreeDecision::Nothing)
        return true;
    const float fromX = x;
    const float fromY = y;
    const auto meets
        = [this](CInstance* candidate) { return candidate != this && Collision_Instance(candidate, this, true); };
    CInstance* found;
    if (decision == TreeDecision::Tree) {
        // Refreshed before the trial move, for the same reason as in InstancePlace.
        Collision_RefreshTree();
        SetPosition(atX, atY);
        Compute_BoundingBox(this, BoxTree::Update);
        found = SearchTree(Collision_InstanceRect(this), this, target, true, nullptr, meets);
    } else {
        SetPosition(atX, atY);
        found = WalkShape(this, target, true, nullptr, meets);
    }
    // SetPosition queues the instance for the next tree refresh, so the trial box does not outlast
    // the query.
    SetPosition(fromX, fromY);
    return found == nullptr;
}

// Asks about solid instances alone. It needs no Collision_PrepareTree, because solid ones are in
// the tree whether or not a query has named their object.
bool CInstance::PlaceFree(float atX, float atY)
{
    if (g_RunRoom == nullptr)
        return true;
    const float fromX = x;
    const float fromY = y;
    const auto solidMeets = [this](CInstance* candidate) {
        return (candidate->flags & INSTANCE_FLAG_SOLID) != 0 && candidate->id != id
            && Collision_Instance(candidate, this, true);
    };
    CInstance* found;
    // The tree lacks managed instances now, solid ones among them, so the room's whole list is
    // walked instead.
    if (Collision_State().managedExcluded) {
        SetPosition(atX, atY);
        found = WalkShape(this, TARGET_ALL, true, nullptr, solidMeets);
    } else {
        Collision_RefreshTree();
        SetPosition(atX, atY);
        Compute_BoundingBox(this, BoxTree::Update);
        found = SearchTree(Collision_InstanceRect(this), this, TARGET_ALL, true, nullptr, solidMeets);
    }
    SetPosition(fromX, fromY);
    return found == nullptr;
}

// ---- Shape queries ----

CInstance* Collision_QueryPoint(
    CInstance* self, float x, float y, int32_t target, bool precise, bool notMe, InstanceMatches* list)
{
    // Goes by the lists whatever the target is, so it needs neither a prepared nor a refreshed
    // tree.
    return WalkShape(self, target, notMe, list, [&](CInstance* candidate) {
        // An up-to-date box the point lies off settles the candidate here, without the full test's call.
        if ((candidate->flags & INSTANCE_FLAG_BBOX_DIRTY) == 0
            && Collision_PointOffEitherBox(
                candidate->bbox_left, candidate->bbox_top, candidate->bbox_right, candidate->bbox_bottom, x, y))
            return false;
        return Instance_CollisionPoint(candidate, x, y, precise);
    });
}

CInstance* Collision_QueryEllipse(CInstance* self, float x1, float y1, float x2, float y2, int32_t target, bool precise,
    bool notMe, InstanceMatches* list)
{
    // By the lists as well; the corners go to the shape test as given.
    return WalkShape(self, target, notMe, list,
        [&](CInstance* candidate) { return Instance_CollisionEllipse(candidate, x1, y1, x2, y2, precise); });
}

CInstance* Collision_QueryRectangle(CInstance* self, float x1, float y1, float x2, float y2, int32_t target,
    bool precise, bool notMe, InstanceMatches* list)
{
    CObject* object;
    const TreeDecision decision = Collision_PrepareTree(target, &object);
    if (decision == TreeDecision::Nothing)
        return nullptr;
    const auto meets
        = [&](CInstance* candidate) { return Instance_CollisionRectangle(candidate, x1, y1, x2, y2, precise); };
    if (decision == TreeDecision::Lists)
        return WalkShape(self, target, notMe, list, meets);
    // Entries of instances that moved since the last refresh would otherwise be searched at their
    // old places.
    Collision_RefreshTree();
    // The corners are ordered for the tree's area alone; the shape test still gets them as the
    // caller gave them.
    return SearchTree(Normalised(x1, y1, x2, y2), self, target, notMe, list, meets);
}

CInstance* Collision_QueryLine(CInstance* self, float x1, float y1, float x2, float y2, int32_t target, bool precise,
    bool notMe, InstanceMatches* list)
{
    CObject* object;
    const TreeDecision decision = Collision_PrepareTree(target, &object);
    if (decision == TreeDecision::Nothing)
        return nullptr;
    const auto meets = [&](CInstance* candidate) { return Instance_CollisionLine(candidate, x1, y1, x2, y2, precise); };
    if (decision == TreeDecision::Lists)
        return WalkShape(self, target, notMe, list, meets);
    Collision_RefreshTree();
    // The end points are not reordered: sorting x and y separately could turn the segment into the
    // other diagonal.
    return SearchTreeLine(x1, y1, x2, y2, self, target, notMe, list, meets);
}

// Precise, with no caller to leave out, so the instance that asks can find itself.
CInstance* Instance_AtPosition(float x, float y, int32_t target, InstanceMatches* list)
{
    return Collision_QueryPoint(nullptr, x, y, target, true, false, list);
}

// ---- Nearest, furthest, count ----

namespace {
template <typename Better>
CInstance* Extreme(float x, float y, int32_t target, float start, Better better)
{
    // Nearest and furthest are meant for a choice among several; an id gives null even when that
    // instance exists.
    if (target >= INSTANCE_ID_FIRST)
        return nullptr;
    CInstance* chosen = nullptr;
    float chosenDistance = start;
    WalkTarget(target, [&](CInstance* candidate) {
        if (!candidate->IsLive())
            return false;
        const float dx = candidate->x - x;
        const float dy = candidate->y - y;
        // The squared distance orders candidates as the distance would, without a root.
        const float distance = dx * dx + dy * dy;
        // Both comparisons are strict, so of two instances equally far away the one visited first
        // is kept.
        if (better(distance, chosenDistance)) {
            chosen = candidate;
            chosenDistance = distance;
        }
        return false;
    });
    return chosen;
}

bool IsOfObject(const CInstance* instance, int32_t objectIndex)
{
    return instance->object_index == objectIndex
        || (instance->object != nullptr && instance->object->HasAncestor(objectIndex));
}
}  // namespace

CInstance* Instance_Nearest(float x, float y, int32_t target)
{
    // Starts from the largest float, so the first finite distance below it is taken. A distance
    // that is NaN or overflows to infinity is not.
    return Extreme(x, y, target, 3.4028235e38f, [](float distance, float best) { return distance < best; });
}

CInstance* Instance_Furthest(float x, float y, int32_t target)
{
    // Starts below 0, so an instance exactly at the point, with distance 0, can still be chosen.
    return Extreme(x, y, target, -1.0f, [](float distance, float best) { return distance > best; });
}

int Instance_Count(int32_t target)
{
    if (g_RunRoom == nullptr)
        return 0;
    if (target >= INSTANCE_ID_FIRST) {
        const CInstance* instance = Instance_FindById(target);
        return instance != nullptr && instance->IsLive() ? 1 : 0;
    }
    int count = 0;
    if (target == TARGET_ALL) {
        for (const CInstance* instance = g_RunRoom->active.first; instance != nullptr; instance = instance->roomNext)
            count += instance->IsLive() ? 1 : 0;
        return count;
    }
    const CObject* object = IsObjectIndex(target) ? Object_GetDefinition(target) : nullptr;
    if (object == nullptr)
        return 0;
    // Instances with a pending change of object are left out here, as this list may still hold
    // them under the old one. The next loop counts them by the object they now name, so a change
    // from A to B counts for B at once.
    for (auto* node = object->familyInstances.First(); node != nullptr; node = node->next)
        count += node->item->IsLive() && (node->item->flags & INSTANCE_FLAG_OBJECT_CHANGED) == 0 ? 1 : 0;
    const InstanceArray& changed = g_Instances.changedObjects;
    for (int index = 0; index < changed.Count(); ++index)
        count += changed[index]->IsLive() && IsOfObject(changed[index], target) ? 1 : 0;
    const InstanceArray& activated = g_Instances.activationChanges;
    // Adds instances with a pending activation change that are still flagged as deactivated,
    // judged by their object and not by a family list.
    for (int index = 0; index < activated.Count(); ++index) {
        const CInstance* instance = activated[index];
        count += instance->IsLive() && (instance->flags & INSTANCE_FLAG_IN_DEACTIVATED_LIST) != 0
                && IsOfObject(instance, target)
            ? 1
            : 0;
    }
    return count;
}

// ---- Managed instances ----

void Collision_ExcludeManagedInstances()
{
    // The mask and the switch are set before the rebuild, which is to leave managed instances out.
    // The switch also sends queries for managed objects, and PlaceFree, to the lists.
    Collision_State().exclusionMask |= INSTANCE_FLAG_MANAGED;
    Collision_State().managedExcluded = true;
    Collision_RebuildTree(true);
}

// Undoes the exclusion in the same order, clearing just the managed bit of the mask; the rebuild
// then puts those that qualify back in the tree. Query marks are reset, so the next query inserts
// its family anew.
void Collision_IncludeManagedInstances()
{
    Collision_State().exclusionMask &= ~INSTANCE_FLAG_MANAGED;
    Collision_State().managedExcluded = false;
    Collision_RebuildTree(true);
}
