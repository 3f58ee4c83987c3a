#pragma once
// "SEQN": u32 1, s32 count N, N offsets of sequence records (0: none).
// "ACRV": u32 1, s32 count N, N offsets of curve records.
// Words are little-endian; a text is the offset of its bytes (0: none). Every record runs on without
// gaps or lengths; every part below is a run of 32-bit words, so the key sections, which start on a
// multiple of 4, need no padding.
//
// Sequence: name, s32 loop mode, f32 playback speed, s32 speed type, f32 length, s32 x origin,
// s32 y origin, f32 volume, s32 M message keyframes, s32 T tracks, T track records, s32 F, F x {s32
// event-function number, function name}, s32 K moment keyframes.
// Keyframe: f32 frame, f32 length, s32 stretch, s32 disabled, s32 C, C channel entries; a channel entry
// is s32 channel and its key's words. Message key: s32 n, n texts. Moment key: s32 n, one text when n > 0.
// Track: kind text ("KR" + the kind name), name, s32 sub type, s32 traits, s32 once, s32 G tags, s32 R
// owned resources, s32 S sub-tracks, G tags {s32 kind, s32 linked track id for kind 0}, R resources
// {"KRAnimCurve", embedded curve}, S track records, then (key tracks) the key section: s32
// interpolation (real and colour tracks only), s32 keyframe count, the keyframes.
// Curve: name, u32 0, s32 channel count, channels; an embedded curve is u32 0, s32 count, channels.
// Channel: name, s32 type, s32 iterations, s32 P, P x six f32 {posx, value, in x, in y, out x, out y}.

#include "Writer.h"

namespace gamedata {

struct CurvePointDefinition {
    float posx = 0, value = 0, inX = 0, inY = 0, outX = 0, outY = 0;
};

struct CurveChannelDefinition {
    std::string name;
    int32_t type = 0;
    int32_t iterations = 16;
    std::vector<CurvePointDefinition> points;
};

struct CurveDefinition {
    std::string name;
    std::vector<CurveChannelDefinition> channels;
};

// One word of a key: an integer, a float or a text.
struct KeyWord {
    enum class Kind { Int, Float, Text } kind = Kind::Int;
    int32_t integer = 0;
    float real = 0;
    std::string text;
};

// A key: its channel, its words in the order of its kind, and for real and colour keys the curve
// embedded after them (the words then end with flag 1 and the curve index).
struct SequenceKeyDefinition {
    int32_t channel = 0;
    std::vector<KeyWord> words;
    std::optional<CurveDefinition> embeddedCurve;
};

struct SequenceKeyframeDefinition {
    float frame = 0;
    float length = 0;
    bool stretch = false;
    bool disabled = false;
    std::vector<SequenceKeyDefinition> keys;
};

struct SequenceTagDefinition {
    int32_t kind = 0;
    int32_t linkedTrack = -1;  // kind 0 only
};

struct SequenceTrackDefinition {
    std::string kind;  // "RealTrack", "GraphicTrack", ...: the kind name without its prefix
    std::string name;
    int32_t subType = 0;
    int32_t traits = 0;
    bool once = false;
    std::vector<SequenceTagDefinition> tags;
    std::vector<CurveDefinition> curves;  // owned, written as embedded curves
    std::vector<SequenceTrackDefinition> subTracks;
    int32_t interpolation = 0;  // real and colour tracks
    std::vector<SequenceKeyframeDefinition> keyframes;
};

struct SequenceEventFunction {
    int32_t number = 0;
    std::string function;
};

struct SequenceDefinition {
    std::string name;
    int32_t loopMode = 0;
    float playbackSpeed = 30;
    int32_t playbackSpeedType = 0;
    float length = 0;
    int32_t xorigin = 0, yorigin = 0;
    float volume = 1;
    std::vector<SequenceKeyframeDefinition> messages;  // keys of words: texts only
    std::vector<SequenceTrackDefinition> tracks;
    std::vector<SequenceEventFunction> eventFunctions;
    std::vector<SequenceKeyframeDefinition> moments;  // keys of at most one text word
};

// Keys of each kind, their words in the order the kind's entry holds them.
namespace sequence_keys {
SequenceKeyDefinition Graphic(int32_t channel, int32_t sprite);
SequenceKeyDefinition Audio(int32_t channel, int32_t sound, int32_t emitter, int32_t mode);
SequenceKeyDefinition Real(int32_t channel, float value, int32_t curve = -1, std::optional<CurveDefinition> embedded = {});
SequenceKeyDefinition Colour(
    int32_t channel, uint32_t colour, int32_t curve = -1, std::optional<CurveDefinition> embedded = {});
SequenceKeyDefinition Bool(int32_t channel, int32_t value);
SequenceKeyDefinition String(int32_t channel, const std::string& value);
SequenceKeyDefinition Sequence(int32_t channel, int32_t sequence);
SequenceKeyDefinition SpriteFrames(int32_t channel, int32_t image);
SequenceKeyDefinition Instance(int32_t channel, int32_t object);
SequenceKeyDefinition Text(int32_t channel, const std::string& text, int32_t wrap, int32_t alignment, int32_t font);
SequenceKeyDefinition Particle(int32_t channel, int32_t system);
SequenceKeyDefinition Message(int32_t channel, const std::vector<std::string>& messages);
SequenceKeyDefinition Moment(int32_t channel, const std::optional<std::string>& event);
}  // namespace sequence_keys

// The chunk's records; the first of each is the sequence's (curve's) record.
std::vector<RecordHandle> AddSequenceChunk(GameDataWriter& writer, std::span<const std::optional<SequenceDefinition>> sequences);
void AddCurveChunk(GameDataWriter& writer, std::span<const CurveDefinition> curves);
// One sequence record in the chunk (a sprite's sequence is written after a skipped word).
RecordHandle AddSequenceRecord(GameDataWriter& writer, ChunkHandle chunk, const SequenceDefinition& sequence);

}  // namespace gamedata
