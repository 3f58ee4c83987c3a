/*
 * Reads image indices, key positions and playback settings from the sequence a sprite owns. The
 * SpriteOwnSequence methods about keys first get the track from FramesTrack and then its resolved
 * store, so a linked track answers with the keys at the end of its link chain. A missing track or
 * store gives -1 for an image and 0 for a count, position or length. Loop mode and messages are
 * passed on to the sequence itself.
 */
#include "Files/Sequence/Sequence_SpriteFrames.h"

#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Playback.h"

namespace {

// The image index of keyframe i's first key, in whichever form the store has; false without a key.
bool ImageIndexAt(CKeyFrameStore& keys, int32_t i, float& image)
{
    // Compact records are tried first, so Keyframes() is called only when there are none. Image
    // may be written even when the answer is false, so callers must test the answer before using
    // it.
    if (!keys.compact.keyframes.empty()) {
        const KeyframeRecord record = keys.compact.keyframes[static_cast<size_t>(i)];
        image = static_cast<float>(record.firstKey.values[0]);
        return record.keyCount > 0;
    }
    const auto* key = static_cast<const CSpriteFramesTrackKey*>(keys.Keyframes()[static_cast<size_t>(i)]->FirstChannelKey());
    if (key != nullptr)
        image = static_cast<float>(key->imageIndex);
    return key != nullptr;
}

bool HasKeyframes(const CKeyFrameStore* store) { return store != nullptr && store->GetKeyframeCount() > 0; }

}  // namespace

float SpriteFramesTrack_GetFrameAt(CSequenceBaseTrack* track, float position)
{
    CKeyFrameStore* keys = track != nullptr ? track->ResolveKeyframeStore() : nullptr;
    // The covering key without the rule that the last key also holds at the sequence's end.
    const int32_t covering = keys != nullptr ? keys->FindKeyAt(position, -1) : -1;
    if (covering < 0)
        return -1;
    const int32_t next = covering + 1 < keys->GetKeyframeCount() ? covering + 1 : -1;
    float a = 0, b = 0;
    const bool hasA = ImageIndexAt(*keys, covering, a);
    const bool hasB = next != -1 && ImageIndexAt(*keys, next, b);
    const float frame = keys->FrameAt(covering);
    // With image 2 at frame 0 and image 3 at frame 10, position 5 gives 5 / 10 * 1 + 2 = 2.5.
    if (hasA && hasB)
        return (position - frame) / (keys->FrameAt(next) - frame) * (b - a) + a;
    if (hasA) {
        const float length = keys->LengthAt(covering);
        // Without a next image the key runs towards the following index over its own length: image
        // 3 at frame 10 with length 5 gives 3.4 at position 12. Length 0 counts as one frame,
        // which keeps the divisor from being 0.
        const float end = length == 0 ? frame + 1 : frame + length;
        return a + (position - frame) / (end - frame);
    }
    return hasB ? b : -1;
}

CSequenceBaseTrack* SpriteOwnSequence::FramesTrack() const
{
    // Only the last track of the sequence's list is looked at; a sprite-frames track elsewhere in
    // the list is not found. The sequence itself must not be null.
    CSequenceBaseTrack* last = sequence->lastTrack;
    return last != nullptr && last->type == TRACK_SPRITE_FRAMES ? last : nullptr;
}

bool SpriteOwnSequence::HasSpriteFramesTrack() const { return FramesTrack() != nullptr; }

float SpriteOwnSequence::FrameAt(float head) const { return SpriteFramesTrack_GetFrameAt(FramesTrack(), head); }

float SpriteOwnSequence::KeyImageAt(float head) const
{
    CSequenceBaseTrack* track = FramesTrack();
    CKeyFrameStore* keys = track != nullptr ? track->ResolveKeyframeStore() : nullptr;
    // Passing the sequence's length lets the last key hold at the very end too, unlike in FrameAt.
    // The key's own image is returned without interpolation.
    const int32_t key = keys != nullptr ? keys->FindKeyAt(head, sequence->length) : -1;
    float image = -1;
    return key >= 0 && ImageIndexAt(*keys, key, image) ? image : -1;
}

int SpriteOwnSequence::KeyCount() const
{
    CSequenceBaseTrack* track = FramesTrack();
    return track != nullptr ? track->GetNumKeyframes() : 0;
}

// Keys outside the track (or of no track) sit at 0 with no length.
float SpriteOwnSequence::KeyPosition(int key) const
{
    CKeyFrameStore* keys = FramesTrack() != nullptr ? FramesTrack()->ResolveKeyframeStore() : nullptr;
    return keys != nullptr && key >= 0 && key < keys->GetKeyframeCount() ? keys->FrameAt(key) : 0;
}

float SpriteOwnSequence::KeyLength(int key) const
{
    CKeyFrameStore* keys = FramesTrack() != nullptr ? FramesTrack()->ResolveKeyframeStore() : nullptr;
    return keys != nullptr ? keys->GetKeyLength(key, sequence->length) : 0;
}

float SpriteOwnSequence::PlaybackSpeed() const { return sequence->playbackSpeed; }

bool SpriteOwnSequence::SpeedPerGameFrame() const { return sequence->playbackSpeedType != 0; }

bool SpriteOwnSequence::ApplyLoopMode(float* head, float* direction) const
{
    bool finished = false, wrapped = false;
    float turned = *direction;
    sequence->ApplyLoopMode(*head, turned, finished, wrapped);
    // Only a change of sign is taken over, so the caller's magnitude survives: a direction of 2
    // that the loop mode turns to -1 becomes -2.
    if ((turned < 0) != (*direction < 0))
        *direction = -*direction;
    return finished;
}

bool SpriteOwnSequence::HasMessageKeys() const
{
    return HasKeyframes(sequence->messageEvents) || HasKeyframes(sequence->moments);
}

void SpriteOwnSequence::QueueMessages(
    int32_t id, double fps, float scale, float direction, float from, float to) const
{
    Sequence_QueueMessages(*sequence, id, fps, scale, direction, from, to);
}
