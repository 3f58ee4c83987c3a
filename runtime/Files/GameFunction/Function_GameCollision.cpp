/*
 * Turns script calls about collisions, places, distances and shapes into calls on the collision,
 * instance and geometry code, and turns the answers back into script values. Each built-in decodes
 * its arguments by position; single queries answer through InstanceResult, while the list forms
 * run the same kind of query through FillList with a match buffer and answer with a count.
 * Built-ins that need a calling instance get it from RequireInstance, which raises an error and
 * gives null for a struct, so they all branch on null afterwards. Function_GameCollision_Init puts
 * the whole set into the function registry.
 */
#include "Files/GameFunction/Function_GameCollision.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Collision/Collision.h"
#include "Files/Collision/Collision_Commands.h"
#include "Files/Collision/Collision_Geometry.h"
#include "Files/Collision/Collision_Queries.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Tables.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/Instance/Instance.h"
#include "Files/Instance/Instance_Collision.h"
#include "Files/Object/InstanceIterator.h"
#include "Files/Option/Option_Main.h"
#include "Files/Value/Error.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {

// A miss is this plain real, not a reference, so it differs in kind as well as in value from a
// found instance.
constexpr double NO_INSTANCE = -4.0;
// Starting minimum of F_Distance_ToObject: it is the answer when no other instance matches, and
// also the ceiling for instances farther away than that.
constexpr double NO_DISTANCE = 1000000.0;

// Only the id goes into the reference; no pointer to the instance reaches the script.
RValue InstanceResult(const CInstance* found)
{
    return found != nullptr ? Game_InstanceReference(found->id) : RValue(NO_INSTANCE);
}

// Self as an instance; a struct raises the error of the instance queries.
CInstance* RequireInstance(CInstance* self)
{
    CInstance* instance = Game_SelfInstance(self);
    // Execution goes on after the error is raised and null is returned, so a caller must not use
    // the result untested.
    if (instance == nullptr)
        Error_Raise("current self is not an instance");
    return instance;
}

// -1 and -2 name self and other by id.
int32_t ResolveTarget(int32_t target, CInstance* self, CInstance* other)
{
    // A missing self or other leaves the number as it was: -2 with an other of id 100001 gives
    // 100001, but with a null other it stays -2 and the later query has to deal with it.
    if (target == -1 && self != nullptr)
        return self->id;
    if (target == -2 && other != nullptr)
        return other->id;
    return target;
}

// The list forms: the query fills a temporary list; the user's list gets references, nearest to the
// order point first when ordered. The result is the number found.
void FillList(RValue& result, int32_t listIndex, bool ordered, float orderX, float orderY,
    const std::function<void(InstanceMatches*)>& query)
{
    // The list is looked up before the query runs, so a bad index costs no search, raises the
    // error and leaves result untouched.
    CDS_List* list = g_DsLists.Get(listIndex);
    if (list == nullptr) {
        Error_Raise("%s", DS_ERROR_NO_INDEX);
        return;
    }
    InstanceMatches found;
    query(&found);
    // Pairs of id and squared distance. The square root is not needed to compare: from (50, 5), an
    // instance at (45, 0) scores 25 + 25 = 50 and one at (80, 0) scores 900 + 25 = 925. The
    // distance is taken to the instance's x and y, not to its box.
    std::vector<std::pair<int32_t, float>> entries;
    entries.reserve(found.size());
    for (const CInstance* instance : found) {
        const float dx = instance->x - orderX;
        const float dy = instance->y - orderY;
        entries.emplace_back(instance->id, dx * dx + dy * dy);
    }
    // std::sort is not stable, so instances at equal distances may come out in either order.
    // Without ordering, the sequence of the query is kept.
    if (ordered)
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // Nothing here clears the user's list first: the references join what it already holds, while
    // the count below covers this call alone.
    for (const auto& entry : entries) {
        const RValue reference = Game_InstanceReference(entry.first);
        list->Add(&reference);
    }
    result = static_cast<double>(found.size());
}

// The common arguments of the shape queries after the shape: target, precise, not-me.
struct ShapeArguments {
    int32_t target;
    bool precise;
    bool notMe;
};

