/*
 * Reads the SEQN and ACRV chunks of the game data into sequences, tracks, keyframes and curves.
 * One RecordReader moves through a record word by word, and each loader picks up where the last
 * one stopped, so the order of the reads is the file layout and cannot be rearranged. A fault
 * comes back as false or null and ends the chunk. Sequence_Load takes the header, message events,
 * tracks with their nested tracks, event functions and moments, in that order. Once all sequences
 * are in, LoadSequences rejects any that would play itself.
 */
#include "Files/TimeLine/Sequence_Load.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Function/Function_Registry.h"
#include "Files/GameData/GameDataChunks.h"
#include "Files/TimeLine/AnimCurve.h"
#include "Files/TimeLine/Sequence.h"
#include "Files/TimeLine/Sequence_Manager.h"

namespace {

// The smallest size of each part, so that a count can be checked against the bytes left.
constexpr uint32_t KEYFRAME_HEADER_BYTES = 20;
// Eight words: type name, name, subtype, traits, once flag and the three counts that LoadTrack
// reads before any variable part.
constexpr uint32_t TRACK_RECORD_BYTES = 32;
// Four words: name, type, iterations and point count.
constexpr uint32_t CHANNEL_RECORD_BYTES = 16;
// Six floats: position, value and the two in and two out handles.
constexpr uint32_t POINT_BYTES = 24;
constexpr uint32_t WORD = 4;

// One read position over the file; the first fault stops every later read.
class RecordReader {
public:
    RecordReader(const GameDataView& file, uint64_t at) : m_file(file), m_at(at) { }

