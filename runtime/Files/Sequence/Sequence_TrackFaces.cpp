// Tracks and keyframes as scripts see them: the track faces ("SequenceTrack", with the clip mask's and
// the parameter tracks' rows added) and the keyframe face ("SequenceKeyframe").

#include <algorithm>

#include "Files/Base/GC.h"
#include "Files/Code/Arguments.h"
#include "Files/Debug/Console.h"
#include "Files/Sequence/Sequence_PropertyRules.h"
#include "Files/Sequence/Sequence_Track.h"
#include "Files/Value/Error.h"

namespace {

// Each face keeps its own cache, whose address goes to SetupNativeClass. Real and colour tracks
// share one row table but not one cache, because their class and prototype texts differ.
WZObjectBase* s_trackPrototype = nullptr;
WZObjectBase* s_clipMaskPrototype = nullptr;
WZObjectBase* s_realPrototype = nullptr;
WZObjectBase* s_colourPrototype = nullptr;
WZObjectBase* s_keyframePrototype = nullptr;

CSequenceBaseTrack* Track(CInstance* self) { return Sequence_Self<CSequenceBaseTrack>(self); }

// A getter finds the array index in args[0]; a setter finds the assigned value in args[0] and the
// index in args[1]. Swapping them would test the value as if it were an index. When the index is
// refused, the getter leaves result as it was handed in.
void GetName(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        RValue::SetString(&result, Track(self)->name.Get());
}

void SetName(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    Track(self)->name.Set(WZGS(args, 0));
    // Runs after the name is stored, because it takes no argument and can work only from what the
    // track holds by then.
    Track(self)->UpdateSubTypeFromName();
}

void GetSubType(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        result = static_cast<double>(Track(self)->SubType());
}

void GetTraits(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        Sequence_SetInt32Result(result, Track(self)->traits);
}

void GetSubTracks(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    Sequence_GetList(result, args[0], Track_List(Track(self)->firstSubTrack));
}

void SetSubTracks(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    const auto tracks = Track_ListAssignment(args[0], args[1]);
    // No value means that the assignment was refused, and the present sub-tracks stay. An empty
    // list is a value too and goes through to SetSubTracks.
    if (tracks)
        Track(self)->SetSubTracks(*tracks);
}

// The script property is the opposite of the stored tag: a track tagged TAG_INVISIBLE reads
// visible as 0, and one without the tag reads 1.
template <int32_t Kind>
void GetTagAbsent(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        result = Track(self)->HasTag(Kind) ? 0.0 : 1.0;
}

// True removes the tag, false adds it.
template <int32_t Kind>
void SetTagAbsent(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[1]))
        Track(self)->SetTag(Kind, !args[0].ToBool());
}

void GetLinked(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        result = Track(self)->GetLinkedTrack() != nullptr ? 1.0 : 0.0;
}

void GetLinkedTrack(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        Sequence_SetObjectOrNone(result, Track(self)->GetLinkedTrack());
}

void GetKeyframes(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    // The store is resolved first, so a linked track shows the keyframes of the track it links to
    // and not those of its own store. A track kind without keys, such as a group, reads as -1.
    KeyframeArray_Read(Track(self)->ResolveKeyframeStore(), result, args[0]);
}

void SetKeyframes(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    KeyframeArray_Assign(Track(self)->ResolveKeyframeStore(), args[0], args[1], "Track data is corrupted");
}

void SetInterpolation(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    const int32_t value = args[0].ToInt32();
    // The cast folds both bounds into one test: -1 becomes 4294967295 and fails just as 2 does, so
    // only 0 and 1 pass. A refused value is printed, not raised, and the old setting stays.
    if (static_cast<uint32_t>(value) > 1) {
        DebugConsole->Output("Trying to set interpolation property of track to out-of-bounds value %f\n", args[0].ToReal());
        return;
    }
    Track(self)->interpolation = value;
}

// The member pointer picks the part at compile time, so mask and subject share this getter. The
// cast to the clip mask type holds because these rows are installed only on tracks of type
// TRACK_CLIP_MASK.
template <CSequenceBaseTrack* CSequenceClipMaskTrack::*Field>
void GetClipPart(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (!Sequence_RefuseIndex(args[0]))
        Sequence_SetObjectOrNone(result, Sequence_Self<CSequenceClipMaskTrack>(self)->*Field);
}

