/*
 * Moves instances towards a goal in two ways: straight until something blocks, or turning away
 * from obstacles. Both ask FreeAt before changing position. The path forms run the same steps in a
 * loop on the real instance; when they return, Route writes the collected points into the path and
 * Restore puts position and direction back. The turning planner reads s_settings, which is shared
 * by all instances.
 */
#include "Files/Motion/Motion_Planners.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Files/Collision/Collision_Queries.h"
#include "Files/Instance/Instance.h"
#include "Files/Path/Path_Main.h"

namespace {

constexpr float PI = 3.1415927f;
// A potential plan that stops growing for more steps than this in a row fails.
constexpr int STALLED_STEPS = 100;

// maxTurn and turnStep are in degrees; ahead multiplies the step size, so 3 with a step of 4 looks
// 12 pixels ahead.
struct PotentialSettings {
    float maxTurn = 30.0f;
    float turnStep = 10.0f;
    float ahead = 3.0f;
    bool turnOnSpot = true;
};
PotentialSettings s_settings;

struct Avoid {
    int32_t target;
    bool checkAll;
};

bool FreeAt(CInstance* instance, float x, float y, Avoid avoid)
{
    // checkAll counts for TARGET_ALL alone; with another target it is ignored.
    if (avoid.target == TARGET_ALL)
        return avoid.checkAll ? instance->PlaceEmpty(x, y, TARGET_ALL) : instance->PlaceFree(x, y);
    return !instance->PlaceMeeting(avoid.target, x, y);
}

void MoveTo(CInstance* instance, float x, float y)
{
    // Direction first: after the move both points would be equal and the direction would come out
    // as 0.
    instance->SetDirection(Motion_Direction(instance->x, instance->y, x, y));
    instance->SetPosition(x, y);
}

// The instance's planning state, put back when a plan is done.
class Restore {
public:
    explicit Restore(CInstance* instance)
        : m_instance(instance), m_x(instance->x), m_y(instance->y), m_direction(instance->direction)
    {
    }
    ~Restore()
    {
        m_instance->SetPosition(m_x, m_y);
        m_instance->SetDirection(m_direction);
    }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    CInstance* m_instance;
    float m_x, m_y, m_direction;
};

// The points a plan adds, written into the path as a straight open path whatever the outcome.
class Route {
public:
    Route(CPath* path, float x, float y) : m_path(path) { Add(x, y); }
    // A plan that fails once this object exists still replaces the path with the points gathered
    // so far.
    ~Route() { m_path->SetStored(PATH_STRAIGHT, false, m_path->GetPrecision(), std::move(m_points)); }
    Route(const Route&) = delete;
    Route& operator=(const Route&) = delete;

    void Add(float x, float y)
    {
        if (!m_points.empty())
            m_length += std::hypot(x - m_points.back().x, y - m_points.back().y);
        m_points.push_back({x, y, 100.0f});
    }
    float Length() const { return m_length; }

private:
    CPath* m_path;
    std::vector<PathUserPoint> m_points;
    float m_length = 0.0f;
};

// One straight step: whether the goal was within reach; moved tells whether the instance moved.
bool LinearStep(CInstance* instance, float x, float y, float stepSize, Avoid avoid, bool* moved)
{
    const float fromX = instance->x, fromY = instance->y;
    const float distance = std::hypot(x - fromX, y - fromY);
    const bool reached = distance <= stepSize;
    // From (0, 0) towards (30, 40) with step 10, the distance is 50 and the next position is (6,
    // 8).
    const float toX = reached ? x : fromX + (x - fromX) * stepSize / distance;
    const float toY = reached ? y : fromY + (y - fromY) * stepSize / distance;
    if (FreeAt(instance, toX, toY, avoid))
        MoveTo(instance, toX, toY);
    *moved = instance->x != fromX || instance->y != fromY;
    return reached;
}

// Into [0, 360): -90 gives 270, 720 gives 0.
float Normalised(float degrees)
{
    degrees = std::fmod(degrees, 360.0f);
    if (degrees <= 0.0f)
        degrees += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 in float, so the upper end needs its own test.
    if (degrees >= 360.0f)
        degrees -= 360.0f;
    return degrees;
}

bool TryDirection(CInstance* instance, float direction, float stepSize, Avoid avoid)
{
    // fmod turns an infinite angle into NaN, and NaN would slip past the maxTurn test below.
    if (!std::isfinite(direction) || !std::isfinite(instance->direction))
        return false;
    // Takes the shorter way round: 350 against 10 differs by 340, which becomes 20.
    float turn = std::fabs(Normalised(direction) - Normalised(instance->direction));
    if (turn > 180.0f)
        turn = 360.0f - turn;
    if (turn > s_settings.maxTurn)
        return false;
    const float radians = direction * PI / 180.0f;
    const float dx = std::cos(radians) * stepSize, dy = -std::sin(radians) * stepSize;
    const float x = instance->x, y = instance->y;
    // Two spots are tested, ahead steps away and one step away, not the way between them.
    if (!FreeAt(instance, x + dx * s_settings.ahead, y + dy * s_settings.ahead, avoid)
        || !FreeAt(instance, x + dx, y + dy, avoid))
        return false;
    instance->SetDirection(direction);
    instance->SetPosition(x + dx, y + dy);
    return true;
}

// Turns towards the goal as far as the settings allow, trying directions ever further from it.
void PotentialTurn(CInstance* instance, float x, float y, float stepSize, Avoid avoid)
{
    const float towards = Motion_Direction(instance->x, instance->y, x, y);
    // With the default turnStep this tries the goal's direction, then 10 degrees to either side,
    // then 20, up to 170. It ends because Motion_PotentialSettings keeps turnStep at 1 or more.
    for (float m = 0.0f; m < 180.0f; m += s_settings.turnStep) {
        if (TryDirection(instance, towards - m, stepSize, avoid)
            || TryDirection(instance, towards + m, stepSize, avoid))
            return;
    }
    // The instance stays in place, but its new direction brings other headings within maxTurn for
    // the next call.
    if (s_settings.turnOnSpot)
        instance->SetDirection(instance->direction + s_settings.maxTurn);
}

}  // namespace

