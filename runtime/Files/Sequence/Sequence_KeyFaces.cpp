// Track keys as scripts see them: every face starts with "channel", then the rows of its kind; each
// kind has a prototype of its own, so a key never shows another kind's rows.

#include <cmath>

#include "Files/Code/Arguments.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Keys.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_PropertyRules.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"

namespace {

// In the getters of this file args[0] is the index of the access; in the setters args[0] is the
// value and args[1] the index. A row holding a single value refuses an index and then leaves
// result or key alone.
template <typename T, SequenceText T::*Field>
void GetText(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        RValue::SetString(&result, (Sequence_Self<T>(self)->*Field).Get());
}

template <typename T, SequenceText T::*Field>
void SetText(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[1]))
        (Sequence_Self<T>(self)->*Field).Set(WZGS(args, 0));
}

// Written out and not made with a plain float setter, because a number given by a script takes the
// place of the key's curve, which has to be detached as well.
void SetRealValue(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    CRealTrackKey* key = Sequence_Self<CRealTrackKey>(self);
    key->value = static_cast<float>(args[0].ToReal());
    key->DetachCurve();
}

// Element 0 is bits 24-31, then bits 0-7, 8-15 and 16-23, each over 255.
constexpr int COLOUR_SHIFTS[4] = {24, 0, 8, 16};

// Without an index the result is an array of four reals from 0 to 1, with an index just that
// element. A colour of 0xFF0000FF gives {1, 1, 0, 0}: bits 24-31 and 0-7 are full, the other two
// bytes zero.
void GetColour(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const uint32_t colour = Sequence_Self<CColorTrackKey>(self)->colour;
    const int index = Sequence_IndexOf(args[0]);
    const auto element = [colour](int i) { return static_cast<double>((colour >> COLOUR_SHIFTS[i]) & 0xFF) / 255.0; };
    if (index != ARRAY_INDEX_NONE) {
        // Seen as unsigned, a negative index is a huge one, so one comparison refuses both ends.
        if (static_cast<uint32_t>(index) > 3)
            Error_Raise("trying to access index %d from an array with 4 elements", index);
        else
            result = element(index);
        return;
    }
    // The array is made anew from the packed colour. A script that changes an element of it must
    // assign the array back for the key to change.
    Sequence_RealArray(result, {element(0), element(1), element(2), element(3)});
}

void SetColour(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    CColorTrackKey* key = Sequence_Self<CColorTrackKey>(self);
    const RValue& value = args[0];
    // Anything but an array is read as a colour already packed in the key's layout. With the top
    // byte set such a number passes the int32 range (0xFF0000FF is 4278190335), hence the way
    // through 64 bits.
    if (value.Kind() != VALUE_ARRAY) {
        key->colour = static_cast<uint32_t>(value.ToInt64());
        key->DetachCurve();
        return;
    }
    const RefDynamicArrayOfRValue* array = value.pRefArray;
    // The array must have exactly four elements; this is settled before the key is touched, so a
    // refused array leaves colour and curve as they were.
    if (array == nullptr || array->length != 4 || array->items == nullptr) {
        Error_Raise("Invalid array passed to color property");
        return;
    }
    uint32_t colour = 0;
    for (int i = 0; i < 4; ++i) {
        // The product is cut, not rounded: 0.5 * 255 = 127.5 is stored as 127 and reads back as
        // 127 / 255, about 0.498. The mask keeps an element within its own byte, so it can't spill
        // into its neighbours.
        const auto byte = static_cast<uint32_t>(static_cast<int64_t>(array->items[i].ToReal() * 255.0)) & 0xFF;
        colour |= byte << COLOUR_SHIFTS[i];
    }
    key->colour = colour;
    key->DetachCurve();
}

// Shared by the colour and the real keys, both of which are reached here as CCurveTrackKey.
void GetCurve(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        Sequence_SetObjectOrNone(result, Sequence_Self<CCurveTrackKey>(self)->Curve());
}

// Takes a curve object or the id of a curve. Attaching is the counterpart of the DetachCurve in
// SetRealValue and SetColour: whichever property was set last decides whether the key has a curve.
void SetCurve(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    CCurveTrackKey* key = Sequence_Self<CCurveTrackKey>(self);
    CAnimCurve* curve = static_cast<CAnimCurve*>(Sequence_ObjectOfKind(args[0], OBJECT_KIND_ANIM_CURVE));
    // An object of another kind must not be turned into a number and looked up as an id; it stays
    // null and raises the error below.
    if (curve == nullptr && args[0].Kind() != VALUE_OBJECT)
        curve = AnimCurveManager::GetCurve(args[0].ToInt32());
    if (curve == nullptr) {
        Error_Raise("Invalid curve passed to curve property of keyframe channel");
        return;
    }
    key->AttachCurve(curve);
}

