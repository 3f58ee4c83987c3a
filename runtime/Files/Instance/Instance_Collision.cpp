/*
 * Keeps an instance's bounding box up to date and tests instances for contact, going from cheap
 * checks to dear ones. ComputeBox fills the bbox fields and the precise-mask flag, and the tests
 * read those fields after a refresh that depends on the dirty flag. A test first compares boxes,
 * then turned boxes for rotated masks, and last asks the skeleton or the sprite's pixel mask.
 * Shapes and pixel answers come through the asset and animation service tables. The option for the
 * box rule changes how edges are stored as well as compared, so boxes and tests must run under the
 * same setting.
 */
#include "Files/Instance/Instance_Collision.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "Files/Instance/Instance.h"
#include "Files/Option/Option_Main.h"
#include "Files/Profiler/Profiler.h"
#include "Files/Services/AnimationServices.h"
#include "Files/Services/AssetServices.h"

namespace {
float Radians(float degrees) { return degrees * 3.1415927f / 180.0f; }

// Integer mode keeps the older box rules: whole pixels and inclusive right and bottom edges.
bool IntegerMode() { return Options_State().game.Has(OPTION_COLLISION_BOX_RULE); }

// Looks the shape up afresh for the instance's current scales. A false result means there is no
// mask sprite to test, and callers then leave the shape unread.
bool MaskShape(const CInstance* instance, SpriteCollisionShape* shape)
{
    return g_AssetServices.spriteCollisionShape(
        Instance_MaskSprite(instance), instance->image_xscale, instance->image_yscale, shape);
}

// With a negative scale left exceeds right, or top exceeds bottom. ComputeBox sorts that out with
// min and max, and the oriented box just gets its corners in mirrored order.
struct Edges {
    float left, top, right, bottom;
};

// The mask box in instance space, before the angle.
Edges MaskEdges(const SpriteCollisionShape& shape, float xscale, float yscale)
{
    // The nine-slice box is used as it comes, with neither origin nor scale applied here.
    if (shape.nineSlice)
        return {shape.scaledBox[0], shape.scaledBox[1], shape.scaledBox[2], shape.scaledBox[3]};
    const auto originX = static_cast<float>(shape.originX);
    const auto originY = static_cast<float>(shape.originY);
    // The shape's right and bottom are the last pixels inside the mask, so 1 is added to reach the
    // far edge before scaling. Pixels 0 to 15 with origin 8 at scale 1 give -8 to 8.
    return {(std::min(shape.left, shape.right) - originX) * xscale,
        (std::min(shape.top, shape.bottom) - originY) * yscale,
        (std::max(shape.left, shape.right) - originX + 1.0f) * xscale,
        (std::max(shape.top, shape.bottom) - originY + 1.0f) * yscale};
}

// One axis of the unrotated box at angle 0: from the sprite's edge, scaled, at the position.
void StraightAxis(
    float low, float high, int32_t origin, float scale, float position, bool integer, float* outLow, float* outHigh)
{
    // Pixels 0 to 15 with origin 0 at scale 0.5 and position 0 run from 0 to 8. Float mode stores
    // 0 and 8, integer mode 0 and 7.
    float start = (low - static_cast<float>(origin)) * scale + position;
    float end = start + scale * (high - low + 1.0f);
    // Both edges are rounded before the last pixel is taken off, so the stored inclusive edge is
    // whole too.
    if (integer) {
        start = std::nearbyint(start);
        end = std::nearbyint(end);
    }
    // A negative scale runs backwards: scale -1 gives 0 to -16, which becomes -16 to 0. The swap
    // must come before the inclusive edge is derived, since 1 is taken from the larger end.
    if (start > end)
        std::swap(start, end);
    *outLow = start;
    *outHigh = integer ? end - 1.0f : end;
}

// Projections of the corners on the normal of edge from -> to; false for a degenerate edge.
bool Project(const OrientedBox& box, int from, int to, float* axisX, float* axisY, float* low, float* high)
{
    const float ex = box.x[to] - box.x[from];
    const float ey = box.y[to] - box.y[from];
    // Dividing by the length makes the axis a unit vector, so projections are distances in pixels.
    // IntersectsEllipse relies on this when it compares them with a radius.
    const float length = std::sqrt(ex * ex + ey * ey);
    // Written as a negated comparison so that a NaN length is turned away along with zero. The
    // outputs are not written in that case.
    if (!(length > 0.0f))
        return false;
    *axisX = -ey / length;
    *axisY = ex / length;
    *low = *high = box.x[0] * *axisX + box.y[0] * *axisY;
    // Corner 0 seeds both ends of the range above, so the loop starts at corner 1.
    for (int corner = 1; corner < 4; ++corner) {
        const float projected = box.x[corner] * *axisX + box.y[corner] * *axisY;
        *low = std::min(*low, projected);
        *high = std::max(*high, projected);
    }
    return true;
}
// Whether the boxes lie apart on the normal of one of first's two edges (a degenerate edge separates
// nothing).
bool SeparatedOnAxesOf(const OrientedBox& first, const OrientedBox& second)
{
    // Opposite edges are parallel, so the edges from corner 0 and corner 1 give both of the
    // normals the box has.
    for (int edge = 0; edge < 2; ++edge) {
        float axisX;
        float axisY;
        float firstLow;
        float firstHigh;
        if (!Project(first, edge, edge + 1, &axisX, &axisY, &firstLow, &firstHigh))
            continue;
        float secondLow = second.x[0] * axisX + second.y[0] * axisY;
        float secondHigh = secondLow;
        for (int corner = 1; corner < 4; ++corner) {
            const float projected = second.x[corner] * axisX + second.y[corner] * axisY;
            secondLow = std::min(secondLow, projected);
            secondHigh = std::max(secondHigh, projected);
        }
        // Equality counts as apart, which is why boxes that only touch do not meet.
        if (firstHigh <= secondLow || firstLow >= secondHigh)
            return true;
    }
    return false;
}

// The corners follow the order OrientedBox prescribes, so that corners 0 to 1 and 1 to 2 are
// neighbouring edges.
OrientedBox AxisAlignedBox(float left, float top, float right, float bottom)
{
    return {{left, right, right, left}, {top, top, bottom, bottom}};
}

// Whether the mask sprite exists and has a frame; fills its shape.
bool MaskCounts(const CInstance* instance, SpriteCollisionShape* shape)
{
    // The frame count is asked only once a shape was found.
    return MaskShape(instance, shape) && g_AssetServices.spriteFrameCount(Instance_MaskSprite(instance)) >= 1;
}

// Float mode: an overlap that covers no pixel centre is no overlap.
bool CoversPixelCentre(float low, float high) { return std::floor(low + 0.5f) != std::floor(high + 0.5f); }
}  // namespace

