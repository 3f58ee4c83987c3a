#pragma once
// The regions and tests of the view events. A region is the bounding rectangle of what a view
// shows; for a rotated view it also keeps the edges of the rotated rectangle (corner i to corner
// i + 1), and a point counts as beyond an edge when (y - start y) * dx - (x - start x) * dy >= 0.

#include "Files/Room/Room.h"

struct ViewRegion {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool rotated = false;
    float cornerX[4] = {};
    float cornerY[4] = {};
    float edgeX[4] = {};
    float edgeY[4] = {};
};

struct ViewBox {
    float left;
    float top;
    float right;
    float bottom;
};

// The region of view index of the room (current-generation data asks the view's camera).
ViewRegion View_ComputeRegion(const CRoom& room, int index);
// A region from four corners: their bounding rectangle and edges, marked rotated.
ViewRegion View_RegionFromCorners(const float cornerX[4], const float cornerY[4]);

// Outside view: the box lies beyond the rectangle, or for a rotated region all four corners lie
// beyond one edge. A point is a box of no size.
bool View_IsOutside(const ViewRegion& region, const ViewBox& box);
// Intersect view boundary: the box is neither wholly outside nor strictly inside.
bool View_IntersectsBoundary(const ViewRegion& region, const ViewBox& box);
