/*
 * Keeps a room's layers in one list sorted by ascending depth, and each layer's elements in a list
 * of its own, with id maps beside them for lookups. Linking puts a record into its list and its
 * maps together; freeing takes it out of both before the record returns to its pool. Removal of
 * elements, whether of one, of a layer's or of a whole room's, runs through Layer_FreeElement,
 * which also lets go of the instance and the runtime part. A one-entry cache of the last element
 * found speeds up repeated lookups and is cleared when that element is freed.
 */
#include "Files/Layer/Layer_Operations.h"

#include <strings.h>

#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Commands.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Services/AnimationServices.h"

CLayer* Layer_FindByID(RoomLayers* room, int32_t id)
{
    if (room == nullptr)
        return nullptr;
    auto* found = room->byId.Find(id);
    return found != nullptr ? found->value : nullptr;
}

CLayer* Layer_FindByName(RoomLayers* room, const char* name)
{
    if (room == nullptr || name == nullptr)
        return nullptr;
    for (CLayer* layer = room->list.head; layer != nullptr; layer = layer->next)
        if (layer->name && strcasecmp(layer->name->c_str(), name) == 0)
            return layer;
    return nullptr;
}

CLayerElement* Layer_FindElement(RoomLayers* room, int32_t elementId, CLayer** layer)
{
    if (room == nullptr)
        return nullptr;
    CLayerElement* element = room->lastFound;
    // The cached pointer is trusted on its id alone, so an element must not be returned to its
    // pool while lastFound names it. A failed lookup leaves both the cache and *layer as they
    // were.
    if (element == nullptr || element->id != elementId) {
        auto* found = room->elementsById.Find(elementId);
        if (found == nullptr)
            return nullptr;
        element = found->value;
        room->lastFound = element;
    }
    if (layer != nullptr)
        *layer = element->layer;
    return element;
}

int32_t Layer_GetInstanceLayerID(RoomLayers* room, int32_t instanceId)
{
    if (room == nullptr)
        return -1;
    // Goes by the element, not the instance, so an element still waiting for its instance gives
    // its layer too.
    auto* found = room->instanceElements.Find(instanceId);
    if (found == nullptr || found->value->layer == nullptr)
        return -1;
    return found->value->layer->id;
}

void Layer_LinkLayer(RoomLayers* room, CLayer* layer)
{
    CLayer* before = room->list.head;
    // Stops at the first greater depth: with layers at 0, 5 and 10, a new layer of depth 5 goes in
    // before the 10 and so behind the existing 5.
    while (before != nullptr && before->depth <= layer->depth)
        before = before->next;
    if (before != nullptr)
        room->list.InsertBefore(before, layer);
    else
        room->list.PushBack(layer);
    room->byId.Insert(layer->id, layer);
}

namespace {

// An element that waits without an instance, or whose instance is deactivated, does not count as
// active.
bool HoldsActiveInstance(const CLayerElement* element)
{
    if (element->kind != LAYER_ELEMENT_INSTANCE)
        return false;
    const CInstance* instance = static_cast<const CLayerInstanceElement*>(element)->instance;
    return instance != nullptr && (instance->flags & INSTANCE_FLAG_DEACTIVATED) == 0;
}

// Unlinks the layer, takes it out of the id map when the map names it, and returns it to the pool.
void Unfile(RoomLayers* room, CLayer* layer)
{
    room->list.Remove(layer);
    // When two layers carry the same id the map can name just one, so the entry goes only if it is
    // this layer's. This has to precede the return to the pool, after which the record is no
    // longer the room's.
    if (auto* filed = room->byId.Find(layer->id); filed != nullptr && filed->value == layer)
        room->byId.Remove(layer->id);
    Layer_ReturnLayer(layer);
}

}  // namespace

CLayer* Layer_Create(RoomLayers* room, int32_t depth, const char* name)
{
    CLayer* layer = Layer_Pools().layers.Take();
    layer->id = Layer_NextLayerId();
    layer->depth = depth;
    if (name != nullptr)
        layer->name = name;
    if (room != nullptr)
        Layer_LinkLayer(room, layer);
    return layer;
}

CLayer* Layer_CreateDynamic(RoomLayers* room, int32_t depth)
{
    CLayer* layer = Layer_Create(room, depth, nullptr);
    layer->dynamic = true;
    return layer;
}

// The element's id, and an instance element's instanceId, must be set beforehand because both
// serve as map keys here.
void Layer_LinkElement(RoomLayers* room, CLayer* layer, CLayerElement* element, bool atTail)
{
    if (room == nullptr || layer == nullptr || element == nullptr)
        return;
    CLayerElementList& list = layer->elements;
    if (atTail) {
        list.PushBack(element);
    } else if (element->kind == LAYER_ELEMENT_INSTANCE) {
        list.PushFront(element);
    } else {
        // Finds the end of the unbroken run of active instances at the head. With A and B active
        // in the list A, B, sprite, a new tile gives A, B, tile, sprite; if the head is not an
        // active instance, the tile goes first.
        CLayerElement* lastActive = nullptr;
        for (CLayerElement* at = list.head; at != nullptr && HoldsActiveInstance(at); at = at->next)
            lastActive = at;
        if (lastActive != nullptr)
            list.InsertAfter(lastActive, element);
        else
            list.PushFront(element);
    }
    element->layer = layer;
    room->elementsById.Insert(element->id, element);
    if (element->kind == LAYER_ELEMENT_INSTANCE) {
        auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
        room->instanceElements.Insert(instanceElement->instanceId, instanceElement);
    }
}

