// The sequence, track and keyframe built-ins and the registration of both families.

#include "Files/Sequence/Sequence_Builtins.h"

#include <algorithm>
#include <cmath>

#include "Files/Code/Arguments.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_BuiltinRules.h"
#include "Files/Sequence/Sequence_InstanceTrack.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_PropertyRules.h"
#include "Files/Value/Array.h"
#include "Files/Value/Error.h"

namespace {

// The texts are matched to the fields of AssetBuiltinTexts by position, so their order must follow
// the struct's.
constexpr AssetBuiltinTexts SEQUENCE_TEXTS = {"sequence_create() - could not create new sequence",
    "sequence_destroy() - requires a sequence ID or object", "sequence_destroy() - specified sequence not valid",
    "sequence_destroy() - can't delete a sequence created in the IDE",
    "sequence_exists() - requires a sequence ID or struct"};

// A track struct or a track id.
CSequenceBaseTrack* TrackArgument(const RValue& value)
{
    // Only an object of the track kind may reach the cast; callers treat a null result as no
    // track.
    if (value.Kind() == VALUE_OBJECT)
        return static_cast<CSequenceBaseTrack*>(Sequence_ObjectOfKind(value, OBJECT_KIND_SEQUENCE_TRACK));
    return SequenceTrack_Find(value.ToInt32());
}

// The count check of most built-ins: the built-in's own "wrong number of arguments" text.
bool CountIs(int argc, int wanted, const char* name)
{
    // Reports under the built-in's script name and returns false, so the caller can leave with its
    // default result in place.
    if (argc == wanted)
        return true;
    Error_Raise("%s() - wrong number of arguments", name);
    return false;
}

// The sequence of a getter; null (the result left at its default) when the count is wrong or none is named.
CSequence* GetterSequence(RValue& result, int argc, RValue* args, const char* name)
{
    // The default is set before any check. A sequence that is not found raises no error here: the
    // script just gets -1.
    result = -1.0;
    return CountIs(argc, 1, name) ? Sequence_FromArg(args[0]) : nullptr;
}

// As GetterSequence, but for a sequence and a new value. The setters write nothing to the result
// afterwards, so they return -1 on success too.
CSequence* SetterSequence(RValue& result, int argc, RValue* args, const char* name)
{
    result = -1.0;
    return CountIs(argc, 2, name) ? Sequence_FromArg(args[0]) : nullptr;
}

// The preset is what the script gets when the count is wrong or no track is found: 0 for the
// number of keyframes and the list of sub-tracks, -1 for the other getters.
CSequenceBaseTrack* GetterTrack(RValue& result, int argc, RValue* args, const char* name, double preset)
{
    result = preset;
    return CountIs(argc, 1, name) ? TrackArgument(args[0]) : nullptr;
}

// Script numbers are reals, so the ids are widened to double before the array is made.
void IdArray(RValue& result, const std::vector<int32_t>& ids)
{
    Sequence_RealArray(result, std::vector<double>(ids.begin(), ids.end()));
}

// Follows one level of the list in its order and does not enter sub-tracks. An empty list gives an
// empty array, not the default result.
std::vector<int32_t> TrackIds(const CSequenceBaseTrack* first)
{
    std::vector<int32_t> ids;
    for (const CSequenceBaseTrack* track = first; track != nullptr; track = track->next)
        ids.push_back(track->id);
    return ids;
}

// The new object's type argument: its own text for a missing one, then the first argument's value.
int32_t TypeArgument(int argc, RValue* args, const char* missing)
{
    // A wrong count is reported but does not end the call: with two arguments the first is still
    // used, and with none the type becomes -1.
    if (argc != 1)
        Error_Raise("%s", missing);
    return argc >= 1 ? args[0].ToInt32() : -1;
}

// The type-specific entries of a keyframe's map.
void AddKeyEntries(CDS_Map& map, const CSequenceBaseTrack* track, const CTrackKeyBase* key)
{
    // The casts rest on the track's type alone, so the key must have been made for that type. A
    // type without a case adds nothing to the entries the caller has already put in the map.
    switch (track->type) {
    case TRACK_GRAPHIC:
        map.AddKeyValue("sprite_index", static_cast<const CGraphicTrackKey*>(key)->spriteIndex, nullptr);
        break;
    case TRACK_AUDIO: {
        const auto* audio = static_cast<const CAudioTrackKey*>(key);
        map.AddKeyValue("sound_index", audio->soundIndex, nullptr);
        map.AddKeyValue("emitter_index", audio->emitterIndex, nullptr);
        map.AddKeyValue("mode", audio->playbackMode, nullptr);
        break;
    }
    case TRACK_REAL: {
        const auto* real = static_cast<const CRealTrackKey*>(key);
        // A key can have a value without a curve; curve_index is then -1, so the entry is present
        // either way.
        const CAnimCurve* curve = real->Curve();
        map.AddKeyValue("value", real->value, nullptr);
        map.AddKeyValue("curve_index", curve != nullptr ? curve->id : -1, nullptr);
        break;
    }
    case TRACK_COLOUR:
        map.AddKeyValue("value", static_cast<const CColorTrackKey*>(key)->colour, nullptr);
        break;
    case TRACK_BOOL:
        map.AddKeyValue("value", static_cast<const CBoolTrackKey*>(key)->value ? 1 : 0, nullptr);
        break;
    case TRACK_STRING:
        // Text goes in the third argument, which the numeric entries pass as null; the number
        // beside it is only a filler.
        map.AddKeyValue("value", 0, static_cast<const CStringTrackKey*>(key)->value.Get());
        break;
    case TRACK_SEQUENCE:
        map.AddKeyValue("sequence_index", static_cast<const CSequenceTrackKey*>(key)->sequenceIndex, nullptr);
        break;
    case TRACK_INSTANCE:
        map.AddKeyValue("object_index", static_cast<const CInstanceTrackKey*>(key)->objectIndex, nullptr);
        break;
    case TRACK_TEXT: {
        const auto* text = static_cast<const CTextTrackKey*>(key);
        map.AddKeyValue("text", 0, text->text.Get());
        map.AddKeyValue("wrap", text->wrap ? 1 : 0, nullptr);
        // Both alignments are packed in one number, the horizontal in the low byte and the
        // vertical in the next. 0x0102 gives alignmentV 1 and alignmentH 2.
        map.AddKeyValue("alignmentV", (text->alignment >> 8) & 0xFF, nullptr);
        map.AddKeyValue("alignmentH", text->alignment & 0xFF, nullptr);
        map.AddKeyValue("font_index", text->fontIndex, nullptr);
        break;
    }
    case TRACK_PARTICLE:
        map.AddKeyValue("particle_index", static_cast<const CParticleTrackKey*>(key)->particleSystemIndex, nullptr);
        break;
    default:
        break;
    }
}

// Tells which track types sequence_track_get_keyframe can describe. For the excluded ones it
// returns -1 instead of a map with only the common entries.
bool DescribedType(int32_t type)
{
    return type != TRACK_SPRITE_FRAMES && TrackKey_KindExists(type) && type != KEY_MESSAGE_EVENT && type != KEY_MOMENT;
}

}  // namespace

