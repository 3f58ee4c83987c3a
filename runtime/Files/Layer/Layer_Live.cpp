/*
 * Turns the layers of a stored room into live ones, readies them for the room's start and releases
 * them at its end. Copying makes pool nodes that are not yet built; building then ties an element
 * to what it stands for, such as the living instance with its id. The start builds the elements
 * first, then places the instances still without a layer and last sorts deactivated ones to the
 * tail. Instances must therefore exist before the start is prepared. The built flag keeps a build
 * or a release from running twice.
 */
#include "Files/Layer/Layer_Live.h"

#include <algorithm>
#include <vector>

#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Layer/Layer_Scripts.h"
#include "Files/Sequence/Sequence_Update.h"
#include "Files/Services/AnimationServices.h"

namespace {

// A fresh pool node with the stored element's fields, unlinked and not built.
template <typename Element>
Element* CopyOf(CLayerPool<Element>& pool, const CLayerElement* from)
{
    Element* element = pool.Take();
    *element = *static_cast<const Element*>(from);
    // The assignment also copied the stored node's links, which point into the stored room. Left
    // in place, they would tie the live element to the wrong lists.
    element->layer = nullptr;
    element->next = element->previous = nullptr;
    element->built = false;
    return element;
}

// The copy keeps the stored id and name. Null means the element is not carried over: an unknown
// kind, a background without settings or an old tilemap without source tiles.
CLayerElement* CopyElement(const CLayerElement* from)
{
    LayerPools& pools = Layer_Pools();
    switch (from->kind) {
    case LAYER_ELEMENT_BACKGROUND: {
        const auto* stored = static_cast<const CLayerBackgroundElement*>(from);
        if (!stored->settings)
            return nullptr;
        CLayerBackgroundElement* element = pools.backgrounds.Take();
        element->id = stored->id;
        element->name = stored->name;
        // The settings are duplicated, so changes made while the room runs do not reach the stored
        // room.
        element->settings = std::make_unique<CLayerBackgroundSettings>(*stored->settings);
        return element;
    }
    case LAYER_ELEMENT_INSTANCE: {
        CLayerInstanceElement* element = pools.instances.Take();
        element->id = from->id;
        element->name = from->name;
        // Just the id is taken over. The instance pointer is filled in when the element is built,
        // or when an instance is inserted for a waiting element.
        element->instanceId = static_cast<const CLayerInstanceElement*>(from)->instanceId;
        return element;
    }
    case LAYER_ELEMENT_OLD_TILEMAP:
        if (static_cast<const CLayerOldTilemapElement*>(from)->sourceTiles.empty())
            return nullptr;
        return CopyOf(pools.oldTilemaps, from);
    case LAYER_ELEMENT_SPRITE: {
        CLayerSpriteElement* element = CopyOf(pools.sprites, from);
        // Playback starts from the stored image index instead of whatever head position the stored
        // element had.
        element->headPosition = element->imageIndex;
        return element;
    }
    case LAYER_ELEMENT_TILEMAP: {
        const auto* stored = static_cast<const CLayerTilemapElement*>(from);
        CLayerTilemapElement* element = pools.tilemaps.Take();
        element->id = stored->id;
        element->name = stored->name;
        element->tileset = stored->tileset;
        element->x = stored->x;
        element->y = stored->y;
        element->width = stored->width;
        element->height = stored->height;
        element->frame = stored->frame;
        // Widened before multiplying, so that the product of a large map does not overflow 32
        // bits.
        const size_t cells = static_cast<size_t>(stored->width) * static_cast<size_t>(stored->height);
        // The live tilemap gets its own cells, and the pointer set below refers to that copy.
        // Changing a tile in the running room leaves the stored map as it was.
        if (stored->cells != nullptr)
            element->ownedCells.assign(stored->cells, stored->cells + cells);
        element->cells = element->ownedCells.data();
        return element;
    }
    case LAYER_ELEMENT_PARTICLE:
        return CopyOf(pools.particles, from);
    case LAYER_ELEMENT_TILE:
        return CopyOf(pools.tiles, from);
    case LAYER_ELEMENT_SEQUENCE: {
        CLayerSequenceElement* element = CopyOf(pools.sequences, from);
        element->setProperties = 0;
        return element;
    }
    default:
        return nullptr;
    }
}

// Copies the layer's own fields; its elements are added by the caller, and it is not yet in any
// room's list.
CLayer* CopyLayer(const CLayer* stored)
{
    CLayer* layer = Layer_Pools().layers.Take();
    layer->id = stored->id;
    layer->depth = stored->depth;
    layer->x = stored->x;
    layer->y = stored->y;
    layer->hspeed = stored->hspeed;
    layer->vspeed = stored->vspeed;
    layer->visible = stored->visible;
    layer->name = stored->name;
    Layer_CopyScripts(layer, stored);
    layer->effectEnabled = stored->effectEnabled;
    layer->effectRequested = stored->effectRequested;
    layer->shader = stored->shader;
    // The effect info has a single owner, so the live layer needs its own copy.
    if (stored->effectInfo)
        layer->effectInfo = std::make_unique<CLayerEffectInfo>(*stored->effectInfo);
    return layer;
}

// The element of the room's layer layerId that holds instance, or null.
CLayerInstanceElement* HoldingElement(RoomLayers* room, int32_t layerId, const CInstance* instance)
{
    // The search ends at the layer with the id: if the instance is not held there, other layers
    // are not tried.
    for (CLayer* layer = room->list.head; layer != nullptr; layer = layer->next) {
        if (layer->id != layerId)
            continue;
        for (CLayerElement* at = layer->elements.head; at != nullptr; at = at->next)
            if (at->kind == LAYER_ELEMENT_INSTANCE && static_cast<CLayerInstanceElement*>(at)->instance == instance)
                return static_cast<CLayerInstanceElement*>(at);
        return nullptr;
    }
    return nullptr;
}

// Gives the living instance to this element, taking it away from any other that holds it. A
// negative id or a missing instance leaves the element unbuilt, so a later build can try again.
void BuildInstanceElement(RoomLayers* room, CLayer* layer, CLayerInstanceElement* element)
{
    if (element->instanceId < 0)
        return;
    CInstance* instance = Instance_FindById(element->instanceId);
    if (instance == nullptr)
        return;
    if ((instance->flags & INSTANCE_FLAG_ON_LAYER) != 0 && instance->layer != -1) {
        if (CLayerInstanceElement* holder = HoldingElement(room, instance->layer, instance);
            holder != nullptr && holder != element) {
            // The old holder must leave the list, the id table and the last-found shortcut before
            // its node goes back to the pool. The instance's flag and layer id need no reset, as
            // they are written again below.
            holder->layer->elements.Remove(holder);
            room->elementsById.Remove(holder->id);
            if (room->lastFound == holder)
                room->lastFound = nullptr;
            Layer_ReturnElement(holder);
        }
    }
    element->instance = instance;
    room->instanceElements.Insert(element->instanceId, element);
    instance->flags |= INSTANCE_FLAG_ON_LAYER;
    instance->layer = layer->id;
    element->built = true;
}

// The room's pass no longer plays the element: its place goes to the last entry.
void RemoveSequenceElement(RoomLayers* room, int32_t id)
{
    std::vector<int32_t>& ids = room->sequenceElements;
    // Order is not kept: taking 4 out of 4, 7, 9 leaves 9, 7. An id that is not in the list
    // changes nothing.
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end())
        return;
    *found = ids.back();
    ids.pop_back();
}

}  // namespace

