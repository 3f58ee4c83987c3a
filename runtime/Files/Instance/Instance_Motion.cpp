// The property setters of an instance: motion kept consistent both ways, friction and gravity, path
// following and the image's derived values.

#include <algorithm>
#include <cmath>

#include "Files/Instance/Instance.h"
#include "Files/Services/AssetServices.h"

namespace {
// The limit is strict: 2.99995 becomes 3, while 2.9995 stays as it is.
constexpr float SNAP_DISTANCE = 0.0001f;

float Radians(float degrees) { return degrees * 3.1415927f / 180.0f; }

// Values a hair from an integer become it (ties to even), so a right angle gives exactly 0.
float SnapToInteger(float value)
{
    // At direction 90 and speed 2 the cosine product is a tiny non-zero number; snapped, hspeed is
    // exactly 0 and the hspeed == 0 branch of RecomputeSpeedFromMotion can be trusted to see it.
    const float nearest = std::nearbyint(value);
    return std::fabs(value - nearest) < SNAP_DISTANCE ? nearest : value;
}

struct PathPoint {
    float x = 0.0f;
    float y = 0.0f;
    // 100 is normal speed: AdvancePath divides the point's speed by 100, so 50 would halve the
    // movement there.
    float speed = 100.0f;
};

PathPoint PointAt(int32_t path, float fraction)
{
    PathPoint point;
    g_AssetServices.pathPoint(path, fraction, &point.x, &point.y, &point.speed);
    return point;
}

// The path's (dx, dy) turned by the orientation and scaled.
void Orient(float dx, float dy, float theta, float scale, float* outX, float* outY)
{
    *outX = (dx * std::cos(theta) + dy * std::sin(theta)) * scale;
    *outY = (dy * std::cos(theta) - dx * std::sin(theta)) * scale;
}
}  // namespace

// Takes hspeed and vspeed as the truth and derives direction and speed; RecomputeMotionFromSpeed
// goes the other way. Any direct write to one pair must be followed by the matching call, or the
// two pairs disagree.
void CInstance::RecomputeSpeedFromMotion()
{
    float degrees;
    if (hspeed != 0.0f) {
        // Positive vspeed points down the screen while angles grow anticlockwise, so the sign of
        // the angle is turned. For (3, -4) atan2 gives -53.13 and direction is 53.13; for (3, 4)
        // it gives 53.13 and direction is 306.87.
        const float a = std::atan2(vspeed, hspeed) * 180.0f / 3.1415927f;
        degrees = a <= 0.0f ? -a : 360.0f - a;
    } else {
        // With both components 0 the direction falls back to 0, so stopping through the components
        // forgets where the instance was heading.
        degrees = vspeed > 0.0f ? 270.0f : (vspeed < 0.0f ? 90.0f : 0.0f);
    }
    // Snapping can lift 359.99995 to 360, which fmod brings back to 0.
    direction = std::fmod(SnapToInteger(degrees), 360.0f);
    speed = SnapToInteger(std::sqrt(hspeed * hspeed + vspeed * vspeed));
    flags |= INSTANCE_FLAG_BBOX_DIRTY;
    MarkCollisionDirty();
}

// Direction and speed are the truth here and stay untouched, so an instance at speed 0 keeps its
// direction for the next SetSpeed.
void CInstance::RecomputeMotionFromSpeed()
{
    const float theta = Radians(direction);
    hspeed = SnapToInteger(std::cos(theta) * speed);
    vspeed = SnapToInteger(-std::sin(theta) * speed);
    flags |= INSTANCE_FLAG_BBOX_DIRTY;
    MarkCollisionDirty();
}

void CInstance::SetDirection(float value)
{
    // fmod keeps the sign of its argument, hence the correction below: -90 becomes 270, and 720
    // becomes 0.
    direction = std::fmod(value, 360.0f);
    if (direction < 0.0f)
        direction += 360.0f;
    RecomputeMotionFromSpeed();
}

void CInstance::SetSpeed(float value)
{
    // An equal value leaves everything alone, including the box and collision marks.
    if (value == speed)
        return;
    speed = value;
    RecomputeMotionFromSpeed();
}

void CInstance::SetHSpeed(float value)
{
    if (value == hspeed)
        return;
    hspeed = value;
    RecomputeSpeedFromMotion();
}

void CInstance::SetVSpeed(float value)
{
    if (value == vspeed)
        return;
    vspeed = value;
    RecomputeSpeedFromMotion();
}

void CInstance::MotionAdd(float directionDegrees, float amount)
{
    const float theta = Radians(directionDegrees);
    // The vectors are added by component, then direction and speed follow. Adding 2 at 270 to
    // hspeed 2 gives (2, 2): direction 315, speed about 2.83.
    hspeed += std::cos(theta) * amount;
    vspeed -= std::sin(theta) * amount;
    RecomputeSpeedFromMotion();
}

