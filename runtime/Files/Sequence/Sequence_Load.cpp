#include "Files/Sequence/Sequence_Load.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Files/Base/GC.h"
#include "Files/Code/Function_Registry.h"
#include "Files/GameData/GameDataChunks.h"
#include "Files/Sequence/AnimCurve.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Manager.h"

namespace {

// The smallest size of each part, so that a count can be checked against the bytes left.
constexpr uint32_t KEYFRAME_HEADER_BYTES = 20;
constexpr uint32_t TRACK_RECORD_BYTES = 32;
constexpr uint32_t CHANNEL_RECORD_BYTES = 16;
constexpr uint32_t POINT_BYTES = 24;
constexpr uint32_t WORD = 4;

// Word i of little-endian bytes.
uint32_t WordAt(const uint8_t* bytes, size_t i)
{
    bytes += i * WORD;
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}
int32_t SignedAt(const uint8_t* bytes, size_t i) { return std::bit_cast<int32_t>(WordAt(bytes, i)); }
float FloatAt(const uint8_t* bytes, size_t i) { return std::bit_cast<float>(WordAt(bytes, i)); }

// The keyframes a key section holds back to put into its store together (KeyframeRun).
constexpr size_t KEYFRAME_RUN_LENGTH = 256;
using KeyframeRunBuffer = std::array<KeyframeRecord, KEYFRAME_RUN_LENGTH>;

// One read position over the file, moved to each record of a chunk in turn; the first fault stops
// every later read. The arena, when there is one, holds the keyframe records of every store this
// reading fills (without, each store takes a block of its own size).
class RecordReader {
public:
    RecordReader(const GameDataView& file, KeyframeArena* arena) : m_file(file), m_arena(arena) { }

    void MoveTo(uint64_t at)
    {
        m_at = at;
        m_sequenceTracks = false;
    }