bool OrientedBox::IntersectsBox(const OrientedBox& other) const
{
    // Both sets of axes are needed. A square turned by 45 degrees can lie clear of a straight
    // box's corner while their ranges still overlap on the straight box's axes; only the turned
    // square's own normal shows the gap.
    return !SeparatedOnAxesOf(*this, other) && !SeparatedOnAxesOf(other, *this);
}

// The radiusX passed in must not be zero, as it divides below. Instance_CollisionEllipse meets
// this by handing flat ellipses to the rectangle test first.
bool OrientedBox::IntersectsEllipse(float centreX, float centreY, float radiusX, float radiusY) const
{
    // Squeezing x by ry / rx turns the ellipse into a circle of radius ry.
    const float squeeze = std::fabs(radiusY / radiusX);
    // With radii 10 and 5 the x coordinates are halved and the circle has radius 5. Only x is
    // squeezed, so y and radiusY keep their values.
    const float radius = std::fabs(radiusY);
    OrientedBox squeezed = *this;
    for (float& cornerX : squeezed.x)
        cornerX *= squeeze;
    // The squeezed box may be a slanted parallelogram, but its opposite edges stay parallel, so
    // two normals still cover it. They have to be taken after the squeeze, as it does not keep
    // right angles.
    for (int edge = 0; edge < 2; ++edge) {
        float axisX;
        float axisY;
        float low;
        float high;
        if (!Project(squeezed, edge, edge + 1, &axisX, &axisY, &low, &high))
            continue;
        // The centre goes through the same squeeze as the corners, or the two would be measured in
        // different spaces.
        const float centre = centreX * squeeze * axisX + centreY * axisY;
        if (centre - radius >= high || centre + radius <= low)
            return false;
    }
    return true;
}

