/*
 * Gives the audio keys of a sequence instance their emitters and keeps at most one voice on each,
 * in step with the head. The entries live in the instance's audioMap under the path pushed while
 * the tracks are walked, so creating emitters and evaluating a track must run with the same
 * parents on the path. Evaluation only looks entries up: a key without one makes no sound.
 * Pausing, resuming and stopping work straight on the map and need no path.
 */
#include "Files/Sequence/Sequence_AudioTrack.h"

#include <algorithm>

#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_InstanceTrack.h"
#include "Files/Services/AudioServices.h"

namespace {

// Calls visit(keyframe index, key) for every key of the track with the path down to the key pushed.
template <typename Visit>
void ForEachAudioKey(CSequenceBaseTrack* track, Visit visit)
{
    CKeyFrameStore* keys = track->ResolveKeyframeStore();
    if (keys == nullptr)
        return;
    const std::vector<Keyframe*>& keyframes = keys->Keyframes();
    for (size_t i = 0; i < keyframes.size(); ++i) {
        SequencePathGuard keyframePath(keyframes[i]);
        for (const auto& [channel, key] : keyframes[i]->channels) {
            SequencePathGuard keyPath(key);
            visit(static_cast<int32_t>(i), *static_cast<CAudioTrackKey*>(key));
        }
    }
}

// Leaves the voice at -1, the mark for no voice, so a later pass can start the key again and the
// same voice is not stopped twice.
void Stop(SequenceAudioEntry& entry)
{
    g_AudioServices.stopSound(entry.voice);
    entry.voice = -1;
}

// The voice started for the key at the head: t frames into the key (from its end going backwards),
// in seconds at the sequence's speed.
void Start(SequenceAudioEntry& entry, const CAudioTrackKey& key, const CSequence& sequence,
    const CSequenceInstance& instance, float frame, float keyLength, float head, float direction)
{
    entry.startDirection = static_cast<int32_t>(direction);
    entry.voice = g_AudioServices.playOnEmitter(entry.emitter, key.soundIndex, key.playbackMode == 0, 1);
    // A key at frame 10 with length 30 has 39 as its last frame. Forwards at head 10.5, t is 0.5;
    // backwards at head 19.5 it is 29 + 10 - 19.5 = 19.5. The max is for a head between 39 and 40,
    // which would give a negative place.
    const float t = entry.startDirection > 0 ? head - frame : std::max(0.0f, keyLength - 1 + frame - head);
    // At a rate of 60, 30 frames become 0.5 seconds. A rate that is not positive leaves t in
    // frames, which also avoids dividing by zero.
    const float rate = sequence.playbackSpeed * instance.speedScale;
    g_AudioServices.setTrackPosition(entry.voice, rate > 0 ? t / rate : t);
}

void CreateEmitters(CSequenceInstance* instance, CSequenceBaseTrack* track)
{
    for (; track != nullptr; track = track->next) {
        SequencePathGuard trackPath(track);
        if (track->type == TRACK_AUDIO) {
            ForEachAudioKey(track, [&](int32_t, const CAudioTrackKey& key) {
                if (key.soundIndex == -1)
                    return;
                const SequencePathKey path = SequencePath_Copy();
                // An existing entry keeps its emitter and voice, so the walk can be repeated while
                // the instance plays.
                if (instance->audioMap.count(path) != 0)
                    return;
                // Without a usable emitter no entry is made: the key stays silent and the next
                // call tries again.
                const int32_t emitter = g_AudioServices.createEmitter();
                if (g_AudioServices.emitterExists(emitter))
                    instance->audioMap[path] = SequenceAudioEntry{-1, 1, emitter};
            });
        }
        // Still inside trackPath, so the path of a sub-track's key contains all its parent tracks.
        CreateEmitters(instance, track->firstSubTrack);
    }
}

}  // namespace

void SequenceInstance_CreateAudioEmitters(CSequenceInstance* instance, CSequenceBaseTrack* first)
{
    CreateEmitters(instance, first);
}

