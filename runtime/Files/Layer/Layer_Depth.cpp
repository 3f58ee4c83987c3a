// Moving a layer in the depth order, and merging a dynamic layer into another of the same depth.
#include "Files/Instance/Instance.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"

namespace {

// Null for elements of other kinds; an instance element may also hold a null instance, which the
// callers treat the same way.
CInstance* InstanceOf(const CLayerElement* element)
{
    return element->kind == LAYER_ELEMENT_INSTANCE ? static_cast<const CLayerInstanceElement*>(element)->instance
                                                   : nullptr;
}

bool InDeactivatedList(const CLayerElement* element)
{
    const CInstance* instance = InstanceOf(element);
    return instance != nullptr && (instance->flags & INSTANCE_FLAG_IN_DEACTIVATED_LIST) != 0;
}

// Not the opposite of InDeactivatedList: an element without an instance is false in both, and that
// is what puts it in the middle run.
bool HoldsListedActive(const CLayerElement* element)
{
    const CInstance* instance = InstanceOf(element);
    return instance != nullptr && (instance->flags & INSTANCE_FLAG_IN_DEACTIVATED_LIST) == 0;
}

// A null position means the end of the list, so an empty target needs no case of its own.
void InsertBefore(CLayerElementList& list, CLayerElement* before, CLayerElement* element)
{
    if (before == nullptr)
        list.PushBack(element);
    else if (before->previous != nullptr)
        list.InsertAfter(before->previous, element);
    else
        list.PushFront(element);
}

// The moved layer's elements join the target in three runs, so the target keeps its order:
// active instances first, other elements in the middle, deactivated instances last.
void Merge(RoomLayers* room, CLayer* moved, CLayer* target)
{
    CLayerElementList& from = moved->elements;
    CLayerElementList& into = target->elements;
    // Done before any element is unlinked, while the whole list can still be walked. The element
    // points to its layer, but the instance holds the layer's id, so both have to change.
    for (CLayerElement* element = from.head; element != nullptr; element = element->next) {
        element->layer = target;
        if (CInstance* instance = InstanceOf(element))
            instance->layer = target->id;
    }

    CLayerElement* targetLastActive = nullptr;
    CLayerElement* targetFirstDeactivated = nullptr;
    // Finds the two borders in the target: the last active instance ahead of the deactivated ones,
    // and the first deactivated one. Either stays null when there is none.
    for (CLayerElement* at = into.head; at != nullptr; at = at->next) {
        if (InDeactivatedList(at)) {
            targetFirstDeactivated = at;
            break;
        }
        if (HoldsListedActive(at))
            targetLastActive = at;
    }
    // Saved before the run is put in front, since the target's head changes with it.
    CLayerElement* targetOldHead = into.head;

    // The leading active run moves as one piece.
    CLayerElement* runLast = nullptr;
    int32_t runCount = 0;
    for (CLayerElement* at = from.head; at != nullptr && HoldsListedActive(at); at = at->next) {
        runLast = at;
        ++runCount;
    }
    if (runLast != nullptr) {
        CLayerElement* runFirst = from.head;
        from.head = runLast->next;
        (from.head != nullptr ? from.head->previous : from.tail) = nullptr;
        from.count -= runCount;
        // Cut off from the rest of the old list before the run is linked in, as its last element
        // still points there.
        runLast->next = nullptr;
        into.PrependRun(runFirst, runLast, runCount);
    }

    CLayerElement* middleAfter = targetLastActive;
    while (from.head != nullptr && !InDeactivatedList(from.head)) {
        CLayerElement* element = from.head;
        from.Remove(element);
        if (middleAfter != nullptr)
            into.InsertAfter(middleAfter, element);
        else
            InsertBefore(into, targetOldHead, element);
        // Keeps X, Y in order either way: behind an active instance A the list becomes A, X, Y,
        // and without one each goes in front of the old head, X first and then Y.
        middleAfter = middleAfter != nullptr ? element : nullptr;
    }
    // What remains starts at the first deactivated instance and goes ahead of the target's own, or
    // to the end if it has none.
    while (from.head != nullptr) {
        CLayerElement* element = from.head;
        from.Remove(element);
        InsertBefore(into, targetFirstDeactivated, element);
    }

    // The emptied layer leaves both the list and the id map before it is returned to the pool, and
    // its id is still needed for the second removal.
    room->list.Remove(moved);
    room->byId.Remove(moved->id);
    Layer_ReturnLayer(moved);
}

}  // namespace

// Keeps the list sorted by rising depth from the head. The layer may be merged away and returned
// to the pool here, so with mergeDynamic a caller must not use a dynamic layer's pointer
// afterwards.
void Layer_SetDepth(RoomLayers* room, CLayer* layer, int32_t depth, bool mergeDynamic)
{
    if (room == nullptr || layer == nullptr || layer->depth == depth)
        return;
    const bool towardsHead = depth < layer->depth;
    layer->depth = depth;
    const bool mayMerge = layer->dynamic && mergeDynamic;

    CLayer* at = towardsHead ? layer->previous : layer->next;
    // Stops at the first layer strictly beyond the new depth, passing those of equal depth. With
    // depths -5, 10, 10, 50, moving 50 to 10 puts it right behind -5, and moving -5 to 10 puts it
    // right before 50.
    for (; at != nullptr; at = towardsHead ? at->previous : at->next) {
        if (mayMerge && at->dynamic && at->depth == depth) {
            Merge(room, layer, at);
            return;
        }
        if (towardsHead ? at->depth < depth : at->depth > depth)
            break;
    }
    CLayer* neighbour = towardsHead ? layer->previous : layer->next;
    // The nearest neighbour is already beyond the new depth, so the layer keeps its place and only
    // the number changes.
    if (at != nullptr && at == neighbour)
        return;
    room->list.Remove(layer);
    if (towardsHead) {
        if (at != nullptr)
            room->list.InsertAfter(at, layer);
        else
            room->list.PushFront(layer);
    } else {
        if (at != nullptr)
            room->list.InsertBefore(at, layer);
        else
            room->list.PushBack(layer);
    }
}
