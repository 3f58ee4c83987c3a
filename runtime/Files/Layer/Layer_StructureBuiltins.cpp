// The structure built-ins work through the layer operations; the activation walks rely on the element
// order (active instances lead a layer's list, deactivated ones end it) and stop at the first
// instance already in the wanted state.

#include "Files/Layer/Layer_StructureBuiltins.h"

#include <cstdio>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Deferred.h"
#include "Files/Instance/Instance_Lists.h"
#include "Files/Layer/Layer_Arguments.h"
#include "Files/Layer/Layer_Instances.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Value/Error.h"

namespace {

constexpr int32_t FIRST_INSTANCE_ID = 100000;

CInstance* InstanceOf(CLayerElement* element)
{
    // Null has two meanings: another kind of element, or an instance element that has no instance
    // yet.
    return element->kind == LAYER_ELEMENT_INSTANCE ? static_cast<CLayerInstanceElement*>(element)->instance : nullptr;
}

// The layer of a built-in taking a layer and more, or null after its console line.
CLayer* LayerOrLine(RoomLayers* room, RValue* args, const char* line)
{
    CLayer* layer = Layer_FromArgument(room, args, 0);
    if (layer == nullptr)
        DebugConsole->Output("%s", line);
    return layer;
}

void SetActivation(RValue& result, int argc, RValue* args, const char* name, bool deactivate)
{
    // The result is 0 in every case, so a script cannot tell from it whether the layer was found.
    result = 0.0;
    if (!Layer_CountIs(argc, 1, name))
        return;
    CLayer* layer = Layer_FromArgument(Layer_TargetRoom(), args, 0);
    if (layer == nullptr)
        return;
    // With active A and B followed by deactivated C, deactivating starts at A and stops at C,
    // while activating starts at C and stops at B. Starting from the other end would stop at once
    // and change nothing.
    CLayerElement* element = deactivate ? layer->elements.head : layer->elements.tail;
    for (; element != nullptr; element = deactivate ? element->next : element->previous) {
        CInstance* instance = InstanceOf(element);
        // Other elements may lie between the instances, so they are passed over and do not end the
        // walk.
        if (instance == nullptr)
            continue;
        if (((instance->flags & INSTANCE_FLAG_DEACTIVATED) != 0) == deactivate)
            return;
        instance->SetDeactivated(deactivate);
        Run_AddActivationChange(instance);
    }
}

// A stored room holds elements waiting for their instance: one already filed for the id on this
// layer makes way for the new one.
void AddToStoredRoom(RoomLayers* room, CLayer* layer, int32_t instanceId)
{
    // The search covers the whole room, so an element filed on another layer is found as well. An
    // id of -1 stands for no particular instance and is not matched.
    auto* filed = room->instanceElements.Find(instanceId);
    if (filed != nullptr && instanceId != -1 && filed->value->layer != nullptr) {
        CLayerInstanceElement* old = filed->value;
        CLayer* owner = Layer_FindByID(room, old->layer->id);
        // The layer is looked up again by id and compared by address. If the room knows another
        // layer under that id, the old element is left alone and a console line is written.
        if (owner == old->layer) {
            Layer_FreeElement(room, owner, old, false);
            if (owner->dynamic && owner->elements.count == 0)
                Layer_Destroy(room, owner->id);
        } else if (owner != nullptr) {
            DebugConsole->Output(
                "Layer system integrity compromised, instance %d not on layer %d\n", instanceId, owner->id);
        }
    }
    CLayerInstanceElement* element = Layer_Pools().instances.Take();
    element->instanceId = instanceId;
    Layer_AddElement(room, layer, element);
}

}  // namespace

void F_Layer_Create(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc < 1) {
        Error_Raise("layer_create() - must have at least 1 argument");
        return;
    }
    const int32_t depth = WZGI32(args, 0);
    const char* name = argc >= 2 ? WZGS(args, 1) : nullptr;
    // With two arguments a null name becomes an empty one. With one argument, null is passed and
    // the name is made below, since it contains the id that the new layer only has after this
    // call.
    CLayer* layer = Layer_Create(Layer_TargetRoom(), depth, argc >= 2 ? (name != nullptr ? name : "") : nullptr);
    if (argc < 2) {
        // Just large enough: "_layer_" takes 7 characters, a 32-bit id at most 8 hex digits, and
        // the terminator 1. Id 26 gives "_layer_1a".
        char generated[16];
        std::snprintf(generated, sizeof generated, "%s_%x", "_layer", static_cast<unsigned>(layer->id));
        layer->name = generated;
    }
    result = static_cast<double>(layer->id);
}

