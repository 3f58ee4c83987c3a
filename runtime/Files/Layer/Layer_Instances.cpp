/*
 * Puts instances on layers and takes them off, keeping in step the instance's flag, layer id and
 * depth, the element in the layer's list and the room's lookup tables. Placement picks a layer and
 * leaves the linking to insertion; a depth change either moves the layer or removes the instance
 * and places it again. The on-layer flag is the gate: placing and inserting do nothing while it is
 * set, removing does nothing while it is clear.
 */
#include "Files/Layer/Layer_Instances.h"

#include <cmath>
#include <cstdlib>

#include "Files/Debug/Console.h"
#include "Files/Instance/Instance.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"

namespace {

bool OnLayer(const CInstance* instance) { return (instance->flags & INSTANCE_FLAG_ON_LAYER) != 0; }

// The element may be filed before its instance is there, so a result that is not null can still
// have a null instance. Null means nothing is filed under the id.
CLayerInstanceElement* FiledElement(RoomLayers* room, int32_t instanceId)
{
    auto* found = room->instanceElements.Find(instanceId);
    return found != nullptr ? found->value : nullptr;
}

// Changes the instance alone; the element and the room's tables must be dealt with by the caller.
void ForgetLayer(CInstance* instance)
{
    instance->flags &= ~INSTANCE_FLAG_ON_LAYER;
    instance->layer = -1;
}

}  // namespace

void Layer_PlaceInstance(RoomLayers* room, CInstance* instance)
{
    if (!Layer_Globals().usesLayers || room == nullptr || instance == nullptr || OnLayer(instance))
        return;
    // An element of the room that waits for this instance decides its layer.
    const CLayerInstanceElement* waiting = FiledElement(room, instance->id);
    CLayer* layer = waiting != nullptr ? waiting->layer : nullptr;
    if (layer == nullptr && instance->layer != -1)
        layer = Layer_FindByID(room, instance->layer);
    if (layer == nullptr) {
        // The cast cuts toward zero, so 7.9 looks for depth 7 and -9.5 for depth -9.
        const auto depth = static_cast<int32_t>(instance->depth);
        // The early stop relies on the layers being sorted by rising depth. A layer of the right
        // depth that is not dynamic is passed over, so instances placed by depth do not end up on
        // it.
        for (CLayer* at = room->list.head; at != nullptr && at->depth <= depth; at = at->next)
            if (at->dynamic && at->depth == depth) {
                layer = at;
                break;
            }
        if (layer == nullptr)
            layer = Layer_CreateDynamic(room, depth);
    }
    Layer_InsertInstance(room, layer, instance);
}

void Layer_InsertInstance(RoomLayers* room, CLayer* layer, CInstance* instance)
{
    if (room == nullptr || layer == nullptr || instance == nullptr || OnLayer(instance))
        return;
    CLayerInstanceElement* element = FiledElement(room, instance->id);
    // The flag is clear but the element already holds an instance. Linking again would put the id
    // on two layers, so it is reported and nothing changes.
    if (element != nullptr && element->instance != nullptr) {
        DebugConsole->Output("Attempting to add instance %d multiple times to a layer\n", instance->id);
        return;
    }
    const bool reused = element != nullptr;
    if (!reused) {
        element = Layer_Pools().instances.Take();
        element->id = Layer_NextElementId();
        element->instanceId = instance->id;
    }
    // A waiting element keeps its place, so the instance follows the element's layer.
    CLayer* holder = reused && element->layer != nullptr ? element->layer : layer;
    element->instance = instance;
    element->built = true;
    instance->flags |= INSTANCE_FLAG_ON_LAYER;
    instance->layer = holder->id;
    // The layer's depth wins: an instance of depth 7.9 put on a layer of depth 7 has depth 7.0
    // afterwards.
    instance->depth = static_cast<float>(holder->depth);
    // A reused element is already in its layer's list, and linking it again would break the list
    // and its count. It is merely moved, and just when its instance is deactivated and belongs at
    // the tail.
    if (!reused)
        Layer_LinkElement(room, holder, element, (instance->flags & INSTANCE_FLAG_IN_DEACTIVATED_LIST) != 0);
    else if ((instance->flags & INSTANCE_FLAG_DEACTIVATED) != 0)
        Layer_ReorderInstanceElement(room, instance);
}

void Layer_RemoveInstance(RoomLayers* room, CInstance* instance)
{
    if (instance == nullptr || !OnLayer(instance))
        return;
    // When the layer id no longer names a layer there is no list to unlink from, so just the
    // instance's own fields are reset.
    if (CLayer* layer = Layer_FindByID(room, instance->layer))
        Layer_RemoveInstanceElement(room, layer, instance);
    else
        ForgetLayer(instance);
}