bool OrientedBox::ContainsPoint(float pointX, float pointY) const
{
    // The point must fall strictly between the box's ends on both normals.
    for (int edge = 0; edge < 2; ++edge) {
        float axisX;
        float axisY;
        float low;
        float high;
        // A box squeezed to a line or a point holds nothing.
        if (!Project(*this, edge, edge + 1, &axisX, &axisY, &low, &high))
            return false;
        const float projected = pointX * axisX + pointY * axisY;
        if (projected >= high || projected <= low)
            return false;
    }
    return true;
}

int32_t Instance_MaskSprite(const CInstance* instance)
{
    // Zero is a valid mask index; only a negative one falls back to the sprite.
    return instance->mask_index >= 0 ? instance->mask_index : instance->sprite_index;
}

namespace {
// A skeleton whose pose shows bounding boxes gives the box of their polygons. Asked of every instance: an
// instance of a skeleton sprite gets its skeleton state here when nothing made it yet.
bool SkeletonBox(CInstance* instance)
{
    // The service fills left, top, right, bottom in that order, and the values are stored without
    // the integer mode's rounding.
    float box[4];
    if (!g_AnimationServices.skeletonBoundingBox(instance, box))
        return false;
    instance->bbox_left = box[0];
    instance->bbox_top = box[1];
    instance->bbox_right = box[2];
    instance->bbox_bottom = box[3];
    // The precise flag is set whatever the sprite's own kind is, because the rectangle, ellipse
    // and line tests ask the skeleton only when they see it.
    instance->flags = (instance->flags | INSTANCE_FLAG_PRECISE_MASK) & ~INSTANCE_FLAG_BBOX_DIRTY;
    return true;
}

// Tries the sources in turn: the skeleton's pose, then the mask sprite, then the bare position.
// Each path clears the dirty flag and settles the precise flag, so neither is left over from an
// earlier sprite.
void ComputeBox(CInstance* instance)
{
    if (SkeletonBox(instance))
        return;
    SpriteCollisionShape shape;
    // Without a mask sprite the box shrinks to the position. The tests still refuse such an
    // instance, since they look the shape up as well.
    if (!MaskShape(instance, &shape)) {
        instance->bbox_left = instance->bbox_right = instance->x;
        instance->bbox_top = instance->bbox_bottom = instance->y;
        instance->flags &= ~(INSTANCE_FLAG_BBOX_DIRTY | INSTANCE_FLAG_PRECISE_MASK);
        return;
    }
    const bool integer = IntegerMode();
    const float x = instance->x;
    const float y = instance->y;
    Edges e = MaskEdges(shape, instance->image_xscale, instance->image_yscale);
    if (instance->image_angle != 0.0f) {
        // The rounding below takes 1 off right and bottom in integer mode. Ordinary masks already
        // had that 1 added in MaskEdges, so nine-slice edges get it here.
        if (shape.nineSlice && integer) {
            e.right += 1.0f;
            e.bottom += 1.0f;
        }
        // Y grows downwards and positive angles turn counter-clockwise, so a corner (u, v) lands
        // at x + c*u + s*v and y + c*v - s*u. The two terms vary independently, so each extreme is
        // the sum of the terms' own extremes. At 90 degrees a 0 to 16 square at the origin gets
        // left 0, right 16, top -16 and bottom 0.
        const float c = std::cos(Radians(instance->image_angle));
        const float s = std::sin(Radians(instance->image_angle));
        float left = x + std::min(c * e.left, c * e.right) + std::min(s * e.top, s * e.bottom);
        float right = x + std::max(c * e.left, c * e.right) + std::max(s * e.top, s * e.bottom);
        float top = y + std::min(c * e.top, c * e.bottom) - std::max(s * e.left, s * e.right);
        float bottom = y + std::max(c * e.top, c * e.bottom) - std::min(s * e.left, s * e.right);
        if (integer) {
            left = std::nearbyint(left);
            top = std::nearbyint(top);
            right = std::nearbyint(right) - 1.0f;
            bottom = std::nearbyint(bottom) - 1.0f;
        }
        instance->bbox_left = left;
        instance->bbox_top = top;
        instance->bbox_right = right;
        instance->bbox_bottom = bottom;
    } else if (shape.nineSlice) {
        // An unturned nine-slice box is only moved to the position, in both modes, without
        // rounding or an inclusive edge.
        instance->bbox_left = x + e.left;
        instance->bbox_top = y + e.top;
        instance->bbox_right = x + e.right;
        instance->bbox_bottom = y + e.bottom;
    } else {
        StraightAxis(shape.left, shape.right, shape.originX, instance->image_xscale, x, integer, &instance->bbox_left,
            &instance->bbox_right);
        StraightAxis(shape.top, shape.bottom, shape.originY, instance->image_yscale, y, integer, &instance->bbox_top,
            &instance->bbox_bottom);
    }
    // The flag is written together with the box and is only as fresh as the box, so a test has to
    // refresh before it reads the flag.
    instance->flags = shape.kind == SPRITE_COLLISION_PRECISE ? instance->flags | INSTANCE_FLAG_PRECISE_MASK
                                                             : instance->flags & ~INSTANCE_FLAG_PRECISE_MASK;
    instance->flags &= ~INSTANCE_FLAG_BBOX_DIRTY;
}
}  // namespace

