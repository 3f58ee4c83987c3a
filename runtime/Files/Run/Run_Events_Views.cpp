// View regions and the outside-view and view-boundary tests.

#include "Files/Run/Run_Events_Views.h"

#include <algorithm>
#include <cmath>

#include "Files/GameData/GameData.h"
#include "Files/Services/GraphicsServices.h"

namespace {
constexpr float UNROTATED_ANGLE = 0.0001f;
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

// (y - start y) * dx - (x - start x) * dy of a point against edge i.
float Side(const ViewRegion& region, int edge, float x, float y)
{
    // The sign tells the side and 0 means on the line. For the edge from (0,0) to (0,100), the
    // point (50,50) gives 50 * 0 - 50 * 100 = -5000, which is the inner side.
    return (y - region.cornerY[edge]) * region.edgeX[edge] - (x - region.cornerX[edge]) * region.edgeY[edge];
}

// The comparisons are strict, so a box that only touches the rectangle is not beyond it.
bool BeyondRectangle(const ViewRegion& region, const ViewBox& box)
{
    return box.right < region.left || box.left > region.right || box.bottom < region.top || box.top > region.bottom;
}

// How many of the box's four corners lie on or beyond the edge, and whether one lies strictly beyond.
struct EdgeCount {
    int onOrBeyond = 0;
    bool strictlyBeyond = false;
};

// A corner exactly on the edge raises onOrBeyond but leaves strictlyBeyond false. A count of 4
// means the whole box lies on the far side of this edge.
EdgeCount CountCorners(const ViewRegion& region, int edge, const ViewBox& box)
{
    const float xs[4] = {box.left, box.right, box.right, box.left};
    const float ys[4] = {box.top, box.top, box.bottom, box.bottom};
    EdgeCount count;
    for (int corner = 0; corner < 4; ++corner) {
        const float side = Side(region, edge, xs[corner], ys[corner]);
        count.onOrBeyond += side >= 0 ? 1 : 0;
        count.strictlyBeyond = count.strictlyBeyond || side > 0;
    }
    return count;
}
}  // namespace

ViewRegion View_RegionFromCorners(const float cornerX[4], const float cornerY[4])
{
    ViewRegion region;
    region.rotated = true;
    // Wound so that the inside lies below 0 on every edge, whichever way the corners came: a camera
    // that flips y hands them over the other way round.
    const float centreX = (cornerX[0] + cornerX[1] + cornerX[2] + cornerX[3]) / 4;
    const float centreY = (cornerY[0] + cornerY[1] + cornerY[2] + cornerY[3]) / 4;
    const float centreSide
        = (centreY - cornerY[0]) * (cornerX[1] - cornerX[0]) - (centreX - cornerX[0]) * (cornerY[1] - cornerY[0]);
    // Corner 0 stays first and the others are taken backwards when the centre came out positive.
    // (0,0), (100,0), (100,100), (0,100) has a centre side of 50 * 100 = 5000, so the order
    // becomes 0, 3, 2, 1 and the centre falls below 0.
    for (int corner = 0; corner < 4; ++corner) {
        const int from = centreSide > 0 ? (4 - corner) % 4 : corner;
        region.cornerX[corner] = cornerX[from];
        region.cornerY[corner] = cornerY[from];
    }
    for (int corner = 0; corner < 4; ++corner) {
        region.edgeX[corner] = region.cornerX[(corner + 1) % 4] - region.cornerX[corner];
        region.edgeY[corner] = region.cornerY[(corner + 1) % 4] - region.cornerY[corner];
    }
    // The rectangle around the corners, for the quick test. The casts cut towards zero, so 10.7
    // becomes 10 and -10.7 becomes -10, where the unrotated view below rounds.
    region.left = static_cast<int>(*std::min_element(cornerX, cornerX + 4));
    region.right = static_cast<int>(*std::max_element(cornerX, cornerX + 4));
    region.top = static_cast<int>(*std::min_element(cornerY, cornerY + 4));
    region.bottom = static_cast<int>(*std::max_element(cornerY, cornerY + 4));
    return region;
}

ViewRegion View_ComputeRegion(const CRoom& room, int index)
{
    const RoomView& view = room.views[index];
    if (GameData_State().currentGeneration) {
        float corners[8];
        // When no corners are to be had, the answer is a region with its default values.
        if (!g_GraphicsServices.viewCameraCorners(index, corners))
            return ViewRegion{};
        const float xs[4] = {corners[0], corners[2], corners[4], corners[6]};
        const float ys[4] = {corners[1], corners[3], corners[5], corners[7]};
        return View_RegionFromCorners(xs, ys);
    }
    if (view.angle <= UNROTATED_ANGLE) {
        ViewRegion region;
        region.left = static_cast<int>(std::lround(view.x));
        region.top = static_cast<int>(std::lround(view.y));
        region.right = static_cast<int>(std::lround(view.x + view.width));
        region.bottom = static_cast<int>(std::lround(view.y + view.height));
        return region;
    }
    // For a view at (0,0) of 200 by 100 turned by 90 degrees, the angle is -90, the cosine about 0
    // and the sine -1. Corner 0 has the offset (-100,-50) from the centre (100,50) and lands at
    // about (50,150).
    const float angle = -view.angle * DEGREES_TO_RADIANS;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    const float centreX = view.x + view.width / 2;
    const float centreY = view.y + view.height / 2;
    // Neighbouring corners must follow each other around the view, because View_RegionFromCorners
    // joins each one to the next to make the edges.
    const float offsetX[4] = {-view.width / 2, view.width / 2, view.width / 2, -view.width / 2};
    const float offsetY[4] = {-view.height / 2, -view.height / 2, view.height / 2, view.height / 2};
    float xs[4];
    float ys[4];
    for (int corner = 0; corner < 4; ++corner) {
        xs[corner] = centreX + offsetX[corner] * cosine - offsetY[corner] * sine;
        ys[corner] = centreY + offsetX[corner] * sine + offsetY[corner] * cosine;
    }
    return View_RegionFromCorners(xs, ys);
}

bool View_IsOutside(const ViewRegion& region, const ViewBox& box)
{
    if (BeyondRectangle(region, box))
        return true;
    if (!region.rotated)
        return false;
    // The rectangle alone is too wide for a turned view: a box can sit in an empty corner of it.
    // One edge with the whole box on its far side is enough to prove the box outside.
    for (int edge = 0; edge < 4; ++edge) {
        if (CountCorners(region, edge, box).onOrBeyond == 4)
            return true;
    }
    return false;
}

bool View_IntersectsBoundary(const ViewRegion& region, const ViewBox& box)
{
    if (BeyondRectangle(region, box))
        return false;
    // An unrotated region counts touching as crossing: with sides at 0 and 100, a box from 0 to 50
    // crosses and one from 1 to 99 does not.
    if (!region.rotated)
        return !(
            box.right < region.right && box.left > region.left && box.bottom < region.bottom && box.top > region.top);
    bool someStrictlyBeyond = false;
    for (int edge = 0; edge < 4; ++edge) {
        const EdgeCount count = CountCorners(region, edge, box);
        // The box is outside, so it crosses nothing, even if an earlier edge had a corner beyond
        // it.
        if (count.onOrBeyond == 4)
            return false;
        someStrictlyBeyond = someStrictlyBeyond || count.strictlyBeyond;
    }
    // Answered only after all four edges, as a later one may still show the box to be outside.
    // Here a corner exactly on an edge is not enough to cross.
    return someStrictlyBeyond;
}