    // Inline: the reader takes millions of words. Bytes past the end are recorded as the file's damage.
    const uint8_t* Take(uint32_t bytes)
    {
        if (!m_file.Contains(m_at, bytes)) {
            m_file.Require(m_at, bytes, "SEQN record");
            return nullptr;
        }
        const uint8_t* at = m_file.Base() + m_at;
        m_at += bytes;
        return at;
    }
    // The next bytes without taking them; null when they are not all in the file (no damage recorded).
    const uint8_t* Peek(uint32_t bytes) const { return m_file.Contains(m_at, bytes) ? m_file.Base() + m_at : nullptr; }
    void Skip(uint32_t bytes) { m_at += bytes; }
    bool U32(uint32_t* out)
    {
        const uint8_t* bytes = Take(WORD);
        if (bytes != nullptr)
            *out = WordAt(bytes, 0);
        return bytes != nullptr;
    }
    bool S32(int32_t* out) { return Word(out); }
    bool F32(float* out) { return Word(out); }
    bool Bool(bool* out)
    {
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
        return Fits(*out, eachBytes);
    }
    bool Fits(int32_t count, uint32_t eachBytes) const
    {
        const uint64_t bytes = uint64_t(count) * eachBytes;
        return m_file.Contains(m_at, bytes) || m_file.Require(m_at, bytes, "SEQN count");
    }
    void Align() { m_at = (m_at + 3) & ~uint64_t{3}; }
    // The keys of the keyframe being read: one buffer for the whole record, so keys cost no allocation each.
    std::vector<KeyRecord>& Keys() { return m_keys; }
    // The keyframes of the section being read that wait to go into their store together.
    KeyframeRunBuffer& Run() { return m_run; }
    KeyframeArena* Arena() { return m_arena; }
    // Whether a sequence track was read since the last move: only those can make a sequence play itself.
    void NoteSequenceTrack() { m_sequenceTracks = true; }
    bool SequenceTracks() const { return m_sequenceTracks; }
    uint64_t At() const { return m_at; }
    const GameDataView& File() const { return m_file; }

private:
    template <typename T>
    bool Word(T* out)
    {
        uint32_t word = 0;
        if (!U32(&word))
            return false;
        *out = std::bit_cast<T>(word);
        return true;
    }
    const GameDataView& m_file;
    uint64_t m_at = 0;
    KeyframeArena* m_arena;
    bool m_sequenceTracks = false;
    std::vector<KeyRecord> m_keys;
    KeyframeRunBuffer m_run;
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
    return !reader.File().Damaged();
}

// An embedded curve record: a skipped word, then the channels. A registered curve takes a slot.
CAnimCurve* LoadEmbeddedCurve(RecordReader& reader, bool registered)
{
    uint32_t skipped = 0;
    if (!reader.U32(&skipped))
        return nullptr;
    CAnimCurve* curve = registered ? AnimCurveManager::CreateCurve() : new CAnimCurve();
    LoadChannels(reader, curve);
    return curve;
}

// ---- Keys ----

// The words after the channel in a channel entry of the kinds whose entries are plain words; 0 for the
// kinds with texts or counts. A real or colour entry's embedded curve, when its flag is set, follows it.
uint32_t PlainEntryWords(int32_t kind)
{
    switch (kind) {
    case TRACK_GRAPHIC:
    case TRACK_BOOL:
    case TRACK_SEQUENCE:
    case TRACK_SPRITE_FRAMES:
    case TRACK_INSTANCE:
    case TRACK_PARTICLE:
        return 1;
    case TRACK_AUDIO:
    case TRACK_REAL:
    case TRACK_COLOUR:
        return 3;
    default:
        return 0;
    }
}

// The values of a key of a kind with texts or counts; the texts go to the store's tables.
bool ReadTextValues(RecordReader& reader, int32_t kind, KeyRecord* key, KeyRecords& tables)
{
    int32_t* values = key->values;
    const auto text = [&](int32_t* slot) {
        const char* read = nullptr;
        if (!reader.Text(&read))
            return false;
        *slot = tables.AddText(read);
        return true;
    };
    switch (kind) {
    case TRACK_STRING:
        return text(&values[0]);
    case TRACK_TEXT:
        return text(&values[0]) && reader.S32(&values[1]) && reader.S32(&values[2]) && reader.S32(&values[3]);
    case KEY_MESSAGE_EVENT: {
        int32_t count = 0;
        if (!reader.Count(&count, WORD))
            return false;
        values[1] = count;
        for (int32_t t = 0; t < count; ++t) {
            int32_t slot = 0;
            if (!text(&slot))
                return false;
            if (t == 0)
                values[0] = slot;
        }
        return true;
    }
    case KEY_MOMENT: {
        int32_t count = 0;
        if (!reader.S32(&count) || count <= 0)
            return !reader.File().Damaged();
        return text(&values[0]);
    }
    default:
        return false;
    }
}

// A real or colour key's embedded curve, read after its entry when the entry's flag is set.
bool ReadEmbeddedCurveOf(RecordReader& reader, KeyRecord* key, KeyRecords& tables)
{
    CAnimCurve* curve = LoadEmbeddedCurve(reader, false);
    if (curve != nullptr)
        key->values[3] = tables.AddCurve(curve);
    return !reader.File().Damaged();
}

// The words of a plain entry after its channel; a real or colour key's embedded curve follows.
[[gnu::always_inline]] inline bool ReadPlainValues(
    RecordReader& reader, int32_t kind, uint32_t plain, const uint8_t* words, KeyRecord* key, KeyRecords& tables)
{
    key->values[0] = SignedAt(words, 0);
    if (plain == 3) {
        key->values[1] = SignedAt(words, 1);
        key->values[2] = SignedAt(words, 2);
        if ((kind == TRACK_REAL || kind == TRACK_COLOUR) && key->values[1] != 0)
            return ReadEmbeddedCurveOf(reader, key, tables);
    }
    return true;
}

// One channel entry into its compact key: the channel, then the values; texts and embedded curves go
// to the store's tables. `plain` is PlainEntryWords of the kind.
bool ReadEntry(RecordReader& reader, int32_t kind, uint32_t plain, KeyRecord* key, KeyRecords& tables)
{
    if (plain == 0)
        return reader.S32(&key->channel) && ReadTextValues(reader, kind, key, tables);
    const uint8_t* words = reader.Take((1 + plain) * WORD);
    if (words == nullptr)
        return false;
    key->channel = SignedAt(words, 0);
    return ReadPlainValues(reader, kind, plain, words + WORD, key, tables);
}

// The channel entries of a keyframe of more than one channel, gathered by increasing channel (a later
// entry of a channel replaces an earlier) and then placed in the keyframe and the store's extra keys.
bool LoadChannelEntries(RecordReader& reader, CKeyFrameStore* store, uint32_t plain, int32_t channels, KeyframeRecord* keyframe)
{
    std::vector<KeyRecord>& keys = reader.Keys();
    keys.clear();
    for (int32_t c = 0; c < channels; ++c) {
        KeyRecord key;
        if (!ReadEntry(reader, store->keyKind, plain, &key, store->compact))
            return false;
        // Channels usually come in order, so the usual place is the end.
        const auto at = keys.empty() || keys.back().channel < key.channel
            ? keys.end()
            : std::lower_bound(keys.begin(), keys.end(), key.channel,
                  [](const KeyRecord& k, int32_t channel) { return k.channel < channel; });
        if (at != keys.end() && at->channel == key.channel)
            *at = key;
        else
            keys.insert(at, key);
    }
    keyframe->keyCount = static_cast<uint32_t>(keys.size());
    if (!keys.empty())
        keyframe->firstKey = keys[0];
    if (keys.size() > 1) {
        std::vector<KeyRecord>& extra = store->compact.ExtraKeys();
        extra.insert(extra.end(), keys.begin() + 1, keys.end());
    }
    return true;
}

// A keyframe header's fields; its fourth word is not kept, as a new keyframe is never disabled.
[[gnu::always_inline]] inline void ReadHeader(const uint8_t* header, const CKeyFrameStore* store, KeyframeRecord* keyframe)
{
    keyframe->frame = FloatAt(header, 0);
    keyframe->length = FloatAt(header, 1);
    keyframe->stretch = WordAt(header, 2) != 0 ? 1 : 0;
    keyframe->firstExtra = static_cast<uint32_t>(store->compact.ExtraKeyCount());
}

// One keyframe: the header, then its channel entries. `plain` is PlainEntryWords of the store's kind.
[[gnu::always_inline]] inline bool LoadKeyframe(RecordReader& reader, CKeyFrameStore* store, uint32_t plain, KeyframeRecord* keyframe)
{
    // The usual keyframe, one channel of plain words, is read with its header at once.
    const uint32_t usual = KEYFRAME_HEADER_BYTES + (1 + plain) * WORD;
    const uint8_t* at = plain != 0 ? reader.Peek(usual) : nullptr;
    if (at != nullptr && SignedAt(at, 4) == 1) {
        reader.Skip(usual);
        ReadHeader(at, store, keyframe);
        keyframe->keyCount = 1;
        keyframe->firstKey.channel = SignedAt(at, 5);
        return ReadPlainValues(reader, store->keyKind, plain, at + KEYFRAME_HEADER_BYTES + WORD, &keyframe->firstKey, store->compact);
    }
    const uint8_t* header = reader.Take(KEYFRAME_HEADER_BYTES);
    if (header == nullptr)
        return false;
    ReadHeader(header, store, keyframe);
    const int32_t channels = std::max(SignedAt(header, 4), 0);
    if (channels == 1) {
        keyframe->keyCount = 1;
        return ReadEntry(reader, store->keyKind, plain, &keyframe->firstKey, store->compact);
    }
    return reader.Fits(channels, 2 * WORD) && LoadChannelEntries(reader, store, plain, channels, keyframe);
}

// The keyframes of a section on their way into a store. Those that follow one another in order go in
// as a run, a bufferful at a time; one that does not goes in on its own, after the run before it, where
// the store may refuse it (a frame it has) or place it among the others.
class KeyframeRun {
public:
    KeyframeRun(RecordReader& reader, CKeyFrameStore* store) : m_store(store), m_arena(reader.Arena()), m_run(reader.Run())
    {
        NoteLast();
    }
    // What has been read goes in also when a later read fails.
    ~KeyframeRun() { Flush(); }
    KeyframeRun(const KeyframeRun&) = delete;
    KeyframeRun& operator=(const KeyframeRun&) = delete;

