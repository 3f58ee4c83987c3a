// Sequences and playing sequence instances as scripts see them.

#include <algorithm>
#include <cmath>

#include "Files/Base/GC.h"
#include "Files/Code/Arguments.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/Console.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_PropertyRules.h"
#include "Files/Value/Error.h"

namespace {

// Each prototype slot is handed by address to SetupNativeClass on every install, so all sequences
// share one slot and all playing instances share the other.
WZObjectBase* s_sequencePrototype = nullptr;
WZObjectBase* s_instancePrototype = nullptr;

CSequence* SequenceOf(CInstance* self) { return Sequence_Self<CSequence>(self); }
CSequenceInstance* InstanceOf(CInstance* self) { return Sequence_Self<CSequenceInstance>(self); }

// Above 0 is kept; 0, negative values and NaN give 0.
float Volume(const RValue& value)
{
    // The narrowing to float comes first, so a positive double too small for a float, such as
    // 1e-60, also ends as 0.
    const auto volume = static_cast<float>(value.ToReal());
    return volume > 0 ? volume : 0.0f;
}

// Getters here take the script's array index in args[0]. Setters take the new value in args[0] and
// the index in args[1]. When Sequence_RefuseIndex returns true, a getter leaves result untouched
// and a setter changes nothing.
void GetName(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        RValue::SetString(&result, SequenceOf(self)->name.Get());
}

void SetName(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[1]))
        SequenceOf(self)->name.Set(WZGS(args, 0));
}

// An integer setting that keeps its old value for one outside 0..highest (negative ones too).
template <int32_t CSequence::*Field, uint32_t Highest>
void SetBounded(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    // Converted once, so the value tested and the value stored are the same integer. The message
    // below prints the number as the script gave it, fraction included.
    const int32_t value = args[0].ToInt32();
    // The cast to unsigned lets one comparison cover both ends: -1 becomes 4294967295 and fails
    // like 3 does when Highest is 2, while 0, 1 and 2 pass.
    if (static_cast<uint32_t>(value) > Highest) {
        // The text is picked by comparing the member pointer, so a third property using this
        // template would print the playbackSpeedType message unless it gets a case of its own.
        DebugConsole->Output(Field == &CSequence::loopMode
                ? "Trying to set loopmode property of sequence to out-of-bounds value %f\n"
                : "Trying to set playbackSpeedType property of sequence to out-of-bounds value %f\n",
            args[0].ToReal());
        return;
    }
    SequenceOf(self)->*Field = value;
}

// A negative length is stored as 0. Playing instances are not visited, so a head beyond a newly
// shortened length stays where it is until something else moves it.
void SetLength(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[1]))
        SequenceOf(self)->length = std::max(static_cast<float>(args[0].ToReal()), 0.0f);
}

void SetSequenceVolume(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[1]))
        SequenceOf(self)->volume = Volume(args[0]);
}

template <CKeyFrameStore* CSequence::*Store>
void GetEvents(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[0]))
        return;
    // The store is chosen at compile time, so messageEvents and moments share this body and differ
    // only in the member that is read.
    KeyframeArray_Read(SequenceOf(self)->*Store, result, args[0]);
}

template <CKeyFrameStore* CSequence::*Store>
void SetEvents(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    // Unlike the other setters, this one makes no index check of its own: value and index go
    // together to KeyframeArray_Assign, along with the error text to use.
    KeyframeArray_Assign(SequenceOf(self)->*Store, args[0], args[1], "Sequence data is corrupted");
}

void GetTracks(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    Sequence_GetList(result, args[0], Track_List(SequenceOf(self)->firstTrack));
}

void SetTracks(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    // The assignment is worked out before the sequence is touched. When it yields nothing, the old
    // tracks stay; otherwise SetTracks receives the complete new list.
    if (const auto tracks = Track_ListAssignment(args[0], args[1]))
        SequenceOf(self)->SetTracks(*tracks);
}

// ---- Instances ----

void GetInstanceSequence(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[0]))
        return;
    // The instance holds a sequence index and no pointer, so the object is looked up on each read.
    // An index that finds no sequence is returned as a plain number, which means scripts can get
    // either an object or a number from this property.
    const int32_t index = InstanceOf(self)->sequenceIndex;
    if (CSequence* sequence = SequenceManager::GetSequence(index))
        Sequence_SetObjectOrNone(result, sequence);
    else
        result = static_cast<double>(index);
}