// Friction comes before gravity, so gravity adds to the speed already slowed and is not itself
// reduced until the next call.
void CInstance::ApplyFrictionGravity()
{
    if (friction != 0.0f && speed != 0.0f) {
        // Friction works towards 0 from either sign: 3 with friction 1 leaves 2, and 0.2 with
        // friction 0.3 would give -0.1, which the test below turns into a stop.
        const float slowed = speed > 0.0f ? speed - friction : speed + friction;
        // Friction stops a mover; it never turns it round.
        if ((speed > 0.0f && slowed < 0.0f) || (speed < 0.0f && slowed > 0.0f)) {
            speed = 0.0f;
            RecomputeMotionFromSpeed();
        } else {
            SetSpeed(slowed);
        }
    }
    if (gravity != 0.0f) {
        const float theta = Radians(gravity_direction);
        hspeed += std::cos(theta) * gravity;
        vspeed -= std::sin(theta) * gravity;
        RecomputeSpeedFromMotion();
    }
}

// ---- Image ----

void CInstance::UpdateSimpleDrawFlag()
{
    // The comparisons are exact. The transform setters refresh this flag, but a direct write to
    // image_blend or image_alpha leaves it stale until this is called.
    const bool simple = image_xscale == 1.0f && image_yscale == 1.0f && image_angle == 0.0f && image_blend == 0xFFFFFF
        && image_alpha == 1.0f;
    flags = simple ? flags | INSTANCE_FLAG_SIMPLE_DRAW : flags & ~INSTANCE_FLAG_SIMPLE_DRAW;
}

namespace {
// Stores a changed image transform; the box and the collision tree follow it.
void SetTransform(CInstance* instance, float* field, float value)
{
    if (*field == value)
        return;
    *field = value;
    // The field must be stored first, because the flag is worked out from the instance's current
    // values.
    instance->UpdateSimpleDrawFlag();
    instance->flags |= INSTANCE_FLAG_BBOX_DIRTY;
    instance->MarkCollisionDirty();
}
}  // namespace

void CInstance::SetImageAngle(float value) { SetTransform(this, &image_angle, value); }
void CInstance::SetImageXScale(float value) { SetTransform(this, &image_xscale, value); }
void CInstance::SetImageYScale(float value) { SetTransform(this, &image_yscale, value); }

void CInstance::SetSpriteIndex(int32_t index)
{
    if (index == sprite_index)
        return;
    lastFrameCount = -1.0f;
    sprite_index = index;
    // A missing sprite counts as 0 frames, so an image_index of 0 or more restarts at 0.
    const int frames = g_AssetServices.spriteExists(index) ? g_AssetServices.spriteFrameCount(index) : 0;
    // The cast drops the fraction: index 1.5 is frame 1 and stays in a sprite of 2 frames, while
    // 2.0 restarts.
    if (static_cast<int64_t>(image_index) >= frames) {
        // A sprite played by its own sequence starts at its first frames key.
        const SpriteSequence* sequence = g_AssetServices.spriteSequence(index);
        if (sequence != nullptr && sequence->HasSpriteFramesTrack() && sequence->KeyCount() > 0)
            sequenceHead = sequence->KeyPosition(0);
        image_index = 0.0f;
    }
    flags |= INSTANCE_FLAG_BBOX_DIRTY;
    MarkCollisionDirty();
}

void CInstance::SetMaskIndex(int32_t index)
{
    if (index == mask_index)
        return;
    flags |= INSTANCE_FLAG_BBOX_DIRTY;
    mask_index = index;
    MarkCollisionDirty();
}

float CInstance::GetImageNumber() const
{
    if (!g_AssetServices.spriteExists(sprite_index))
        return 0.0f;
    return static_cast<float>(g_AssetServices.spriteFrameCount(sprite_index));
}

int32_t CInstance::GetAlarm(int32_t index) const
{
    // As an unsigned number a negative index becomes very large, so one comparison covers both
    // ends of the range.
    return static_cast<uint32_t>(index) < INSTANCE_ALARM_COUNT ? alarm[index] : -1;
}

void CInstance::SetAlarm(int32_t index, int32_t value)
{
    if (static_cast<uint32_t>(index) < INSTANCE_ALARM_COUNT)
        alarm[index] = value;
}

// ---- Paths ----

void CInstance::SetPathPosition(float value) { Path().path_position = std::clamp(value, 0.0f, 1.0f); }

void CInstance::SetPathPositionPrevious(float value) { Path().path_positionprevious = std::clamp(value, 0.0f, 1.0f); }

