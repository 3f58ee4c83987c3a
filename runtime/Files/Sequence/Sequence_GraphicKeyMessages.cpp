/*
 * Turns one step of a playing sequence's head into a step on the timeline of the sprite shown by
 * the current graphic key, and queues the messages that lie on it. The conditions are tested
 * first, then a rate between the two timelines is worked out, and both ends of the step are
 * converted with it.
 */
#include "Files/Sequence/Sequence_GraphicKeyMessages.h"

#include <algorithm>

#include "Files/Sequence/Sequence.h"
#include "Files/Sequence/Sequence_Playback.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
constexpr int32_t SET_IMAGE_SPEED = 1 << 17;
constexpr int32_t SET_IMAGE_INDEX = 1 << 18;
}  // namespace

void Sequence_QueueGraphicKeyMessages(const TrackEvalNode& node, const CSequence& sequence,
    const CSequenceInstance* instance, CSequenceBaseTrack* track, double fps, float direction, float previousHead,
    float head)
{
    // The test for a zero playbackSpeed also protects the divisions below.
    if (instance == nullptr || head == previousHead || (node.parameterMask & SET_IMAGE_INDEX) != 0
        || sequence.playbackSpeed == 0)
        return;
    const CSprite* sprite = Sprite_Exists(node.spriteIndex) ? Sprite_Get(node.spriteIndex) : nullptr;
    const CSequence* own = sprite != nullptr && sprite->frameCount > 1 ? sprite->sequence : nullptr;
    if (own == nullptr || own->firstTrack == nullptr || own->firstTrack->type != TRACK_SPRITE_FRAMES)
        return;
    CKeyFrameStore* keys = track->ResolveKeyframeStore();
    const int32_t key = keys != nullptr ? keys->FindKeyAt(head, sequence.length) : -1;
    if (key < 0)
        return;
    // Own timeline units per unit of the head. With type 0, own speed 15 under a sequence speed of
    // 60 gives 0.25.
    const float rate = own->playbackSpeedType != 0
        ? own->playbackSpeed * static_cast<float>(fps / sequence.playbackSpeed)
        : own->playbackSpeed / sequence.playbackSpeed;
    const float start = keys->FrameAt(key), end = start + keys->GetKeyLength(key, sequence.length);
    // A place on the sprite's own timeline, which turns no direction of the playing instance.
    const auto onOwnTimeline = [&](float place) {
        float unturned = direction;
        bool finished = false, wrapped = false;
        own->ApplyLoopMode(place, unturned, finished, wrapped);
        return place;
    };
    // Clamping drops the part of a step outside the key. For a key from 10 to 30 at rate 0.25,
    // head 18 gives 2 and a previous head of 6 gives 0.
    const auto local = [&](float at) { return onOwnTimeline((std::clamp(at, start, end) - start) * rate); };
    float position = local(head);
    if ((node.parameterMask & SET_IMAGE_SPEED) != 0 && node.integratedImageIndex >= 0)
        position = onOwnTimeline(node.integratedImageIndex * rate);
    Sequence_QueueMessages(*own, instance->id, fps, own->playbackSpeed, direction, local(previousHead), position);
}
