// Rounding, signs, roots, powers and logarithms.

#include "Files/Function/Function_Math.h"

#include <cmath>

#include "Files/Code/Arguments.h"
#include "Files/Value/Error.h"

namespace {

constexpr double TWO_TO_THE_63 = 9223372036854775808.0;

// Nearest integer, ties to even, through a 64-bit integer: -0.5 gives +0 and a value outside the
// integer's range gives 0, as the processor's invalid conversion would.
double RoundHalfEven(double x)
{
    if (!std::isfinite(x))
        return x;
    // Follows the current rounding mode, by default to nearest with ties to even: 2.5 gives 2, 3.5
    // gives 4.
    const double rounded = std::nearbyint(x);
    // The upper bound is exclusive: 2^63 is one past the largest int64_t, while -2^63 still fits.
    // Casting a double outside that range would be undefined behaviour.
    if (!(rounded >= -TWO_TO_THE_63 && rounded < TWO_TO_THE_63))
        return 0.0;
    // The integer step drops the sign of zero: nearbyint(-0.5) is -0.0, which becomes 0 and then
    // +0.0.
    return static_cast<double>(static_cast<int64_t>(rounded));
}

}  // namespace

// ---- Helpers for compiled code ----

double Math_Abs(double x) { return std::fabs(x); }

double Math_Sign(double x)
{
    if (x > 0.0)
        return 1.0;
    // NaN fails both comparisons and ends at -1; -0.0 equals 0.0 and comes back as +0.0.
    return x == 0.0 ? 0.0 : -1.0;
}

// ---- Rounding and signs ----

void F_Math_Abs(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = Math_Abs(WZGR(args, 0)); }
void F_Math_Round(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = RoundHalfEven(WZGR(args, 0)); }
void F_Math_Floor(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = std::floor(WZGR(args, 0)); }
void F_Math_Ceil(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = std::ceil(WZGR(args, 0)); }
void F_Math_Sign(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = Math_Sign(WZGR(args, 0)); }

void F_Math_Frac(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double x = WZGR(args, 0);
    // trunc cuts towards zero, so the fraction keeps the sign of x: -1.25 gives -0.25, where floor
    // would give 0.75.
    result = x - std::trunc(x);
}

// ---- Roots, powers and logarithms ----

void F_Math_Sqrt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double x = WZGR(args, 0);
    // Stored before the checks so that both error returns leave a real 0 behind.
    result = 0.0;
    // NaN needs its own test, since x < 0.0 is false for it.
    if (std::isnan(x)) {
        Error_Raise("Cannot apply sqrt to NaN");
        return;
    }
    if (x < 0.0) {
        Error_Raise("Cannot apply sqrt to negative number.");
        return;
    }
    result = std::sqrt(x);
}

void F_Math_Sqr(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double x = WZGR(args, 0);
    result = x * x;
}

void F_Math_Exp(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = std::exp(WZGR(args, 0)); }
void F_Math_Ln(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = std::log(WZGR(args, 0)); }
void F_Math_Log2(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // A quotient of natural logarithms, which may differ from std::log2 in the last bit.
    result = std::log(WZGR(args, 0)) / std::log(2.0);
}
void F_Math_Log10(RValue& result, CInstance*, CInstance*, int, RValue* args) { result = std::log10(WZGR(args, 0)); }

void F_Math_LogN(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double base = WZGR(args, 0);
    // A base of 1 makes the divisor 0, so the result is infinite or NaN and no error is raised.
    result = std::log(WZGR(args, 1)) / std::log(base);
}

void F_Math_Power(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double x = WZGR(args, 0);
    result = std::pow(x, WZGR(args, 1));
}
