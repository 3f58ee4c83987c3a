/*
 * Answers collision questions for an instance drawing a sprite. Each entry looks the sprite up by
 * index, gives false when there is no record, turns the instance's position, frame and box into
 * the forms the record's mask tests take, and returns that test's answer. Nothing is kept between
 * calls, and the instance's stored bounding box is used as it stands, so it must be up to date
 * beforehand.
 */
#include "Files/Sprite/Sprite_CollisionServices.h"

#include <cmath>

#include "Files/Instance/Instance.h"
#include "Files/Profiler/Profiler.h"
#include "Files/Services/AssetServices.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
// Floors rather than truncates, so 2.9 gives 2 but -0.5 gives -1, not 0. The frame is not wrapped
// into the sprite's range here.
int FrameOf(float imageIndex) { return static_cast<int>(std::floor(imageIndex)); }

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int WholePixel(float value) { return static_cast<int>(std::nearbyint(value)); }

void BoxOf(const CInstance* instance, float box[4])
{
    box[0] = instance->bbox_left;
    box[1] = instance->bbox_top;
    box[2] = instance->bbox_right;
    box[3] = instance->bbox_bottom;
}
}  // namespace

bool Sprite_CollisionShape(int32_t sprite, float xscale, float yscale, SpriteCollisionShape* out)
{
    // A missing record leaves the caller's shape untouched, since the reset comes after this test.
    const CSprite* record = Sprite_Get(sprite);
    if (record == nullptr)
        return false;
    *out = SpriteCollisionShape{};
    out->left = record->bboxLeft;
    out->top = record->bboxTop;
    out->right = record->bboxRight;
    out->bottom = record->bboxBottom;
    out->originX = record->xOrigin;
    out->originY = record->yOrigin;
    // A rotated box wins over the precise flag when a record has both, and 0 stands for neither.
    out->kind = record->rotatedBox ? SPRITE_COLLISION_ROTATED : (record->precise ? SPRITE_COLLISION_PRECISE : 0);
    // A nine-slice sprite's box does not scale evenly: its borders keep their size.
    out->nineSlice = record->NineSliceEnabled();
    // The scales matter to nine-slice sprites only; for others scaledBox keeps its initial value
    // and the unscaled box is what the caller gets.
    if (out->nineSlice)
        record->GetScaledBBox(out->scaledBox, xscale, yscale);
    return true;
}

bool Sprite_PrecisePoint(
    int32_t sprite, float frame, float x, float y, float xscale, float yscale, float angle, float pointX, float pointY)
{
    const CSprite* record = Sprite_Get(sprite);
    return record != nullptr
        && record->CollidePoint(FrameOf(frame), WholePixel(x), WholePixel(y), xscale, yscale, angle, WholePixel(pointX),
            WholePixel(pointY));
}

bool Sprite_PreciseRectangle(
    int32_t sprite, const CInstance* instance, float left, float top, float right, float bottom)
{
    const CSprite* record = Sprite_Get(sprite);
    if (record == nullptr)
        return false;
    float box[4];
    BoxOf(instance, box);
    // The rectangle keeps its fractions; only the instance's position is rounded.
    const float rect[4] = {left, top, right, bottom};
    return record->CollideRectangle(FrameOf(instance->image_index), box, WholePixel(instance->x),
        WholePixel(instance->y), instance->image_xscale, instance->image_yscale, instance->image_angle, rect);
}

bool Sprite_PreciseEllipse(int32_t sprite, const CInstance* instance, float left, float top, float right, float bottom)
{
    const CSprite* record = Sprite_Get(sprite);
    if (record == nullptr)
        return false;
    float box[4];
    BoxOf(instance, box);
    const float ellipse[4] = {left, top, right, bottom};
    return record->CollideEllipse(FrameOf(instance->image_index), box, WholePixel(instance->x), WholePixel(instance->y),
        instance->image_xscale, instance->image_yscale, instance->image_angle, ellipse);
}

bool Sprite_PreciseLine(int32_t sprite, const CInstance* instance, float x1, float y1, float x2, float y2)
{
    const CSprite* record = Sprite_Get(sprite);
    if (record == nullptr)
        return false;
    float box[4];
    BoxOf(instance, box);
    // Here the end points are rounded as well, unlike the rectangle and ellipse bounds.
    return record->CollideLine(FrameOf(instance->image_index), box, WholePixel(instance->x), WholePixel(instance->y),
        instance->image_xscale, instance->image_yscale, instance->image_angle, WholePixel(x1), WholePixel(y1),
        WholePixel(x2), WholePixel(y2));
}

bool Sprite_PreciseInstances(
    CInstance* first, int32_t firstSprite, CInstance* second, int32_t secondSprite, bool integerMode)
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_PRECISE_COLLISION);
    const CSprite* a = Sprite_Get(firstSprite);
    const CSprite* b = Sprite_Get(secondSprite);
    if (a == nullptr || b == nullptr)
        return false;
    float boxA[4];
    float boxB[4];
    BoxOf(first, boxA);
    BoxOf(second, boxB);
    // Both member functions take the same arguments, so one call below serves either mode.
    // Positions are passed unrounded in both.
    const auto test = integerMode ? &CSprite::PreciseCollisionCompat : &CSprite::PreciseCollision;
    return (a->*test)(FrameOf(first->image_index), boxA, first->x, first->y, first->image_xscale, first->image_yscale,
        first->image_angle, b, FrameOf(second->image_index), boxB, second->x, second->y, second->image_xscale,
        second->image_yscale, second->image_angle);
}
