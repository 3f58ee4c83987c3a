// 2-D and 3-D geometry: dot products, distances, directions, length-direction components and angle
// differences. Everything but the plain dot products computes in single precision.

#include <cmath>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_MathShared.h"

namespace {

constexpr float SNAP_LIMIT = 1e-4f;

float DegreesToRadians(float degrees) { return degrees * MATH_PI_FLOAT / 180.0f; }

// A value just beyond an integer (away from zero, by less than the snap limit) becomes that integer,
// so lengthdir of a right angle gives 0 and not a tiny remainder of the float pi.
float SnapToIntegral(float value)
{
    float integral = 0.0f;
    const float fraction = std::modf(value, &integral);
    return std::fabs(fraction) < SNAP_LIMIT ? integral : value;
}

}  // namespace

// ---- Helpers for compiled code ----

float Math_LengthDirX(float length, float direction)
{
    return SnapToIntegral(length * std::cos(DegreesToRadians(direction)));
}

float Math_LengthDirY(float length, float direction)
{
    return SnapToIntegral(-(length * std::sin(DegreesToRadians(direction))));
}

// Degrees counter-clockwise on a screen whose y axis points down, in [0, 360).
float Math_PointDirection(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    if (dx != 0.0f || std::isnan(dx)) {
        const float angle = std::atan2(dy, dx) * 180.0f / MATH_PI_FLOAT;
        return angle <= 0.0f ? -angle : 360.0f - angle;
    }
    if (dy > 0.0f)
        return 270.0f;
    return dy < 0.0f ? 90.0f : 0.0f;
}

// ---- Dot products ----

void F_Math_DotProduct(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double x1 = WZGR(args, 0);
    const double y1 = WZGR(args, 1);
    const double x2 = WZGR(args, 2);
    const double y2 = WZGR(args, 3);
    result = x1 * x2 + y1 * y2;
}

void F_Math_DotProduct3D(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double x1 = WZGR(args, 0);
    const double y1 = WZGR(args, 1);
    const double z1 = WZGR(args, 2);
    const double x2 = WZGR(args, 3);
    const double y2 = WZGR(args, 4);
    const double z2 = WZGR(args, 5);
    result = x1 * x2 + y1 * y2 + z1 * z2;
}

// A zero vector divides by zero (NaN or infinity), as it always has.
void F_Math_DotProductNormalised(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const float x1 = WZGF(args, 0);
    const float y1 = WZGF(args, 1);
    const float x2 = WZGF(args, 2);
    const float y2 = WZGF(args, 3);
    const float lengths = std::sqrt(x1 * x1 + y1 * y1) * std::sqrt(x2 * x2 + y2 * y2);
    result = static_cast<double>((x1 * x2 + y1 * y2) / lengths);
}

void F_Math_DotProduct3DNormalised(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const float x1 = WZGF(args, 0);
    const float y1 = WZGF(args, 1);
    const float z1 = WZGF(args, 2);
    const float x2 = WZGF(args, 3);
    const float y2 = WZGF(args, 4);
    const float z2 = WZGF(args, 5);
    const float lengths = std::sqrt(x1 * x1 + y1 * y1 + z1 * z1) * std::sqrt(x2 * x2 + y2 * y2 + z2 * z2);
    result = static_cast<double>((x1 * x2 + y1 * y2 + z1 * z2) / lengths);
}

// ---- Distances and directions ----

void F_Math_PointDistance(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const float dx = WZGF(args, 2) - WZGF(args, 0);
    const float dy = WZGF(args, 3) - WZGF(args, 1);
    result = static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

void F_Math_PointDistance3D(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const float dx = WZGF(args, 3) - WZGF(args, 0);
    const float dy = WZGF(args, 4) - WZGF(args, 1);
    const float dz = WZGF(args, 5) - WZGF(args, 2);
    result = static_cast<double>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

void F_Math_PointDirection(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const float x1 = WZGF(args, 0);
    const float y1 = WZGF(args, 1);
    const float x2 = WZGF(args, 2);
    const float y2 = WZGF(args, 3);
    result = static_cast<double>(Math_PointDirection(x1, y1, x2, y2));
}

void F_Math_LengthDirX(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const float length = WZGF(args, 0);
    result = static_cast<double>(Math_LengthDirX(length, WZGF(args, 1)));
}

void F_Math_LengthDirY(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const float length = WZGF(args, 0);
    result = static_cast<double>(Math_LengthDirY(length, WZGF(args, 1)));
}

// In [-180, 180) for ordinary inputs: the signed turn from b to a.
void F_Math_AngleDifference(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const float a = WZGF(args, 0);
    const float b = WZGF(args, 1);
    result = static_cast<double>(std::fmod(std::fmod(a - b, 360.0f) + 540.0f, 360.0f) - 180.0f);
}
