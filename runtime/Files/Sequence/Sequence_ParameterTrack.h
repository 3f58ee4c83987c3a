#pragma once
// Real and colour tracks as their parent's node reads them: each channel of the keys becomes a row of
// (frame, value) samples in key order, built lazily and again after the keys changed; a value is a
// bisection search of its row, stepped or linear by the track's interpolation. Curve-shaped keys put
// their curve's samples in the row, stretched over the key. Real tracks have one channel per value;
// colour tracks four (0 alpha, 1 red, 2 green, 3 blue) and give a colour word (red in bits 0-7, green
// 8-15, blue 16-23, alpha 24-31). Main thread only.

#include <cstdint>
#include <vector>

#include "Files/Sequence/Sequence_Track.h"

// The channel's value at the position (a colour track: the word), taken from the last track of the
// link chain (the track itself when not linked); false, out untouched, when that track is disabled,
// has no keys or the channel has no samples.
bool ParameterTrack_Evaluate(CSequenceBaseTrack* track, int32_t channel, double position, double length, double& out);
// The two halves of ParameterTrack_Evaluate, for callers that read several channels: the last track of
// the link chain when it is enabled and has keys (else null), and a channel's value read from it.
CSequenceBaseTrack* ParameterTrack_KeysOf(CSequenceBaseTrack* track);
bool ParameterTrack_EvaluateKeys(CSequenceBaseTrack* keys, int32_t channel, double position, double length, double& out);
// Whether row c is built and has samples.
inline bool ParameterTrack_RowReady(const CSequenceBaseTrack& track, size_t row)
{
    if (row < 32)
        return ((track.readyRows >> row) & 1) != 0;
    return row < track.channelCache.size() && track.channelCache[row].built && !track.channelCache[row].samples.empty();
}

// The slow halves of ParameterTrack_LookupChannel: whether the keys changed since the rows were built,
// asked at most once per value of the change counter; and the rebuild of the rows.
bool ParameterTrack_KeysChangedOnce(CSequenceBaseTrack* track);
void ParameterTrack_RebuildRows(CSequenceBaseTrack* track, int32_t channel, float length);

// One row's value, the rows rebuilt first when needed: inline, as every parameter of every node reads
// its channels through here each step.
[[gnu::always_inline]] inline bool ParameterTrack_LookupChannel(
    CSequenceBaseTrack* track, int32_t channel, double position, double length, float& out)
{
    if (channel < 0)
        return false;
    const auto row = static_cast<size_t>(channel);
    if (!ParameterTrack_RowReady(*track, row)
        || (track->channelCheckCounter != g_SequenceChangeCounter && ParameterTrack_KeysChangedOnce(track)))
        ParameterTrack_RebuildRows(track, channel, static_cast<float>(length));
    const std::vector<CurveSample>& samples = track->channelCache[row].samples;
    const size_t n = samples.size();
    if (n == 0)
        return false;
    if (position < samples.front().x) {
        out = samples.front().y;
        return true;
    }
    if (position > samples.back().x) {
        out = samples.back().y;
        return true;
    }
    size_t low = 0, high = n, middle = n / 2;
    while (middle != low) {
        (position >= samples[middle].x ? low : high) = middle;
        middle = (low + high) / 2;
    }
    const CurveSample& at = samples[middle];
    if (track->interpolation == 0 || middle + 1 >= n) {
        out = at.y;
        return true;
    }
    const CurveSample& following = samples[middle + 1];
    const float width = following.x - at.x;
    const float g = width > 0 ? (static_cast<float>(position) - at.x) / width : 0.0f;
    out = (1 - g) * at.y + g * following.y;
    return true;
}
void ParameterTrack_BuildChannelCache(CSequenceBaseTrack* track, int32_t channel, float length);
// The integral of a built row of the end of the link chain from `from` to `to` (at least 0); false
// when the row is missing or empty.
bool ParameterTrack_IntegrateChannel(CSequenceBaseTrack* track, int32_t channel, float from, float to, float& out);