void F_Layer_Destroy(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Stays -1 even when the layer is destroyed; no value reports success.
    result = -1.0;
    if (!Layer_CountIs(argc, 1, "layer_destroy"))
        return;
    RoomLayers* room = Layer_TargetRoom();
    if (const CLayer* layer = LayerOrLine(room, args, "layer_destroy() - layer not found in current room\n"))
        Layer_Destroy(room, layer->id);
}

// The layer stays, even a dynamic one left empty.
void F_Layer_Destroy_Instances(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc != 1) {
        Error_Raise("layer_destroy_instances() - takes one argument");
        return;
    }
    RoomLayers* room = Layer_TargetRoom();
    if (room == nullptr)
        return;
    CLayer* layer = LayerOrLine(room, args, "layer_destroy_instances() - can't find specified layer\n");
    if (layer == nullptr)
        return;
    CLayerElement* element = layer->elements.head;
    while (element != nullptr) {
        if (element->kind != LAYER_ELEMENT_INSTANCE) {
            element = element->next;
            continue;
        }
        // The element cannot be asked for its successor once it is deleted, so the walk goes on
        // from the one before it. That one is never an instance, as the instances ahead are
        // already gone. With no element before it, the walk resumes at the new head.
        CLayerElement* before = element->previous;
        Layer_DeleteElement(room, element->id, false, true);
        element = before != nullptr ? before->next : layer->elements.head;
    }
}

void F_Layer_Depth(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc != 2) {
        Error_Raise("layer_depth() - wrong number of parameters");
        return;
    }
    RoomLayers* room = Layer_TargetRoom();
    if (room == nullptr)
        return;
    CLayer* layer = LayerOrLine(room, args, "layer_depth() - can't find specified layer\n");
    if (layer == nullptr)
        return;
    const int32_t depth = WZGI32(args, 1);
    // An unchanged depth ends here, so the layer keeps its place among layers of equal depth and
    // no depth changes are recorded.
    if (depth == layer->depth)
        return;
    Layer_SetDepth(room, layer, depth, false);
    for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next)
        if (CInstance* instance = InstanceOf(element)) {
            // Instances hold a depth of their own, which has to follow the layer's. Each one is
            // also passed to Run_AddDepthChange; other elements need neither.
            instance->depth = static_cast<float>(depth);
            Run_AddDepthChange(instance);
        }
}

// Never an empty array: [-1] when no layer of the room's own sits at that depth.
void F_Layer_Get_Id_At_Depth(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const RoomLayers* room = Layer_TargetRoom();
    std::vector<int32_t> ids;
    // The count is only judged when there is a room. Without one the result is [-1] and no error
    // is raised.
    if (room != nullptr && argc != 1)
        Error_Raise("layer_get_id_at_depth() - takes a single argument");
    if (room != nullptr && argc == 1) {
        const int32_t depth = WZGI32(args, 0);
        // The whole list is walked, so several layers at one depth all appear, in list order.
        for (const CLayer* layer = room->list.head; layer != nullptr; layer = layer->next)
            if (layer->depth == depth && !layer->dynamic)
                ids.push_back(layer->id);
    }
    if (ids.empty())
        ids.push_back(-1);
    Layer_IdArray(result, ids);
}

void F_Layer_Get_All(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    result = -1.0;
    if (argc != 0) {
        Error_Raise("layer_get_all() - doesn't take any arguments");
        return;
    }
    const RoomLayers* room = Layer_TargetRoom();
    if (room == nullptr)
        return;
    // May stay empty when the room has only dynamic layers; unlike layer_get_id_at_depth, no -1 is
    // put in its place.
    std::vector<int32_t> ids;
    for (const CLayer* layer = room->list.head; layer != nullptr; layer = layer->next)
        if (!layer->dynamic)
            ids.push_back(layer->id);
    Layer_IdArray(result, ids);
}

// Instances that are deleted or about to be destroyed are left out.
void F_Layer_Get_All_Elements(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc != 1) {
        Error_Raise("layer_get_all_elements() - takes one argument");
        return;
    }
    RoomLayers* room = Layer_TargetRoom();
    if (room == nullptr)
        return;
    const CLayer* layer = LayerOrLine(room, args, "layer_get_all_elements() - can't find specified layer\n");
    if (layer == nullptr)
        return;
    std::vector<int32_t> ids;
    for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
        const CInstance* instance = InstanceOf(element);
        // Elements without an instance are kept, including instance elements still waiting for
        // theirs. Either of the two flags is enough to leave an instance out.
        if (instance == nullptr || (instance->flags & (INSTANCE_FLAG_DELETED | INSTANCE_FLAG_DESTROY_PENDING)) == 0)
            ids.push_back(element->id);
    }
    Layer_IdArray(result, ids);
}

