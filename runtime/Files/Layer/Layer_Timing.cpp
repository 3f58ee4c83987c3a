#include "Files/Layer/Layer_Timing.h"
#include "Files/Layer/Layer_Instances.h"

#include <cmath>

#include "Files/Instance/Instance.h"
#include "Files/Services/AssetServices.h"

namespace {

// The index moved on by one step of speed, brought back by one frame count past either end.
float Advance(float index, float speed, bool perGameFrame, float framesPerSecond, int frames)
{
    index += perGameFrame || framesPerSecond <= 0.0f ? speed : speed / framesPerSecond;
    if (frames > 0) {
        if (index >= static_cast<float>(frames))
            index -= static_cast<float>(frames);
        else if (index < 0.0f)
            index += static_cast<float>(frames);
    }
    return index;
}

// A tilemap's frame moves on by the share of a tileset frame one game frame lasts. A tileset
// without frames, a frame length of 0 or a game without speed leaves it where it is rather than
// dividing by zero.
void AdvanceTilemap(CLayerTilemapElement* tilemap, float framesPerSecond)
{
    int32_t frameCount = 0;
    int64_t frameLength = 0;
    if (!g_AssetServices.tilesetAnimation(tilemap->tileset, &frameCount, &frameLength) || frameCount <= 0
        || frameLength <= 0 || framesPerSecond <= 0.0f)
        return;
    const double step = 1000000.0 / static_cast<double>(frameLength) / framesPerSecond;
    tilemap->frame = static_cast<float>(std::fmod(tilemap->frame + step, static_cast<double>(frameCount)));
}

// A sprite that plays its own sequence moves the element's head, and shows the frame of the key
// under it; the messages it crossed are queued for the element.
void AdvanceBySequence(CLayerSpriteElement* sprite, const SpriteSequence& sequence, float framesPerSecond)
{
    const float rate = sequence.SpeedPerGameFrame() ? 1.0f : framesPerSecond;
    if (rate == 0.0f)
        return;
    const float previous = sprite->headPosition;
    float direction = sprite->imageSpeed * sprite->headDirection;
    sprite->headPosition += sequence.PlaybackSpeed() / rate * direction;
    // A bounce of a ping-pong sequence turns the element's head direction, not its image speed.
    const float before = direction;
    sequence.ApplyLoopMode(&sprite->headPosition, &direction);
    if ((direction < 0) != (before < 0))
        sprite->headDirection = -sprite->headDirection;
    if (sequence.HasMessageKeys())
        sequence.QueueMessages(
            sprite->id, framesPerSecond, sprite->imageSpeed, sprite->headDirection, previous, sprite->headPosition);
    sprite->imageIndex = sequence.HasSpriteFramesTrack() ? sequence.KeyImageAt(sprite->headPosition) : -1.0f;
}

void AdvanceElement(CLayerElement* element, float framesPerSecond)
{
    if (element->kind == LAYER_ELEMENT_TILEMAP) {
        AdvanceTilemap(static_cast<CLayerTilemapElement*>(element), framesPerSecond);
        return;
    }
    if (element->kind == LAYER_ELEMENT_BACKGROUND) {
        CLayerBackgroundSettings* settings = static_cast<CLayerBackgroundElement*>(element)->settings.get();
        if (settings != nullptr)
            settings->imageIndex = Advance(settings->imageIndex, settings->imageSpeed, settings->speedType == 1,
                framesPerSecond, g_AssetServices.spriteFrameCount(settings->sprite));
    } else if (element->kind == LAYER_ELEMENT_SPRITE) {
        auto* sprite = static_cast<CLayerSpriteElement*>(element);
        if (!g_AssetServices.spriteExists(sprite->sprite))
            return;
        if (const SpriteSequence* sequence = g_AssetServices.spriteSequence(sprite->sprite)) {
            AdvanceBySequence(sprite, *sequence, framesPerSecond);
            return;
        }
        bool perGameFrame = true;
        const float speed = g_AssetServices.spriteSpeed(sprite->sprite, &perGameFrame) * sprite->imageSpeed;
        sprite->imageIndex = Advance(
            sprite->imageIndex, speed, perGameFrame, framesPerSecond, g_AssetServices.spriteFrameCount(sprite->sprite));
    }
}

}  // namespace

void Layer_UpdateLayers(RoomLayers* room, float framesPerSecond)
{
    if (room == nullptr)
        return;
    for (CLayer* layer = room->list.head; layer != nullptr; layer = layer->next) {
        layer->x += layer->hspeed;
        layer->y += layer->vspeed;
        for (CLayerElement* element = layer->elements.head; element != nullptr && !Layer_IsDeactivatedInstance(element);
             element = element->next)
            AdvanceElement(element, framesPerSecond);
    }
}
