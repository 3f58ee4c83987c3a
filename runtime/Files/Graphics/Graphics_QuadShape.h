#pragma once
// What both quad families share: the rotation thresholds, the placing of a local box and the
// rounding alpha packing of the tiled and general page-entry forms.

#include <cstdint>

// Angles closer to 0 than this draw unrotated: the general forms are stricter than the others.
constexpr float QUAD_ROTATION_THRESHOLD = 0.001f;
constexpr float QUAD_GENERAL_ROTATION_THRESHOLD = 0.0001f;

// The sine and cosine a quad turns by: 0 and 1 for an angle (radians) closer to 0 than the threshold.
struct QuadTurn {
    float sine, cosine;
};
QuadTurn GR_Quad_Turn(float angle, float threshold);
// The local box (left, top, right, bottom) placed at x, y and rotated; corners in quad order
// (top-left, top-right, bottom-right, bottom-left).
void GR_Quad_Place(float x, float y, const float box[4], float angle, float threshold, float corners[8]);
// The same with the angle's sine and cosine given (0 and 1 for no rotation).
void GR_Quad_PlaceTurned(float x, float y, const float box[4], float sine, float cosine, float corners[8]);
// The colour's low 24 bits under alpha x 255 clamped to 0-255 and rounded.
uint32_t GR_Quad_Pack_Rounded(int colour, float alpha);