void F_Layer_Element_Move(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (argc != 2) {
        Error_Raise("layer_element_move() - takes two parameters");
        return;
    }
    RoomLayers* room = Layer_TargetRoom();
    if (room == nullptr) {
        DebugConsole->Output("layer_element_move() - room is invalid\n");
        return;
    }
    CLayerElement* element = Layer_FindElement(room, WZGI32(args, 0), nullptr);
    if (element == nullptr) {
        DebugConsole->Output("layer_element_move() - can't find specified element\n");
        return;
    }
    CLayer* target = Layer_FindByID(room, WZGI32(args, 1));
    if (target == nullptr) {
        DebugConsole->Output("layer_element_move() - can't find target layer\n");
        return;
    }
    // Moving to the layer it is already on does nothing, so the element keeps its place in the
    // list.
    if (target == element->layer)
        return;
    // An element has a single pair of list links, so it must leave the old list before it is
    // linked into the new one.
    if (element->layer != nullptr)
        element->layer->elements.Remove(element);
    CInstance* instance = InstanceOf(element);
    if (instance != nullptr) {
        instance->layer = target->id;
        instance->flags |= INSTANCE_FLAG_ON_LAYER;
    }
    Layer_LinkElement(room, target, element, false);
    // Linking alone does not look after the order of active and deactivated instances that the
    // activation walks depend on, so the instance is placed again once it is on the new layer.
    if (instance != nullptr)
        Layer_ReorderInstanceElement(room, instance);
}

void F_Layer_Add_Instance(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 2, "layer_add_instance"))
        return;
    RoomLayers* room = Layer_TargetRoom();
    CLayer* layer = Layer_FromArgument(room, args, 0);
    if (layer == nullptr) {
        Error_Raise("layer_add_instance() - could not find specified layer in current room");
        return;
    }
    // A room that is not the current one has no live instances to look up, so only the id is filed
    // there. No check is made that such an instance exists.
    if (!Layer_IsCurrentRoom(room)) {
        AddToStoredRoom(room, layer, WZGI32(args, 1));
        return;
    }
    CInstance* instance = Instance_FindById(WZGI32(args, 1));
    if (instance == nullptr) {
        Error_Raise("layer_add_instance() - could not find specified instance");
        return;
    }
    // Taken off its old layer first, so that the instance does not end up on two layers.
    Layer_RemoveInstance(room, instance);
    Layer_InsertInstance(room, layer, instance);
}

// Ids from 100000 up name instances; anything lower is an object index, ancestors included.
void F_Layer_Has_Instance(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // False is set up front, so a wrong argument count, an unknown layer and an unknown instance
    // all answer false.
    result = RValue(false);
    if (!Layer_CountIs(argc, 2, "layer_has_instance"))
        return;
    CLayer* layer = LayerOrLine(
        Layer_TargetRoom(), args, "layer_has_instance() - could not find specified layer in current room\n");
    if (layer == nullptr)
        return;
    const int32_t n = WZGI32(args, 1);
    if (n >= FIRST_INSTANCE_ID) {
        const CInstance* instance = Instance_FindById(n);
        if (instance == nullptr)
            DebugConsole->Output("layer_has_instance() - could not find specified instance\n");
        else
            result = RValue((instance->flags & INSTANCE_FLAG_ON_LAYER) != 0 && instance->layer == layer->id);
        return;
    }
    // An object index has no single instance to ask, so the layer's elements are searched and the
    // first match settles it.
    for (CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
        const CInstance* instance = InstanceOf(element);
        if (instance == nullptr)
            continue;
        const CObject* object = Object_GetDefinition(instance->object_index);
        // The index itself is compared first, so an exact match counts even when the object has no
        // definition to ask for ancestors.
        if (instance->object_index == n || (object != nullptr && object->HasAncestor(n))) {
            result = RValue(true);
            return;
        }
    }
}

void F_Instance_Deactivate_Layer(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetActivation(result, argc, args, "instance_deactivate_layer", true);
}

void F_Instance_Activate_Layer(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // False makes the walk start at the tail, where the deactivated instances are.
    SetActivation(result, argc, args, "instance_activate_layer", false);
}
