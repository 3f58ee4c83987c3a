#pragma once
// The comparison of two reals within an epsilon, expanded inline, and the fast path of the general
// comparison (RValue::Compare) for two reals. Results: 0 equal, -1 less, 1 greater.

#include <cmath>

#include "Files/Value/Value.h"

// A difference within the epsilon counts as equal; a NaN difference is unequal unless both sides
// were infinities (of one sign, or the difference would not be NaN).
inline int Compare_DifferenceWithEpsilon(double difference, bool bothInfinite, double epsilon)
{
    if (std::isnan(difference))
        difference = bothInfinite ? 0.0 : 2.0 * epsilon;
    if (std::fabs(difference) <= epsilon)
        return 0;
    return difference < 0 ? -1 : 1;
}

// The infinity tests only for a NaN difference: the common case is two finite reals.
inline int Compare_Reals(double left, double right, double epsilon)
{
    const double difference = left - right;
    if (!std::isnan(difference)) [[likely]]
        return Compare_DifferenceWithEpsilon(difference, false, epsilon);
    return Compare_DifferenceWithEpsilon(difference, std::isinf(left) && std::isinf(right), epsilon);
}

// Two reals (kind word exactly 0) inline; every other pair through RValue::Compare.
inline int Compare_Values(const RValue& left, const RValue& right, double epsilon, bool ordering)
{
    if (left.kind == VALUE_REAL && right.kind == VALUE_REAL)
        return Compare_Reals(left.val, right.val, epsilon);
    return RValue::Compare(&left, &right, epsilon, ordering);
}