// first is the index of the target, which depends on how many numbers the shape takes: 2 for a
// point, 3 for a circle, 4 for a box. In the list forms the list index and the order flag follow
// at first + 3 and first + 4, so a circle has them at 6 and 7.
ShapeArguments ShapeAt(RValue* args, int first)
{
    return {WZGI32(args, first), WZGB(args, first + 1), WZGB(args, first + 2)};
}

}  // namespace

// ---- Shape queries ----

void F_Collision_Point(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const ShapeArguments shape = ShapeAt(args, 2);
    // The null in the last place means no match buffer: the query's return value is the answer,
    // where the list forms ignore it and read the buffer.
    result = InstanceResult(Collision_QueryPoint(
        Game_SelfInstance(self), WZGF(args, 0), WZGF(args, 1), shape.target, shape.precise, shape.notMe, nullptr));
}

void F_Collision_PointList(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const float x = WZGF(args, 0);
    const float y = WZGF(args, 1);
    const ShapeArguments shape = ShapeAt(args, 2);
    // Capturing by reference works because FillList runs the lambda before it returns, while x, y
    // and shape are still in scope.
    FillList(result, WZGI32(args, 5), WZGB(args, 6), x, y, [&](InstanceMatches* found) {
        Collision_QueryPoint(Game_SelfInstance(self), x, y, shape.target, shape.precise, shape.notMe, found);
    });
}

namespace {
using RectangleQuery = CInstance* (*)(CInstance*, float, float, float, float, int32_t, bool, bool, InstanceMatches*);

// A query over x1, y1, x2, y2 and the shape arguments; the list form orders by orderAtCentre ? the
// centre : (x1, y1).
void BoxQuery(RValue& result, CInstance* self, RValue* args, RectangleQuery query)
{
    const ShapeArguments shape = ShapeAt(args, 4);
    result = InstanceResult(query(Game_SelfInstance(self), WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3),
        shape.target, shape.precise, shape.notMe, nullptr));
}

// With orderAtCentre, corners (0, 0) and (100, 10) give the order point (50, 5); without it the
// first point is used. The coordinates are decoded once here, as both the order point and the
// query need them.
void BoxQueryList(RValue& result, CInstance* self, RValue* args, RectangleQuery query, bool orderAtCentre)
{
    const float x1 = WZGF(args, 0);
    const float y1 = WZGF(args, 1);
    const float x2 = WZGF(args, 2);
    const float y2 = WZGF(args, 3);
    const ShapeArguments shape = ShapeAt(args, 4);
    const float orderX = orderAtCentre ? (x1 + x2) / 2.0f : x1;
    const float orderY = orderAtCentre ? (y1 + y2) / 2.0f : y1;
    FillList(result, WZGI32(args, 7), WZGB(args, 8), orderX, orderY, [&](InstanceMatches* found) {
        query(Game_SelfInstance(self), x1, y1, x2, y2, shape.target, shape.precise, shape.notMe, found);
    });
}
}  // namespace

void F_Collision_Rectangle(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    BoxQuery(result, self, args, Collision_QueryRectangle);
}

void F_Collision_RectangleList(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    BoxQueryList(result, self, args, Collision_QueryRectangle, true);
}

// The four coordinates are opposite corners of the box around the ellipse, which is why the circle
// forms can share this query.
void F_Collision_Ellipse(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    BoxQuery(result, self, args, Collision_QueryEllipse);
}

void F_Collision_EllipseList(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    BoxQueryList(result, self, args, Collision_QueryEllipse, true);
}

void F_Collision_Line(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    BoxQuery(result, self, args, Collision_QueryLine);
}

void F_Collision_LineList(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    // Ordered from the line's first point, so hits come in order from where the line starts, and
    // swapping its ends can change the order.
    BoxQueryList(result, self, args, Collision_QueryLine, false);
}

void F_Collision_Circle(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const float x = WZGF(args, 0);
    const float y = WZGF(args, 1);
    const float r = WZGF(args, 2);
    const ShapeArguments shape = ShapeAt(args, 3);
    // A circle is the ellipse whose box reaches r to each side: centre (10, 20) with r = 5 gives
    // the corners (5, 15) and (15, 25).
    result = InstanceResult(Collision_QueryEllipse(
        Game_SelfInstance(self), x - r, y - r, x + r, y + r, shape.target, shape.precise, shape.notMe, nullptr));
}

