/*
 * Drives the playing instances behind a room's sequence elements. An element and its instance know
 * each other by id only, so update, release and room events look the instance up each time and do
 * nothing when it is gone. An update creates what the tracks need once, moves the head, then
 * evaluates the tracks at the new position; moments wait in a queue that the room pass empties at
 * its start and runs at its end. Events reach script code through tables that turn a type and
 * subtype into the name of a method on the sequence, which Sequences_Prepare binds beforehand.
 */
#include "Files/Sequence/Sequence_Update.h"

#include "Files/Base/GC.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Room.h"
#include "Files/Layer/Layer_Types.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_AudioTrack.h"
#include "Files/Sequence/Sequence_Evaluate.h"
#include "Files/Sequence/Sequence_InstanceTrack.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_Playback.h"

namespace {

struct EventMethod {
    int type, subtype;
    const char* name;
};

constexpr EventMethod ROOM_EVENTS[] = {
    {3, 0, "event_step"},
    {3, 1, "event_step_begin"},
    {3, 2, "event_step_end"},
    {7, 75, "event_async_system"},
    {7, 76, "event_broadcast_message"},
};

// The step rows stand in both tables because two paths lead to them: the room event skips paused
// and finished instances, while SequenceInstance_PerformEvent does not. The create, destroy and
// clean-up pairs exist only here.
constexpr EventMethod INSTANCE_EVENTS[] = {
    {0, 0, "event_create"},
    {1, 0, "event_destroy"},
    {3, 0, "event_step"},
    {3, 1, "event_step_begin"},
    {3, 2, "event_step_end"},
    {12, 0, "event_clean_up"},
};

template <size_t N>
const char* MethodName(const EventMethod (&table)[N], int type, int subtype)
{
    for (const EventMethod& row : table) {
        if (row.type == type && row.subtype == subtype)
            return row.name;
    }
    return nullptr;
}

void CallMethod(CSequenceInstance* instance, const char* name)
{
    Sequence_CallMethodOf(SequenceManager::GetSequence(instance->sequenceIndex), name, instance);
}

CLayerSequenceElement* SequenceElementOf(RoomLayers* room, int32_t id)
{
    CLayerElement* element = Layer_FindElement(room, id, nullptr);
    return element != nullptr && element->kind == LAYER_ELEMENT_SEQUENCE ? static_cast<CLayerSequenceElement*>(element)
                                                                         : nullptr;
}

}  // namespace

void SequenceElement_Build(RoomLayers* room, CLayerSequenceElement* element)
{
    CSequenceInstance* instance = SequenceManager::CreateInstance();
    if (instance == nullptr)
        return;
    instance->sequenceIndex = element->sequence;
    // With both heads equal, no stretch of frames lies behind the head when the first update
    // starts.
    instance->headPosition = instance->previousHeadPosition = element->headPosition;
    instance->speedScale = element->speedScale;
    instance->elementId = element->id;
    element->instanceId = instance->id;
    room->sequenceElements.push_back(element->id);
    // Comes last, so that the method runs with the instance filled in, both ids linked and the
    // element listed in the room.
    SequenceInstance_PerformEvent(instance, 0, 0);
}

void SequenceElement_Release(CLayerSequenceElement* element)
{
    CSequenceInstance* instance = SequenceManager::GetInstance(element->instanceId);
    // Dropped before the event method runs, so that a release from within it can't reach this
    // instance and free it twice.
    element->instanceId = -1;
    if (instance == nullptr)
        return;
    SequenceInstance_PerformEvent(instance, 12, 0);
    SequenceManager::FreeInstance(instance);
}

