#pragma once
// Audio tracks: each key with a sound plays it on an emitter of its own (made at the first update,
// kept as long as the sequence instance) while the key is under the head of a playing, visible track
// and the head keeps its direction; the emitter follows the node's gain, pitch and place. The voices
// are the audio services' (Main thread only; the caller has the sequence on the track path).

#include <cstdint>

class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;
class TrackEvalNode;

// An emitter for every audio key of the list and everything below it that has none yet.
void SequenceInstance_CreateAudioEmitters(CSequenceInstance* instance, CSequenceBaseTrack* first);
// Every voice stopped; the emitters stay.
void SequenceInstance_StopVoices(CSequenceInstance* instance);
// The audio track's pass at the head.
void Sequence_EvaluateAudioTrack(const CSequence& sequence, CSequenceInstance* instance, TrackEvalNode& node,
    const float world[16], CSequenceBaseTrack* track, float head, float previousHead, float direction);