    bool S32(int32_t* out) { return Advance(m_file.S32(m_at, out, "SEQN record")); }
    bool U32(uint32_t* out) { return Advance(m_file.U32(m_at, out, "SEQN record")); }
    bool F32(float* out) { return Advance(m_file.F32(m_at, out, "SEQN record")); }
    bool Bool(bool* out)
    {
        // The whole word counts here, so 0x100 is true; the value of a bool key looks only at the
        // low byte.
        int32_t word = 0;
        const bool read = S32(&word);
        *out = word != 0;
        return read;
    }
    // A text by its offset word; 0 gives null.
    bool Text(const char** out)
    {
        uint32_t offset = 0;
        return U32(&offset) && m_file.Text(offset, out, "SEQN text");
    }
    // A count of parts of at least eachBytes bytes: negative counts read as 0, and the parts must fit
    // in what is left of the file.
    bool Count(int32_t* out, uint32_t eachBytes)
    {
        if (!S32(out))
            return false;
        *out = std::max(*out, 0);
        // The product is taken in 64 bits: 0x7FFFFFFF parts of 32 bytes would wrap in 32 bits and
        // could pass the check. The position is already past the count word, so only the bytes
        // after it are measured.
        return m_file.Require(m_at, uint64_t(*out) * eachBytes, "SEQN count");
    }
    // Rounds up to a multiple of 4: 13 becomes 16, and 16 stays 16.
    void Align() { m_at = (m_at + 3) & ~uint64_t{3}; }
    uint64_t At() const { return m_at; }
    const GameDataView& File() const { return m_file; }

private:
    bool Advance(bool read)
    {
        // The position moves only after a good read, so on a fault it still points at the word
        // that failed.
        if (read)
            m_at += WORD;
        return read;
    }
    const GameDataView& m_file;
    uint64_t m_at;
};

// ---- Curves ----

bool LoadChannels(RecordReader& reader, CAnimCurve* curve)
{
    int32_t count = 0;
    if (!reader.Count(&count, CHANNEL_RECORD_BYTES))
        return false;
    // Each new channel and point is rooted while only this reader holds it: any allocation may
    // collect, and nothing else reaches them until the curve takes them.
    std::vector<CAnimCurveChannel*> channels;
    for (int32_t c = 0; c < count; ++c) {
        auto* channel = new CAnimCurveChannel();
        GC_AddRoot(channel);
        channels.push_back(channel);
        const char* name = nullptr;
        int32_t points = 0;
        // A fault breaks out instead of returning, so that the objects made so far are still
        // handed over and their roots removed below.
        if (!reader.Text(&name) || !reader.S32(&channel->type) || !reader.S32(&channel->iterations)
            || !reader.Count(&points, POINT_BYTES))
            break;
        channel->name.Set(name);
        std::vector<CCurvePoint*> read;
        for (int32_t p = 0; p < points; ++p) {
            auto* point = new CCurvePoint();
            GC_AddRoot(point);
            read.push_back(point);
            point->MarkChanged();
            if (!reader.F32(&point->posx) || !reader.F32(&point->value) || !reader.F32(&point->inX)
                || !reader.F32(&point->inY) || !reader.F32(&point->outX) || !reader.F32(&point->outY))
                break;
        }
        // The move empties the list, so a copy is kept to know which roots to remove. They are
        // removed only after the channel holds the points; the other order would leave a moment
        // when nothing reaches them.
        const std::vector<CCurvePoint*> held = read;
        channel->SetPoints(std::move(read));
        for (CCurvePoint* point : held)
            GC_RemoveRoot(point);
        channel->MarkChanged();
    }
    const std::vector<CAnimCurveChannel*> held = channels;
    curve->SetChannels(std::move(channels));
    for (CAnimCurveChannel* channel : held)
        GC_RemoveRoot(channel);
    curve->MarkChanged();
    // The breaks above carry no result of their own, so the file's damage state tells the caller
    // whether the loops ended early.
    return !reader.File().Damaged();
}

// An embedded curve record: a skipped word, then the channels. A registered curve takes a slot.
CAnimCurve* LoadEmbeddedCurve(RecordReader& reader, bool registered)
{
    uint32_t skipped = 0;
    if (!reader.U32(&skipped))
        return nullptr;
    CAnimCurve* curve = registered ? AnimCurveManager::CreateCurve() : new CAnimCurve();
    // The result is not returned, so the curve comes back even after a fault; ReadKey finds out
    // from Damaged().
    LoadChannels(reader, curve);
    return curve;
}

// ---- Keys ----

bool ReadKey(RecordReader& reader, CTrackKeyBase* key)
{
    // The cases read their fields in record order, and the && chains stop at the first failed
    // word. The channel number has already been read by LoadKeyframe.
    switch (key->kind) {
    case TRACK_GRAPHIC:
        return reader.S32(&static_cast<CGraphicTrackKey*>(key)->spriteIndex);
    case TRACK_AUDIO: {
        auto* audio = static_cast<CAudioTrackKey*>(key);
        return reader.S32(&audio->soundIndex) && reader.S32(&audio->emitterIndex) && reader.S32(&audio->playbackMode);
    }
    case TRACK_REAL:
    case TRACK_COLOUR: {
        auto* shaped = static_cast<CCurveTrackKey*>(key);
        // Both kinds start with one value word, a float for real keys and a packed colour for
        // colour keys; the curve fields after it are the same.
        const bool value = key->kind == TRACK_REAL ? reader.F32(&static_cast<CRealTrackKey*>(key)->value)
                                                   : reader.U32(&static_cast<CColorTrackKey*>(key)->colour);
        if (!value || !reader.S32(&shaped->embeddedFlag) || !reader.S32(&shaped->curveIndex))
            return false;
        // The curve record follows inline only when the flag is set. Reading it in other cases
        // would take the next key's words for a curve.
        if (shaped->embeddedFlag != 0) {
            shaped->embeddedCurve = LoadEmbeddedCurve(reader, false);
            GC_WriteBarrier(shaped, shaped->embeddedCurve);
        }
        return !reader.File().Damaged();
    }
    case TRACK_BOOL: {
        int32_t word = 0;
        const bool read = reader.S32(&word);
        // Only the low byte decides: 0x100 reads as false and 0x101 as true.
        static_cast<CBoolTrackKey*>(key)->value = (word & 0xFF) != 0;
        return read;
    }
    case TRACK_STRING: {
        const char* text = nullptr;
        const bool read = reader.Text(&text);
        static_cast<CStringTrackKey*>(key)->value.Set(text);
        return read;
    }
    case TRACK_SEQUENCE:
        return reader.S32(&static_cast<CSequenceTrackKey*>(key)->sequenceIndex);
    case TRACK_SPRITE_FRAMES:
        return reader.S32(&static_cast<CSpriteFramesTrackKey*>(key)->imageIndex);
    case TRACK_INSTANCE:
        return reader.S32(&static_cast<CInstanceTrackKey*>(key)->objectIndex);
    case TRACK_TEXT: {
        auto* text = static_cast<CTextTrackKey*>(key);
        const char* value = nullptr;
        int32_t wrap = 0;
        const bool read = reader.Text(&value) && reader.S32(&wrap) && reader.S32(&text->alignment)
            && reader.S32(&text->fontIndex);
        text->text.Set(value);
        // Just the value 1 turns wrapping on; 2 reads as off, unlike the flags read through
        // Bool().
        text->wrap = wrap == 1;
        return read;
    }
    case TRACK_PARTICLE:
        return reader.S32(&static_cast<CParticleTrackKey*>(key)->particleSystemIndex);
    case KEY_MESSAGE_EVENT: {
        auto* message = static_cast<CMessageEventKey*>(key);
        int32_t count = 0;
        if (!reader.Count(&count, WORD))
            return false;
        // Count has already checked that one word per event fits in the file, which bounds this
        // allocation.
        message->events.resize(static_cast<size_t>(count));
        for (SequenceText& event : message->events) {
            const char* text = nullptr;
            if (!reader.Text(&text))
                return false;
            event.Set(text);
        }
        return true;
    }
    case KEY_MOMENT: {
        int32_t count = 0;
        // With a count of 0 or less no name word follows, and the key keeps its empty event name.
        if (!reader.S32(&count) || count <= 0)
            return !reader.File().Damaged();
        const char* name = nullptr;
        const bool read = reader.Text(&name);
        static_cast<CMomentEventKey*>(key)->eventName.Set(name);
        return read;
    }
    default:
        return false;
    }
}

// One keyframe: the header, then its channel entries; a later entry of a channel replaces an earlier.
struct ReadKeyframe {
    float frame = 0, length = 0;
    bool stretch = false, disabled = false;
    KeyChannelMap keys;
};

bool LoadKeyframe(RecordReader& reader, int32_t keyKind, ReadKeyframe* keyframe)
{
    int32_t channels = 0;
    // Each channel entry takes at least two words, its channel number and one word of key data,
    // hence the size given to Count.
    if (!reader.F32(&keyframe->frame) || !reader.F32(&keyframe->length) || !reader.Bool(&keyframe->stretch)
        || !reader.Bool(&keyframe->disabled) || !reader.Count(&channels, 2 * WORD))
        return false;
    for (int32_t c = 0; c < channels; ++c) {
        CTrackKeyBase* key = TrackKey_Create(keyKind);
        if (!reader.S32(&key->channel) || !ReadKey(reader, key))
            return false;
        keyframe->keys[key->channel] = key;
    }
    return true;
}

// A sequence's event keyframes: length 0 whatever the record says, frames just short of the end snapped to it.
bool LoadEventKeyframes(RecordReader& reader, CKeyFrameStore* store, float sequenceLength)
{
    int32_t count = 0;
    if (!reader.Count(&count, KEYFRAME_HEADER_BYTES))
        return false;
    for (int32_t k = 0; k < count; ++k) {
        ReadKeyframe keyframe;
        if (!LoadKeyframe(reader, store->keyKind, &keyframe))
            return false;
        // With a length of 60, a frame of 59.9999 becomes 60 and 59.5 stays as it is.
        if (keyframe.frame < sequenceLength && keyframe.frame > sequenceLength - 0.0002f)
            keyframe.frame = sequenceLength;
        // The result is ignored, so of two records on one frame the first in the file stays. This
        // also holds for frames that meet only after the snap. Records may come in any order, as
        // AddKeyframe sorts them in.
        store->AddKeyframe(keyframe.frame, 0, keyframe.stretch, keyframe.disabled, std::move(keyframe.keys));
    }
    return true;
}

// ---- Tracks ----

bool LoadKeySection(RecordReader& reader, CSequenceBaseTrack* track)
{
    // Has no effect when the record began on a multiple of 4, since each read moves the position
    // by one word.
    reader.Align();
    CKeyFrameStore* store = track->GetLinkedTrack() != nullptr ? track->ResolveKeyframeStore() : track->store;
    // Only these two kinds have an interpolation word ahead of the keyframe count.
    if (track->type == TRACK_REAL || track->type == TRACK_COLOUR) {
        if (!reader.S32(&track->interpolation))
            return false;
    }
    int32_t count = 0;
    if (!reader.Count(&count, KEYFRAME_HEADER_BYTES))
        return false;
    for (int32_t k = 0; k < count; ++k) {
        ReadKeyframe keyframe;
        if (!LoadKeyframe(reader, track->type, &keyframe))
            return false;
        // A linked track whose target has other keys keeps its own.
        CKeyFrameStore* target = store != nullptr && store->keyKind == track->type ? store : track->store;
        const KeyChannelMap keys = keyframe.keys;
        // The barriers run only if the keyframe went in. Real keys name their curves by index, so
        // the curves are reported to the store separately from the keys.
        if (target->AddKeyframe(keyframe.frame, keyframe.length, keyframe.stretch, keyframe.disabled, keyframe.keys)
            && track->type == TRACK_REAL) {
            for (const auto& [channel, key] : keys)
                GC_WriteBarrier(target, AnimCurveManager::GetCurve(static_cast<CRealTrackKey*>(key)->curveIndex));
        }
    }
    return true;
}

// Reads one track and, by recursion, the tracks inside it; null means the load must stop. After
// the fixed header come tags, resources, sub-tracks and last the track's own keys.
CSequenceBaseTrack* LoadTrack(RecordReader& reader, int depth)
{
    const uint64_t start = reader.At();
    const char* typeName = nullptr;
    if (!reader.Text(&typeName))
        return nullptr;
    // The first two characters of the type name are a prefix that the lookup does not use. The
    // length test keeps the pointer inside the text, and a missing or shorter name is refused as
    // unknown.
    const TrackKind* kind = typeName != nullptr && std::strlen(typeName) >= 2 ? TrackKind_FindByName(typeName + 2) : nullptr;
    if (kind == nullptr) {
        GameData_Refuse("SEQN: a track of unknown kind \"%s\" at offset %llu", typeName != nullptr ? typeName : "",
            static_cast<unsigned long long>(start));
        return nullptr;
    }
    // Top tracks start at depth 0, so the deepest level accepted is SEQUENCE_MAX_NESTING itself.
    // The limit keeps file data from driving the recursion without bound.
    if (depth > SEQUENCE_MAX_NESTING) {
        GameData_Refuse("SEQN: tracks nested more than %d deep at offset %llu", SEQUENCE_MAX_NESTING,
            static_cast<unsigned long long>(start));
        return nullptr;
    }
    CSequenceBaseTrack* track = Track_Create(kind->type);
    const char* name = nullptr;
    int32_t tags = 0, resources = 0, subTracks = 0;
    if (!reader.Text(&name) || !reader.S32(&track->subType) || !reader.S32(&track->traits) || !reader.Bool(&track->onceFlag)
        || !reader.Count(&tags, WORD) || !reader.Count(&resources, WORD) || !reader.Count(&subTracks, TRACK_RECORD_BYTES))
        return nullptr;
    track->name.Set(name);
    for (int32_t t = 0; t < tags; ++t) {
        int32_t tagKind = 0, linked = -1;
        // A second word follows only for a link tag; reading one for other tags would shift
        // everything after it. Tags without it keep -1 as their link.
        if (!reader.S32(&tagKind) || (tagKind == TAG_LINK && !reader.S32(&linked)))
            return nullptr;
        // Tags outside the range are read past but not stored, and a later tag of the same kind
        // replaces an earlier one.
        if (tagKind >= TAG_LINK && tagKind <= TAG_DISABLE)
            track->tags[tagKind] = TrackTag{tagKind, linked, nullptr};
    }
    for (int32_t r = 0; r < resources; ++r) {
        const char* resource = nullptr;
        if (!reader.Text(&resource))
            return nullptr;
        // A curve record follows this name directly. For any other resource just the name word is
        // consumed.
        if (resource != nullptr && std::strcmp(resource, "KRAnimCurve") == 0) {
            CAnimCurve* curve = LoadEmbeddedCurve(reader, true);
            if (curve == nullptr)
                return nullptr;
            track->AddOwnedCurve(curve);
        }
    }
    for (int32_t s = 0; s < subTracks; ++s) {
        CSequenceBaseTrack* sub = LoadTrack(reader, depth + 1);
        if (sub == nullptr)
            return nullptr;
        track->AddSubTrackFront(sub);
    }
    if (kind->hasKeys && !LoadKeySection(reader, track))
        return nullptr;
    return track;
}

// ---- Chunks ----

// Whether the sequence reaches itself through the sequence keys of its tracks.
bool Nests(const CSequence* sequence, const CSequence* target, std::vector<const CSequence*>& seen);

// Walks the sibling tracks in a loop and their sub-tracks by recursion, and looks into the keys of
// sequence tracks only. An index without a sequence is passed over.
bool TracksNest(const CSequenceBaseTrack* track, const CSequence* target, std::vector<const CSequence*>& seen)
{
    for (; track != nullptr; track = track->next) {
        if (track->type == TRACK_SEQUENCE) {
            for (const Keyframe* keyframe : track->store->keyframes) {
                for (const auto& [channel, key] : keyframe->channels) {
                    const CSequence* nested
                        = SequenceManager::GetSequence(static_cast<const CSequenceTrackKey*>(key)->sequenceIndex);
                    // The target is compared before the call, because it is already in seen and
                    // Nests would return false for it. If A plays B and B plays A, the walk from A
                    // enters B, meets A there and returns true.
                    if (nested == target || (nested != nullptr && Nests(nested, target, seen)))
                        return true;
                }
            }
        }
        if (TracksNest(track->firstSubTrack, target, seen))
            return true;
    }
    return false;
}

bool Nests(const CSequence* sequence, const CSequence* target, std::vector<const CSequence*>& seen)
{
    // Visiting each sequence once also ends the walk on loops that do not contain the target; such
    // a loop is found when one of its own members is the target.
    if (std::find(seen.begin(), seen.end(), sequence) != seen.end())
        return false;
    seen.push_back(sequence);
    return TracksNest(sequence->firstTrack, target, seen);
}

bool LoadSequences(const GameDataView& file, const GameDataChunk& chunk)
{
    uint32_t count = 0;
    if (!GameData_ReadCountedTable(file, chunk, uint64_t{chunk.body} + 4, &count, "SEQN offsets"))
        return false;
    std::vector<CSequence*> loaded;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = 0;
        // The count sits 4 bytes into the body and the offsets start at 8, so entry 3 is at body +
        // 20.
        file.U32(uint64_t{chunk.body} + 8 + 4 * uint64_t{i}, &record, "SEQN offset");
        auto* sequence = new CSequence();
        // A sequence is registered for a zero offset too, so that the ids keep matching the table
        // positions.
        SequenceManager::RegisterSequence(sequence);
        if (record != 0 && !Sequence_Load(sequence, record, file))
            return false;
        sequence->id = static_cast<int32_t>(i);
        sequence->fromGameData = true;
        loaded.push_back(sequence);
    }
    // This needs a pass of its own: a key may name a sequence further down the table, which does
    // not exist while the earlier ones load.
    for (const CSequence* sequence : loaded) {
        std::vector<const CSequence*> seen;
        if (Nests(sequence, sequence, seen))
            return GameData_Refuse("SEQN: sequence %d plays itself through its sequence tracks", sequence->id);
    }
    return true;
}