void F_Collision_CircleList(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const float x = WZGF(args, 0);
    const float y = WZGF(args, 1);
    const float r = WZGF(args, 2);
    const ShapeArguments shape = ShapeAt(args, 3);
    // The order point is the centre as given, so it does not depend on the radius.
    FillList(result, WZGI32(args, 6), WZGB(args, 7), x, y, [&](InstanceMatches* found) {
        Collision_QueryEllipse(
            Game_SelfInstance(self), x - r, y - r, x + r, y + r, shape.target, shape.precise, shape.notMe, found);
    });
}

// ---- Place and position ----

void F_Instance_Place(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    CInstance* caller = RequireInstance(self);
    // With a struct as caller the error has been raised already, and the null turns into -4, so
    // the script still gets a value.
    result = InstanceResult(
        caller != nullptr ? caller->InstancePlace(WZGF(args, 0), WZGF(args, 1), WZGI32(args, 2), nullptr) : nullptr);
}

void F_Instance_PlaceList(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    CInstance* caller = RequireInstance(self);
    // Unlike the single form, this leaves result as it came in and does not touch the list.
    if (caller == nullptr)
        return;
    const float x = WZGF(args, 0);
    const float y = WZGF(args, 1);
    const int32_t target = WZGI32(args, 2);
    // Order is measured from the tested position (x, y), not from where the caller stands now.
    FillList(result, WZGI32(args, 3), WZGB(args, 4), x, y,
        [&](InstanceMatches* found) { caller->InstancePlace(x, y, target, found); });
}

void F_Instance_Position(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = InstanceResult(Instance_AtPosition(WZGF(args, 0), WZGF(args, 1), WZGI32(args, 2), nullptr));
}

void F_Instance_PositionList(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    const float x = WZGF(args, 0);
    const float y = WZGF(args, 1);
    const int32_t target = WZGI32(args, 2);
    // argc is tested first, so a call with four arguments never reads a fifth; it then gets the
    // unordered list.
    const bool ordered = argc > 4 && WZGB(args, 4);
    FillList(result, WZGI32(args, 3), ordered, x, y,
        [&](InstanceMatches* found) { Instance_AtPosition(x, y, target, found); });
}

void F_Instance_Nearest(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = InstanceResult(Instance_Nearest(WZGF(args, 0), WZGF(args, 1), WZGI32(args, 2)));
}

void F_Instance_Furthest(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = InstanceResult(Instance_Furthest(WZGF(args, 0), WZGF(args, 1), WZGI32(args, 2)));
}

// Self and other are settled before Instance_Count sees the target. They count as 1 or 0, and a
// null or an instance that is not live counts as 0.
int Game_InstanceNumber(CInstance* self, CInstance* other, int32_t target)
{
    if (target == -2)
        return other != nullptr && other->IsLive() ? 1 : 0;
    if (target == -1)
        return self != nullptr && self->IsLive() ? 1 : 0;
    return Instance_Count(target);
}

void F_Instance_Number(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // A struct as self becomes null here, so target -1 counts 0 without raising an error.
    result = static_cast<double>(Game_InstanceNumber(Game_SelfInstance(self), other, WZGI32(args, 0)));
}

// The instance_id built-in variable at index n, as a script reads it.
void F_Instance_Id_Get(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const int variable = Variable_BuiltIn_Find("instance_id");
    // A read that fails is answered with the no-instance value instead of leaving result unset.
    if (!Variable_BuiltIn_Get(self, variable, WZGI32(args, 0), &result))
        result = -4.0;
}

void F_Position_Empty(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Any hit makes the position not empty, so the null test is the answer itself, given as a
    // real.
    result = Instance_AtPosition(WZGF(args, 0), WZGF(args, 1), TARGET_ALL, nullptr) == nullptr ? 1.0 : 0.0;
}