void Compute_BoundingBox(CInstance* instance, BoxTree tree)
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_COMPUTE_BOUNDING_BOX);
    // Copied before ComputeBox overwrites the fields, because UpdateCollisionBox is given the old
    // edges.
    const float previous[4] = {instance->bbox_left, instance->bbox_top, instance->bbox_right, instance->bbox_bottom};
    ComputeBox(instance);
    if (tree == BoxTree::Update)
        instance->UpdateCollisionBox(previous);
}

void Instance_RefreshBoundingBox(CInstance* instance)
{
    // The default BoxTree::Keep applies, so a refresh made here does not call UpdateCollisionBox.
    if ((instance->flags & INSTANCE_FLAG_BBOX_DIRTY) != 0)
        Compute_BoundingBox(instance);
}

namespace {
// A skeleton's box follows its pose, which image_index moves without marking the box: it is taken afresh.
void RefreshBoxForTest(CInstance* instance)
{
    if (instance->skeleton != nullptr)
        Compute_BoundingBox(instance);
    else
        Instance_RefreshBoundingBox(instance);
}

// The skeleton's answer to a precise test, or none without a skeleton state or when its pose shows no
// boxes (then the sprite's own test stands, as for its box).
template <typename Test>
std::optional<bool> SkeletonAnswer(const CInstance* instance, Test test)
{
    // An empty result tells the caller to go on to the sprite's test, while false is a final miss.
    // The two must not be merged.
    if (instance->skeleton == nullptr)
        return std::nullopt;
    const SkeletonHit hit = test();
    if (hit == SkeletonHit::NoBoxes)
        return std::nullopt;
    return hit == SkeletonHit::Hit;
}

// Takes the sprite as an argument, so it can be asked about the drawn sprite rather than the mask
// sprite.
bool SpritePrecise(int32_t sprite, const CInstance* instance)
{
    SpriteCollisionShape shape;
    return g_AssetServices.spriteCollisionShape(sprite, instance->image_xscale, instance->image_yscale, &shape)
        && shape.kind == SPRITE_COLLISION_PRECISE;
}

// first has a skeleton state and no mask; none when its pose shows no boxes (the two then meet as any
// two sprites do).
std::optional<bool> SkeletonPair(CInstance* first, CInstance* second)
{
    // Only the service's yes or no matters here; the edges compared below are the ones stored by
    // the refresh.
    float box[4];
    if (!g_AnimationServices.skeletonBoundingBox(first, box))
        return std::nullopt;
    // These refreshes happen whatever the update argument of Collision_Instance was, since a pose
    // may have moved without setting the dirty flag.
    RefreshBoxForTest(first);
    RefreshBoxForTest(second);
    // The same tolerance on all four sides: a gap below a pixel on one side only is still a gap.
    const float t = IntegerMode() ? 1.0f : -0.00001f;
    // In integer mode a right edge of 15 and a left edge of 16 are apart, as 16 >= 15 + 1, while
    // 15 and 15 share a column.
    if (second->bbox_left >= first->bbox_right + t || first->bbox_left >= second->bbox_right + t
        || second->bbox_top >= first->bbox_bottom + t || first->bbox_top >= second->bbox_bottom + t)
        return false;
    SpriteCollisionShape secondShape;
    // A partner without a mask or a frame is a definite miss, so the ordinary sprite test is not
    // tried afterwards.
    if (!MaskCounts(second, &secondShape))
        return false;
    // When neither side is precise the overlap of the boxes is the whole answer. The first side is
    // judged by sprite_index, as it has no mask sprite.
    if (!SpritePrecise(first->sprite_index, first) && secondShape.kind != SPRITE_COLLISION_PRECISE)
        return true;
    return g_AnimationServices.skeletonCollideInstance(first, second) == SkeletonHit::Hit;
}
}  // namespace

