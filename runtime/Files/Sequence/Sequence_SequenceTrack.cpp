/*
 * Finds which nested sequence a sequence track plays at an outer head and evaluates its tracks at
 * the matching local head. SequenceTrack_ActivePlay picks the keyframe, looks up its sequence and
 * lets LocalHeads convert the heads; Sequence_EvaluateSequenceTrack uses that result in two passes
 * over the same node. Pass 0 only shifts the node's origin, and pass 1 records the sequence in the
 * node and fills its children.
 */
#include "Files/Sequence/Sequence_SequenceTrack.h"

#include <algorithm>
#include <cmath>

#include "Files/Base/GC.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Evaluate.h"
#include "Files/Sequence/Sequence_Manager.h"

namespace {

CSequence* NestedSequence(const Keyframe& keyframe)
{
    const auto* key = static_cast<const CSequenceTrackKey*>(keyframe.FirstChannelKey());
    return key != nullptr ? SequenceManager::GetSequence(key->sequenceIndex) : nullptr;
}

// Keyframe i's span: its length, a stretched one's up to the next keyframe or the sequence's end.
float Span(const CKeyFrameStore& keys, int32_t i, float length)
{
    if (!keys.StretchAt(i))
        return keys.LengthAt(i);
    // A stretched key at 10 with the next at 25 spans 15; as the last key of a sequence of length
    // 60 it spans 50.
    const bool last = i == keys.GetKeyframeCount() - 1;
    return (last ? length : keys.FrameAt(i + 1)) - keys.FrameAt(i);
}

bool Active(const CKeyFrameStore& keys, int32_t i, float length, float head)
{
    const float start = keys.FrameAt(i), whole = std::trunc(head);
    // The span is half open: a key at 10 with length 5 is active for heads 10 to 14.9 and no
    // longer at 15.
    return start <= whole && whole < start + Span(keys, i, length);
}

void LocalHeads(
    const CSequence& outer, const CKeyFrameStore& keys, int32_t i, float head, float previousHead, NestedPlay& play)
{
    const float start = keys.FrameAt(i), end = start + Span(keys, i, outer.length);
    float rate = 1;
    // An outer speed of 0 keeps the rate at 1 and so avoids the division below.
    if (outer.playbackSpeed != 0) {
        rate = play.sequence->playbackSpeed;
        if (outer.playbackSpeedType == 0)
            rate /= outer.playbackSpeed;
    }
    // Clamped to the key's span, then scaled. With speeds 30 nested and 60 outer and speed type 0
    // the rate is 0.5, so outer head 20 in a key starting at 10 gives local head 5.
    play.head = (std::min(std::max(head, start), end) - start) * rate;
    play.previousHead = (std::min(std::max(previousHead, start), end) - start) * rate;
    play.direction = head < previousHead ? -1.0f : 1.0f;
    bool finished = false, wrapped = false;
    play.sequence->ApplyLoopMode(play.head, play.direction, finished, wrapped);
}

}  // namespace

bool SequenceTrack_ActivePlay(
    CSequenceBaseTrack* track, const CSequence& outer, float head, float previousHead, NestedPlay& out)
{
    CKeyFrameStore* keys = track->ResolveKeyframeStore();
    const int32_t i = keys != nullptr ? keys->FindKeyAt(std::trunc(head), outer.length) : -1;
    // FindKeyAt, given the length, also lets the last key hold at the sequence's end; Active turns
    // that case down.
    if (i < 0 || !Active(*keys, i, outer.length, head))
        return false;
    Keyframe* keyframe = keys->Keyframes()[static_cast<size_t>(i)];
    out.sequence = NestedSequence(*keyframe);
    if (out.sequence == nullptr)
        return false;
    out.keyframe = keyframe;
    out.key = keyframe->FirstChannelKey();
    LocalHeads(outer, *keys, i, head, previousHead, out);
    return true;
}

void Sequence_EvaluateSequenceTrack(CLayerSequenceElement* element, CSequence* outer, CSequenceInstance* instance,
    TrackEvalNode& node, const float world[16], CSequenceBaseTrack* track, float head, float previousHead, int pass,
    bool evaluated, double fps)
{
    // Cleared before any return, so a node whose key has ended does not keep the sequence of an
    // earlier step.
    node.sequence = nullptr;
    node.sequenceId = -1;
    NestedPlay play;
    if (!SequenceTrack_ActivePlay(track, *outer, head, previousHead, play))
        return;
    // Named locals, so the guards stay in place through the nested evaluation until this function
    // returns.
    SequencePathGuard keyframePath(play.keyframe);
    SequencePathGuard keyPath(play.key);
    SequencePathGuard sequencePath(play.sequence);
    if (pass == 0) {
        if (evaluated) {
            node.xorigin += play.sequence->xorigin;
            node.yorigin += play.sequence->yorigin;
        }
        return;
    }
    node.sequence = play.sequence;
    node.sequenceId = play.sequence->id;
    GC_WriteBarrier(&node, play.sequence);
    Sequence_EvaluateTracks(element, play.sequence, instance, &node.firstChild, &node, world, track,
        play.sequence->firstTrack, play.head, play.previousHead, play.direction, evaluated, fps);
}
