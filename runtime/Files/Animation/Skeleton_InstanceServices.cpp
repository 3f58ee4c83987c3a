/*
 * Answers box and collision questions about an instance by handing them to its skeleton state,
 * together with a placement built from the instance's current frame, position, scales and angle.
 * The collision queries first go through Boxed, so a missing skeleton or a pose without bounding
 * boxes gives NoBoxes, which a caller can tell from a tested Miss. Nothing is kept here between
 * calls; the placement is rebuilt from the instance for each question.
 */
#include "Files/Animation/Skeleton_InstanceServices.h"

#include "Files/Animation/SkeletonInstance.h"
#include "Files/Instance/Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

SkeletonPlacement PlacementOf(CInstance* instance)
{
    // The fields are given by position, so their order must match the declaration of
    // SkeletonPlacement.
    return {instance->image_index, instance->x, instance->y, instance->image_xscale, instance->image_yscale,
        instance->image_angle, instance};
}

// The instance's skeleton posed where it stands, when its pose shows bounding boxes.
CSkeletonInstance* Boxed(CInstance* instance)
{
    CSkeletonInstance* state = Skeleton_GetInstance(instance);
    float box[4];
    // Only the yes or no of GetBoundingBox is used; the box itself is thrown away. Null therefore
    // stands for both "no skeleton" and "a skeleton whose pose shows no boxes".
    return state != nullptr && state->GetBoundingBox(box, PlacementOf(instance)) ? state : nullptr;
}

SkeletonHit Answer(bool hit) { return hit ? SkeletonHit::Hit : SkeletonHit::Miss; }

}  // namespace

bool Skeleton_InstanceBoundingBox(CInstance* instance, float box[4])
{
    CSkeletonInstance* state = Skeleton_GetInstance(instance);
    return state != nullptr && state->GetBoundingBox(box, PlacementOf(instance));
}

SkeletonHit Skeleton_InstanceCollidePoint(CInstance* instance, float x, float y)
{
    CSkeletonInstance* state = Boxed(instance);
    return state == nullptr ? SkeletonHit::NoBoxes : Answer(state->CollidePoint(PlacementOf(instance), x, y));
}

SkeletonHit Skeleton_InstanceCollideRectangle(CInstance* instance, float left, float top, float right, float bottom)
{
    CSkeletonInstance* state = Boxed(instance);
    return state == nullptr ? SkeletonHit::NoBoxes
                            : Answer(state->CollideRectangle(PlacementOf(instance), left, top, right, bottom));
}

SkeletonHit Skeleton_InstanceCollideEllipse(CInstance* instance, float left, float top, float right, float bottom)
{
    CSkeletonInstance* state = Boxed(instance);
    const float rect[4] = {left, top, right, bottom};
    return state == nullptr ? SkeletonHit::NoBoxes : Answer(state->CollideEllipse(PlacementOf(instance), rect));
}

SkeletonHit Skeleton_InstanceCollideLine(CInstance* instance, float x1, float y1, float x2, float y2)
{
    CSkeletonInstance* state = Boxed(instance);
    return state == nullptr ? SkeletonHit::NoBoxes : Answer(state->CollideLine(PlacementOf(instance), x1, y1, x2, y2));
}

SkeletonHit Skeleton_InstanceCollideInstance(CInstance* instance, CInstance* other)
{
    CSkeletonInstance* state = Boxed(instance);
    if (state == nullptr)
        return SkeletonHit::NoBoxes;
    // The other's skeleton counts when it has no mask of its own and its pose shows boxes.
    if (other->mask_index < 0)
        if (CSkeletonInstance* otherState = Boxed(other))
            return Answer(state->CollideSkeleton(PlacementOf(instance), *otherState, PlacementOf(other)));
    // Reached when the other has its own mask or shows no skeleton boxes: a mask_index of 0 or
    // more wins, and a negative one falls back to the sprite being shown.
    const CSprite* mask = Sprite_Get(other->mask_index >= 0 ? other->mask_index : other->sprite_index);
    if (mask == nullptr)
        return SkeletonHit::Miss;
    const float box[4] = {other->bbox_left, other->bbox_top, other->bbox_right, other->bbox_bottom};
    return Answer(state->CollideSprite(PlacementOf(instance), *mask, box, PlacementOf(other)));
}

CSkeletonInstance* Skeleton_CopyState(CInstance* instance)
{
    // Asked through the instance, so a state left over from a sprite since changed or freed is not read.
    const CSkeletonInstance* source = Skeleton_GetInstance(instance);
    if (source == nullptr)
        return nullptr;
    // The copy is made for the same sprite before the state is copied over. It is a plain new, so
    // the caller owns the result.
    auto* copy = new CSkeletonInstance(source->Sprite());
    copy->Copy(*source);
    return copy;
}
