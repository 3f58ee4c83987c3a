#include "Files/Layer/Layer_SequenceElementBuiltins.h"

#include "Files/Debug/Console.h"
#include "Files/Layer/Layer_Arguments.h"
#include "Files/Layer/Layer_Live.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Builtins.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_Update.h"
#include "Files/Value/Error.h"

namespace {

using Element = CLayerSequenceElement;

// What the setters or in to the element's changed-property word.
constexpr uint32_t SET_ROTATION = 0x100;
constexpr uint32_t SET_POSITION = 0x4000;
constexpr uint32_t SET_SCALE = 0x8000;
constexpr uint32_t SET_HEAD = 0x4000000;

Element* Find(RValue* args) { return Layer_ElementArgument<Element>(args, LAYER_ELEMENT_SEQUENCE); }

CSequenceInstance* InstanceOf(const Element* element)
{
    return element != nullptr ? SequenceManager::GetInstance(element->instanceId) : nullptr;
}

// A transform value of the element and its changed-property bit; the console line for a miss.
void SetTransform(RValue& result, int argc, RValue* args, const char* name, float Element::*field, uint32_t bit)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 2, name))
        return;
    Element* element = Find(args);
    if (element == nullptr) {
        DebugConsole->Output("%s() - invalid sequence element specified", name);
        return;
    }
    element->*field = WZGF(args, 1);
    element->setProperties |= bit;
}

void GetTransform(RValue& result, int argc, RValue* args, const char* name, float Element::*field)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, name))
        return;
    if (const Element* element = Find(args))
        result = static_cast<double>(element->*field);
}

// The instance of the element the first argument names, after the count check; null when missing.
CSequenceInstance* InstanceArgument(RValue& result, int argc, RValue* args, int count, const char* name, double preset)
{
    result = preset;
    if (!Layer_CountIs(argc, count, name))
        return nullptr;
    return InstanceOf(Find(args));
}

}  // namespace

void F_Layer_Sequence_Create(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 4, "layer_sequence_create"))
        return;
    RoomLayers* room = Layer_TargetRoom();
    CLayer* layer = Layer_FromArgument(room, args, 0);
    if (layer == nullptr) {
        Error_Raise("layer_sequence_create() - could not find specified layer in current room");
        return;
    }
    const CSequence* sequence = Sequence_FromArg(args[3]);
    if (sequence == nullptr) {
        Error_Raise("layer_sequence_create() - couldn't find specified sequence\n");
        return;
    }
    Element* element = Layer_Pools().sequences.Take();
    element->sequence = sequence->id;
    element->x = WZGF(args, 1);
    element->y = WZGF(args, 2);
    result = static_cast<double>(Layer_AddElement(room, layer, element));
    if (Layer_IsCurrentRoom(room))
        Layer_BuildElement(room, layer, element);
}

void F_Layer_Sequence_Destroy(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!Layer_CountIs(argc, 1, "layer_sequence_destroy"))
        return;
    const int32_t id = WZGI32(args, 0);
    RoomLayers* room = Layer_TargetRoom();
    if (room == nullptr)
        return;
    SequenceInstance_PerformEvent(InstanceOf(Layer_ElementOfKind<Element>(room, id, LAYER_ELEMENT_SEQUENCE)), 1, 0);
    Layer_DeleteElement(room, id, true, false);
}

void F_Layer_Sequence_Exists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = 0.0;
    if (!Layer_CountIs(argc, 2, "layer_sequence_exists"))
        return;
    if (const CLayer* layer = Layer_FromArgument(Layer_TargetRoom(), args, 0))
        result = Layer_FirstWithIdIs(layer, WZGI32(args, 1), LAYER_ELEMENT_SEQUENCE) ? 1.0 : 0.0;
}

void F_Layer_Sequence_X(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetTransform(result, argc, args, "layer_sequence_x", &Element::x, SET_POSITION);
}

void F_Layer_Sequence_Y(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetTransform(result, argc, args, "layer_sequence_y", &Element::y, SET_POSITION);
}

void F_Layer_Sequence_Angle(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetTransform(result, argc, args, "layer_sequence_angle", &Element::angle, SET_ROTATION);
}

void F_Layer_Sequence_XScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetTransform(result, argc, args, "layer_sequence_xscale", &Element::xscale, SET_SCALE);
}

void F_Layer_Sequence_YScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetTransform(result, argc, args, "layer_sequence_yscale", &Element::yscale, SET_SCALE);
}

void F_Layer_Sequence_Get_X(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetTransform(result, argc, args, "layer_sequence_get_x", &Element::x);
}

void F_Layer_Sequence_Get_Y(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetTransform(result, argc, args, "layer_sequence_get_y", &Element::y);
}

void F_Layer_Sequence_Get_Angle(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetTransform(result, argc, args, "layer_sequence_get_angle", &Element::angle);
}

void F_Layer_Sequence_Get_XScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetTransform(result, argc, args, "layer_sequence_get_xscale", &Element::xscale);
}