// Works from the current position, scales and angle and not from the bbox fields, so it needs no
// refresh.
bool Instance_GetOrientedBox(const CInstance* instance, OrientedBox* out)
{
    SpriteCollisionShape shape;
    if (!MaskShape(instance, &shape))
        return false;
    const Edges e = MaskEdges(shape, instance->image_xscale, instance->image_yscale);
    // The angle is negated because y grows downwards. This gives the same turn as the formulas in
    // ComputeBox.
    const float phi = -Radians(instance->image_angle);
    const float c = std::cos(phi);
    const float s = std::sin(phi);
    const float u[4] = {e.left, e.right, e.right, e.left};
    const float v[4] = {e.top, e.top, e.bottom, e.bottom};
    for (int corner = 0; corner < 4; ++corner) {
        // The half-pixel shift puts whole coordinates at the middle of their pixels. A 16 pixel
        // mask with origin 8 at x 100 and angle 0 spans 91.5 to 107.5, so 92 to 107 lie strictly
        // inside.
        out->x[corner] = c * u[corner] - s * v[corner] + instance->x - 0.5f;
        out->y[corner] = s * u[corner] + c * v[corner] + instance->y - 0.5f;
    }
    return true;
}

bool Instance_CollisionPoint(CInstance* instance, float x, float y, bool precise)
{
    RefreshBoxForTest(instance);
    if (instance->IsGone())
        return false;
    // The box first: most instances a walk meets are elsewhere, and the box needs no sprite lookup.
    if (Collision_PointOffEitherBox(
            instance->bbox_left, instance->bbox_top, instance->bbox_right, instance->bbox_bottom, x, y))
        return false;
    // Integer mode stores the last pixel as the right edge, so a box ending at 15 holds 15.5 but
    // not 16. Float mode stops just short of the stored edge.
    const float edge = IntegerMode() ? 1.0f : -0.00001f;
    if (x < instance->bbox_left || x >= instance->bbox_right + edge || y < instance->bbox_top
        || y >= instance->bbox_bottom + edge)
        return false;
    SpriteCollisionShape shape;
    const int32_t sprite = Instance_MaskSprite(instance);
    if (!MaskShape(instance, &shape) || g_AssetServices.spriteFrameCount(sprite) < 1)
        return false;
    // The bounding box of a turned mask is larger than the mask, so this kind needs the oriented
    // box even when no precise test was asked for.
    if (shape.kind == SPRITE_COLLISION_ROTATED) {
        OrientedBox box;
        if (!Instance_GetOrientedBox(instance, &box) || !box.ContainsPoint(x, y))
            return false;
    }
    if (!precise)
        return true;
    // Asked before the sprite's kind is looked at, because a skeleton's polygons decide even when
    // its sprite is not a precise one.
    if (const std::optional<bool> hit
        = SkeletonAnswer(instance, [&] { return g_AnimationServices.skeletonCollidePoint(instance, x, y); }))
        return *hit;
    if (shape.kind != SPRITE_COLLISION_PRECISE)
        return true;
    // The pixel test gets the position and the point rounded to whole pixels in both modes.
    return g_AssetServices.spritePrecisePoint(sprite, instance->image_index, std::nearbyint(instance->x),
        std::nearbyint(instance->y), instance->image_xscale, instance->image_yscale, instance->image_angle,
        std::nearbyint(x), std::nearbyint(y));
}