float Motion_Direction(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1, dy = y2 - y1;
    if (dx == 0.0f)
        return dy > 0.0f ? 270.0f : dy < 0.0f ? 90.0f : 0.0f;
    // With y down, atan2 counts clockwise: a goal 10 right and 10 down gives 45 and becomes 315;
    // 10 right and 10 up gives -45 and becomes 45.
    const float a = std::atan2(dy, dx) * 180.0f / PI;
    return a <= 0.0f ? -a : 360.0f - a;
}

bool Motion_LinearStep(CInstance* instance, float x, float y, float stepSize, int32_t target, bool checkAll)
{
    if (instance->x == x && instance->y == y)
        return true;
    bool moved = false;
    return LinearStep(instance, x, y, stepSize, {target, checkAll}, &moved);
}

bool Motion_LinearPath(
    CInstance* instance, int32_t path, float x, float y, float stepSize, int32_t target, bool checkAll)
{
    CPath* route = Path_Get(path);
    // The negated comparison refuses NaN as well. Returning before Route exists leaves the path
    // untouched.
    if (route == nullptr || !(stepSize > 0.0f) || !std::isfinite(x) || !std::isfinite(y))
        return false;
    const Restore restore(instance);
    Route points(route, instance->x, instance->y);
    for (int step = 0; step < MOTION_MAX_PLAN_STEPS; ++step) {
        bool moved = false;
        if ((instance->x == x && instance->y == y)
            || LinearStep(instance, x, y, stepSize, {target, checkAll}, &moved)) {
            points.Add(x, y);
            return true;
        }
        // The next step would be the same blocked one, so standing still ends the plan.
        if (!moved)
            return false;
        points.Add(instance->x, instance->y);
    }
    return false;
}

bool Motion_PotentialStep(CInstance* instance, float x, float y, float stepSize, int32_t target, bool checkAll)
{
    if (instance->x == x && instance->y == y)
        return true;
    const Avoid avoid{target, checkAll};
    // Within one step the goal is tried directly, without the maxTurn limit, and the answer is
    // true even when it is blocked.
    if (std::hypot(x - instance->x, y - instance->y) <= stepSize) {
        if (FreeAt(instance, x, y, avoid))
            MoveTo(instance, x, y);
        return true;
    }
    PotentialTurn(instance, x, y, stepSize, avoid);
    return false;
}

bool Motion_PotentialPath(
    CInstance* instance, int32_t path, float x, float y, float stepSize, float factor, int32_t target, bool checkAll)
{
    CPath* route = Path_Get(path);
    if (route == nullptr || !(factor >= 1.0f) || !(stepSize > 0.0f) || !std::isfinite(x) || !std::isfinite(y))
        return false;
    const Avoid avoid{target, checkAll};
    // Measured before planning moves the instance: factor 2 over 100 pixels allows a route of 200.
    const float allowed = factor * std::hypot(x - instance->x, y - instance->y);
    const Restore restore(instance);
    Route points(route, instance->x, instance->y);
    int stalled = 0;
    for (int step = 0; step < MOTION_MAX_PLAN_STEPS; ++step) {
        if (instance->x == x && instance->y == y) {
            points.Add(x, y);
            return true;
        }
        if (std::hypot(x - instance->x, y - instance->y) <= stepSize) {
            if (FreeAt(instance, x, y, avoid))
                MoveTo(instance, x, y);
            points.Add(x, y);
            return true;
        }
        const float before = points.Length();
        PotentialTurn(instance, x, y, stepSize, avoid);
        points.Add(instance->x, instance->y);
        if (points.Length() > allowed)
            return false;
        // Turning on the spot adds no length, so some such steps are tolerated: at 30 degrees a
        // full circle takes 12. The 101st in a row fails.
        stalled = points.Length() > before ? 0 : stalled + 1;
        if (stalled > STALLED_STEPS)
            return false;
    }
    return false;
}

void Motion_PotentialSettings(float maxTurn, float turnStep, float ahead, bool turnOnSpot)
{
    // With the constant as first argument, std::max gives 1 for NaN too.
    s_settings = {std::max(1.0f, maxTurn), std::max(1.0f, turnStep), std::max(1.0f, ahead), turnOnSpot};
}