// A script may name a sequence by struct, by name or by id, tried in that order of value kind. The
// getters, the setters and sequence_destroy all resolve their argument here, so a new way to name
// a sequence belongs in this function. Callers must expect null.
CSequence* Sequence_FromArg(const RValue& value)
{
    if (value.Kind() == VALUE_OBJECT)
        return static_cast<CSequence*>(Sequence_ObjectOfKind(value, OBJECT_KIND_SEQUENCE));
    if (value.Kind() == VALUE_STRING)
        return SequenceManager::FindSequenceByName(RValue::GetText(&value));
    return SequenceManager::GetSequence(value.ToInt32());
}

void F_Sequence_Create(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    AssetBuiltin_Create(result, SequenceManager::CreateSequence(), SEQUENCE_TEXTS);
}

void F_Sequence_Destroy(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Sequence_FromArg is the resolver, so a name works here as well as a struct or an id.
    // FreeSequence is reached only for a valid sequence that does not come from the game data.
    AssetBuiltin_Destroy<CSequence>(result, argc, args, SEQUENCE_TEXTS, Sequence_FromArg, SequenceManager::FreeSequence);
}

void F_Sequence_Exists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Does not go through Sequence_FromArg: a struct must still be held by the manager's table,
    // and any other value is converted to an id without a search by name.
    AssetBuiltin_Exists(result, argc, args, SEQUENCE_TEXTS, OBJECT_KIND_SEQUENCE, SequenceManager::ContainsSequence,
        Sequence_Exists);
}