void Layer_RemoveInstanceElement(RoomLayers* room, CLayer* layer, CInstance* instance)
{
    if (room == nullptr || layer == nullptr || instance == nullptr || !OnLayer(instance))
        return;
    CLayerInstanceElement* element = FiledElement(room, instance->id);
    if (element == nullptr || element->layer == nullptr)
        return;
    if (element->layer != layer) {
        DebugConsole->Output(
            "Layer system integrity compromised, instance %d not on layer %d\n", instance->id, layer->id);
        return;
    }
    // All lookups drop the element before it goes back to the pool; otherwise a search by the old
    // id could return a node that has been reused for something else.
    room->elementsById.Remove(element->id);
    room->instanceElements.Remove(instance->id);
    if (room->lastFound == element)
        room->lastFound = nullptr;
    layer->elements.Remove(element);
    Layer_ReturnElement(element);
    ForgetLayer(instance);
    // A dynamic layer goes with its last element, so the caller must not use its layer pointer
    // after this call.
    if (layer->dynamic && layer->elements.count == 0)
        Layer_Destroy(room, layer->id);
}

void Layer_UpdateInstanceDepth(RoomLayers* room, CInstance* instance)
{
    if (room == nullptr || instance == nullptr || !OnLayer(instance))
        return;
    CLayer* layer = Layer_FindByID(room, instance->layer);
    if (layer == nullptr)
        return;
    // Depths are compared after truncation: going from 10 to 10.9 changes no layer, and the
    // instance keeps its 10.9.
    const auto depth = static_cast<int32_t>(instance->depth);
    if (depth == layer->depth)
        return;
    // The distance must be below 20. From depth 10 a move to 25 takes the layer along, while a
    // move to 30, exactly 20 away, sends the instance to another layer.
    if (std::fabs(instance->depth - static_cast<float>(layer->depth)) < 20.0f && layer->dynamic
        && layer->elements.count == 1) {
        if (layer->elements.head == FiledElement(room, instance->id))
            Layer_SetDepth(room, layer, depth, true);
        return;
    }
    Layer_RemoveInstanceElement(room, layer, instance);
    // The removal can return early and leave the flag set, and Layer_PlaceInstance would then
    // refuse the instance. Clearing the layer id also makes the new depth decide, unless a filed
    // element names a layer.
    ForgetLayer(instance);
    Layer_PlaceInstance(room, instance);
}

void Layer_ReorderInstanceElement(RoomLayers* room, CInstance* instance)
{
    if (!Layer_Globals().usesLayers || room == nullptr || instance == nullptr || !OnLayer(instance))
        return;
    CLayer* layer = Layer_FindByID(room, instance->layer);
    CLayerInstanceElement* element = FiledElement(room, instance->id);
    if (layer == nullptr || element == nullptr || element->layer == nullptr)
        return;
    CLayerElementList& list = element->layer->elements;
    // Taking the element out and pushing it back moves the same node, so its id, its table entries
    // and the layer's count stay as they were.
    list.Remove(element);
    if ((instance->flags & INSTANCE_FLAG_DEACTIVATED) != 0)
        list.PushBack(element);
    else
        list.PushFront(element);
}

std::string Layer_InstanceLayerName(RoomLayers* room, const CInstance* instance)
{
    if (instance == nullptr || !OnLayer(instance))
        return {};
    const CLayer* layer = Layer_FindByID(room, instance->layer);
    return layer != nullptr && layer->name ? *layer->name : std::string();
}

void Layer_PlaceCarriedInstance(RoomLayers* room, CInstance* instance, const std::string& layerName)
{
    if (!Layer_Globals().usesLayers || room == nullptr || instance == nullptr || OnLayer(instance))
        return;
    CLayer* layer = nullptr;
    if (!layerName.empty()) {
        layer = Layer_FindByName(room, layerName.c_str());
        if (layer == nullptr)
            layer = Layer_Create(room, static_cast<int32_t>(instance->depth), layerName.c_str());
    }
    // Layer_PlaceInstance reads this id next; -1 sends it on to the search by depth. A layer found
    // by name keeps its own depth, which the instance then takes over.
    instance->layer = layer != nullptr ? layer->id : -1;
    Layer_PlaceInstance(room, instance);
}

bool Layer_IsDeactivatedInstance(const CLayerElement* element)
{
    // The kind has to be tested first, as the cast below is valid for instance elements alone.
    if (element->kind != LAYER_ELEMENT_INSTANCE)
        return false;
    const CInstance* instance = static_cast<const CLayerInstanceElement*>(element)->instance;
    return instance != nullptr && (instance->flags & INSTANCE_FLAG_DEACTIVATED) != 0;
}