void Layer_CopyRoomLayers(RoomLayers* live, const RoomLayers* stored)
{
    if (live == nullptr || stored == nullptr)
        return;
    // Starting from an empty room keeps a second copy from doubling layers and ids.
    Layer_ClearRoom(live);
    for (const CLayer* from = stored->list.head; from != nullptr; from = from->next) {
        CLayer* layer = CopyLayer(from);
        // Elements are linked before the layer itself joins the room's list; those that cannot be
        // copied are skipped.
        for (const CLayerElement* element = from->elements.head; element != nullptr; element = element->next)
            if (CLayerElement* copy = CopyElement(element))
                Layer_LinkElement(live, layer, copy, false);
        // Appending keeps the stored order of the layers. The depth search in Layer_PlaceInstance
        // counts on that order rising by depth.
        live->list.PushBack(layer);
        live->byId.Insert(layer->id, layer);
    }
}

void Layer_BuildElement(RoomLayers* room, CLayer* layer, CLayerElement* element)
{
    if (room == nullptr || layer == nullptr || element == nullptr || element->built)
        return;
    if (element->kind < LAYER_ELEMENT_BACKGROUND || element->kind > LAYER_ELEMENT_SEQUENCE)
        return;
    if (element->kind == LAYER_ELEMENT_INSTANCE) {
        // Returns without setting the flag here, because building an instance element can fail and
        // it marks itself built on success.
        BuildInstanceElement(room, layer, static_cast<CLayerInstanceElement*>(element));
        return;
    }
    if (element->kind == LAYER_ELEMENT_SEQUENCE)
        SequenceElement_Build(room, static_cast<CLayerSequenceElement*>(element));
    if (element->kind == LAYER_ELEMENT_PARTICLE)
        g_AnimationServices.buildParticleElement(static_cast<CLayerParticleElement*>(element));
    element->built = true;
}

