/*
 * Turns sequence and animation-curve definitions into the word runs of the SEQN and ACRV chunks.
 * AddSequenceChunk and AddCurveChunk add a table record first, then the other records, and write
 * the offsets into the table last. The Write functions append to one shared Record strictly in
 * reading order, so a count goes out before its items and a missing or extra word would shift what
 * follows. The sequence_keys functions flatten a typed key into KeyWords beforehand, and
 * WriteKeyframes emits these without knowing the track's kind.
 */
#include "SequenceChunk.h"

namespace gamedata {

namespace {

constexpr const char* KIND_PREFIX = "KR";
// The track kinds whose records end in a key section, and of those the two with an interpolation.
constexpr const char* KEY_TRACK_KINDS[] = {"RealTrack", "GraphicTrack", "InstanceTrack", "ParticleTrack",
    "ColourTrack", "SpriteFramesTrack", "SequenceTrack", "AudioTrack", "TextTrack", "StringTrack", "BoolTrack"};

// Expects the kind without its prefix, matched exactly. A kind that is not listed ends its record
// after the sub-tracks, and keyframes set on its definition are not written.
bool HasKeys(const std::string& kind)
{
    for (const char* name : KEY_TRACK_KINDS) {
        if (kind == name)
            return true;
    }
    return false;
}

KeyWord Int(int32_t value) { return {KeyWord::Kind::Int, value, 0, {}}; }
KeyWord Float(float value) { return {KeyWord::Kind::Float, 0, value, {}}; }
KeyWord TextWord(const std::string& text) { return {KeyWord::Kind::Text, 0, 0, text}; }

// Starts with the channel count, so an empty list still takes one word. One channel with two
// points gives 1 + 4 + 2 x 6 = 17 words.
void WriteChannels(GameDataWriter& writer, Record& record, const std::vector<CurveChannelDefinition>& channels)
{
    record.S32(static_cast<int32_t>(channels.size()));
    for (const CurveChannelDefinition& channel : channels) {
        record.Text(writer.Text(channel.name)).S32(channel.type).S32(channel.iterations);
        record.S32(static_cast<int32_t>(channel.points.size()));
        for (const CurvePointDefinition& p : channel.points)
            record.F32(p.posx).F32(p.value).F32(p.inX).F32(p.inY).F32(p.outX).F32(p.outY);
    }
}

// Drops the curve's name: an embedded curve starts directly with the zero word, while
// AddCurveChunk puts the name before it.
void WriteEmbeddedCurve(GameDataWriter& writer, Record& record, const CurveDefinition& curve)
{
    record.U32(0);
    WriteChannels(writer, record, curve.channels);
}

// Serves track keys, sequence messages and moments alike, since the three share one layout. A
// keyframe holding the single key Graphic(0, 5) becomes frame, length, 0, 0, 1, 0, 5 when neither
// flag is set.
void WriteKeyframes(GameDataWriter& writer, Record& record, const std::vector<SequenceKeyframeDefinition>& keyframes)
{
    record.S32(static_cast<int32_t>(keyframes.size()));
    for (const SequenceKeyframeDefinition& keyframe : keyframes) {
        record.F32(keyframe.frame).F32(keyframe.length).Bool32(keyframe.stretch).Bool32(keyframe.disabled);
        record.S32(static_cast<int32_t>(keyframe.keys.size()));
        for (const SequenceKeyDefinition& key : keyframe.keys) {
            record.S32(key.channel);
            for (const KeyWord& word : key.words) {
                if (word.kind == KeyWord::Kind::Int)
                    record.S32(word.integer);
                else if (word.kind == KeyWord::Kind::Float)
                    record.F32(word.real);
                else
                    record.Text(writer.Text(word.text));
            }
            // Follows the key's last two words, flag and curve index. A key with a curve needs the
            // flag at 1, which Real and Colour see to; a hand-built key has to keep the two in
            // step.
            if (key.embeddedCurve)
                WriteEmbeddedCurve(writer, record, *key.embeddedCurve);
        }
    }
}

// Recurses through the sub-tracks, which lie complete, key sections included, between this track's
// curves and its own key section.
void WriteTrack(GameDataWriter& writer, Record& record, const SequenceTrackDefinition& track)
{
    record.Text(writer.Text(KIND_PREFIX + track.kind)).Text(writer.Text(track.name));
    record.S32(track.subType).S32(track.traits).Bool32(track.once);
    record.S32(static_cast<int32_t>(track.tags.size())).S32(static_cast<int32_t>(track.curves.size()));
    record.S32(static_cast<int32_t>(track.subTracks.size()));
    for (const SequenceTagDefinition& tag : track.tags) {
        record.S32(tag.kind);
        // A tag of another kind is the kind word alone. Kind 0 linked to track 7 gives the words
        // 0, 7.
        if (tag.kind == 0)
            record.S32(tag.linkedTrack);
    }
    for (const CurveDefinition& curve : track.curves) {
        record.Text(writer.Text("KRAnimCurve"));
        WriteEmbeddedCurve(writer, record, curve);
    }
    for (const SequenceTrackDefinition& sub : track.subTracks)
        WriteTrack(writer, record, sub);
    if (!HasKeys(track.kind))
        return;
    // Other key kinds must go without this word, or their keyframe count would be read from the
    // wrong place.
    if (track.kind == "RealTrack" || track.kind == "ColourTrack")
        record.S32(track.interpolation);
    WriteKeyframes(writer, record, track.keyframes);
}

}  // namespace

namespace sequence_keys {

SequenceKeyDefinition Graphic(int32_t channel, int32_t sprite) { return {channel, {Int(sprite)}, {}}; }
SequenceKeyDefinition Audio(int32_t channel, int32_t sound, int32_t emitter, int32_t mode)
{
    return {channel, {Int(sound), Int(emitter), Int(mode)}, {}};
}
// The flag is derived from the optional, so it agrees with the curve moved in beside it. Real(0,
// 1.5) gives the words 1.5, 0, -1.
SequenceKeyDefinition Real(int32_t channel, float value, int32_t curve, std::optional<CurveDefinition> embedded)
{
    return {channel, {Float(value), Int(embedded ? 1 : 0), Int(curve)}, std::move(embedded)};
}
SequenceKeyDefinition Colour(int32_t channel, uint32_t colour, int32_t curve, std::optional<CurveDefinition> embedded)
{
    // The cast keeps all 32 bits: 0xFFFFFFFF is held as -1, which has the same bit pattern.
    return {channel, {Int(static_cast<int32_t>(colour)), Int(embedded ? 1 : 0), Int(curve)}, std::move(embedded)};
}
SequenceKeyDefinition Bool(int32_t channel, int32_t value) { return {channel, {Int(value)}, {}}; }
SequenceKeyDefinition String(int32_t channel, const std::string& value) { return {channel, {TextWord(value)}, {}}; }
SequenceKeyDefinition Sequence(int32_t channel, int32_t sequence) { return {channel, {Int(sequence)}, {}}; }
SequenceKeyDefinition SpriteFrames(int32_t channel, int32_t image) { return {channel, {Int(image)}, {}}; }
SequenceKeyDefinition Instance(int32_t channel, int32_t object) { return {channel, {Int(object)}, {}}; }
SequenceKeyDefinition Text(int32_t channel, const std::string& text, int32_t wrap, int32_t alignment, int32_t font)
{
    return {channel, {TextWord(text), Int(wrap), Int(alignment), Int(font)}, {}};
}
SequenceKeyDefinition Particle(int32_t channel, int32_t system) { return {channel, {Int(system)}, {}}; }
SequenceKeyDefinition Message(int32_t channel, const std::vector<std::string>& messages)
{
    SequenceKeyDefinition key{channel, {Int(static_cast<int32_t>(messages.size()))}, {}};
    for (const std::string& message : messages)
        key.words.push_back(TextWord(message));
    return key;
}
// An event that is present but empty still counts as 1 and adds a text word; only a missing one
// gives 0.
SequenceKeyDefinition Moment(int32_t channel, const std::optional<std::string>& event)
{
    if (!event)
        return {channel, {Int(0)}, {}};
    return {channel, {Int(1), TextWord(*event)}, {}};
}

}  // namespace sequence_keys

RecordHandle AddSequenceRecord(GameDataWriter& writer, ChunkHandle chunk, const SequenceDefinition& sequence)
{
    const RecordHandle handle = writer.AddRecord(chunk);
    Record& record = writer.Edit(handle);
    record.Text(writer.Text(sequence.name)).S32(sequence.loopMode).F32(sequence.playbackSpeed);
    record.S32(sequence.playbackSpeedType).F32(sequence.length).S32(sequence.xorigin).S32(sequence.yorigin);
    record.F32(sequence.volume);
    WriteKeyframes(writer, record, sequence.messages);
    record.S32(static_cast<int32_t>(sequence.tracks.size()));
    for (const SequenceTrackDefinition& track : sequence.tracks)
        WriteTrack(writer, record, track);
    record.S32(static_cast<int32_t>(sequence.eventFunctions.size()));
    for (const SequenceEventFunction& function : sequence.eventFunctions)
        record.S32(function.number).Text(writer.Text(function.function));
    WriteKeyframes(writer, record, sequence.moments);
    return handle;
}

std::vector<RecordHandle> AddSequenceChunk(
    GameDataWriter& writer, std::span<const std::optional<SequenceDefinition>> sequences)
{
    const ChunkHandle chunk = writer.AddChunk("SEQN");
    const RecordHandle table = writer.AddRecord(chunk);
    std::vector<RecordHandle> records;
    // A missing sequence keeps its place with an empty handle, so the position in the table and in
    // the returned vector equals the sequence's index.
    for (const std::optional<SequenceDefinition>& sequence : sequences)
        records.push_back(sequence ? AddSequenceRecord(writer, chunk, *sequence) : RecordHandle{});
    // The table can only be filled here, once the handles of the records it lists exist.
    writer.Edit(table).U32(1).OffsetList(records);
    return records;
}

void AddCurveChunk(GameDataWriter& writer, std::span<const CurveDefinition> curves)
{
    const ChunkHandle chunk = writer.AddChunk("ACRV");
    const RecordHandle table = writer.AddRecord(chunk);
    std::vector<RecordHandle> records;
    for (const CurveDefinition& curve : curves) {
        const RecordHandle handle = writer.AddRecord(chunk);
        Record& record = writer.Edit(handle);
        record.Text(writer.Text(curve.name)).U32(0);
        WriteChannels(writer, record, curve.channels);
        records.push_back(handle);
    }
    writer.Edit(table).U32(1).OffsetList(records);
}

}  // namespace gamedata