    // A cleared record for the next keyframe, to be read in place and then added or dropped.
    KeyframeRecord& Next()
    {
        if (m_size == m_run.size())
            Flush();
        KeyframeRecord& next = m_run[m_size];
        next = KeyframeRecord();
        return next;
    }
    void AddNext()
    {
        const KeyframeRecord& keyframe = m_run[m_size];
        if (keyframe.frame > m_last) {
            m_last = keyframe.frame;
            ++m_size;
        } else {
            AddOutOfOrder(keyframe);
        }
    }

private:
    [[gnu::noinline]] void AddOutOfOrder(const KeyframeRecord& keyframe)
    {
        Flush();
        m_store->AddKeyframeRecord(keyframe, m_arena);
        NoteLast();
    }
    void Flush()
    {
        m_store->AppendKeyframeRecords(m_run.data(), m_size, m_arena);
        m_size = 0;
    }
    // The frame a keyframe must follow to join the run; none can join a store made into objects.
    void NoteLast()
    {
        const int32_t count = m_store->GetKeyframeCount();
        if (!m_store->KeepsRecords())
            m_last = std::numeric_limits<float>::infinity();
        else
            m_last = count > 0 ? m_store->FrameAt(count - 1) : -std::numeric_limits<float>::infinity();
    }

    CKeyFrameStore* m_store;
    KeyframeArena* m_arena;
    KeyframeRunBuffer& m_run;
    size_t m_size = 0;
    float m_last = 0;
};

// A section's keyframes into the store; `adjust` sees each keyframe before it goes in.
template <typename Adjust>
bool LoadKeyframes(RecordReader& reader, CKeyFrameStore* store, int32_t count, Adjust adjust)
{
    store->compact.keyframes.Reserve(static_cast<size_t>(count), reader.Arena());
    const uint32_t plain = PlainEntryWords(store->keyKind);
    KeyframeRun run(reader, store);
    for (int32_t k = 0; k < count; ++k) {
        KeyframeRecord& keyframe = run.Next();
        if (!LoadKeyframe(reader, store, plain, &keyframe))
            return false;
        adjust(keyframe);
        run.AddNext();
    }
    return true;
}

// A sequence's event keyframes: length 0 whatever the record says, frames just short of the end snapped to it.
bool LoadEventKeyframes(RecordReader& reader, CKeyFrameStore* store, float sequenceLength)
{
    int32_t count = 0;
    return reader.Count(&count, KEYFRAME_HEADER_BYTES)
        && LoadKeyframes(reader, store, count, [sequenceLength](KeyframeRecord& keyframe) {
               if (keyframe.frame < sequenceLength && keyframe.frame > sequenceLength - 0.0002f)
                   keyframe.frame = sequenceLength;
               keyframe.length = 0;
           });
}

// ---- Tracks ----

bool LoadKeySection(RecordReader& reader, CSequenceBaseTrack* track)
{
    reader.Align();
    CKeyFrameStore* store = track->GetLinkedTrack() != nullptr ? track->ResolveKeyframeStore() : track->store;
    if (track->type == TRACK_REAL || track->type == TRACK_COLOUR) {
        if (!reader.S32(&track->interpolation))
            return false;
    }
    int32_t count = 0;
    if (!reader.Count(&count, KEYFRAME_HEADER_BYTES))
        return false;
    // A linked track whose target has other keys keeps its own.
    CKeyFrameStore* target = store != nullptr && store->keyKind == track->type ? store : track->store;
    const bool read = LoadKeyframes(reader, target, count, [](KeyframeRecord&) { });
    // The store refers to the table curves of its real keys by index: once for each curve they share.
    if (track->type == TRACK_REAL) {
        target->compact.ForEachKeyValue(
            2, [target](int32_t curve) { GC_WriteBarrier(target, AnimCurveManager::GetCurve(curve)); });
    }
    return read;
}

CSequenceBaseTrack* LoadTrack(RecordReader& reader, int depth)
{
    const uint64_t start = reader.At();
    const char* typeName = nullptr;
    if (!reader.Text(&typeName))
        return nullptr;
    const TrackKind* kind = typeName != nullptr && std::strlen(typeName) >= 2 ? TrackKind_FindByName(typeName + 2) : nullptr;
    if (kind == nullptr) {
        GameData_Refuse("SEQN: a track of unknown kind \"%s\" at offset %llu", typeName != nullptr ? typeName : "",
            static_cast<unsigned long long>(start));
        return nullptr;
    }
    if (depth > SEQUENCE_MAX_NESTING) {
        GameData_Refuse("SEQN: tracks nested more than %d deep at offset %llu", SEQUENCE_MAX_NESTING,
            static_cast<unsigned long long>(start));
        return nullptr;
    }
    CSequenceBaseTrack* track = Track_Create(kind->type);
    if (kind->type == TRACK_SEQUENCE)
        reader.NoteSequenceTrack();
    const char* name = nullptr;
    int32_t subType = 0, tags = 0, resources = 0, subTracks = 0;
    bool once = false;
    if (!reader.Text(&name) || !reader.S32(&subType) || !reader.S32(&track->traits) || !reader.Bool(&once)
        || !reader.Count(&tags, WORD) || !reader.Count(&resources, WORD) || !reader.Count(&subTracks, TRACK_RECORD_BYTES))
        return nullptr;
    track->name.Set(name);
    track->SetSubType(subType);
    track->SetOnceOnly(once);
    for (int32_t t = 0; t < tags; ++t) {
        int32_t tagKind = 0, linked = -1;
        if (!reader.S32(&tagKind) || (tagKind == TAG_LINK && !reader.S32(&linked)))
            return nullptr;
        if (tagKind == TAG_LINK)
            track->SetLink(linked);
        else if (tagKind == TAG_INVISIBLE || tagKind == TAG_DISABLE)
            track->SetTag(tagKind, true);
    }
    for (int32_t r = 0; r < resources; ++r) {
        const char* resource = nullptr;
        if (!reader.Text(&resource))
            return nullptr;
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

bool TracksNest(const CSequenceBaseTrack* track, const CSequence* target, std::vector<const CSequence*>& seen)
{
    for (; track != nullptr; track = track->next) {
        if (track->type == TRACK_SEQUENCE) {
            for (const Keyframe* keyframe : track->store->Keyframes()) {
                for (const auto& [channel, key] : keyframe->channels) {
                    const CSequence* nested
                        = SequenceManager::GetSequence(static_cast<const CSequenceTrackKey*>(key)->sequenceIndex);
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
    if (std::find(seen.begin(), seen.end(), sequence) != seen.end())
        return false;
    seen.push_back(sequence);
    return TracksNest(sequence->firstTrack, target, seen);
}

// The sequence record at the reader's position.
bool LoadSequenceRecord(RecordReader& reader, CSequence* sequence)
{
    const char* name = nullptr;
    int32_t xorigin = 0, yorigin = 0, tracks = 0, functions = 0;
    if (!reader.Text(&name) || !reader.S32(&sequence->loopMode) || !reader.F32(&sequence->playbackSpeed)
        || !reader.S32(&sequence->playbackSpeedType) || !reader.F32(&sequence->length) || !reader.S32(&xorigin)
        || !reader.S32(&yorigin) || !reader.F32(&sequence->volume))
        return false;
    sequence->name.Set(name);
    sequence->xorigin = static_cast<float>(xorigin);
    sequence->yorigin = static_cast<float>(yorigin);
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
        ++sequence->eventFunctionCount;
        int index = -1;
        if (number != -1 && Function_Find(function, &index))
            sequence->eventFunctions[number] = index;
    }
    return LoadEventKeyframes(reader, sequence->moments, sequence->length);
}

bool LoadSequences(const GameDataView& file, const GameDataChunk& chunk)
{
    uint32_t count = 0;
    if (!GameData_ReadCountedTable(file, chunk, uint64_t{chunk.body} + 4, &count, "SEQN offsets"))
        return false;
    std::vector<CSequence*> playing;  // those with sequence tracks
    // One arena for the chunk: its sequences' tracks share a few blocks of keyframe records.
    KeyframeArena arena;
    RecordReader reader(file, &arena);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = 0;
        file.U32(uint64_t{chunk.body} + 8 + 4 * uint64_t{i}, &record, "SEQN offset");
        auto* sequence = new CSequence();
        SequenceManager::RegisterSequence(sequence);
        if (record != 0) {
            reader.MoveTo(record);
            if (!LoadSequenceRecord(reader, sequence))
                return false;
            if (reader.SequenceTracks())
                playing.push_back(sequence);
        }
        sequence->id = static_cast<int32_t>(i);
        sequence->fromGameData = true;
    }
    for (const CSequence* sequence : playing) {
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
    RecordReader reader(file, nullptr);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = 0;
        file.U32(uint64_t{chunk.body} + 8 + 4 * uint64_t{i}, &record, "ACRV offset");
        CAnimCurve* curve = AnimCurveManager::CreateCurve();
        curve->id = static_cast<int32_t>(i);
        curve->fromGameData = true;
        // A zero offset keeps the slot as an empty curve, so the ids still count the table.
        if (record == 0)
            continue;
        reader.MoveTo(record);
        const char* name = nullptr;
        uint32_t skipped = 0;
        if (!reader.Text(&name) || !reader.U32(&skipped) || !LoadChannels(reader, curve))
            return false;
        curve->name.Set(name);
    }
    return true;
}

}  // namespace

bool Sequence_Load(CSequence* sequence, uint32_t record, const GameDataView& file)
{
    if (sequence == nullptr || record == 0)
        return true;
    // A sprite's own sequence is one short reading: its stores take blocks of their own sizes.
    RecordReader reader(file, nullptr);
    reader.MoveTo(record);
    return LoadSequenceRecord(reader, sequence);
}

bool Sequence_RegisterChunkLoaders()
{
    return GameData_RegisterChunkLoader("SEQN", LoadSequences) && GameData_RegisterChunkLoader("ACRV", LoadCurves);
}