bool Collision_Instance(CInstance* self, CInstance* other, bool update)
{
    ProfilerScope profiled(PROFILE_MARKER, PROFILE_COLLISION_INSTANCE);
    // Comes before the refresh, so no box is recomputed for a pair that cannot meet.
    if (self == other || self->IsGone() || other->IsGone())
        return false;
    // The refresh first also makes the skeleton state of an instance whose box was never computed.
    if (update) {
        Instance_RefreshBoundingBox(other);
        Instance_RefreshBoundingBox(self);
    }
    // Stays empty until a skeleton gives an answer. An instance with its own mask_index is left
    // out, as that mask then stands in for the skeleton.
    std::optional<bool> skeletal;
    if (self->skeleton != nullptr && self->mask_index < 0)
        skeletal = SkeletonPair(self, other);
    // The other side is tried only when the first gave no answer, with the arguments swapped so
    // that the skeleton comes first.
    if (!skeletal && other->skeleton != nullptr && other->mask_index < 0)
        skeletal = SkeletonPair(other, self);
    if (skeletal)
        return *skeletal;
    const bool integer = IntegerMode();
    const float t = integer ? 1.0f : 0.0f;
    // Float boxes touching at 16 are apart, as 16 >= 16. Inclusive integer boxes sharing column 15
    // overlap, as 15 >= 15 + 1 fails.
    if (other->bbox_left >= self->bbox_right + t || self->bbox_left >= other->bbox_right + t
        || other->bbox_top >= self->bbox_bottom + t || self->bbox_top >= other->bbox_bottom + t)
        return false;
    SpriteCollisionShape selfShape;
    SpriteCollisionShape otherShape;
    if (!MaskCounts(self, &selfShape) || !MaskCounts(other, &otherShape))
        return false;
    const bool rotated = selfShape.kind == SPRITE_COLLISION_ROTATED || otherShape.kind == SPRITE_COLLISION_ROTATED;
    const bool precise = selfShape.kind == SPRITE_COLLISION_PRECISE || otherShape.kind == SPRITE_COLLISION_PRECISE;
    const bool turned = self->image_angle != 0.0f || other->image_angle != 0.0f;
    // Plain rectangle masks are judged by their bounding boxes even when turned. For precise masks
    // the oriented boxes rule out pairs before the dearer pixel test, which is of use only when
    // one of them is turned.
    if (rotated || (precise && turned)) {
        OrientedBox selfBox;
        OrientedBox otherBox;
        // MaskCounts has just found a shape for both sides, so both boxes get filled.
        Instance_GetOrientedBox(self, &selfBox);
        Instance_GetOrientedBox(other, &otherBox);
        if (!selfBox.IntersectsBox(otherBox))
            return false;
    }
    if (precise) {
        return g_AssetServices.spritePreciseInstances(
            self, Instance_MaskSprite(self), other, Instance_MaskSprite(other), integer);
    }
    if (integer)
        return true;
    // The shared strip must hold a pixel centre on both axes. A strip from 15.6 to 16 holds none,
    // as floor(16.1) and floor(16.5) are both 16; one from 15 to 16 does, with 15 and 16.
    return CoversPixelCentre(std::max(self->bbox_left, other->bbox_left), std::min(self->bbox_right, other->bbox_right))
        && CoversPixelCentre(
            std::max(self->bbox_top, other->bbox_top), std::min(self->bbox_bottom, other->bbox_bottom));
}

