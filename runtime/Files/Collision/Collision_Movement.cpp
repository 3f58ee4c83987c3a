// Movement with respect to other instances: bounces, contact, outside, towards a point, grids,
// random places, wrapping and sliding collision.

#include "Files/Collision/Collision_Movement.h"

#include <algorithm>
#include <cmath>

#include "Files/Collision/Collision_Queries.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Room/Room.h"
#include "Files/Room/Room_Current.h"
#include "Files/Services/AssetServices.h"
#include "Files/Support/Support_Random.h"
#include "Files/Value/Value.h"

namespace {
// 35 steps of 10 degrees reach 350, a full turn without coming back to the starting angle.
constexpr int BOUNCE_TRIES = 35;
constexpr int RANDOM_TRIES = 100;
// Stands in for a limit of 0 or less, so that a move in open space still ends.
constexpr int UNLIMITED_STEPS = 1000;
// One over the root of 2: the sum of two unit vectors at right angles, scaled by it, has length 1
// again.
constexpr float HALF_DIAGONAL = 0.70710677f;

double Radians(double degrees) { return degrees * 3.141592653589793 / 180.0; }

// With all set, whatever instance is met blocks the place; otherwise solid ones alone do. Both
// queries put the instance back where it was.
bool IsFree(CInstance* instance, float x, float y, bool all)
{
    return all ? instance->PlaceEmpty(x, y, TARGET_ALL) : instance->PlaceFree(x, y);
}

// Rounds to whole steps, so a positive limit below a half, such as 0.4, gives no step at all.
int StepLimit(float maximum) { return maximum <= 0.0f ? UNLIMITED_STEPS : static_cast<int>(std::nearbyint(maximum)); }

// The first free angle from d0 in steps of 10 degrees (sign -1 clockwise); the last one tried when
// none is free. blocked: the first try was not free.
double FirstFreeAngle(CInstance* instance, double d0, double sign, bool all, bool* blocked)
{
    double angle = d0;
    // Starts at 1, so the angle d0 itself is not tried.
    for (int k = 1; k <= BOUNCE_TRIES; ++k) {
        angle = d0 + sign * 10.0 * k;
        const auto x = static_cast<float>(instance->x + std::cos(Radians(angle)) * instance->speed);
        // The sine is subtracted because y grows downwards while angles turn counter-clockwise.
        const auto y = static_cast<float>(instance->y - std::sin(Radians(angle)) * instance->speed);
        if (IsFree(instance, x, y, all))
            return angle;
        *blocked = true;
    }
    return angle;
}
}  // namespace

// Turns the motion away from what blocks it. The plain form negates speed components; the advanced
// form searches for free directions on both sides of the current one and mirrors the direction
// between them.
void CInstance::Bounce(bool advanced, bool all)
{
    bool due = false;
    if (!IsFree(this, x, y, all)) {
        // Already overlapping: the tests below must start from the previous place, or each of them
        // could be blocked by the same overlap.
        SetPosition(xprevious, yprevious);
        due = true;
    }
    if (advanced) {
        const double d0 = std::nearbyint(direction / 10.0) * 10.0;
        const double clockwise = FirstFreeAngle(this, d0, -1.0, all, &due);
        const double counter = FirstFreeAngle(this, d0, 1.0, all, &due);
        // Mirrors the direction at the surface between the two free angles. With d0 = 30 and free
        // angles of -90 and 90, the result is -90 + 90 + 180 - 30 = 150, the reflection from an
        // upright wall. When no try was blocked the direction stays, without even the rounding to
        // tens.
        if (due)
            SetDirection(static_cast<float>(clockwise + counter + 180.0 - d0));
        return;
    }
    const float h = hspeed;
    const float v = vspeed;
    // The axes are tried separately, so that a wall at the side leaves the vertical speed alone
    // and a floor leaves the horizontal one.
    const bool freeH = IsFree(this, x + h, y, all);
    const bool freeV = IsFree(this, x, y + v, all);
    if (!freeH) {
        SetHSpeed(-h);
        if (!freeV)
            SetVSpeed(-v);
    } else if (!freeV) {
        SetVSpeed(-v);
    } else if (!IsFree(this, x + h, y + v, all)) {
        // Each axis is free by itself and the diagonal is not, which is a corner hit head on; both
        // components turn round.
        SetHSpeed(-h);
        SetVSpeed(-v);
    }
}