// Takes a sequence object or a numeric index. Each refusal prints a message and returns before
// anything is written, so a bad value leaves the instance on its old sequence. Head position,
// direction and volume are not reset by a change of sequence.
void SetInstanceSequence(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    const RValue& value = args[0];
    int32_t index = -1;
    if (value.Kind() == VALUE_OBJECT) {
        // An object value may carry a null pointer, so this test has to come before objectKind is
        // read. The kind test in turn has to come before the cast to CSequence.
        if (value.pObj == nullptr) {
            DebugConsole->Output("sequence property - invalid sequence specified\n");
            return;
        }
        if (value.pObj->objectKind != OBJECT_KIND_SEQUENCE) {
            DebugConsole->Output("sequence property - specified object is not a sequence\n");
            return;
        }
        index = static_cast<CSequence*>(value.pObj)->id;
    } else {
        index = value.ToInt32();
        if (!Sequence_Exists(index)) {
            DebugConsole->Output("sequence property - specified sequence does not exist\n");
            return;
        }
    }
    CSequenceInstance* instance = InstanceOf(self);
    instance->sequenceIndex = index;
    // Only an index is stored, so the collector cannot learn of the new reference from the field
    // itself. The sequence is looked up and reported as referenced by the instance.
    GC_WriteBarrier(instance, SequenceManager::GetSequence(index));
    DebugConsole->Output("setting sequence ID %d!!!\n", index);
}

void SetHeadPosition(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    CSequenceInstance* instance = InstanceOf(self);
    auto head = static_cast<float>(args[0].ToReal());
    // Written as a negated test so that NaN is caught along with negative numbers. It must run
    // before std::min, which would return a NaN first argument unchanged.
    if (!(head >= 0))
        head = 0;
    // The upper limit applies only while the index finds a sequence. With a length of 60, a
    // request for 75 gives 60 and one for -5 gives 0.
    if (const CSequence* sequence = SequenceManager::GetSequence(instance->sequenceIndex))
        head = std::min(head, sequence->length);
    // Both heads are set together, so a jump made by a script leaves no distance between previous
    // and current position that could count as playback.
    instance->headPosition = instance->previousHeadPosition = head;
}

void SetHeadDirection(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    // Only the sign matters: 0.25 gives 1 and -3 gives -1. Zero and NaN match neither branch and
    // keep the old direction, so this property cannot stop playback.
    const double direction = args[0].ToReal();
    if (direction > 0)
        InstanceOf(self)->headDirection = 1.0f;
    else if (direction < 0)
        InstanceOf(self)->headDirection = -1.0f;
}

void SetInstanceVolume(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[1]))
        InstanceOf(self)->volume = Volume(args[0]);
}

void GetActiveTracks(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    Sequence_GetList(result, args[0], EvalNode_List(InstanceOf(self)->firstRootNode));
}

bool ShowsInstance(const CLayerElement* element, int32_t instanceId)
{
    // The kind is tested before the cast because only sequence elements have an instanceId. A null
    // element counts as no match, which lets the caller pass on a failed lookup directly.
    return element != nullptr && element->kind == LAYER_ELEMENT_SEQUENCE
        && static_cast<const CLayerSequenceElement*>(element)->instanceId == instanceId;
}

// The sequence element of the current room that shows the instance, the cached one first.
int32_t FindElement(CSequenceInstance* instance)
{
    if (g_RunRoom == nullptr)
        return -1;
    RoomLayers* room = &g_RunRoom->layers;
    // The cached id is checked again on each call, since the element may be gone from the current
    // room or may show another instance by now.
    if (instance->elementId != -1 && ShowsInstance(Layer_FindElement(room, instance->elementId, nullptr), instance->id))
        return instance->elementId;
    // Without a valid cached id, every layer's elements are walked in list order and the first
    // match wins.
    for (const CLayer* layer = room->list.head; layer != nullptr; layer = layer->next) {
        for (const CLayerElement* element = layer->elements.head; element != nullptr; element = element->next) {
            if (ShowsInstance(element, instance->id))
                return element->id;
        }
    }
    return -1;
}