namespace {
// Collision_PrepareTree decides the route: no possible hit, a walk through Instance_AtPosition, or
// a search of the tree. The tree route needs only a yes or no, so it stops at the first match.
bool PositionMeeting(float x, float y, int32_t target)
{
    CObject* object;
    switch (Collision_PrepareTree(target, &object)) {
    case TreeDecision::Nothing:
        return false;
    case TreeDecision::Lists:
        return Instance_AtPosition(x, y, target, nullptr) != nullptr;
    case TreeDecision::Tree:
        break;
    }
    // Must come before the search, which would otherwise work on boxes that are out of date. The
    // other two routes return without needing it.
    Collision_RefreshTree();
    // With this option the point loses its fraction towards zero before the search and the exact
    // test: 5.9 becomes 5 and -5.9 becomes -5.
    if (Options_State().game.Has(OPTION_COLLISION_BOX_RULE)) {
        x = std::trunc(x);
        y = std::trunc(y);
    }
    // The callback is a lambda without captures, so its inputs and its answer travel through the
    // context pointer in this struct.
    struct Search {
        float x, y;
        int32_t target;
        bool found;
    } search{x, y, target, false};
    int32_t hits = 0;
    // The point is searched as a box of no size, with x and y as both corners. The tree only
    // proposes candidates; the callback makes the real decision.
    Collision_Tree()->Search(
        {x, y, x, y}, &hits,
        [](CInstance* candidate, void* context) {
            auto* s = static_cast<Search*>(context);
            // Returning true asks for the next candidate and false ends the search. The cheap live
            // and target tests come before the collision test on the point.
            if (!candidate->IsLive() || !Collision_MatchesTarget(candidate, s->target)
                || !Instance_CollisionPoint(candidate, s->x, s->y, true))
                return true;
            s->found = true;
            return false;
        },
        &search);
    return search.found;
}
}  // namespace

void F_Position_Meeting(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    // A struct as self gives null here, so -1 then stays unresolved; no instance error is raised,
    // as the test needs no caller.
    const int32_t target = ResolveTarget(WZGI32(args, 2), Game_SelfInstance(self), other);
    // The script gets a boolean here, whereas place_meeting and position_empty answer with the
    // reals 1 and 0.
    result = RValue(PositionMeeting(WZGF(args, 0), WZGF(args, 1), target));
}

void F_Position_Destroy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Instance_DestroyAtPosition(WZGF(args, 0), WZGF(args, 1));
}

void F_Position_Change(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Instance_ChangeAtPosition(WZGF(args, 0), WZGF(args, 1), WZGI32(args, 2), WZGB(args, 3));
}

void F_Instance_ActivateRegion(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // The last argument chooses the side: true acts on instances in the region, false on those
    // outside it.
    Instance_ActivateRegion(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGB(args, 4));
}

void F_Instance_DeactivateRegion(RValue&, CInstance* self, CInstance*, int, RValue* args)
{
    // Self is passed along with the last flag so that the caller can be spared; for a struct it is
    // null.
    Instance_DeactivateRegion(Game_SelfInstance(self), WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3),
        WZGB(args, 4), WZGB(args, 5));
}

void F_Place_Empty(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    CInstance* caller = RequireInstance(self);
    const int32_t target = argc > 2 ? WZGI32(args, 2) : TARGET_ALL;
    // Without a third argument every instance counts as an obstacle. A null caller ends the test
    // early with 1, so PlaceEmpty is not called on it.
    result = caller == nullptr || caller->PlaceEmpty(WZGF(args, 0), WZGF(args, 1), target) ? 1.0 : 0.0;
}

void F_Place_Free(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    CInstance* caller = RequireInstance(self);
    // As in place_empty, a struct raises the error and then gets 1, that is, free.
    result = caller == nullptr || caller->PlaceFree(WZGF(args, 0), WZGF(args, 1)) ? 1.0 : 0.0;
}

void F_Place_Meeting(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    CInstance* caller = RequireInstance(self);
    const int32_t target = ResolveTarget(WZGI32(args, 2), caller, other);
    // The target is compared with -4 after it has been resolved, so no search is made for no one.
    // A null caller gives 0 here, the opposite of place_free.
    result
        = caller != nullptr && target != -4 && caller->PlaceMeeting(target, WZGF(args, 0), WZGF(args, 1)) ? 1.0 : 0.0;
}

void F_Place_Snapped(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    const CInstance* caller = RequireInstance(self);
    if (caller == nullptr)
        return;
    // A snap of 0 or less puts no demand on its axis and avoids a division by zero. Otherwise the
    // coordinate must lie within 0.001 of a multiple: with snap 16, 32.0005 passes, while 33 is 1
    // away from 32 and fails.
    const auto snapped = [](float coordinate, float snap) {
        return !(snap > 0.0f) || std::fabs(coordinate - std::nearbyint(coordinate / snap) * snap) < 0.001f;
    };
    result = snapped(caller->x, WZGF(args, 0)) && snapped(caller->y, WZGF(args, 1)) ? 1.0 : 0.0;
}

