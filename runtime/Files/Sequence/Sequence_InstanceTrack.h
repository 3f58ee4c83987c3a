#pragma once
// Instance tracks: each key names an object whose instance the sequence shows while the key is under
// the head. The first update makes the instances (or takes over the ones an override names), keyed in
// the sequence instance's map by the track path down to the key; each evaluation then shows the
// active key's instance, placed, turned, scaled and coloured by the node, and hides the others.
// Main thread only; the caller has the sequence on the track path.

#include <cstdint>

struct CLayerSequenceElement;
class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;
class TrackEvalNode;

// The instance tracks of the list and everything below it. object -3 (every key) or an object index
// overrides those keys with instanceOrObject: an instance id when above 9999, else an object made at
// the next update. Other keys get an instance of their object on the layer (depth 0 for -1).
void SequenceInstance_CreateInstances(
    CSequenceInstance* instance, CSequenceBaseTrack* first, int32_t object, int32_t instanceOrObject, int32_t layerId);
// Every instance of the map that lives gets (on) or loses the driven-by-a-sequence flag and its back
// pointer to the sequence instance.
void SequenceInstance_SetInstancesInSequence(CSequenceInstance* instance, bool on);
// The instance track's pass at the head, with the node's world transform.
void Sequence_EvaluateInstanceTrack(const CLayerSequenceElement* element, const CSequence& sequence,
    CSequenceInstance* instance, TrackEvalNode& node, const float world[16], CSequenceBaseTrack* track, float head);