bool Instance_CollisionRectangle(CInstance* instance, float x1, float y1, float x2, float y2, bool precise)
{
    RefreshBoxForTest(instance);
    SpriteCollisionShape shape;
    if (instance->IsGone() || !MaskCounts(instance, &shape))
        return false;
    const bool integer = IntegerMode();
    const float e = integer ? 1.0f : 0.0f;
    const float left = std::min(x1, x2);
    const float right = std::max(x1, x2);
    const float top = std::min(y1, y2);
    const float bottom = std::max(y1, y2);
    // The near edges use a strict comparison, so a rectangle ending exactly on bbox_left gets past
    // this check. Integer mode counts it as sharing that column, while the float pixel-centre
    // check below drops the empty strip.
    if (left >= instance->bbox_right + e || instance->bbox_left > right || top >= instance->bbox_bottom + e
        || instance->bbox_top > bottom)
        return false;
    if (shape.kind == SPRITE_COLLISION_ROTATED) {
        OrientedBox box;
        Instance_GetOrientedBox(instance, &box);
        if (!box.IntersectsBox(AxisAlignedBox(left, top, right, bottom)))
            return false;
    }
    // The flag is read instead of shape.kind because SkeletonBox sets it for skeletons whose
    // sprite is of another kind.
    if (precise && (instance->flags & INSTANCE_FLAG_PRECISE_MASK) != 0) {
        // Integer mode rounds the corners for the pixel and skeleton tests; float mode passes them
        // unchanged.
        const auto whole = [integer](float value) { return integer ? std::nearbyint(value) : value; };
        if (const std::optional<bool> hit = SkeletonAnswer(instance, [&] {
                return g_AnimationServices.skeletonCollideRectangle(
                    instance, whole(left), whole(top), whole(right), whole(bottom));
            }))
            return *hit;
        return g_AssetServices.spritePreciseRectangle(
            Instance_MaskSprite(instance), instance, whole(left), whole(top), whole(right), whole(bottom));
    }
    if (integer)
        return true;
    // The rectangle is clipped to the box first: 15.6 to 20 against a box ending at 16 leaves 15.6
    // to 16, which holds no centre.
    return CoversPixelCentre(std::max(left, instance->bbox_left), std::min(right, instance->bbox_right))
        && CoversPixelCentre(std::max(top, instance->bbox_top), std::min(bottom, instance->bbox_bottom));
}

