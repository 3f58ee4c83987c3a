#pragma once
// Point and rectangle tests of the geometry built-ins, in the room's floats. Rectangle results:
// 0 apart, 1 wholly inside, 2 overlapping.

// x1 <= px <= x2 and y1 <= py <= y2, corners as given.
bool Geometry_PointInRectangle(float px, float py, float x1, float y1, float x2, float y2);
// Barycentric: the edge opposite the first vertex is outside, the other two inside.
bool Geometry_PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3);
bool Geometry_PointInCircle(float px, float py, float cx, float cy, float r);
int Geometry_RectangleInRectangle(
    float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2);
int Geometry_RectangleInTriangle(
    float sx1, float sy1, float sx2, float sy2, float x1, float y1, float x2, float y2, float x3, float y3);
int Geometry_RectangleInCircle(float sx1, float sy1, float sx2, float sy2, float cx, float cy, float r);
