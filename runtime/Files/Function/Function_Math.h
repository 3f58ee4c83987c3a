/*
 * Ties each maths built-in's script name to its function through two X-macro lists, and declares
 * plain helpers that work on bare numbers or argument pointers. Any macro taking the four fields
 * can expand a list, so the names and counts live in one place. Where a plain numeric helper
 * exists, its built-in reads the arguments and calls it: F_Math_LengthDirX reads two floats and
 * widens what Math_LengthDirX returns. The built-ins share one setting, g_CompareEpsilon, which
 * math_set_epsilon changes and the arcsine and arccosine forms read to decide their domain.
 */
#pragma once
// The maths family: rounding, powers, logarithms, trigonometry, aggregates, 2-D and 3-D geometry and
// the comparison epsilon, with the plain helpers compiled scripts call instead of going through the
// registry. A helper computes bit for bit what its built-in computes.
//
// Each list gives the registered name, the registered argument count, the function and the
// registration flag, in registration order. Numeric arguments are read with WZGR, or with WZGF
// where a built-in computes in single precision (it then returns the float widened). Results are
// reals unless a function says otherwise.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// The count must cover the highest argument index the function reads, because the fixed-count
// functions ignore the count they are passed: clamp reads indexes 0 to 2 and is listed with 3. The
// four entries with -1 loop over the passed count instead and give 0 when it is 0.
#define MATH_BUILTINS(X)                                                                                               \
    X("abs", 1, F_Math_Abs, 0)                                                                                         \
    X("round", 1, F_Math_Round, 0)                                                                                     \
    X("floor", 1, F_Math_Floor, 0)                                                                                     \
    X("ceil", 1, F_Math_Ceil, 0)                                                                                       \
    X("sign", 1, F_Math_Sign, 0)                                                                                       \
    X("frac", 1, F_Math_Frac, 0)                                                                                       \
    X("sqrt", 1, F_Math_Sqrt, 0)                                                                                       \
    X("sqr", 1, F_Math_Sqr, 0)                                                                                         \
    X("exp", 1, F_Math_Exp, 0)                                                                                         \
    X("ln", 1, F_Math_Ln, 0)                                                                                           \
    X("log2", 1, F_Math_Log2, 0)                                                                                       \
    X("log10", 1, F_Math_Log10, 0)                                                                                     \
    X("logn", 2, F_Math_LogN, 0)                                                                                       \
    X("power", 2, F_Math_Power, 0)                                                                                     \
    X("sin", 1, F_Math_Sin, 0)                                                                                         \
    X("cos", 1, F_Math_Cos, 0)                                                                                         \
    X("tan", 1, F_Math_Tan, 0)                                                                                         \
    X("arcsin", 1, F_Math_ArcSin, 0)                                                                                   \
    X("arccos", 1, F_Math_ArcCos, 0)                                                                                   \
    X("arctan", 1, F_Math_ArcTan, 0)                                                                                   \
    X("arctan2", 2, F_Math_ArcTan2, 0)                                                                                 \
    X("dsin", 1, F_Math_DSin, 0)                                                                                       \
    X("dcos", 1, F_Math_DCos, 0)                                                                                       \
    X("dtan", 1, F_Math_DTan, 0)                                                                                       \
    X("darcsin", 1, F_Math_DArcSin, 0)                                                                                 \
    X("darccos", 1, F_Math_DArcCos, 0)                                                                                 \
    X("darctan", 1, F_Math_DArcTan, 0)                                                                                 \
    X("darctan2", 2, F_Math_DArcTan2, 0)                                                                               \
    X("degtorad", 1, F_Math_DegToRad, 0)                                                                               \
    X("radtodeg", 1, F_Math_RadToDeg, 0)                                                                               \
    X("min", -1, F_Math_Min, 0)                                                                                        \
    X("max", -1, F_Math_Max, 0)                                                                                        \
    X("mean", -1, F_Math_Mean, 0)                                                                                      \
    X("median", -1, F_Math_Median, 0)                                                                                  \
    X("clamp", 3, F_Math_Clamp, 1)                                                                                     \
    X("lerp", 3, F_Math_Lerp, 1)

// angle_difference reads two arguments and is registered with two.
#define MATH_GEOMETRY_BUILTINS(X)                                                                                      \
    X("dot_product", 4, F_Math_DotProduct, 0)                                                                          \
    X("dot_product_3d", 6, F_Math_DotProduct3D, 0)                                                                     \
    X("dot_product_normalised", 4, F_Math_DotProductNormalised, 0)                                                     \
    X("dot_product_normalized", 4, F_Math_DotProductNormalised, 0)                                                     \
    X("dot_product_3d_normalised", 6, F_Math_DotProduct3DNormalised, 0)                                                \
    X("dot_product_3d_normalized", 6, F_Math_DotProduct3DNormalised, 0)                                                \
    X("point_distance", 4, F_Math_PointDistance, 0)                                                                    \
    X("point_distance_3d", 6, F_Math_PointDistance3D, 0)                                                               \
    X("point_direction", 4, F_Math_PointDirection, 0)                                                                  \
    X("lengthdir_x", 2, F_Math_LengthDirX, 0)                                                                          \
    X("lengthdir_y", 2, F_Math_LengthDirY, 0)                                                                          \
    X("angle_difference", 2, F_Math_AngleDifference, 0)                                                                \
    X("math_set_epsilon", 1, F_Math_SetEpsilon, 0)                                                                     \
    X("math_get_epsilon", 0, F_Math_GetEpsilon, 0)

// Neither line ends in a semicolon, so the macro has to supply it. The normalised and normalized
// spellings share a function, which is therefore declared twice; C++ allows that for plain
// function declarations.
MATH_BUILTINS(FUNCTION_DECLARE_BUILTIN)
MATH_GEOMETRY_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// ---- Helpers for compiled code ----
// As max and min over count argument pointers.
RValue& Math_Max(RValue& result, int count, RValue** args);
// Both helpers return the result they were given. It may also be one of the arguments, as the
// winner is picked from bit copies and then assigned from the caller's own value. With a count of
// 0 the result is 0 and no pointer is read; otherwise each pointer must lead to a live value.
RValue& Math_Min(RValue& result, int count, RValue** args);
// Clears only the sign: -0.0 becomes +0.0 and NaN stays NaN.
double Math_Abs(double x);
double Math_Cos(double radians);
// Works in double precision and does not wrap: 720 gives about 12.566. The float helpers below use
// a conversion of their own.
double Math_DegToRad(double degrees);
// The direction is in degrees. A result whose fraction is under 1e-4 loses it: length 10 at 90
// degrees gives zero, and 5.00005 becomes 5, but 4.99995 stays.
float Math_LengthDirX(float length, float direction);
// The sine is negated because y grows downwards: length 10 at 90 degrees gives -10, which is up.
float Math_LengthDirY(float length, float direction);
// Gives the direction from the first point to the second. atan2 turns clockwise when y points
// down, so its angle is flipped: from (0, 0) to (1, 1) it is 45 and the result 315. Vertical lines
// bypass atan2 and give exactly 90 or 270; equal points give 0.
float Math_PointDirection(float x1, float y1, float x2, float y2);
// 1, 0 or -1; NaN gives -1.
double Math_Sign(double x);
