#pragma once
// Sequence tracks: each key plays another sequence inside this one, from the key's start, at the
// nested sequence's own speed and loop mode. The evaluation walks the nested sequence's tracks at its
// local head into the track's node children; the draw pass draws them from there. Main thread only.

#include <cstdint>

class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;
class Keyframe;
class CTrackKeyBase;
class TrackEvalNode;
struct CLayerSequenceElement;

// The nested play of one key of a sequence track at an outer head.
struct NestedPlay {
    Keyframe* keyframe = nullptr;
    CTrackKeyBase* key = nullptr;
    CSequence* sequence = nullptr;
    float head = 0, previousHead = 0, direction = 1;
};

// The key of the track active at the head (its span holds the head truncated to a frame) with the
// nested sequence's local heads; false when none is.
bool SequenceTrack_ActivePlay(
    CSequenceBaseTrack* track, const CSequence& outer, float head, float previousHead, NestedPlay& out);
// The track's pass: before the node's matrix (pass 0) an evaluated node turns about the nested
// sequence's origin; after it (pass 1) the nested tracks are evaluated into the node's children.
void Sequence_EvaluateSequenceTrack(CLayerSequenceElement* element, CSequence* outer, CSequenceInstance* instance,
    TrackEvalNode& node, const float world[16], CSequenceBaseTrack* track, float head, float previousHead, int pass,
    bool evaluated, double fps);