void F_Layer_Sequence_Get_YScale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    GetTransform(result, argc, args, "layer_sequence_get_yscale", &Element::yscale);
}

// The head lands in [0, length]; a move to where it stands changes nothing.
void F_Layer_Sequence_Headpos(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    CSequenceInstance* instance = InstanceArgument(result, argc, args, 2, "layer_sequence_headpos", -1.0);
    if (instance == nullptr)
        return;
    float head = WZGF(args, 1);
    if (!(head > 0))
        head = 0;
    if (const CSequence* sequence = SequenceManager::GetSequence(instance->sequenceIndex); sequence != nullptr
        && !(head < sequence->length))
        head = sequence->length;
    if (head == instance->headPosition && head == instance->previousHeadPosition)
        return;
    instance->headPosition = instance->previousHeadPosition = head;
    Find(args)->setProperties |= SET_HEAD;
}

void F_Layer_Sequence_Get_Headpos(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequenceInstance* instance = InstanceArgument(result, argc, args, 1, "layer_sequence_get_headpos", -1.0))
        result = static_cast<double>(instance->headPosition);
}

void F_Layer_Sequence_Headdir(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    CSequenceInstance* instance = InstanceArgument(result, argc, args, 2, "layer_sequence_headdir", -1.0);
    if (instance == nullptr)
        return;
    const float direction = WZGF(args, 1);
    if (direction > 0)
        instance->headDirection = 1;
    else if (direction < 0)
        instance->headDirection = -1;
}

void F_Layer_Sequence_Get_Headdir(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequenceInstance* instance = InstanceArgument(result, argc, args, 1, "layer_sequence_get_headdir", 1.0))
        result = static_cast<double>(instance->headDirection);
}

void F_Layer_Sequence_Speedscale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CSequenceInstance* instance = InstanceArgument(result, argc, args, 2, "layer_sequence_speedscale", -1.0))
        instance->speedScale = WZGF(args, 1);
}

void F_Layer_Sequence_Get_Speedscale(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequenceInstance* instance
        = InstanceArgument(result, argc, args, 1, "layer_sequence_get_speedscale", -1.0))
        result = static_cast<double>(instance->speedScale);
}

void F_Layer_Sequence_Pause(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CSequenceInstance* instance = InstanceArgument(result, argc, args, 1, "layer_sequence_pause", -1.0))
        instance->Pause();
}

// A finished instance starts again from its end when it plays backwards, else from 0.
void F_Layer_Sequence_Play(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    CSequenceInstance* instance = InstanceArgument(result, argc, args, 1, "layer_sequence_play", -1.0);
    if (instance == nullptr)
        return;
    instance->Play();
    if (!instance->finished)
        return;
    instance->finished = false;
    const CSequence* sequence = SequenceManager::GetSequence(instance->sequenceIndex);
    if (instance->headDirection < 0) {
        if (sequence != nullptr)
            instance->headPosition = instance->previousHeadPosition = sequence->length - 1;
    } else {
        instance->headPosition = instance->previousHeadPosition = 0;
    }
}

void F_Layer_Sequence_Is_Paused(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequenceInstance* instance = InstanceArgument(result, argc, args, 1, "layer_sequence_is_paused", -1.0))
        result = instance->paused ? 1.0 : 0.0;
}

void F_Layer_Sequence_Is_Finished(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequenceInstance* instance = InstanceArgument(result, argc, args, 1, "layer_sequence_is_finished", -1.0))
        result = instance->finished ? 1.0 : 0.0;
}

void F_Layer_Sequence_Get_Length(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const CSequenceInstance* instance = InstanceArgument(result, argc, args, 1, "layer_sequence_get_length", -1.0);
    if (const CSequence* sequence = instance != nullptr ? SequenceManager::GetSequence(instance->sequenceIndex) : nullptr)
        result = static_cast<double>(sequence->length);
}

void F_Layer_Sequence_Get_Sequence(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const CSequenceInstance* instance = InstanceArgument(result, argc, args, 1, "layer_sequence_get_sequence", -1.0);
    if (CSequence* sequence = instance != nullptr ? SequenceManager::GetSequence(instance->sequenceIndex) : nullptr)
        RValue::SetObject(&result, sequence);
}

void F_Layer_Sequence_Get_Instance(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CSequenceInstance* instance = InstanceArgument(result, argc, args, 1, "layer_sequence_get_instance", -1.0))
        RValue::SetObject(&result, instance);
}

void F_Sequence_Instance_Exists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = false;
    if (!Layer_CountIs(argc, 1, "sequence_instance_exists"))
        return;
    const int32_t sequence = WZGI32(args, 0);
    RoomLayers* room = Layer_TargetRoom();
    if (room == nullptr)
        return;
    for (const int32_t id : room->sequenceElements) {
        const Element* element = Layer_ElementOfKind<Element>(room, id, LAYER_ELEMENT_SEQUENCE);
        if (element != nullptr && element->sequence == sequence) {
            result = true;
            return;
        }
    }
}