void SequenceElement_Update(CLayerSequenceElement* element, bool fromDraw, double fps)
{
    CSequenceInstance* instance = SequenceManager::GetInstance(element->instanceId);
    if (instance == nullptr)
        return;
    // An instance paused before its first update still counts as playing, so that one update can
    // build its instances and emitters; once it has started, a pause stops it.
    const bool playing = (!instance->paused || !instance->started) && !instance->finished;
    // A nonzero setProperties forces the update through, even for a paused or finished instance or
    // in the draw pass.
    if (element->setProperties == 0 && (fromDraw || !playing))
        return;
    CSequence* sequence = SequenceManager::GetSequence(instance->sequenceIndex);
    if (!instance->started && sequence != nullptr) {
        SequencePathGuard onPath(sequence);
        SequenceInstance_CreateInstances(
            instance, sequence->firstTrack, -1, -1, element->layer != nullptr ? element->layer->id : -1);
        SequenceInstance_CreateAudioEmitters(instance, sequence->firstTrack);
    }
    // Set even when the sequence is null, so the creation above is tried in the first update only.
    instance->started = true;
    if (sequence != nullptr) {
        // The head moves first, so that the tracks below are evaluated at its new position, with
        // the previous position passed alongside.
        SequenceInstance_Advance(instance, *sequence, element->id, fps, fromDraw);
        SequencePathGuard onPath(sequence);
        float transform[16];
        SequenceElement_Transform(*element, *sequence, transform);
        Sequence_EvaluateTracks(element, sequence, instance, &instance->firstRootNode, instance, transform, nullptr,
            sequence->firstTrack, instance->headPosition, instance->previousHeadPosition, instance->headDirection, false,
            fps);
        // Tested after the evaluation, so the final position is still evaluated before the
        // instances are let go and the voices stop.
        if (instance->finished) {
            SequenceInstance_SetInstancesInSequence(instance, false);
            SequenceInstance_StopVoices(instance);
        }
    }
    element->setProperties = 0;
}

void Sequences_UpdateRoom(RoomLayers* room, double fps, void (*deliverMessages)())
{
    if (room == nullptr)
        return;
    // What an earlier pass left queued must not be delivered or run again in this one.
    Sequence_MessageQueue().clear();
    Sequence_MomentQueue().clear();
    // An event method may add elements: the list is walked by index.
    for (size_t i = 0; i < room->sequenceElements.size(); ++i) {
        // Each id is looked up afresh, and an id that no longer names a sequence element is passed
        // over. Because the size is read again each time round, an element added during the walk
        // is still updated in this pass.
        if (CLayerSequenceElement* element = SequenceElementOf(room, room->sequenceElements[i]))
            SequenceElement_Update(element, false, fps);
    }
    deliverMessages();
    Sequence_RunMoments();
}

void Sequences_PerformRoomEvent(RoomLayers* room, int type, int subtype)
{
    const char* name = MethodName(ROOM_EVENTS, type, subtype);
    if (room == nullptr || name == nullptr)
        return;
    for (size_t i = 0; i < room->sequenceElements.size(); ++i) {
        const CLayerSequenceElement* element = SequenceElementOf(room, room->sequenceElements[i]);
        CSequenceInstance* instance = element != nullptr ? SequenceManager::GetInstance(element->instanceId) : nullptr;
        // Stricter than the test in SequenceElement_Update: a paused instance gets no event even
        // before its first update.
        if (instance != nullptr && !instance->paused && !instance->finished)
            CallMethod(instance, name);
    }
}

void SequenceInstance_PerformEvent(CSequenceInstance* instance, int type, int subtype)
{
    if (const char* name = instance != nullptr ? MethodName(INSTANCE_EVENTS, type, subtype) : nullptr)
        CallMethod(instance, name);
}

namespace {

// The method value of a function index, unbound; false when the index names no function.
bool MethodOfFunction(int index, RValue* out)
{
    Method_FromFunctionIndex(nullptr, nullptr, out, index);
    return out->Kind() == VALUE_OBJECT;
}

void BindMoments(CKeyFrameStore* moments)
{
    for (Keyframe* keyframe : moments->Keyframes()) {
        auto* key = static_cast<CMomentEventKey*>(keyframe->FirstChannelKey());
        if (key == nullptr || key->eventName.Get() == nullptr)
            continue;
        int index = -1;
        RValue method;
        if (Function_Find(key->eventName.Get(), &index) && MethodOfFunction(index, &method)) {
            *key->GetOrCreateMember("event") = -1.0;
            *key->GetOrCreateMember("event") = method;
            GC_WriteBarrier(key, method.pObj);
        }
        // The name marks a key as not yet bound, so a second run over the same moments skips it
        // and keeps the method already set.
        key->eventName.Set(nullptr);
    }
}

}  // namespace

bool Sequences_Prepare()
{
    for (CSequence* sequence : SequenceManager::Sequences().Slots()) {
        if (sequence == nullptr)
            continue;
        for (const auto& [number, function] : sequence->eventFunctions) {
            const char* name = Sequence_EventMethodName(number);
            RValue method;
            if (name != nullptr && MethodOfFunction(function, &method)) {
                *sequence->GetOrCreateMember(name) = method;
                GC_WriteBarrier(sequence, method.pObj);
            }
        }
        BindMoments(sequence->moments);
    }
    return true;
}
