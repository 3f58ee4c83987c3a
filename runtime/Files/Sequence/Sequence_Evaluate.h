#pragma once
// Evaluating a playing instance's track tree at its head into the tree of evaluation nodes: each
// node takes the values of its parameter sub-tracks (inheriting what its parent set, and once-only
// tracks kept after their first evaluation), builds its local transform and merges colours, gain,
// pitch, falloff and image speed and index with its parent's. A node is evaluated again only when the
// head moved, its parent was evaluated, or on demand. Graphic tracks pick the sprite of the key under
// the head, turning about its origin. Main thread only.

#include <cstdint>

struct CLayerSequenceElement;
class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;
class TrackEvalNode;
class WZObjectBase;

// Evaluates the sibling list from `first` into the node list whose head is at the slot; the owner is
// the instance at the top level, else the parent node. world is the transform the list sits in; fps
// the game's speed, for the messages of graphic keys whose sprites play their own sequence.
void Sequence_EvaluateTracks(CLayerSequenceElement* element, CSequence* sequence, CSequenceInstance* instance,
    TrackEvalNode** slot, WZObjectBase* owner, const float world[16], CSequenceBaseTrack* parentTrack,
    CSequenceBaseTrack* first, float head, float previousHead, float direction, bool force, double fps);
// The node's values merged with its parent's: parent-only values copied, shared ones combined.
void Sequence_MergeWithParent(TrackEvalNode& node, const TrackEvalNode& parent);
// out = local x world, the same to the bit as Matrix_Multiply; planeWorld tells that world is a plane
// transform (IsPlaneTransform), for which the product takes six entries alone.
void Sequence_ChainTransform(float out[16], const float local[16], const float world[16], bool planeWorld);
// Rotation, scale and shift in x and y only, every entry finite.
bool Sequence_IsPlaneTransform(const float m[16]);
// The element's transform: its sequence's origin, its scale, angle and place on its layer.
void SequenceElement_Transform(const CLayerSequenceElement& element, const CSequence& sequence, float out[16]);