bool LoadCurves(const GameDataView& file, const GameDataChunk& chunk)
{
    uint32_t count = 0;
    if (!GameData_ReadCountedTable(file, chunk, uint64_t{chunk.body} + 4, &count, "ACRV offsets"))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = 0;
        file.U32(uint64_t{chunk.body} + 8 + 4 * uint64_t{i}, &record, "ACRV offset");
        CAnimCurve* curve = AnimCurveManager::CreateCurve();
        curve->id = static_cast<int32_t>(i);
        curve->fromGameData = true;
        // A zero offset keeps the slot as an empty curve, so the ids still count the table.
        if (record == 0)
            continue;
        RecordReader reader(file, record);
        const char* name = nullptr;
        uint32_t skipped = 0;
        // The record holds a name, a word that is not used, and the channels. A fault ends the
        // chunk, but curves already created stay with the manager.
        if (!reader.Text(&name) || !reader.U32(&skipped) || !LoadChannels(reader, curve))
            return false;
        curve->name.Set(name);
    }
    return true;
}

}  // namespace

bool Sequence_Load(CSequence* sequence, uint32_t record, const GameDataView& file)
{
    // Nothing to load counts as success, and the sequence keeps its defaults.
    if (sequence == nullptr || record == 0)
        return true;
    RecordReader reader(file, record);
    const char* name = nullptr;
    // The origins are whole numbers in the file and floats in the sequence, so they pass through
    // these locals.
    int32_t xorigin = 0, yorigin = 0, tracks = 0, functions = 0;
    if (!reader.Text(&name) || !reader.S32(&sequence->loopMode) || !reader.F32(&sequence->playbackSpeed)
        || !reader.S32(&sequence->playbackSpeedType) || !reader.F32(&sequence->length) || !reader.S32(&xorigin)
        || !reader.S32(&yorigin) || !reader.F32(&sequence->volume))
        return false;
    sequence->name.Set(name);
    sequence->xorigin = static_cast<float>(xorigin);
    sequence->yorigin = static_cast<float>(yorigin);
    // The events need the length from the header for snapping, so they cannot be read before it.
    if (!LoadEventKeyframes(reader, sequence->messageEvents, sequence->length) || !reader.Count(&tracks, TRACK_RECORD_BYTES))
        return false;
    for (int32_t t = 0; t < tracks; ++t) {
        CSequenceBaseTrack* track = LoadTrack(reader, 0);
        if (track == nullptr)
            return false;
        sequence->AddTrackFront(track);
    }
    if (!reader.Count(&functions, 2 * WORD))
        return false;
    sequence->eventFunctionCount = 0;
    for (int32_t f = 0; f < functions; ++f) {
        int32_t number = 0;
        const char* function = nullptr;
        if (!reader.S32(&number) || !reader.Text(&function))
            return false;
        if (function == nullptr || *function == '\0')
            continue;
        // Counts the entries that have a name, even those not stored below. With 0 "a" found, -1
        // "b" and 2 with an empty name, the count is 2 and one index is stored.
        ++sequence->eventFunctionCount;
        int index = -1;
        if (number != -1 && Function_Find(function, &index))
            sequence->eventFunctions[number] = index;
    }
    return LoadEventKeyframes(reader, sequence->moments, sequence->length);
}

bool Sequence_RegisterChunkLoaders()
{
    // The curve loader is registered only if the sequence loader was accepted.
    return GameData_RegisterChunkLoader("SEQN", LoadSequences) && GameData_RegisterChunkLoader("ACRV", LoadCurves);
}