// ---- Distances ----

// A struct running a method has no box: the instance error, and no result.
void F_Distance_ToPoint(RValue& result, CInstance* self, CInstance*, int, RValue* args)
{
    if (RequireInstance(self) == nullptr)
        return;
    // The box fields may lag behind the instance, so they are refreshed before being read.
    Instance_RefreshBoundingBox(self);
    const double x = WZGR(args, 0);
    const double y = WZGR(args, 1);
    // Gives how far value lies outside the range, or 0 inside it. For a box from 0 to 10 on both
    // axes, the point (13, 14) gives 3 and 4, hence a distance of 5; the sign vanishes in the
    // square.
    const auto gap = [](double value, double low, double high) {
        return value < low ? value - low : (value > high ? value - high : 0.0);
    };
    const double dx = gap(x, self->bbox_left, self->bbox_right);
    const double dy = gap(y, self->bbox_top, self->bbox_bottom);
    result = std::sqrt(dx * dx + dy * dy);
}

void F_Distance_ToObject(RValue& result, CInstance* self, CInstance* other, int, RValue* args)
{
    if (RequireInstance(self) == nullptr)
        return;
    float nearest = static_cast<float>(NO_DISTANCE);
    for (CInstanceIterator iterator(WZGI32(args, 0), self, other, false); CInstance* instance = iterator.Current();
         iterator.Next()) {
        // Self is skipped, as it would match its own object and make every distance 0.
        if (!instance->IsLive() || instance == self)
            continue;
        Instance_RefreshBoundingBox(self);
        Instance_RefreshBoundingBox(instance);
        // At most one of the two differences is positive, and 0 wins when the boxes overlap on
        // this axis. Self at 0 to 10 and another at 25 to 35 give 25 - 10 = 15 and 0 - 35 = -35,
        // so the gap is 15.
        const float gapX
            = std::max({0.0f, instance->bbox_left - self->bbox_right, self->bbox_left - instance->bbox_right});
        const float gapY
            = std::max({0.0f, instance->bbox_top - self->bbox_bottom, self->bbox_top - instance->bbox_bottom});
        // With a gap on one axis only this is that gap; with both it is the distance between the
        // nearest corners.
        nearest = std::min(nearest, std::sqrt(gapX * gapX + gapY * gapY));
    }
    result = static_cast<double>(nearest);
}

// ---- Geometry ----

void F_Point_InRectangle(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The yes or no is given to the script as the real 1 or 0, as in the other two point tests.
    result = Geometry_PointInRectangle(
                 WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5))
        ? 1.0
        : 0.0;
}

void F_Point_InTriangle(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Geometry_PointInTriangle(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4),
                 WZGF(args, 5), WZGF(args, 6), WZGF(args, 7))
        ? 1.0
        : 0.0;
}

void F_Point_InCircle(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result
        = Geometry_PointInCircle(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4)) ? 1.0 : 0.0;
}

void F_Rectangle_InRectangle(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The three rectangle tests do not reduce to yes or no: the number from the geometry code is
    // passed on as a real, so scripts can see values above 1.
    result = static_cast<double>(Geometry_RectangleInRectangle(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2),
        WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6), WZGF(args, 7)));
}

void F_Rectangle_InTriangle(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(Geometry_RectangleInTriangle(WZGF(args, 0), WZGF(args, 1), WZGF(args, 2),
        WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6), WZGF(args, 7), WZGF(args, 8), WZGF(args, 9)));
}

void F_Rectangle_InCircle(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = static_cast<double>(Geometry_RectangleInCircle(
        WZGF(args, 0), WZGF(args, 1), WZGF(args, 2), WZGF(args, 3), WZGF(args, 4), WZGF(args, 5), WZGF(args, 6)));
}

void Function_GameCollision_Init()
{
// The table gives the argument count before the function and Function_Add wants it after, so this
// macro swaps them.
#define GAME_COLLISION_REGISTER(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    GAME_COLLISION_BUILTINS(GAME_COLLISION_REGISTER)
#undef GAME_COLLISION_REGISTER
}