// With an index the result is that one text, without one an array of all the texts. Unlike the
// single-value rows this one reads the index itself and checks it against the current count.
void GetEvents(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const std::vector<SequenceText>& events = Sequence_Self<CMessageEventKey>(self)->events;
    const int count = static_cast<int>(events.size());
    const int index = Sequence_IndexOf(args[0]);
    if (index != ARRAY_INDEX_NONE) {
        if (index < 0 || index >= count)
            Error_Raise("Trying to access entry %d in an array with %d elements", index, count);
        else
            RValue::SetString(&result, events[static_cast<size_t>(index)].Get());
        return;
    }
    // A copy of the list: what a script does to the array reaches the key through SetEvents, when
    // the whole array is assigned.
    RValue array;
    array.pRefArray = Array_Create();
    array.flags = 0;
    array.kind = VALUE_ARRAY;
    // From the last index down, so that the first element stored already reaches the array's full
    // length. With no events nothing is stored and the array stays empty.
    for (int i = count - 1; i >= 0; --i) {
        RValue text;
        RValue::SetString(&text, events[static_cast<size_t>(i)].Get());
        Array_SetElement(&array, &text, i);
    }
    result = array;
}

// Replaces the list as a whole; an access with an index is refused with a message of its own.
void SetEvents(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_IndexOf(args[1]) != ARRAY_INDEX_NONE) {
        Error_Raise("Can't currently set an individual element of the events property");
        return;
    }
    // A value that is no array leaves the events as they are and raises nothing, unlike an array
    // with a bad entry.
    if (args[0].Kind() != VALUE_ARRAY || args[0].pRefArray == nullptr)
        return;
    const RefDynamicArrayOfRValue* array = args[0].pRefArray;
    if (array->length > 0 && array->items == nullptr) {
        Error_Raise("Invalid array passed to events property");
        return;
    }
    // The new list is built aside and moved into the key once each entry has proved to be a
    // string. Given {"a", 5}, entry 1 raises the error and the key keeps its old events.
    std::vector<SequenceText> events(static_cast<size_t>(array->length));
    for (int i = 0; i < array->length; ++i) {
        const char* text = array->items[i].Kind() == VALUE_STRING ? RValue::GetText(&array->items[i]) : nullptr;
        if (text == nullptr) {
            Error_Raise("Entry %d in array passed to events property is not a string", i);
            return;
        }
        events[static_cast<size_t>(i)].Set(text);
    }
    Sequence_Self<CMessageEventKey>(self)->events = std::move(events);
}

// The key holds just the sequence's id, so the object is looked up anew at each read.
void GetSequence(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        Sequence_SetObjectOrNone(result, SequenceManager::GetSequence(Sequence_Self<CSequenceTrackKey>(self)->sequenceIndex));
}

void SetSequence(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    // Stays -1 unless the value is a sequence object or a number naming a sequence that exists, so
    // the key can't be given an id found nowhere. An object of another kind fails both tests.
    int32_t index = -1;
    if (const auto* sequence = static_cast<CSequence*>(Sequence_ObjectOfKind(args[0], OBJECT_KIND_SEQUENCE)))
        index = sequence->id;
    else if (args[0].Kind() != VALUE_OBJECT && Sequence_Exists(args[0].ToInt32()))
        index = args[0].ToInt32();
    if (index < 0) {
        Error_Raise("Invalid sequence passed to sequence property of keyframe channel");
        return;
    }
    Sequence_Self<CSequenceTrackKey>(self)->sequenceIndex = index;
}

// Both alignments share one word: the horizontal in bits 0-7, the vertical from bit 8 up. A word
// of 0x0201 (513) reads as horizontal 1 and vertical 2.
void GetAlignmentH(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        Sequence_SetInt32Result(result, Sequence_Self<CTextTrackKey>(self)->alignment & 0xFF);
}

// Replaces the low byte alone. Without the mask on the new value, a number above 255 would change
// the vertical alignment too.
void SetAlignmentH(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    int32_t& alignment = Sequence_Self<CTextTrackKey>(self)->alignment;
    alignment = (alignment & ~0xFF) | (args[0].ToInt32() & 0xFF);
}

void GetAlignmentV(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        Sequence_SetInt32Result(result, Sequence_Self<CTextTrackKey>(self)->alignment >> 8);
}

// Keeps the low byte and rebuilds what lies above it: setting 1 on 0x0201 gives 0x0101, and the
// horizontal 1 stays.
void SetAlignmentV(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    int32_t& alignment = Sequence_Self<CTextTrackKey>(self)->alignment;
    alignment = (alignment & 0xFF) | ((args[0].ToInt32() & 0xFF) << 8);
}

// The class and field become template arguments, so each row gets accessor functions of its own
// and needs no data to tell which field it serves. The field must be a member of the class the key
// really has, since the accessors reach the key as that class.
#define INT_ROW(name, Class, field)                                                                                    \
    Sequence_Row(name, Sequence_GetInt<Class, &Class::field>, Sequence_SetInt<Class, &Class::field>)
#define BOOL_ROW(name, Class, field)                                                                                   \
    Sequence_Row(name, Sequence_GetBool<Class, &Class::field>, Sequence_SetBool<Class, &Class::field>)
#define TEXT_ROW(name, Class, field) Sequence_Row(name, GetText<Class, &Class::field>, SetText<Class, &Class::field>)

