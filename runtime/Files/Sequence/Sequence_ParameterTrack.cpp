/*
 * Turns the keys of real and colour tracks into rows of samples, and reads or integrates those
 * rows. ParameterTrack_Evaluate follows the links to the track that owns the keys; the inline
 * lookup then asks KeysChangedOnce and calls RebuildRows when needed, which fills each row through
 * BuildChannelCache and FillRow. The rows, their ready bits and the change stamps live on the
 * track, so they are shared by whatever links to it. IntegrateChannel builds nothing and takes the
 * row as it was last built, so a lookup must have come before it.
 */
#include "Files/Sequence/Sequence_ParameterTrack.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Files/Debug/Console.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sequence/Sequence_Track.h"

namespace {

// A real or colour key as the cache reads it, from either form of the store.
struct CurveKey {
    uint32_t bits = 0;  // a real key's float bits, a colour key's word
    // Stays true when the curve itself is null, so that FillRow reports the missing curve and
    // skips the key instead of taking bits as a plain value.
    bool hasCurve = false;
    CAnimCurve* curve = nullptr;  // null for a table index without a curve
};

CurveKey FromRecord(const KeyRecord& record, const KeyRecords& tables)
{
    CurveKey key;
    key.bits = static_cast<uint32_t>(record.values[0]);
    // An embedded curve wins over the table index. When the flag is set but the store's tables
    // give no curve, the index in values[2] is still tried.
    CAnimCurve* embedded = record.values[1] != 0 ? tables.Curve(record.values[3]) : nullptr;
    if (embedded != nullptr) {
        key.hasCurve = true;
        key.curve = embedded;
    } else if (record.values[2] >= 0) {
        key.hasCurve = true;
        key.curve = AnimCurveManager::GetCurve(record.values[2]);
    }
    return key;
}

CurveKey FromObject(const CTrackKeyBase* object)
{
    // The casts rely on FillRow, which goes on only with stores whose keyKind is real or colour.
    const auto* curved = static_cast<const CCurveTrackKey*>(object);
    CurveKey key;
    // The float is kept as its bit pattern so that both kinds share one field; KeyValue turns it
    // back. 1.0 is held as 0x3F800000.
    if (object->kind == TRACK_REAL)
        key.bits = std::bit_cast<uint32_t>(static_cast<const CRealTrackKey*>(object)->value);
    else
        key.bits = static_cast<const CColorTrackKey*>(object)->colour;
    key.hasCurve = (curved->embeddedFlag != 0 && curved->embeddedCurve != nullptr) || curved->curveIndex >= 0;
    key.curve = curved->Curve();
    return key;
}

// Keyframe i's key of the channel, or else its first key when that has a curve; false when neither.
// A colour key holds all four channels of its word, so a colour track always falls back to it.
bool KeyOfChannel(CKeyFrameStore& store, int32_t i, int32_t channel, CurveKey& out)
{
    const bool colour = store.keyKind == TRACK_COLOUR;
    // A store has its keys either as compact records or as keyframe objects. The records are used
    // whenever there are any, and both branches follow the same rule.
    if (!store.compact.keyframes.empty()) {
        const KeyframeRecord keyframe = store.compact.keyframes[static_cast<size_t>(i)];
        for (uint32_t k = 0; k < keyframe.keyCount; ++k) {
            const KeyRecord record = store.compact.Key(keyframe, k);
            if (record.channel == channel) {
                out = FromRecord(record, store.compact);
                return true;
            }
        }
        if (keyframe.keyCount == 0)
            return false;
        out = FromRecord(keyframe.firstKey, store.compact);
        // A plain real key belongs to its own channel alone and is refused for others, while a
        // curve can serve several channels. out has been overwritten even when this returns false.
        return colour || out.hasCurve;
    }
    const Keyframe* keyframe = store.Keyframes()[static_cast<size_t>(i)];
    const auto found = keyframe->channels.find(channel);
    if (found != keyframe->channels.end() && found->second != nullptr) {
        out = FromObject(found->second);
        return true;
    }
    const CTrackKeyBase* first = keyframe->FirstChannelKey();
    if (first == nullptr)
        return false;
    out = FromObject(first);
    return colour || out.hasCurve;
}

// Colour channel c's byte: 0 alpha (bits 24-31), 1 red (0-7), 2 green (8-15), 3 blue (16-23).
int ColourShift(int32_t channel) { return channel == 0 ? 24 : 8 * (channel - 1); }

float KeyValue(const CSequenceBaseTrack& track, const CurveKey& key, int32_t channel)
{
    if (track.type == TRACK_REAL)
        return std::bit_cast<float>(key.bits);
    // For the word 0xFF000080, channel 0 shifts by 24 and gives 255 / 255 = 1, channel 1 shifts by
    // 0 and gives 128 / 255, about 0.5, and channel 2 gives 0.
    return static_cast<float>((key.bits >> ColourShift(channel)) & 0xFF) / 255.0f;
}

// Of the end of a link chain: its own store holds the keys.
bool HasKeys(const CSequenceBaseTrack* track)
{
    return !track->HasTag(TAG_DISABLE) && track->store != nullptr && track->store->GetKeyframeCount() > 0;
}

// Row c's samples from the keys of the end of the link chain, in key order. A link to a track of
// another kind (game data may name any track) gives none: its keys are no real or colour keys.
void FillRow(CSequenceBaseTrack* track, int32_t channel, float length, std::vector<CurveSample>& samples)
{
    CKeyFrameStore* store = track->ResolveKeyframeStore();
    if (store == nullptr || (store->keyKind != TRACK_REAL && store->keyKind != TRACK_COLOUR))
        return;
    const bool colour = track->type == TRACK_COLOUR;
    // The end for a stretched last key, one frame past the length: 61 for a length of 60.
    const float x = length + 1;
    const int32_t count = store->GetKeyframeCount();
    for (int32_t i = 0; i < count; ++i) {
        CurveKey key;
        if (!KeyOfChannel(*store, i, channel, key))
            continue;
        const float frame = store->FrameAt(i);
        const bool last = i == count - 1;
        const float next = last ? x : store->FrameAt(i + 1);
        if (key.hasCurve) {
            // A stretched curve covers the distance to the next key, or to x for the last one. If
            // the next key is not later, the key's own length stays.
            float span = store->LengthAt(i);
            if (store->StretchAt(i)) {
                if (last && x <= 0)
                    continue;
                if (last)
                    span = x - frame;
                else if (next > frame)
                    span = next - frame;
            }
            if (key.curve == nullptr) {
                DebugConsole->Output("Could not find anim curve.\n");
                continue;
            }
            const auto curveChannels = static_cast<int32_t>(key.curve->channels.size());
            // A channel beyond the curve's own takes its last one, so a curve with a single
            // channel drives all four of a colour.
            const int32_t j = channel < curveChannels ? channel : curveChannels - 1;
            key.curve->AppendChannelSamples(samples, j, frame, span, 1.0f);
            continue;
        }
        const float value = KeyValue(*track, key, channel);
        samples.push_back({frame, value});
        const float keyLength = store->LengthAt(i);
        // The second sample holds the value flat to the key's end. A real key at 10 stretched to a
        // next key at 20 ends at 20, so a linear track jumps there; a colour key ends at 19 and
        // blends into the next over one frame.
        const float hold = colour ? 1.0f : 0.0f;
        if (!store->StretchAt(i)) {
            // A key of at most one frame gets a single sample, so a linear track slopes from it
            // straight to the next sample.
            if (keyLength > 1)
                samples.push_back({frame + keyLength - hold, value});
        } else if (!last) {
            if (next > frame + 1)
                samples.push_back({next - hold, value});
        } else if (x - frame > 1) {
            samples.push_back({x, value});
        }
    }
}

}  // namespace