void Layer_PrepareRoomStart(RoomLayers* room)
{
    if (room == nullptr || !Layer_Globals().usesLayers)
        return;
    // Building can take an element out of its layer: walk a snapshot and skip what left.
    std::vector<std::pair<CLayer*, CLayerElement*>> elements;
    for (CLayer* layer = room->list.head; layer != nullptr; layer = layer->next)
        for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
            elements.emplace_back(layer, element);
    for (auto [layer, element] : elements)
        if (element->layer == layer)
            Layer_BuildElement(room, layer, element);

    // This comes after building, so that instances claimed by a stored element are already on its
    // layer. Those left over go by their layer id or depth. They are gathered first, so nothing is
    // placed while the id table is being walked.
    std::vector<CInstance*> unplaced;
    g_Instances.ids.ForEach([&](int32_t, CInstance* instance) {
        if ((instance->flags & INSTANCE_FLAG_ON_LAYER) == 0)
            unplaced.push_back(instance);
    });
    for (CInstance* instance : unplaced)
        Layer_PlaceInstance(room, instance);

    for (CLayer* layer = room->list.head; layer != nullptr; layer = layer->next) {
        CLayerElementList& list = layer->elements;
        // Walks from tail to head, so an element moved to the tail is not met again. With D for
        // deactivated, the list D1, A, D2, B becomes A, B, D2, D1: the live ones keep their order,
        // the moved ones end up reversed.
        for (CLayerElement* at = list.tail; at != nullptr;) {
            // Saved first, because removing the element clears its links.
            CLayerElement* previous = at->previous;
            if (Layer_IsDeactivatedInstance(at) && at != list.tail) {
                list.Remove(at);
                list.PushBack(at);
            }
            at = previous;
        }
    }
}

// Undoes a build but leaves the element linked in its layer. An element that was not built is left
// alone.
void Layer_ReleaseElement(RoomLayers* room, CLayerElement* element)
{
    if (element == nullptr || !element->built)
        return;
    if (element->kind == LAYER_ELEMENT_SEQUENCE) {
        // The id leaves the room's list before the sequence is released, so the room no longer
        // lists an element whose sequence is gone. Without a room the sequence itself is still
        // released.
        if (room != nullptr)
            RemoveSequenceElement(room, element->id);
        SequenceElement_Release(static_cast<CLayerSequenceElement*>(element));
    } else if (element->kind == LAYER_ELEMENT_INSTANCE) {
        auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
        // The instance is looked up by id instead of through the stored pointer, so one that no
        // longer exists is not touched.
        if (instanceElement->instanceId >= 0)
            if (CInstance* instance = Instance_FindById(instanceElement->instanceId)) {
                instance->flags &= ~INSTANCE_FLAG_ON_LAYER;
                instance->layer = -1;
            }
        instanceElement->instance = nullptr;
    }
    // With the flag cleared the element can be built again.
    element->built = false;
}

void Layer_ReleaseRoom(RoomLayers* room)
{
    if (room != nullptr)
        for (CLayer* layer = room->list.head; layer != nullptr; layer = layer->next)
            for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
                Layer_ReleaseElement(room, element);
    // Runs for a null room too, as it does not depend on the room's layers.
    Layer_DropScriptInstance();
}