// What TrackKey_InstallFace needs to dress a key of one kind: two class texts, the script rows and
// the kind's prototype.
struct KeyFace {
    int32_t kind;
    const char* classText;
    const char* prototypeText;
    std::vector<NativePropertyRow> rows;  // after "channel"
    // Null at first. Its address goes to SetupNativeClass with each key, so the keys of a kind
    // share this one slot.
    WZObjectBase* prototype = nullptr;
};

std::vector<KeyFace> BuildFaces()
{
    std::vector<KeyFace> faces = {
        {KEY_MOMENT, "SequenceKeyframeData", "SequenceKeyframeDataPrototype", {}},
        {TRACK_AUDIO, "SequenceAudioKeyframeData", "SequenceAudioKeyframeDataPrototype",
            {INT_ROW("soundIndex", CAudioTrackKey, soundIndex), INT_ROW("emitterIndex", CAudioTrackKey, emitterIndex),
                INT_ROW("playbackMode", CAudioTrackKey, playbackMode)}},
        {TRACK_BOOL, "SequenceBoolKeyframeData", "SequenceBoolKeyframeDataPrototype",
            {BOOL_ROW("value", CBoolTrackKey, value)}},
        {TRACK_COLOUR, "SequenceColourKeyframeData", "SequenceColourKeyframeDataPrototype",
            {Sequence_Row("color", GetColour, SetColour), Sequence_Row("colour", GetColour, SetColour),
                Sequence_Row("curve", GetCurve, SetCurve)}},
        {TRACK_GRAPHIC, "SequenceGraphicKeyframeData", "SequenceGraphicKeyframeDataPrototype",
            {INT_ROW("spriteIndex", CGraphicTrackKey, spriteIndex)}},
        {TRACK_INSTANCE, "SequenceInstanceKeyframeData", "SequenceInstanceKeyframeDataPrototype",
            {INT_ROW("objectIndex", CInstanceTrackKey, objectIndex)}},
        {KEY_MESSAGE_EVENT, "SequenceMessageEventKeyframeData", "SequenceMessageEventKeyframeDataPrototype",
            {Sequence_Row("events", GetEvents, SetEvents)}},
        {TRACK_PARTICLE, "SequenceParticleKeyframeData", "SequenceParticleKeyframeDataPrototype",
            {INT_ROW("particleSystemIndex", CParticleTrackKey, particleSystemIndex)}},
        {TRACK_REAL, "SequenceRealKeyframeData", "SequenceRealKeyframeDataPrototype",
            {Sequence_Row("value", Sequence_GetFloat<CRealTrackKey, &CRealTrackKey::value>, SetRealValue),
                Sequence_Row("curve", GetCurve, SetCurve)}},
        {TRACK_SEQUENCE, "SequenceSequenceKeyframeData", "SequenceSequenceKeyframeDataPrototype",
            {Sequence_Row("sequence", GetSequence, SetSequence)}},
        {TRACK_SPRITE_FRAMES, "SequenceSpriteFramesKeyframeData", "SequenceSpriteFramesKeyframeDataPrototype",
            {INT_ROW("imageIndex", CSpriteFramesTrackKey, imageIndex)}},
        {TRACK_STRING, "SequenceStringKeyframeData", "SequenceStringKeyframeDataPrototype",
            {TEXT_ROW("value", CStringTrackKey, value)}},
        {TRACK_TEXT, "SequenceTextKeyframeData", "SequenceTextKeyframeDataPrototype",
            {TEXT_ROW("text", CTextTrackKey, text), BOOL_ROW("wrap", CTextTrackKey, wrap),
                Sequence_Row("alignmentV", GetAlignmentV, SetAlignmentV),
                Sequence_Row("alignmentH", GetAlignmentH, SetAlignmentH),
                INT_ROW("fontIndex", CTextTrackKey, fontIndex)}},
    };
    // Added in one place so that the table above lists just what differs between kinds. It has to
    // happen before rows.data() is handed out, as an insert can move the rows.
    for (KeyFace& face : faces)
        face.rows.insert(face.rows.begin(), INT_ROW("channel", CTrackKeyBase, channel));
    return faces;
}

// Built at the first call and kept for the rest of the program. The vector must not grow or shrink
// afterwards, because addresses of its prototypes and rows are passed on to the keys' classes. The
// reference isn't const since the prototype slots are passed as writable.
std::vector<KeyFace>& Faces()
{
    static std::vector<KeyFace> faces = BuildFaces();
    return faces;
}

#undef INT_ROW
#undef BOOL_ROW
#undef TEXT_ROW

}  // namespace

// Finds the face by the key's kind, so kind must be set before the call. A key whose kind has no
// face is left without one, with no error.
void TrackKey_InstallFace(CTrackKeyBase* key)
{
    for (KeyFace& face : Faces()) {
        if (face.kind == key->kind) {
            key->SetupNativeClass(&face.prototype, face.classText, face.prototypeText, face.rows.data(),
                static_cast<int>(face.rows.size()));
            return;
        }
    }
}
