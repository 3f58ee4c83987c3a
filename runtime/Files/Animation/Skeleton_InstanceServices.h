#pragma once
// What the world asks of an instance's skeleton through the animation services: the box and the
// collision tests of its bounding-box polygons at the instance's frame, position, scales and angle,
// and the copy of its state for a copied instance. Start-up installs these; the tests use them too.

#include "Files/Services/AnimationServices.h"

bool Skeleton_InstanceBoundingBox(CInstance* instance, float box[4]);
SkeletonHit Skeleton_InstanceCollidePoint(CInstance* instance, float x, float y);
SkeletonHit Skeleton_InstanceCollideRectangle(CInstance* instance, float left, float top, float right, float bottom);
SkeletonHit Skeleton_InstanceCollideEllipse(CInstance* instance, float left, float top, float right, float bottom);
SkeletonHit Skeleton_InstanceCollideLine(CInstance* instance, float x1, float y1, float x2, float y2);
SkeletonHit Skeleton_InstanceCollideInstance(CInstance* instance, CInstance* other);
CSkeletonInstance* Skeleton_CopyState(CInstance* instance);