int32_t Layer_AddElement(RoomLayers* room, CLayer* layer, CLayerElement* element)
{
    if (room == nullptr || layer == nullptr || element == nullptr)
        return -1;
    element->id = Layer_NextElementId();
    Layer_LinkElement(room, layer, element, false);
    return element->id;
}

int32_t Layer_AddElementAtDepth(RoomLayers* room, int32_t depth, CLayerElement* element, bool dynamicLayer)
{
    if (room == nullptr || element == nullptr)
        return -1;
    CLayer* layer = room->list.head;
    // Without dynamicLayer the first layer of that depth will do, dynamic or not; with it,
    // ordinary layers of the same depth are skipped.
    while (layer != nullptr && (layer->depth != depth || (dynamicLayer && !layer->dynamic)))
        layer = layer->next;
    if (layer == nullptr) {
        // The element is neither linked nor freed here, so it stays with the caller.
        if (!dynamicLayer)
            return -1;
        layer = Layer_CreateDynamic(room, depth);
    }
    return Layer_AddElement(room, layer, element);
}

void Layer_FreeElement(RoomLayers* room, CLayer* layer, CLayerElement* element, bool destroyInstance)
{
    if (layer == nullptr || element == nullptr)
        return;
    if (room != nullptr) {
        room->elementsById.Remove(element->id);
        if (room->lastFound == element)
            room->lastFound = nullptr;
    }
    if (element->kind == LAYER_ELEMENT_INSTANCE) {
        auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
        // Another element may have been filed under the same instance id since, as when an
        // instance moves to a new element; that newer entry must stay.
        if (room != nullptr)
            if (auto* filed = room->instanceElements.Find(instanceElement->instanceId);
                filed != nullptr && filed->value == instanceElement)
                room->instanceElements.Remove(instanceElement->instanceId);
        if (CInstance* instance = instanceElement->instance) {
            instance->flags &= ~INSTANCE_FLAG_ON_LAYER;
            instance->layer = -1;
        }
        // Goes by id, and comes after the element is unfiled and the instance marked as on no
        // layer, so lookups made while it is destroyed do not lead back to this element.
        if (destroyInstance && instanceElement->instanceId != LAYER_INSTANCE_ID_NONE)
            Game_DestroyInstances(nullptr, nullptr, instanceElement->instanceId, true, false);
    }
    if (element->kind == LAYER_ELEMENT_PARTICLE)
        g_AnimationServices.particleElementFreed(static_cast<CLayerParticleElement*>(element)->system, element->id);
    // The runtime part is released while the element is still linked; the return to the pool comes
    // last because the steps before it read the element.
    Layer_ReleaseElement(room, element);
    layer->elements.Remove(element);
    Layer_ReturnElement(element);
}

void Layer_DeleteElement(RoomLayers* room, int32_t elementId, bool dropEmptyDynamicLayer, bool destroyInstance)
{
    CLayer* layer = nullptr;
    CLayerElement* element = Layer_FindElement(room, elementId, &layer);
    if (element == nullptr)
        return;
    Layer_FreeElement(room, layer, element, destroyInstance);
    // The count is read after the element is gone, so removing the last one is what drops the
    // layer. Layers that are not dynamic stay, even when empty.
    if (dropEmptyDynamicLayer && layer != nullptr && layer->dynamic && layer->elements.count == 0)
        Layer_Destroy(room, layer->id);
}

void Layer_Destroy(RoomLayers* room, int32_t layerId)
{
    CLayer* layer = Layer_FindByID(room, layerId);
    if (layer == nullptr || layer->beingDestroyed)
        return;
    // Destroying instances below can lead to another call for this same layer; the mark makes that
    // call return at once instead of freeing the elements a second time.
    layer->beingDestroyed = true;
    // The head is read afresh on each round because freeing an element unlinks it.
    while (layer->elements.head != nullptr)
        Layer_FreeElement(room, layer, layer->elements.head, true);
    Unfile(room, layer);
}

void Layer_ClearRoom(RoomLayers* room)
{
    if (room == nullptr)
        return;
    // By the list, not by id: the id map may not name every layer of the list.
    while (CLayer* layer = room->list.head) {
        while (layer->elements.head != nullptr)
            Layer_FreeElement(room, layer, layer->elements.head, false);
        Unfile(room, layer);
    }
    room->sequenceElements.clear();
}
