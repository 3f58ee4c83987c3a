// Trigonometry in radians and in degrees, and the angle conversions.

#include <cmath>

#include "Files/Code/Arguments.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_MathShared.h"
#include "Files/Value/Error.h"

namespace {

// The degree forms raise these same texts, so a refused darcsin argument is reported as arcsin().
constexpr char ARCSIN_ERROR[] = "Error in function arcsin().";
constexpr char ARCCOS_ERROR[] = "Error in function arccos().";

// Multiplies before dividing. A precomputed pi / 180 factor could round differently in the last
// bit, and the tests compare these results exactly.
double DegreesToRadians(double degrees) { return degrees * MATH_PI / 180.0; }
double RadiansToDegrees(double radians) { return radians * 180.0 / MATH_PI; }

// The arc function of x when x lies within the comparison epsilon of [-1, 1] (clamped into it);
// otherwise the error is raised and the result is 0.
double TolerantArc(double x, double (*arc)(double), const char* error)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // With an epsilon of 1e-05, 1.000001 passes and 1.1 does not.
    if (!(x >= -1.0 - g_CompareEpsilon && x <= 1.0 + g_CompareEpsilon)) {
        Error_Raise("%s", error);
        return 0.0;
    }
    // Without the clamp an accepted 1.000001 would still give NaN; as 1 it gives an arccosine of
    // 0.
    return arc(std::fmin(std::fmax(x, -1.0), 1.0));
}

// Named functions with the exact signature TolerantArc takes, as std::asin and std::acos are
// overloaded.
double ArcSin(double x) { return std::asin(x); }
double ArcCos(double x) { return std::acos(x); }

}  // namespace

// ---- Helpers for compiled code ----

double Math_Cos(double radians) { return std::cos(radians); }
double Math_DegToRad(double degrees) { return DegreesToRadians(degrees); }

// ---- Radians ----

void F_Math_Sin(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = std::sin(WZGR(args, 0)); }
void F_Math_Cos(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = Math_Cos(WZGR(args, 0)); }
void F_Math_Tan(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = std::tan(WZGR(args, 0)); }

// arcsin alone reads its argument in single precision.
void F_Math_ArcSin(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Widening does not restore the lost digits: 0.1 reaches std::asin as about 0.1000000015.
    // F_Math_DArcSin reads a double, so the two can differ slightly for the same input.
    result = TolerantArc(static_cast<double>(WZGF(args, 0)), ArcSin, ARCSIN_ERROR);
}

void F_Math_ArcCos(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = TolerantArc(WZGR(args, 0), ArcCos, ARCCOS_ERROR);
}

void F_Math_ArcTan(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = std::atan(WZGR(args, 0)); }

void F_Math_ArcTan2(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The y argument comes first. It is read into a local because C++ does not fix the order in
    // which call arguments are evaluated.
    const double y = WZGR(args, 0);
    result = std::atan2(y, WZGR(args, 1));
}

// ---- Degrees ----

void F_Math_DSin(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = std::sin(DegreesToRadians(WZGR(args, 0)));
}
void F_Math_DCos(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = std::cos(DegreesToRadians(WZGR(args, 0)));
}
void F_Math_DTan(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // At 90 degrees the result is huge but finite, since the converted angle is only close to half
    // of pi.
    result = std::tan(DegreesToRadians(WZGR(args, 0)));
}

void F_Math_DArcSin(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // A refused argument still ends as 0, because 0 radians converts to 0 degrees.
    result = RadiansToDegrees(TolerantArc(WZGR(args, 0), ArcSin, ARCSIN_ERROR));
}

void F_Math_DArcCos(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = RadiansToDegrees(TolerantArc(WZGR(args, 0), ArcCos, ARCCOS_ERROR));
}

void F_Math_DArcTan(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = RadiansToDegrees(std::atan(WZGR(args, 0)));
}

void F_Math_DArcTan2(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double y = WZGR(args, 0);
    // The signs of both arguments choose the quadrant: y = 1 with x = -1 gives 135, where the
    // arctangent of the quotient would give -45.
    result = RadiansToDegrees(std::atan2(y, WZGR(args, 1)));
}

void F_Math_DegToRad(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = Math_DegToRad(WZGR(args, 0));
}
void F_Math_RadToDeg(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result = RadiansToDegrees(WZGR(args, 0));
}