bool Instance_CollisionEllipse(CInstance* instance, float x1, float y1, float x2, float y2, bool precise)
{
    RefreshBoxForTest(instance);
    SpriteCollisionShape shape;
    if (instance->IsGone() || !MaskCounts(instance, &shape))
        return false;
    const float e = IntegerMode() ? 1.0f : -0.00001f;
    const float left = std::min(x1, x2);
    const float right = std::max(x1, x2);
    const float top = std::min(y1, y2);
    const float bottom = std::max(y1, y2);
    if (left >= instance->bbox_right + e || instance->bbox_left > right || top >= instance->bbox_bottom + e
        || instance->bbox_top > bottom)
        return false;
    // The edges are rounded in both modes. The flatness check, the corner check and the precise
    // tests use these, while the oriented box test uses the unrounded ones.
    const float wholeLeft = std::nearbyint(left);
    const float wholeRight = std::nearbyint(right);
    const float wholeTop = std::nearbyint(top);
    const float wholeBottom = std::nearbyint(bottom);
    // A flat ellipse has no inside of its own: it is its rectangle.
    if (wholeLeft == wholeRight || wholeTop == wholeBottom)
        return Instance_CollisionRectangle(instance, x1, y1, x2, y2, precise);
    const double centreX = (static_cast<double>(wholeLeft) + wholeRight) / 2.0;
    const double centreY = (static_cast<double>(wholeTop) + wholeBottom) / 2.0;
    // Only a centre beyond the box on both axes can have a corner as the box's nearest point. A
    // centre level with one of the box's sides needs no more than the overlap found above.
    const bool besideX = centreX < instance->bbox_left || centreX > instance->bbox_right;
    const bool besideY = centreY < instance->bbox_top || centreY > instance->bbox_bottom;
    if (besideX && besideY) {
        // Off a corner of the box: a corner must lie in the ellipse.
        const double radiusX = (static_cast<double>(wholeRight) - wholeLeft) / 2.0;
        const double radiusY = (static_cast<double>(wholeBottom) - wholeTop) / 2.0;
        const double cornerX = centreX < instance->bbox_left ? instance->bbox_left : instance->bbox_right;
        const double cornerY = centreY < instance->bbox_top ? instance->bbox_top : instance->bbox_bottom;
        // An ellipse from 15 to 25 on both axes has centre 20 and radius 5. The box corner at 16
        // gives -0.8 twice, and 0.64 + 0.64 = 1.28 is a miss. From 12 to 22 the centre is 17, and
        // 0.04 + 0.04 = 0.08 is a hit. The radii cannot be zero here, as flat ellipses have
        // already returned.
        const double dx = (cornerX - centreX) / radiusX;
        const double dy = (cornerY - centreY) / radiusY;
        if (dx * dx + dy * dy > 1.0)
            return false;
    }
    if (shape.kind == SPRITE_COLLISION_ROTATED) {
        OrientedBox box;
        Instance_GetOrientedBox(instance, &box);
        if (!box.IntersectsEllipse((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, (right - left) / 2.0f, (bottom - top) / 2.0f))
            return false;
    }
    if (precise && (instance->flags & INSTANCE_FLAG_PRECISE_MASK) != 0) {
        if (const std::optional<bool> hit = SkeletonAnswer(instance, [&] {
                return g_AnimationServices.skeletonCollideEllipse(
                    instance, wholeLeft, wholeTop, wholeRight, wholeBottom);
            }))
            return *hit;
        return g_AssetServices.spritePreciseEllipse(
            Instance_MaskSprite(instance), instance, wholeLeft, wholeTop, wholeRight, wholeBottom);
    }
    return true;
}

bool Instance_CollisionLine(CInstance* instance, float x1, float y1, float x2, float y2, bool precise)
{
    RefreshBoxForTest(instance);
    SpriteCollisionShape shape;
    if (instance->IsGone() || !MaskCounts(instance, &shape))
        return false;
    const float e = IntegerMode() ? 1.0f : -0.00001f;
    // Both coordinates are swapped together, so it stays the same segment. Afterwards x1 <= x2
    // holds, while y may run either way.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (x1 >= instance->bbox_right + e || instance->bbox_left > x2 || std::min(y1, y2) >= instance->bbox_bottom + e
        || instance->bbox_top > std::max(y1, y2))
        return false;
    // Clip to the box's columns; the apart test above leaves x2 > x1 whenever a clip divides.
    float startX = x1;
    float startY = y1;
    float endX = x2;
    float endY = y2;
    // The line from (-10, 5) to (30, -35) against a box from 0 to 16 is cut to about (0, -5) and
    // (16, -21). Both ends are then above the box, though the line's bounds overlap it.
    if (instance->bbox_left > x1) {
        startX = instance->bbox_left;
        startY = y1 + (startX - x1) * (y2 - y1) / (x2 - x1);
    }
    if (instance->bbox_right + e < x2) {
        endX = instance->bbox_right + e;
        // Measured from the original x1 and y1, so clipping the start first does not disturb the
        // end.
        endY = y1 + (endX - x1) * (y2 - y1) / (x2 - x1);
    }
    // The clipped piece is straight, so it misses when both ends lie on the same side. Ends on
    // opposite sides mean that it crosses the box.
    if ((startY < instance->bbox_top && endY < instance->bbox_top)
        || (startY >= instance->bbox_bottom + e && endY >= instance->bbox_bottom + e))
        return false;
    if (shape.kind == SPRITE_COLLISION_ROTATED) {
        OrientedBox box;
        Instance_GetOrientedBox(instance, &box);
        // The line as a box whose second edge is a point: its one axis is the line's normal.
        const OrientedBox line{{startX, endX, endX, startX}, {startY, endY, endY, startY}};
        if (!box.IntersectsBox(line))
            return false;
    }
    if (precise && (instance->flags & INSTANCE_FLAG_PRECISE_MASK) != 0) {
        // The precise tests get the clipped ends, rounded in both modes.
        const float wholeStartX = std::nearbyint(startX), wholeStartY = std::nearbyint(startY);
        const float wholeEndX = std::nearbyint(endX), wholeEndY = std::nearbyint(endY);
        if (const std::optional<bool> hit = SkeletonAnswer(instance, [&] {
                return g_AnimationServices.skeletonCollideLine(
                    instance, wholeStartX, wholeStartY, wholeEndX, wholeEndY);
            }))
            return *hit;
        return g_AssetServices.spritePreciseLine(
            Instance_MaskSprite(instance), instance, wholeStartX, wholeStartY, wholeEndX, wholeEndY);
    }
    return true;
}
