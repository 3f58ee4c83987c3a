#pragma once
// An instance's bounding box and oriented box, and the tests of an instance against a point, a rectangle, an ellipse, a line or another instance.

#include <cstdint>

class CInstance;

// Corners left-top, right-top, right-bottom, left-bottom of the unrotated mask box, turned.
struct OrientedBox {
    float x[4];
    float y[4];

    // Strictly inside: a point on an edge is outside.
    bool ContainsPoint(float pointX, float pointY) const;
    // Boxes touching at an edge do not meet.
    bool IntersectsBox(const OrientedBox& other) const;
    // Tested on the box's two axes only.
    bool IntersectsEllipse(float centreX, float centreY, float radiusX, float radiusY) const;
};

// The mask sprite: mask_index when set, else sprite_index.
int32_t Instance_MaskSprite(const CInstance* instance);
// Whether a recomputed box also moves the instance's entry in the collision tree.
enum class BoxTree { Keep, Update };
// Recomputes the four bounding-box fields from the mask sprite, scales and angle; clears the dirty flag.
void Compute_BoundingBox(CInstance* instance, BoxTree tree = BoxTree::Keep);
// Recomputes a box marked out of date.
void Instance_RefreshBoundingBox(CInstance* instance);
// False without a mask sprite.
bool Instance_GetOrientedBox(const CInstance* instance, OrientedBox* out);
// Whether two instances overlap; with update, out-of-date boxes are recomputed first.
bool Collision_Instance(CInstance* self, CInstance* other, bool update);
// Whether the rectangle (corners in any order) meets the instance.
bool Instance_CollisionRectangle(CInstance* instance, float x1, float y1, float x2, float y2, bool precise);
// Whether the ellipse inscribed in the rectangle meets the instance.
bool Instance_CollisionEllipse(CInstance* instance, float x1, float y1, float x2, float y2, bool precise);
// Whether the line segment meets the instance.
bool Instance_CollisionLine(CInstance* instance, float x1, float y1, float x2, float y2, bool precise);
// Whether the point lies on the instance; precise asks the sprite's pixel mask for precise sprites.
bool Instance_CollisionPoint(CInstance* instance, float x, float y, bool precise);
// Whether the point lies off the box (left, top, right, bottom) under either box rule: the widest edge
// of the two settles most instances a walk meets before the rule is looked up.
inline bool Collision_PointOffEitherBox(float left, float top, float right, float bottom, float x, float y)
{
    return x < left || x >= right + 1.0f || y < top || y >= bottom + 1.0f;
}
