#pragma once
// Real and colour tracks as their parent's node reads them: each channel of the keys becomes a row of
// (frame, value) samples in key order, built lazily and again after the keys changed; a value is a
// bisection search of its row, stepped or linear by the track's interpolation. Curve-shaped keys put
// their curve's samples in the row, stretched over the key. Real tracks have one channel per value;
// colour tracks four (0 alpha, 1 red, 2 green, 3 blue) and give a colour word (red in bits 0-7, green
// 8-15, blue 16-23, alpha 24-31). Main thread only.

#include <cstdint>

class CSequenceBaseTrack;

// The channel's value at the position (a colour track: the word), taken from the last track of the
// link chain (the track itself when not linked); false, out untouched, when that track is disabled,
// has no keys or the channel has no samples.
bool ParameterTrack_Evaluate(CSequenceBaseTrack* track, int32_t channel, double position, double length, double& out);
// The two halves of ParameterTrack_Evaluate, for callers that read several channels: the last track of
// the link chain when it is enabled and has keys (else null), and a channel's value read from it.
CSequenceBaseTrack* ParameterTrack_KeysOf(CSequenceBaseTrack* track);
bool ParameterTrack_EvaluateKeys(CSequenceBaseTrack* keys, int32_t channel, double position, double length, double& out);
// One row's value, the rows rebuilt first when needed.
bool ParameterTrack_LookupChannel(
    CSequenceBaseTrack* track, int32_t channel, double position, double length, float& out);
void ParameterTrack_BuildChannelCache(CSequenceBaseTrack* track, int32_t channel, float length);
// The integral of a built row of the end of the link chain from `from` to `to` (at least 0); false
// when the row is missing or empty.
bool ParameterTrack_IntegrateChannel(CSequenceBaseTrack* track, int32_t channel, float from, float to, float& out);