template <CSequenceBaseTrack* CSequenceClipMaskTrack::*Field, int32_t Type>
void SetClipPart(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_RefuseIndex(args[1]))
        return;
    auto* part = static_cast<CSequenceBaseTrack*>(Sequence_ObjectOfKind(args[0], OBJECT_KIND_SEQUENCE_TRACK));
    // The part must carry exactly the type its row asks for, so a subject track is refused as a
    // mask. Null is refused as well: a script can swap a part but can't clear it.
    if (part == nullptr || part->type != Type) {
        Error_Raise(Type == TRACK_CLIP_MASK_MASK ? "Attempting to set mask track to an invalid value"
                                                 : "Attempting to set subject track to an invalid value");
        return;
    }
    CSequenceClipMaskTrack* track = Sequence_Self<CSequenceClipMaskTrack>(self);
    track->*Field = part;
    // Tells the collector about the new reference from the clip mask to its part; without it, a
    // collection under way could miss a part that nothing else holds.
    GC_WriteBarrier(track, part);
}

// Rows with a null setter give a script no way to write them directly. The sub-type can still
// change, as a side effect of assigning the name.
std::vector<NativePropertyRow> BaseRows()
{
    return {
        Sequence_Row("type", Sequence_GetInt<CSequenceBaseTrack, &CSequenceBaseTrack::type>, nullptr),
        Sequence_Row("name", GetName, SetName),
        Sequence_Row("subType", GetSubType, nullptr),
        Sequence_Row("traits", GetTraits, Sequence_SetInt<CSequenceBaseTrack, &CSequenceBaseTrack::traits>),
        Sequence_Row("tracks", GetSubTracks, SetSubTracks),
        Sequence_Row("visible", GetTagAbsent<TAG_INVISIBLE>, SetTagAbsent<TAG_INVISIBLE>),
        Sequence_Row("enabled", GetTagAbsent<TAG_DISABLE>, SetTagAbsent<TAG_DISABLE>),
        Sequence_Row("linked", GetLinked, nullptr),
        Sequence_Row("linkedTrack", GetLinkedTrack, nullptr),
        Sequence_Row("keyframes", GetKeyframes, SetKeyframes),
    };
}

std::vector<NativePropertyRow> RowsWith(std::vector<NativePropertyRow> added)
{
    std::vector<NativePropertyRow> rows = BaseRows();
    rows.insert(rows.end(), added.begin(), added.end());
    return rows;
}

const NativePropertyRow INTERPOLATION_ROW = Sequence_Row(
    "interpolation", Sequence_GetInt<CSequenceBaseTrack, &CSequenceBaseTrack::interpolation>, SetInterpolation);

// ---- Keyframes ----

Keyframe* KeyframeOf(CInstance* self) { return Sequence_Self<Keyframe>(self); }

void GetChannels(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    std::vector<WZObjectBase*> keys;
    // The map runs in increasing channel order and the script's array is packed: keys on channels
    // 1 and 3 become entries 0 and 1. An array position is therefore not a channel number.
    for (const auto& [channel, key] : KeyframeOf(self)->channels)
        keys.push_back(key);
    Sequence_GetList(result, args[0], keys);
}

void SetChannels(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    if (Sequence_IndexOf(args[1]) != ARRAY_INDEX_NONE) {
        Error_Raise("Can't currently set an individual element of the channels property");
        return;
    }
    const auto objects = Sequence_ObjectList(args[0], OBJECT_KIND_TRACK_KEY, "Invalid array passed to channels property",
        "Entry %d in array passed to channels property is not an keyframe channel");
    if (!objects)
        return;
    Keyframe* keyframe = KeyframeOf(self);
    KeyChannelMap keys;
    for (WZObjectBase* object : *objects) {
        // The key's own channel field decides its place, not its position in the array. Null
        // entries are passed over, and of two keys with the same channel the later one wins.
        if (auto* key = static_cast<CTrackKeyBase*>(object))
            keys[key->channel] = key;
    }
    // With the collector off, no collection will free the keys that this assignment drops, so they
    // are deleted here. A key found again on its channel is spared, since the new map holds the
    // same pointer. The loop reads the old map and so has to run before SetChannels replaces it.
    if (!g_GCEnabled) {
        for (const auto& [channel, key] : keyframe->channels) {
            const auto kept = keys.find(channel);
            if (kept == keys.end() || kept->second != key)
                delete key;
        }
    }
    keyframe->SetChannels(std::move(keys));
}

}  // namespace

