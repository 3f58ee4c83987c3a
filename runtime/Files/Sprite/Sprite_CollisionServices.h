#pragma once
// The sprite side of the instance collision tests, as the collision-mask entries of the asset
// services ask them: a sprite's mask shape and its precise per-pixel answers for an instance drawing
// it (frame image_index, position rounded to whole pixels for the shape tests, scales and angle).

#include <cstdint>

class CInstance;
struct SpriteCollisionShape;

// False when the sprite does not exist.
bool Sprite_CollisionShape(int32_t sprite, float xscale, float yscale, SpriteCollisionShape* out);
bool Sprite_PrecisePoint(
    int32_t sprite, float frame, float x, float y, float xscale, float yscale, float angle, float pointX, float pointY);
bool Sprite_PreciseRectangle(
    int32_t sprite, const CInstance* instance, float left, float top, float right, float bottom);
bool Sprite_PreciseEllipse(int32_t sprite, const CInstance* instance, float left, float top, float right, float bottom);
bool Sprite_PreciseLine(int32_t sprite, const CInstance* instance, float x1, float y1, float x2, float y2);
// The two instances' frames over their overlapping boxes; integer mode takes the whole-pixel form.
bool Sprite_PreciseInstances(
    CInstance* first, int32_t firstSprite, CInstance* second, int32_t secondSprite, bool integerMode);