void F_Sequence_Get(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    // Extra arguments are reported, yet the first is still looked up and returned; only a call
    // without arguments ends here with -1.
    if (argc != 1)
        Error_Raise("sequence_get() - requires a sequence ID");
    if (argc < 1)
        return;
    CSequence* sequence = Sequence_FromArg(args[0]);
    if (sequence == nullptr) {
        Error_Raise("sequence_get() - specified sequence not valid");
        return;
    }
    Sequence_SetObjectOrNone(result, sequence);
}

void F_Sequence_Length(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CSequence* sequence = SetterSequence(result, argc, args, "sequence_length"))
        sequence->length = static_cast<float>(std::max(WZGI32(args, 1), 0));
}

void F_Sequence_Fps(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CSequence* sequence = SetterSequence(result, argc, args, "sequence_fps")) {
        const float speed = WZGF(args, 1);
        // Written as a test for greater than 0, so that a NaN, which fails every comparison, is
        // stored as 0 just like a negative speed.
        sequence->playbackSpeed = speed > 0 ? speed : 0.0f;
    }
}

void F_Sequence_Loopmode(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CSequence* sequence = SetterSequence(result, argc, args, "sequence_loopmode"))
        sequence->loopMode = WZGI32(args, 1);
}

void F_Sequence_Name(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CSequence* sequence = SetterSequence(result, argc, args, "sequence_name"))
        sequence->name.Set(WZGS(args, 1));
}

void F_Sequence_Get_Length(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequence* sequence = GetterSequence(result, argc, args, "sequence_get_length"))
        result = static_cast<double>(sequence->length);
}

void F_Sequence_Get_Fps(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequence* sequence = GetterSequence(result, argc, args, "sequence_get_fps"))
        result = static_cast<double>(sequence->playbackSpeed);
}

void F_Sequence_Get_Loopmode(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequence* sequence = GetterSequence(result, argc, args, "sequence_get_loopmode"))
        result = static_cast<double>(sequence->loopMode);
}

void F_Sequence_Get_Name(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequence* sequence = GetterSequence(result, argc, args, "sequence_get_name"))
        RValue::SetString(&result, sequence->name.Get() != nullptr ? sequence->name.Get() : "");
}

void F_Sequence_Get_Tracks(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequence* sequence = GetterSequence(result, argc, args, "sequence_get_tracks"))
        IdArray(result, TrackIds(sequence->firstTrack));
}

void F_Sequence_Get_Objects(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequence* sequence = GetterSequence(result, argc, args, "sequence_get_objects"))
        IdArray(result, Sequence_GetObjects(sequence));
}

void F_Sequence_Instance_Override_Object(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!CountIs(argc, 3, "sequence_instance_override_object"))
        return;
    auto* instance = static_cast<CSequenceInstance*>(Sequence_ObjectOfKind(args[0], OBJECT_KIND_SEQUENCE_INSTANCE));
    if (instance == nullptr) {
        Error_Raise("sequence_instance_override_object() - specified sequence instance is not valid");
        return;
    }
    // The instance stores only an index, so its sequence may no longer be found. That case returns
    // -1 without an error, unlike an invalid instance above.
    CSequence* sequence = SequenceManager::GetSequence(instance->sequenceIndex);
    if (sequence == nullptr)
        return;
    // Tracks are identified by their path, which starts with the sequence, so it has to be pushed
    // before the walk over its tracks begins. The guard holds it there until the function returns.
    SequencePathGuard path(sequence);
    SequenceInstance_CreateInstances(instance, sequence->firstTrack, WZGI32(args, 1), WZGI32(args, 2), -1);
}

void F_Sequence_Track_Get_Name(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequenceBaseTrack* track = GetterTrack(result, argc, args, "sequence_track_get_name", -1))
        RValue::SetString(&result, track->name.Get() != nullptr ? track->name.Get() : "");
}

void F_Sequence_Track_Get_Type(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequenceBaseTrack* track = GetterTrack(result, argc, args, "sequence_track_get_type", -1))
        result = static_cast<double>(track->type);
}

void F_Sequence_Track_Get_Numkeyframes(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CSequenceBaseTrack* track = GetterTrack(result, argc, args, "sequence_track_get_numkeyframes", 0))
        result = static_cast<double>(track->GetNumKeyframes());
}

