#pragma once
// The messages of a graphic key whose sprite plays its own sequence: the head's step, taken onto the
// sprite sequence's timeline from the key's start at that sequence's rate, queued as sprite events of
// the playing instance. Main thread only.

class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;
class TrackEvalNode;

// Nothing when the head did not move (the draw pass's evaluation), the node's image index is given
// by a parameter, no key is under the head, or the key's sprite has fewer than two frames or no
// sequence of sprite frames.
void Sequence_QueueGraphicKeyMessages(const TrackEvalNode& node, const CSequence& sequence,
    const CSequenceInstance* instance, CSequenceBaseTrack* track, double fps, float direction, float previousHead,
    float head);