void ParameterTrack_BuildChannelCache(CSequenceBaseTrack* track, int32_t channel, float length)
{
    // The resize comes before the reference is taken, as it may move the rows. channel must not be
    // negative: the cast would make it a huge index.
    if (static_cast<size_t>(channel) >= track->channelCache.size())
        track->channelCache.resize(static_cast<size_t>(channel) + 1);
    ParameterChannel& row = track->channelCache[static_cast<size_t>(channel)];
    row.built = true;
    row.samples.clear();
    FillRow(track, channel, length, row.samples);
    // readyRows mirrors the first 32 rows for ParameterTrack_RowReady, channel 3 being bit 8; a
    // shift by 32 or more would be undefined. An empty row clears its bit and so counts as not
    // ready.
    if (channel < 32) {
        const uint32_t bit = 1u << channel;
        track->readyRows = row.samples.empty() ? track->readyRows & ~bit : track->readyRows | bit;
    }
}

bool ParameterTrack_KeysChangedOnce(CSequenceBaseTrack* track)
{
    // Noted before the answer is known, so the lookup does not ask again until the counter moves.
    // A caller that gets true has to rebuild now.
    track->channelCheckCounter = g_SequenceChangeCounter;
    CKeyFrameStore* store = track->ResolveKeyframeStore();
    return store != nullptr && store->IsChangedSince(track->channelCacheStamp);
}