// Refuses a negative index, a path without length and a negative scale, leaving path_index
// negative so that AdvancePath does nothing. The scale is tested late, so that refusal has already
// replaced the speed, positions and scale.
void CInstance::StartPath(
    int32_t path, float pathSpeed, float scale, float orientation, bool relative, int32_t endAction)
{
    PathTimelineState& state = Path();
    state.path_index = path;
    if (path < 0)
        return;
    // Written as a negated test so that a length that is not a number is refused as well.
    if (!(g_AssetServices.pathLength(path) > 0.0f)) {
        state.path_index = -1;
        return;
    }
    state.path_speed = pathSpeed;
    // A path run backwards begins at its far end, fraction 1.
    state.path_position = pathSpeed >= 0.0f ? 0.0f : 1.0f;
    state.path_positionprevious = state.path_position;
    state.path_scale = scale;
    if (scale < 0.0f) {
        state.path_index = -1;
        return;
    }
    state.path_orientation = orientation;
    state.path_endaction = endAction;
    if (relative) {
        state.pathOriginX = x;
        state.pathOriginY = y;
        return;
    }
    // The instance jumps to the end it starts from, but the origin is the place of fraction 0
    // whichever way it runs, since AdvancePath measures its offsets from there.
    const PathPoint first = PointAt(path, pathSpeed < 0.0f ? 1.0f : 0.0f);
    SetPosition(first.x, first.y);
    const PathPoint start = PointAt(path, 0.0f);
    state.pathOriginX = start.x;
    state.pathOriginY = start.y;
}

// Moves the instance one step along its path. The answer is true when the new position lies at
// either end and path_speed was not 0 on arrival.
bool CInstance::AdvancePath()
{
    if (pathState == nullptr || pathState->path_index < 0)
        return false;
    PathTimelineState& state = *pathState;
    const int32_t path = state.path_index;
    const float length = g_AssetServices.pathLength(path);
    if (!(length > 0.0f))
        return false;

    // Orientation 90 turns a path leading right into one leading up.
    const float theta = Radians(state.path_orientation);
    const float pointSpeed = PointAt(path, state.path_position).speed;
    // The step is a fraction of the path's length, made smaller by the scale that later enlarges
    // the offset. Speed 60 at scale 2, point speed 100 and length 100 gives 60 * (100 / 200) / 100
    // = 0.3, which is 60 units on the doubled path.
    const float moved = state.path_position + state.path_speed * (pointSpeed / (state.path_scale * 100.0f)) / length;
    // A zero scale with no speed gives no number; the instance then stays where it is on the path.
    float p = std::isnan(moved) ? state.path_position : std::clamp(moved, 0.0f, 1.0f);
    state.path_position = p;

    bool ended = false;
    if (p >= 1.0f || p <= 0.0f) {
        ended = state.path_speed != 0.0f;
        // Being at an end is not enough: an instance at fraction 0 with positive speed is setting
        // out, not arriving.
        const bool atStartBackwards = p <= 0.0f && state.path_speed < 0.0f;
        const bool atEndForwards = p >= 1.0f && state.path_speed > 0.0f;
        switch (state.path_endaction) {
        case 0:
            if (atStartBackwards || atEndForwards)
                state.path_index = -1;
            break;
        case 1:
        case 2:
            // The clamp has already cut p to exactly 0 or 1, so these turn one end into the other
            // and any overshoot is lost.
            if (atStartBackwards)
                p += 1.0f;
            else if (atEndForwards)
                p -= 1.0f;
            // Moving the origin by the whole path makes the new start coincide with the old end.
            // From origin 10 on a path 100 long the origin becomes 110 and p becomes 0, so the
            // instance stays at 110 and goes on from there.
            if (state.path_endaction == 2 && (atStartBackwards || atEndForwards)) {
                const PathPoint start = PointAt(path, 0.0f);
                const PathPoint end = PointAt(path, 1.0f);
                float shiftX;
                float shiftY;
                Orient(end.x - start.x, end.y - start.y, theta, state.path_scale, &shiftX, &shiftY);
                const float sign = atEndForwards ? 1.0f : -1.0f;
                state.pathOriginX += sign * shiftX;
                state.pathOriginY += sign * shiftY;
            }
            break;
        case 3:
            // p is exactly 0 or 1 here, so mirroring leaves it in place; what changes is the sign
            // of path_speed.
            if (atStartBackwards) {
                p = -p;
                state.path_speed = std::fabs(state.path_speed);
            } else if (atEndForwards) {
                state.path_speed = -std::fabs(state.path_speed);
                p = 2.0f - p;
            }
            break;
        // Any other end action puts the instance at fraction 1 and leaves the path, whichever end
        // it reached.
        default:
            p = 1.0f;
            state.path_index = -1;
            break;
        }
        state.path_position = p;
    }

    // Uses the local path, because path_index may be -1 by now and the instance must still be
    // placed at its end point.
    const PathPoint point = PointAt(path, p);
    const PathPoint start = PointAt(path, 0.0f);
    float offsetX;
    float offsetY;
    Orient(point.x - start.x, point.y - start.y, theta, state.path_scale, &offsetX, &offsetY);
    const float newX = offsetX + state.pathOriginX;
    const float newY = offsetY + state.pathOriginY;
    // The motion values take the step's movement, so direction follows the path; then they end at 0.
    SetHSpeed(newX - x);
    SetVSpeed(newY - y);
    // Clearing through the speed keeps the direction just derived; setting both components to 0
    // would reset it to 0.
    SetSpeed(0.0f);
    SetPosition(newX, newY);
    return ended;
}
