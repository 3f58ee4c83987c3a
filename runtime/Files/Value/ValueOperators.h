#pragma once
// Support of the value operators (RValue::operator+= and its family, declared in Value.h).

#include <cmath>
#include <cstdint>

struct RValue;

// Reports "invalid type for <operator> ..." with the text form and kind number of both values.
// The operator is not performed.
void Operator_ReportInvalidTypes(const char* operatorText, const RValue* left, const RValue* right);

// Fast path of the real remainder (fmod, the sign of the dividend) for whole numbers below 2^53
// and a non-zero divisor, where the integer remainder is exact and equals fmod's, the sign of a zero
// result included. False for every other pair, which takes fmod through RValue::operator%=.
inline bool Operator_RemainderOfWholeReals(double left, double right, double* remainder)
{
    constexpr double EXACT_LIMIT = 9007199254740992.0;
    if (!(std::fabs(left) < EXACT_LIMIT && std::fabs(right) < EXACT_LIMIT))
        return false;
    auto dividend = static_cast<int64_t>(left);
    auto divisor = static_cast<int64_t>(right);
    if (divisor == 0 || static_cast<double>(dividend) != left || static_cast<double>(divisor) != right)
        return false;
    *remainder = std::copysign(static_cast<double>(dividend % divisor), left);
    return true;
}