void SequenceInstance_StopVoices(CSequenceInstance* instance)
{
    for (auto& [path, entry] : instance->audioMap) {
        if (entry.voice != -1)
            Stop(entry);
    }
}

void CSequenceInstance::StopAudio()
{
    // Voices stop before their emitters are freed. With the map cleared afterwards, a second call
    // finds nothing to stop or free.
    SequenceInstance_StopVoices(this);
    for (const auto& [path, entry] : audioMap)
        g_AudioServices.freeEmitter(entry.emitter);
    audioMap.clear();
}

void CSequenceInstance::DropWeakRefs()
{
    // An instance collected while it still sounds ends its voices here; after an earlier StopAudio
    // the map is empty and this adds nothing.
    StopAudio();
    CSequenceBaseClass::DropWeakRefs();
}

void CSequenceInstance::Pause()
{
    if (paused)
        return;
    paused = true;
    // Paused voices stay in the map with their ids, so Play can resume the same ones.
    for (const auto& [path, entry] : audioMap) {
        if (entry.voice != -1 && !g_AudioServices.isPaused(entry.voice))
            g_AudioServices.pauseSound(entry.voice);
    }
    SequenceInstance_SetInstancesInSequence(this, false);
}

void CSequenceInstance::Play()
{
    if (!paused)
        return;
    paused = false;
    for (const auto& [path, entry] : audioMap) {
        if (entry.voice != -1 && g_AudioServices.isPaused(entry.voice))
            g_AudioServices.resumeSound(entry.voice);
    }
}

void Sequence_EvaluateAudioTrack(const CSequence& sequence, CSequenceInstance* instance, TrackEvalNode& node,
    const float world[16], CSequenceBaseTrack* track, float head, float previousHead, float direction)
{
    // Reset first, so that each early return leaves the node without sound; only the active key
    // fills these in again.
    node.emitterIndex = node.soundIndex = -1;
    CKeyFrameStore* keys = track->ResolveKeyframeStore();
    if (keys == nullptr)
        return;
    const bool playing = !instance->paused && !instance->finished && !track->HasTag(TAG_INVISIBLE);
    // -1 matches no key index, so for a track that is not playing the walk below stops every voice
    // still held.
    const int32_t active = playing ? keys->FindKeyAt(head, sequence.length) : -1;
    const float gain = instance->volume * node.gain * sequence.volume;
    ForEachAudioKey(track, [&](int32_t i, const CAudioTrackKey& key) {
        const auto found = instance->audioMap.find(SequencePath_Copy());
        if (found == instance->audioMap.end())
            return;
        SequenceAudioEntry& entry = found->second;
        // The other keys are visited as well, because a key the head has just left still has a
        // voice to stop.
        if (i != active) {
            if (entry.voice != -1)
                Stop(entry);
            return;
        }
        // A head that turned, or did not move, starts the voice again at the head.
        if (entry.voice != -1
            && (static_cast<float>(entry.startDirection) * direction <= 0
                || (head - previousHead) * static_cast<float>(entry.startDirection) <= 0))
            Stop(entry);
        // Also reached right after the stop above, so a restart happens within one pass.
        if (entry.voice == -1)
            Start(entry, key, sequence, *instance, keys->FrameAt(i), keys->GetKeyLength(i, sequence.length), head,
                direction);
        // Set before the voice is checked: if no voice could be started, the node names the
        // emitter but no sound.
        node.emitterIndex = entry.emitter;
        if (entry.voice == -1)
            return;
        if (g_AudioServices.emitterExists(entry.emitter)) {
            g_AudioServices.setEmitterGain(entry.emitter, gain);
            g_AudioServices.setEmitterPitch(entry.emitter, node.pitch);
            g_AudioServices.setEmitterPosition(entry.emitter, world[12], world[13], 0);
        }
        node.soundIndex = entry.voice;
    });
}