void CInstance::MoveContact(float directionDegrees, float maximum, bool all)
{
    if (!IsFree(this, x, y, all))
        return;
    const auto ux = static_cast<float>(std::cos(Radians(directionDegrees)));
    const auto uy = static_cast<float>(-std::sin(Radians(directionDegrees)));
    for (int step = StepLimit(maximum); step > 0; --step) {
        // Looks before it moves, so the instance ends at the last free place. Steps are one unit
        // long, and a gap of less than a unit may remain.
        if (!IsFree(this, x + ux, y + uy, all))
            return;
        SetPosition(x + ux, y + uy);
    }
}

void CInstance::MoveOutside(float directionDegrees, float maximum, bool all)
{
    if (IsFree(this, x, y, all))
        return;
    const auto ux = static_cast<float>(std::cos(Radians(directionDegrees)));
    const auto uy = static_cast<float>(-std::sin(Radians(directionDegrees)));
    for (int step = StepLimit(maximum); step > 0; --step) {
        // Moves first and looks afterwards, the reverse of MoveContact. If the steps run out, the
        // instance stays at the last place reached, blocked or not.
        SetPosition(x + ux, y + uy);
        if (IsFree(this, x, y, all))
            return;
    }
}

// The offsets set as speeds give the direction, and SetSpeed then rescales them: an offset of (3,
// 4) with speed 10 becomes (6, 8).
void CInstance::MoveTowardsPoint(float toX, float toY, float toSpeed)
{
    SetHSpeed(toX - x);
    SetVSpeed(toY - y);
    SetSpeed(toSpeed);
}

void CInstance::MoveSnap(float horizontal, float vertical)
{
    // A cell size of 0 or less leaves the axis as it is. With a size of 16, 37 is 2.3 cells and
    // goes to 32.
    const float snappedX = horizontal > 0.0f ? std::nearbyint(x / horizontal) * horizontal : x;
    const float snappedY = vertical > 0.0f ? std::nearbyint(y / vertical) * vertical : y;
    SetPosition(snappedX, snappedY);
}

void Instance_MoveRandom(CInstance* self, float horizontal, float vertical)
{
    const CRoom* room = g_RunRoom;
    if (room == nullptr)
        return;
    const auto width = static_cast<float>(room->width);
    const auto height = static_cast<float>(room->height);
    float xmin = 0.0f;
    float xmax = width;
    float ymin = 0.0f;
    float ymax = height;
    if (g_AssetServices.spriteExists(self->sprite_index) || g_AssetServices.spriteExists(self->mask_index)) {
        // The margins below come from the box, which may be out of date after a move or a change
        // of sprite.
        Instance_RefreshBoundingBox(self);
        // The box stays inside the room.
        xmin = std::nearbyint(self->x - self->bbox_left);
        // In a room 64 wide, a box from x to x + 16 gives an upper bound of 64 - 16 = 48.
        xmax = std::nearbyint(width + self->x - self->bbox_right);
        ymin = std::nearbyint(self->y - self->bbox_top);
        ymax = std::nearbyint(height + self->y - self->bbox_bottom);
    }
    for (int attempt = 0; attempt < RANDOM_TRIES; ++attempt) {
        auto nx = static_cast<float>(Random_Below(static_cast<int>(xmax - xmin))) + xmin;
        auto ny = static_cast<float>(Random_Below(static_cast<int>(ymax - ymin))) + ymin;
        if (horizontal > 0.0f)
            nx = horizontal * std::floor(nx / horizontal);
        if (vertical > 0.0f)
            ny = vertical * std::floor(ny / vertical);
        // Asks about solid instances alone; overlapping others does not count as occupied.
        if (self->PlaceFree(nx, ny)) {
            self->SetPosition(nx, ny);
            return;
        }
    }
}

