#pragma once
// A sprite's own sequence, which plays the sprite's frames: its sprite-frames track maps head
// positions to image indices, and its message keyframes are broadcast as "sprite event" messages for
// the instance or the sprite element that shows the sprite. Main thread only.

#include <cstdint>

#include "Files/Services/AssetServices.h"

class CSequence;
class CSequenceBaseTrack;

// The image index at the position: interpolated from the covering key towards the next one, or within
// the covering key's length when it is the last; -1 when no key covers the position.
float SpriteFramesTrack_GetFrameAt(CSequenceBaseTrack* track, float position);

// What the image animation and the layers ask of a sprite's own sequence (the sprite owns both).
class SpriteOwnSequence final : public SpriteSequence {
public:
    explicit SpriteOwnSequence(CSequence* sequence) : sequence(sequence) { }
    bool HasSpriteFramesTrack() const override;
    float FrameAt(float head) const override;
    float KeyImageAt(float head) const override;
    int KeyCount() const override;
    float KeyPosition(int key) const override;
    float KeyLength(int key) const override;
    float PlaybackSpeed() const override;
    bool SpeedPerGameFrame() const override;
    bool ApplyLoopMode(float* head, float* direction) const override;
    bool HasMessageKeys() const override;
    void QueueMessages(int32_t id, double fps, float scale, float direction, float from, float to) const override;

private:
    CSequenceBaseTrack* FramesTrack() const;
    CSequence* sequence;
};