std::optional<std::vector<CSequenceBaseTrack*>> Track_ListAssignment(const RValue& value, const RValue& indexArgument)
{
    if (Sequence_IndexOf(indexArgument) != ARRAY_INDEX_NONE) {
        Error_Raise("Can't currently set an individual element of the tracks property");
        return std::nullopt;
    }
    const auto objects = Sequence_ObjectList(value, OBJECT_KIND_SEQUENCE_TRACK, "Invalid array passed to tracks property",
        "Entry %d in array passed to tracks property is not a track");
    if (!objects)
        return std::nullopt;
    // A track listed twice would link to itself.
    std::vector<CSequenceBaseTrack*> tracks;
    for (WZObjectBase* object : *objects) {
        auto* track = static_cast<CSequenceBaseTrack*>(object);
        if (std::find(tracks.begin(), tracks.end(), track) == tracks.end())
            tracks.push_back(track);
    }
    return tracks;
}

void Track_InstallFace(CSequenceBaseTrack* track)
{
    // Built on the first call and kept for the rest of the run, since SetupNativeClass is given a
    // pointer into the table and not the vector itself.
    static const std::vector<NativePropertyRow> base = BaseRows();
    static const std::vector<NativePropertyRow> clipMask = RowsWith({
        Sequence_Row("mask", GetClipPart<&CSequenceClipMaskTrack::maskTrack>,
            SetClipPart<&CSequenceClipMaskTrack::maskTrack, TRACK_CLIP_MASK_MASK>),
        Sequence_Row("subject", GetClipPart<&CSequenceClipMaskTrack::subjectTrack>,
            SetClipPart<&CSequenceClipMaskTrack::subjectTrack, TRACK_CLIP_MASK_SUBJECT>),
    });
    static const std::vector<NativePropertyRow> parameter = RowsWith({INTERPOLATION_ROW});
    const auto install = [track](WZObjectBase** cache, const char* classText, const char* prototypeText,
                             const std::vector<NativePropertyRow>& rows) {
        track->SetupNativeClass(cache, classText, prototypeText, rows.data(), static_cast<int>(rows.size()));
    };
    // The face follows from the track's type, so the type must be set before this function is
    // called.
    if (track->type == TRACK_CLIP_MASK)
        install(&s_clipMaskPrototype, "SequenceClipMaskTrack", "SequenceClipMaskTrackPrototype", clipMask);
    else if (track->type == TRACK_REAL)
        install(&s_realPrototype, "SequenceRealTrack", "SequenceRealTrackPrototype", parameter);
    else if (track->type == TRACK_COLOUR)
        install(&s_colourPrototype, "SequenceColourTrack", "SequenceColourPrototype", parameter);
    else
        install(&s_trackPrototype, "SequenceTrack", "SequenceTrackPrototype", base);
}

void Keyframe_InstallFace(Keyframe* keyframe)
{
    static const NativePropertyRow rows[] = {
        Sequence_Row("frame", Sequence_GetFloat<Keyframe, &Keyframe::frame>, Sequence_SetFloat<Keyframe, &Keyframe::frame>),
        Sequence_Row(
            "length", Sequence_GetFloat<Keyframe, &Keyframe::length>, Sequence_SetFloat<Keyframe, &Keyframe::length>),
        Sequence_Row(
            "stretch", Sequence_GetBool<Keyframe, &Keyframe::stretch>, Sequence_SetBool<Keyframe, &Keyframe::stretch>),
        Sequence_Row("disabled", Sequence_GetBool<Keyframe, &Keyframe::disabled>,
            Sequence_SetBool<Keyframe, &Keyframe::disabled>),
        Sequence_Row("channels", GetChannels, SetChannels),
    };
    // The 5 is the number of rows above and has to follow when a row is added or removed; the
    // track tables take their count from size().
    keyframe->SetupNativeClass(&s_keyframePrototype, "SequenceKeyframe", "SequenceKeyframePrototype", rows, 5);
}