void ParameterTrack_RebuildRows(CSequenceBaseTrack* track, int32_t channel, float length)
{
    const size_t rows = std::max(static_cast<size_t>(channel) + 1, track->channelCache.size());
    // Taken before the loop, since building a row can lengthen the cache. With no rows yet, a
    // first request for channel 2 builds rows 0, 1 and 2.
    const size_t oldRows = track->channelCache.size();
    for (size_t i = 0; i < rows; ++i) {
        // One stamp covers the whole track, so rows built earlier are refreshed together; one left
        // out would pass for current afterwards.
        if (i >= oldRows || track->channelCache[i].built)
            ParameterTrack_BuildChannelCache(track, static_cast<int32_t>(i), length);
    }
    const CKeyFrameStore* store = track->ResolveKeyframeStore();
    // Moved up after the rows are filled, and never back.
    if (store != nullptr && store->changeStamp > track->channelCacheStamp)
        track->channelCacheStamp = store->changeStamp;
}

CSequenceBaseTrack* ParameterTrack_KeysOf(CSequenceBaseTrack* linked)
{
    // The keys and the samples are those of the end of the chain, so the links are followed once.
    CSequenceBaseTrack* track = linked->EndOfLinks();
    return HasKeys(track) ? track : nullptr;
}

bool ParameterTrack_Evaluate(CSequenceBaseTrack* linked, int32_t channel, double position, double length, double& out)
{
    CSequenceBaseTrack* keys = ParameterTrack_KeysOf(linked);
    return keys != nullptr && ParameterTrack_EvaluateKeys(keys, channel, position, length, out);
}

bool ParameterTrack_EvaluateKeys(CSequenceBaseTrack* track, int32_t channel, double position, double length, double& out)
{
    if (track->type != TRACK_COLOUR) {
        float value = 0;
        if (!ParameterTrack_LookupChannel(track, channel, position, length, value))
            return false;
        out = value;
        return true;
    }
    // A colour track ignores the channel asked for and reads all four. If one has no samples the
    // whole read fails, and out is written only once the word is complete.
    uint32_t word = 0;
    for (int32_t c = 0; c < 4; ++c) {
        float value = 1.0f;
        if (!ParameterTrack_LookupChannel(track, c, position, length, value))
            return false;
        // Clamped before the conversion: a curve may reach far outside 0-1, or give no number.
        const float scaled = std::isnan(value) ? 0.0f : std::clamp(value * 255.0f, 0.0f, 255.0f);
        // The conversion cuts off the fraction: 0.5 becomes 127.5 and then 127.
        const auto byte = static_cast<uint32_t>(scaled);
        word |= byte << ColourShift(c);
    }
    // A double holds each 32-bit word exactly, so the colour survives the trip.
    out = word;
    return true;
}

bool ParameterTrack_IntegrateChannel(CSequenceBaseTrack* linked, int32_t channel, float from, float to, float& out)
{
    CSequenceBaseTrack* track = linked->EndOfLinks();
    if (!HasKeys(track) || channel < 0 || static_cast<size_t>(channel) >= track->channelCache.size())
        return false;
    const std::vector<CurveSample>& samples = track->channelCache[static_cast<size_t>(channel)].samples;
    if (samples.empty())
        return false;
    const double d = to - from;
    if (d <= 0) {
        out = 0;
        return true;
    }
    if (samples.size() == 1) {
        out = static_cast<float>(d * samples[0].y);
        return true;
    }
    double sum = 0;
    // Ahead of the first sample its value holds, as in the lookup. The min stops this part at to
    // when the range ends before that sample.
    const double before = std::min<double>(samples.front().x, to) - from;
    if (before > 0)
        sum += before * samples.front().y;
    for (size_t i = 0; i + 1 < samples.size() && to > samples[i].x; ++i) {
        const CurveSample& a = samples[i];
        const CurveSample& b = samples[i + 1];
        const double start = std::max<double>(from, a.x), end = std::min<double>(to, b.x);
        const double width = end - start;
        // Skips segments that end before from, and pairs of samples at the same frame, which have
        // no width.
        if (width <= 0)
            continue;
        if (track->interpolation == 0 || b.x <= a.x) {
            sum += a.y * width;
            continue;
        }
        // The area under a straight line: the value at the start times the width, plus the
        // triangle of the slope. With samples (0, 0) and (10, 20) and a range of 5 to 10, the
        // slope is 2, the start value 10 and the sum 10 * 5 + 2 * 25 / 2 = 75.
        const double slope = (b.y - a.y) / (b.x - a.x);
        const double startValue = from > a.x ? a.y + slope * (from - a.x) : a.y;
        sum += startValue * width + slope * width * width / 2;
    }
    const double after = to - samples.back().x;
    if (after > 0)
        sum += after * samples.back().y;
    out = static_cast<float>(std::max(0.0, sum));
    return true;
}
