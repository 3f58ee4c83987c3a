/*
 * Steps a track's particle system once per evaluation, provided that the head stands on a key with
 * a first channel key and the instance's particle map holds a system for the track.
 */
#include "Files/Sequence/Sequence_ParticleTrack.h"

#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Keyframes.h"
#include "Files/Sequence/Sequence_Track.h"
#include "Files/Services/AnimationServices.h"

void Sequence_EvaluateParticleTrack(
    const CSequence& sequence, CSequenceInstance* instance, CSequenceBaseTrack* track, float head)
{
    CKeyFrameStore* keys = track->ResolveKeyframeStore();
    const int32_t key = keys != nullptr ? keys->FindKeyAt(head, sequence.length) : -1;
    // A track without a store has key -1 and stops here, before keys is used.
    if (key < 0 || keys->Keyframes()[static_cast<size_t>(key)]->FirstChannelKey() == nullptr)
        return;
    const auto running = instance->particleMap.find(track->id);
    if (running == instance->particleMap.end() || running->second == -1)
        return;
    g_AnimationServices.stepSequenceParticles(running->second, instance->wrapped);
}