void Instance_MoveWrap(CInstance* self, bool horizontal, bool vertical, float margin)
{
    const CRoom* room = g_RunRoom;
    if (room == nullptr)
        return;
    // Shifts by the room's size plus both margins, once at most: with size 200 and margin 10, 250
    // lies beyond 210 and becomes 250 - 220 = 30. The position is tested, not the box.
    const auto wrap = [margin](float value, float size) {
        if (value < -margin)
            value += size + 2.0f * margin;
        if (value > size + margin)
            value -= size + 2.0f * margin;
        return value;
    };
    const float x = horizontal ? wrap(self->x, static_cast<float>(room->width)) : self->x;
    const float y = vertical ? wrap(self->y, static_cast<float>(room->height)) : self->y;
    self->SetPosition(x, y);
}

// ---- Sliding collision ----

namespace {
void AddOnce(std::vector<CInstance*>* met, CInstance* instance)
{
    if (std::find(met->begin(), met->end(), instance) == met->end())
        met->push_back(instance);
}
}  // namespace

void Instance_MoveAndCollide(CInstance* self, const MoveAndCollide& move, std::vector<CInstance*>* met)
{
    // An instance that already meets the target at its start, or a move too short to matter, is
    // left alone and nothing is noted.
    if (self->InstancePlace(self->x, self->y, move.target, nullptr) != nullptr
        || (std::fabs(move.dx) < g_CompareEpsilon && std::fabs(move.dy) < g_CompareEpsilon))
        return;
    const float length = std::sqrt(move.dx * move.dx + move.dy * move.dy);
    const float ux = move.dx / length;
    const float uy = move.dy / length;
    const float slideLength = std::sqrt(move.slideX * move.slideX + move.slideY * move.slideY);
    // Without a slide direction, both perpendiculars to the motion are tried instead.
    const bool slides = slideLength > 0.0f;
    const float sx = slides ? move.slideX / slideLength : 0.0f;
    const float sy = slides ? move.slideY / slideLength : 0.0f;
    if (move.iterations < 1)
        return;
    const float step = length / static_cast<float>(move.iterations);
    float remaining = length;
    // The limits are measured from where the whole move began, so these must be read before the
    // first step.
    const float startX = self->x;
    const float startY = self->y;
    const auto clampX = [&](float value) {
        return move.maxX >= 0.0f ? std::clamp(value, startX - move.maxX, startX + move.maxX) : value;
    };
    const auto clampY = [&](float value) {
        return move.maxY >= 0.0f ? std::clamp(value, startY - move.maxY, startY + move.maxY) : value;
    };
    // Moves there when nothing of the target is met; else notes what was met.
    const auto tryMove = [&](float offsetX, float offsetY) {
        const float toX = clampX(self->x + offsetX);
        const float toY = clampY(self->y + offsetY);
        CInstance* hit = self->InstancePlace(toX, toY, move.target, nullptr);
        if (hit != nullptr) {
            AddOnce(met, hit);
            return false;
        }
        self->SetPosition(toX, toY);
        return true;
    };
    for (int iteration = 0; iteration < move.iterations; ++iteration) {
        if (remaining <= 0.0f)
            return;
        // Slides can use up uneven amounts, so the last piece may be shorter than a step.
        const float cut = std::min(step, remaining);
        if (tryMove(ux * cut, uy * cut)) {
            remaining -= cut;
            continue;
        }
        bool moved = false;
        // The sideways share grows with j, which tries ever flatter ways round the obstacle. The
        // number of tries is the number of iterations left, so the last iteration gets none.
        for (int j = 1; j <= move.iterations - iteration - 1 && !moved; ++j) {
            const auto fj = static_cast<float>(j);
            const float scale = HALF_DIAGONAL * cut;
            if (slides) {
                moved = tryMove((ux + fj * sx) * scale, (uy + fj * sy) * scale);
            } else {
                moved = tryMove((ux + fj * uy) * scale, (uy - fj * ux) * scale)
                    || tryMove((ux - fj * uy) * scale, (uy + fj * ux) * scale);
            }
            if (moved)
                remaining -= fj * cut;
        }
        if (!moved)
            return;
    }
}