void GetElementId(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[0]))
        return;
    CSequenceInstance* instance = InstanceOf(self);
    // The result is written back even when it is -1. That drops an outdated id, and the next read
    // goes straight to the full search.
    instance->elementId = FindElement(instance);
    result = static_cast<double>(instance->elementId);
}

template <int32_t AsyncMapIds::*Field>
void GetAsyncMap(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The ids come from the global Async_CurrentMapIds and self is ignored, so every playing
    // instance reads the same value at a given moment.
    if (!Sequence_RefuseIndex(args[0]))
        result = static_cast<double>(Async_CurrentMapIds.*Field);
}

// For float properties stored without a range check. It is a macro because the field name has to
// become a member pointer in the template arguments.
#define FLOAT_ROW(name, Class, field)                                                                                  \
    Sequence_Row(name, Sequence_GetFloat<Class, &Class::field>, Sequence_SetFloat<Class, &Class::field>)

}  // namespace

void Sequence_InstallFace(CSequence* sequence)
{
    // Built once, on the first call, and shared by all sequences. The template bounds allow
    // loopmode 0 to 2 and playbackSpeedType 0 or 1.
    static const NativePropertyRow rows[] = {
        Sequence_Row("name", GetName, SetName),
        Sequence_Row("loopmode", Sequence_GetInt<CSequence, &CSequence::loopMode>, SetBounded<&CSequence::loopMode, 2>),
        FLOAT_ROW("playbackSpeed", CSequence, playbackSpeed),
        Sequence_Row("playbackSpeedType", Sequence_GetInt<CSequence, &CSequence::playbackSpeedType>,
            SetBounded<&CSequence::playbackSpeedType, 1>),
        Sequence_Row("length", Sequence_GetFloat<CSequence, &CSequence::length>, SetLength),
        FLOAT_ROW("xorigin", CSequence, xorigin),
        FLOAT_ROW("yorigin", CSequence, yorigin),
        Sequence_Row("volume", Sequence_GetFloat<CSequence, &CSequence::volume>, SetSequenceVolume),
        Sequence_Row("messageEventKeyframes", GetEvents<&CSequence::messageEvents>, SetEvents<&CSequence::messageEvents>),
        Sequence_Row("momentKeyframes", GetEvents<&CSequence::moments>, SetEvents<&CSequence::moments>),
        Sequence_Row("tracks", GetTracks, SetTracks),
    };
    // The 11 is the number of rows above and has to change with the table.
    sequence->SetupNativeClass(&s_sequencePrototype, "Sequence", "SequencePrototype", rows, 11);
}

void SequenceInstance_InstallFace(CSequenceInstance* instance)
{
    // Rows with nullptr in third place have no setter. Those values are computed on read or belong
    // to playback, while the others can be assigned by scripts.
    static const NativePropertyRow rows[] = {
        Sequence_Row("sequence", GetInstanceSequence, SetInstanceSequence),
        Sequence_Row("headPosition", Sequence_GetFloat<CSequenceInstance, &CSequenceInstance::headPosition>,
            SetHeadPosition),
        Sequence_Row("headDirection", Sequence_GetFloat<CSequenceInstance, &CSequenceInstance::headDirection>,
            SetHeadDirection),
        FLOAT_ROW("speedScale", CSequenceInstance, speedScale),
        Sequence_Row("volume", Sequence_GetFloat<CSequenceInstance, &CSequenceInstance::volume>, SetInstanceVolume),
        Sequence_Row("paused", Sequence_GetBool<CSequenceInstance, &CSequenceInstance::paused>, nullptr),
        Sequence_Row("finished", Sequence_GetBool<CSequenceInstance, &CSequenceInstance::finished>, nullptr),
        Sequence_Row("activeTracks", GetActiveTracks, nullptr),
        Sequence_Row("elementID", GetElementId, nullptr),
        Sequence_Row("async_load", GetAsyncMap<&AsyncMapIds::asyncLoad>, nullptr),
        Sequence_Row("event_data", GetAsyncMap<&AsyncMapIds::eventData>, nullptr),
    };
    // The count again has to match the table, which has 11 rows here too.
    instance->SetupNativeClass(&s_instancePrototype, "SequenceInstance", "SequenceInstancePrototype", rows, 11);
}