void F_Sequence_Track_Get_Tracks(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequenceBaseTrack* track = GetterTrack(result, argc, args, "sequence_track_get_tracks", 0))
        IdArray(result, TrackIds(track->firstSubTrack));
}

void F_Sequence_Track_Get_Animcurves(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (const CSequenceBaseTrack* track = GetterTrack(result, argc, args, "sequence_track_get_animcurves", -1)) {
        std::vector<int32_t> ids;
        // An empty curve slot becomes -1 instead of being left out, so a position in the array is
        // the same position in the track's curves.
        for (const CAnimCurve* curve : track->curves)
            ids.push_back(curve != nullptr ? curve->id : -1);
        IdArray(result, ids);
    }
}

// Describes one keyframe in a new map. A negative number, an unknown track, a number past the end
// and a type that is not described all return -1 without an error; only a wrong argument count
// raises one.
void F_Sequence_Track_Get_Keyframe(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    if (!CountIs(argc, 2, "sequence_track_get_keyframe"))
        return;
    const int32_t number = WZGI32(args, 1);
    // Negative numbers must be gone before the cast to size_t below, which would turn them into
    // huge indexes.
    if (number < 0)
        return;
    CSequenceBaseTrack* track = TrackArgument(args[0]);
    // The number is checked before the store is read: with 3 keyframes, 0 to 2 pass and 3 returns
    // -1. The null check has to stay first, as the other two use the track.
    if (track == nullptr || number >= track->GetNumKeyframes() || !DescribedType(track->type))
        return;
    const Keyframe* keyframe = track->ResolveKeyframeStore()->Keyframes()[static_cast<size_t>(number)];
    // Only the first channel's key is described, even when the keyframe has more channels.
    const CTrackKeyBase* key = keyframe->FirstChannelKey();
    // A keyframe without keys has nothing to describe.
    if (key == nullptr)
        return;
    // Taken before the map is made and held to the end of the function, so filling the map and
    // adding it to the table happen under one lock.
    DsLockGuard hold;
    auto* map = new CDS_Map;
    map->AddKeyValue("key", keyframe->frame, nullptr);
    map->AddKeyValue("length", keyframe->length, nullptr);
    map->AddKeyValue("stretch", keyframe->stretch ? 1 : 0, nullptr);
    map->AddKeyValue("disabled", keyframe->disabled ? 1 : 0, nullptr);
    AddKeyEntries(*map, track, key);
    // The table takes the map, and the script gets the number it was given there, not a struct.
    result = static_cast<double>(g_DsMaps.Add(map));
}

void F_Sequence_Track_New(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    // An unsupported type shows only as a null track, so the result must be checked before it is
    // wrapped. A call without arguments raises its own text first.
    CSequenceBaseTrack* track = Track_Create(TypeArgument(argc, args, "sequencetrack_new() - requires a type parameter"));
    if (track == nullptr) {
        Error_Raise("Unsupported track type");
        return;
    }
    Sequence_SetObjectOrNone(result, track);
}

void F_Sequence_Keyframe_New(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    const int32_t type = TypeArgument(argc, args, "sequencekeyframe_new() - requires a type parameter");
    // The kind is checked before the keyframe is made, whereas sequencekeyframedata_new makes the
    // key first and checks for null.
    if (!TrackKey_KindExists(type)) {
        Error_Raise("Unsupported keyframe type");
        return;
    }
    Sequence_SetObjectOrNone(result, Keyframe_Create(type));
}

void F_Sequence_Keyframedata_New(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    result = -1.0;
    CTrackKeyBase* key = TrackKey_Create(TypeArgument(argc, args, "sequencekeyframedata_new() - requires a type parameter"));
    if (key == nullptr) {
        Error_Raise("Unsupported keyframe type");
        return;
    }
    Sequence_SetObjectOrNone(result, key);
}

void Sequence_RegisterBuiltins()
{
// The lists give name, argument count and function, but Function_Add takes the function before the
// count, so the macro swaps them. It ends in a semicolon because each list expands to a row of
// calls. A built-in added to either list is registered without a change here.
#define SEQUENCE_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    SEQUENCE_BUILTINS(SEQUENCE_REGISTER_BUILTIN)
    ANIMCURVE_BUILTINS(SEQUENCE_REGISTER_BUILTIN)
#undef SEQUENCE_REGISTER_BUILTIN
}
