// Image animation: the image index advances by the image speed, scaled by the sprite's own speed,
// and wraps at the frame count with the animation-end event. A sprite driven by a sequence moves
// the sequence's head instead and takes its frame from there.

#include <algorithm>
#include <cmath>

#include "Files/GameData/GameData.h"
#include "Files/Instance/Instance.h"
#include "Files/Object/Event.h"
#include "Files/Run/Run_Events.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Run/Step.h"
#include "Files/Run/Step_Internal.h"
#include "Files/Services/AssetServices.h"
#include "Files/Value/Value.h"

namespace {
void AnimationEnd(CInstance* instance) { Event_Perform(instance, instance, EVENT_OTHER, OTHER_ANIMATION_END); }

// The head position that shows the image index: its fraction of the sprite's frames, as a place
// between the sequence's keyframes.
float HeadForImageIndex(const SpriteSequence& sequence, float imageIndex, int frameCount, double epsilon)
{
    const int keys = sequence.KeyCount();
    double share = imageIndex / static_cast<double>(frameCount);
    share -= std::trunc(share);
    if (share < 0)
        share += 1;
    const double place = keys * share;
    int key = static_cast<int>(std::trunc(place));
    double remainder = place - key;
    if (remainder + epsilon >= 1) {
        ++key;
        remainder = 0;
    }
    key = std::clamp(key, 0, keys - 1);
    return static_cast<float>(sequence.KeyPosition(key) + remainder * sequence.KeyLength(key));
}

void AnimateBySequence(CInstance* instance, const SpriteSequence& sequence, int frameCount)
{
    const double epsilon = g_CompareEpsilon;
    if (std::fabs(instance->image_index - sequence.FrameAt(instance->sequenceHead)) > epsilon && sequence.KeyCount() > 0
        && frameCount > 0)
        Instance_SetSequenceHead(
            instance, HeadForImageIndex(sequence, instance->image_index, frameCount, epsilon), true);
    double speed = sequence.PlaybackSpeed();
    if (!sequence.SpeedPerGameFrame())
        speed /= GameClock_GetFPS(&g_GameClock);
    const double head = instance->image_speed * instance->sequenceDirection * speed + instance->sequenceHead;
    Instance_SetSequenceHead(instance, static_cast<float>(head), false);
}
}  // namespace

void Instance_AnimateImage(CInstance* instance)
{
    const int32_t sprite = instance->sprite_index;
    const bool spriteExists = g_AssetServices.spriteExists(sprite);
    const int frameCount = spriteExists ? g_AssetServices.spriteFrameCount(sprite) : 0;
    if (GameData_State().currentGeneration && spriteExists) {
        const SpriteSequence* sequence = g_AssetServices.spriteSequence(sprite);
        if (sequence != nullptr && sequence->HasSpriteFramesTrack()) {
            AnimateBySequence(instance, *sequence, frameCount);
            return;
        }
        bool perGameFrame = true;
        const float spriteSpeed = g_AssetServices.spriteSpeed(sprite, &perGameFrame);
        if (perGameFrame) {
            instance->image_index += instance->image_speed * spriteSpeed;
        } else {
            const double fps = GameClock_GetFPS(&g_GameClock);
            if (fps != 0)
                instance->image_index += static_cast<float>(spriteSpeed / fps * instance->image_speed);
        }
    } else {
        instance->image_index += instance->image_speed;
    }
    // Without frames there is nothing to wrap and no animation to end.
    if (frameCount <= 0)
        return;
    if (instance->image_index >= frameCount) {
        instance->image_index -= frameCount;
        AnimationEnd(instance);
    } else if (instance->image_index < 0) {
        instance->image_index += frameCount;
        AnimationEnd(instance);
    }
}

void Instance_SetSequenceHead(CInstance* instance, float head, bool resync)
{
    const SpriteSequence* sequence = g_AssetServices.spriteExists(instance->sprite_index)
        ? g_AssetServices.spriteSequence(instance->sprite_index)
        : nullptr;
    const float previous = instance->sequenceHead;
    instance->sequenceHeadPrevious = previous;
    instance->sequenceHead = head;
    if (sequence == nullptr)
        return;
    // A bounce of a ping-pong sequence turns the instance's own direction, not its image speed.
    float direction = instance->image_speed * instance->sequenceDirection;
    const float before = direction;
    const bool ended = sequence->ApplyLoopMode(&instance->sequenceHead, &direction);
    if ((direction < 0) != (before < 0))
        instance->sequenceDirection = -instance->sequenceDirection;
    if (sequence->HasSpriteFramesTrack())
        instance->image_index = sequence->FrameAt(instance->sequenceHead);
    if (!resync && sequence->HasMessageKeys())
        sequence->QueueMessages(instance->id, GameClock_GetFPS(&g_GameClock), instance->image_speed,
            instance->sequenceDirection, previous, instance->sequenceHead);
    if (ended)
        AnimationEnd(instance);
}
