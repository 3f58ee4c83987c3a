// The general comparison of two values and the comparison operators built on it.
// Results: 0 equal, -1 less, 1 greater or unequal, -2 incomparable (undefined against a number).

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Files/Value/Error.h"
#include "Files/Value/String.h"
#include "Files/Value/Value.h"
#include "Files/Value/ValueCompare.h"

// The operators read this at every call, so a change affects the next comparison; RValue::Compare
// uses the epsilon it is given.
double g_CompareEpsilon = 1e-05;

namespace {

// Matches none of 0, -1 and 1, so every operator except != answers false for it.
constexpr int COMPARE_INCOMPARABLE = -2;

template <typename T>
int SignOfDifference(T left, T right)
{
    // Comparing instead of subtracting avoids overflow: INT_MIN against 1 gives 0 - 1 = -1, where
    // INT_MIN - 1 would not fit an int.
    return (left > right) - (left < right);
}

// Both kinds keep a double in val.
bool IsRealLike(uint32_t kind) { return kind == VALUE_REAL || kind == VALUE_BOOL; }
// A ref counts as an integer here, though CompareNumbers gives it rules of its own.
bool IsInteger(uint32_t kind) { return kind == VALUE_INT32 || kind == VALUE_REF || kind == VALUE_INT64; }
bool IsNumber(uint32_t kind) { return IsRealLike(kind) || IsInteger(kind); }
// The kinds that an array or undefined meets as "a number or a struct".
bool IsNumberOrObject(uint32_t kind) { return IsNumber(kind) || kind == VALUE_OBJECT; }

int CompareRealsExactly(double left, double right)
{
    // No epsilon is applied. Infinities of one sign subtract to NaN and count as equal; a NaN
    // operand gives 1. Opposite infinities leave an infinite difference, whose sign decides.
    double difference = left - right;
    if (std::isnan(difference))
        return std::isinf(left) && std::isinf(right) ? 0 : 1;
    return SignOfDifference(difference, 0.0);
}

// A bool's double truncated toward zero; any payload, even NaN or a huge one, gives an integer.
int64_t TruncateBool(double value)
{
    // The limit lies just under 2^63, about 9.223e18, so the cast below stays in range. The
    // negated test also catches NaN, for which every ordered comparison is false.
    if (!(std::fabs(value) < 9.2e18))
        return std::isnan(value) ? 0 : (value < 0 ? INT64_MIN : INT64_MAX);
    return static_cast<int64_t>(value);
}

// An int32 or ref is its low 32 bits; an int64 its whole payload.
int64_t IntegerOf(const RValue* value)
{
    // Reading v32 sign-extends the low half: a ref of 0x7FF8000000000003 yields 3.
    return value->Kind() == VALUE_INT64 ? value->v64 : static_cast<int64_t>(value->v32);
}

// Picks the precision by the pair of kinds: reals and bools as doubles, a bool against an integer
// as int64, a real against an int64 as doubles, a real against an int32 or ref as floats, and two
// integers by exact order. Both operands must be numbers.
int CompareNumbers(const RValue* left, const RValue* right, double epsilon)
{
    uint32_t leftKind = left->Kind();
    uint32_t rightKind = right->Kind();
    if (IsRealLike(leftKind) && IsRealLike(rightKind))
        return Compare_Reals(left->val, right->val, epsilon);

    if (IsRealLike(leftKind) || IsRealLike(rightKind)) {
        const RValue* realSide = IsRealLike(leftKind) ? left : right;
        const RValue* integerSide = realSide == left ? right : left;
        // The bool loses its fraction and no epsilon applies: a bool holding 1.7 equals the
        // integer 1 and is less than 2.
        if (realSide->Kind() == VALUE_BOOL) {
            int64_t truncated = TruncateBool(realSide->val);
            int64_t integer = IntegerOf(integerSide);
            return realSide == left ? SignOfDifference(truncated, integer) : SignOfDifference(integer, truncated);
        }
        if (integerSide->Kind() == VALUE_INT64) {
            // The real side is read from val and the other converted from v64; the subtraction
            // keeps left minus right, so the sign needs no flipping.
            double leftValue = realSide == left ? left->val : static_cast<double>(left->v64);
            double rightValue = realSide == right ? right->val : static_cast<double>(right->v64);
            return Compare_DifferenceWithEpsilon(leftValue - rightValue, false, epsilon);
        }
        // Single precision drops low bits on both sides: the real 16777217 rounds to 16777216 and
        // equals the int32 16777216.
        float leftValue = realSide == left ? static_cast<float>(left->val) : static_cast<float>(left->v32);
        float rightValue = realSide == right ? static_cast<float>(right->val) : static_cast<float>(right->v32);
        float difference = leftValue - rightValue;
        return Compare_DifferenceWithEpsilon(
            static_cast<double>(difference), std::isinf(leftValue) && std::isinf(rightValue), epsilon);
    }

    bool leftRef = leftKind == VALUE_REF;
    bool rightRef = rightKind == VALUE_REF;
    // Two refs differ even when their low halves agree: 0x100000003 against 3 gives 1.
    if (leftRef && rightRef)
        return SignOfDifference(left->v64, right->v64);
    // A ref and an int32 are unequal even with the same number, and the answer is 1 from either
    // side, so > holds both ways.
    if ((leftRef && rightKind == VALUE_INT32) || (rightRef && leftKind == VALUE_INT32))
        return 1;
    // What remains is int32 or int64 pairs, and a ref against an int64, which uses the low 32 bits
    // of the ref.
    return SignOfDifference(IntegerOf(left), IntegerOf(right));
}

// Text can be missing at two levels: no record, or a record without text.
bool IsMissingText(const RValue* value) { return value->pRefString == nullptr || value->pRefString->text == nullptr; }

int CompareStrings(const RValue* left, const RValue* right)
{
    bool leftMissing = IsMissingText(left);
    bool rightMissing = IsMissingText(right);
    // strcmp must not see a null text. Missing equals missing and empty; against "a" it gives 1
    // from either side, so there is no order between them.
    if (leftMissing || rightMissing) {
        const RValue* other = leftMissing ? right : left;
        return IsMissingText(other) || other->pRefString->text[0] == '\0' ? 0 : 1;
    }
    // strcmp promises a sign and not a size, so its result is reduced to -1, 0 or 1.
    return SignOfDifference(std::strcmp(left->pRefString->text, right->pRefString->text), 0);
}

// The string is converted to the kind of the number it meets; a text that does not convert is
// unequal (1) whatever the order, and with ordering it is reported.
int CompareStringWithNumber(const RValue* string, const RValue* number, bool stringOnLeft, bool ordering)
{
    const char* text = RValue::GetText(string);
    uint32_t numberKind = number->Kind();
    // Equality tests pass ordering as false and so find a mismatch without a report.
    auto failed = [&](const char* format) {
        if (ordering)
            Error_Raise(format, text);
        return 1;
    };
    // The parsed text comes first at each call; the swap restores the operands' real order, so 10
    // parsed on the right of 9 gives -1.
    auto ordered = [stringOnLeft](auto parsed, auto other) {
        return stringOnLeft ? SignOfDifference(parsed, other) : SignOfDifference(other, parsed);
    };

    if (numberKind == VALUE_REAL) {
        double parsed;
        if (!String_ParseReal(text, &parsed))
            return failed("unable to convert string \"%s\" to float");
        // Exact on purpose of the rule for strings: "1.000001" against 1.0 gives 1, though two
        // such reals would be equal within 1e-05.
        return stringOnLeft ? CompareRealsExactly(parsed, number->val) : CompareRealsExactly(number->val, parsed);
    }
    if (numberKind == VALUE_BOOL) {
        bool parsed;
        if (!String_ParseBool(text, &parsed))
            return failed("unable to convert string \"%s\" to bool");
        // The parsed bool becomes 0 or 1 and meets the truncated payload, so "TRUE" equals a bool
        // holding 1.7.
        return ordered(static_cast<int64_t>(parsed), TruncateBool(number->val));
    }
    int64_t parsed;
    if (!String_ParseInt64(text, &parsed))
        return failed("unable to convert string \"%s\" to int64");
    if (numberKind == VALUE_INT64)
        return ordered(parsed, number->v64);
    // Covers int32 and ref. The text is cut to 32 bits: "4294967308" is 2^32 + 12, becomes 12 and
    // equals the int32 12, while against an int64 12 it is greater.
    return ordered(static_cast<int32_t>(parsed), number->v32);
}

int CompareArrayWith(const RValue* array, const RValue* other, bool ordering)
{
    uint32_t otherKind = other->Kind();
    // Arrays are compared by record, not by elements. Two arrays without a record are unequal,
    // because the null test comes first.
    if (otherKind == VALUE_ARRAY)
        return array->pRefArray != nullptr && array->pRefArray == other->pRefArray ? 0 : 1;
    // An array without a record stands for undefined here and equals it.
    if (otherKind == VALUE_UNDEFINED)
        return array->pRefArray == nullptr ? 0 : 1;
    if (ordering && IsNumberOrObject(otherKind))
        Error_Raise("Illegal array use");
    return 1;
}

// Strings, pointers and undefined are left out; against unset they reach the last line of Compare
// and raise nothing.
bool IsComparableWithUnset(uint32_t kind)
{
    return IsNumberOrObject(kind) || kind == VALUE_ARRAY || kind == VALUE_UNSET;
}

}  // namespace

// Tests the pairs of kinds in turn, and the first match decides. When the special kind is on the
// right, the helpers receive the operands swapped; only the string helper is told so, since the
// array results do not depend on side.
int RValue::Compare(const RValue* left, const RValue* right, double epsilon, bool ordering)
{
    uint32_t leftKind = left->Kind();
    uint32_t rightKind = right->Kind();

    if (IsNumber(leftKind) && IsNumber(rightKind))
        return CompareNumbers(left, right, epsilon);
    if (leftKind == VALUE_STRING && rightKind == VALUE_STRING)
        return CompareStrings(left, right);
    if (leftKind == VALUE_STRING && IsNumber(rightKind))
        return CompareStringWithNumber(left, right, true, ordering);
    if (rightKind == VALUE_STRING && IsNumber(leftKind))
        return CompareStringWithNumber(right, left, false, ordering);

    if (leftKind == VALUE_ARRAY
        && (rightKind == VALUE_ARRAY || rightKind == VALUE_UNDEFINED || IsNumberOrObject(rightKind)))
        return CompareArrayWith(left, right, ordering);
    if (rightKind == VALUE_ARRAY && (leftKind == VALUE_UNDEFINED || IsNumberOrObject(leftKind)))
        return CompareArrayWith(right, left, ordering);

    if (leftKind == VALUE_UNDEFINED && rightKind == VALUE_UNDEFINED)
        return 0;
    // No error is raised here, even with ordering.
    if ((leftKind == VALUE_UNDEFINED && IsNumberOrObject(rightKind))
        || (rightKind == VALUE_UNDEFINED && IsNumberOrObject(leftKind)))
        return COMPARE_INCOMPARABLE;

    if (leftKind == rightKind && (leftKind == VALUE_PTR || leftKind == VALUE_OBJECT)) {
        if (left->ptr == right->ptr)
            return 0;
        // The order is reversed: the lower address counts as the greater value.
        return left->ptr < right->ptr ? 1 : -1;
    }

    if ((leftKind == VALUE_UNSET && IsComparableWithUnset(rightKind))
        || (rightKind == VALUE_UNSET && IsComparableWithUnset(leftKind))) {
        Error_Raise("Cannot compare unset variables");
        // When Error_Raise returns, the two count as equal.
        return 0;
    }

    // Pairs without a rule are unequal, and the answer depends on the left kind alone: a real
    // against a pointer gives -1, a string against undefined gives 1.
    return leftKind == VALUE_REAL ? -1 : 1;
}

// ---- Comparison operators ----

namespace {

int CompareWithGlobalEpsilon(const RValue* left, const RValue& right, bool ordering)
{
    // Goes through Compare_Values so that two reals are settled inline without calling
    // RValue::Compare.
    return Compare_Values(*left, right, g_CompareEpsilon, ordering);
}

}  // namespace

// Passing false for ordering keeps == and != free of the conversion and array-use reports; the
// unset report comes regardless.
bool RValue::operator==(const RValue& right) const { return CompareWithGlobalEpsilon(this, right, false) == 0; }
bool RValue::operator!=(const RValue& right) const { return CompareWithGlobalEpsilon(this, right, false) != 0; }
bool RValue::operator<(const RValue& right) const { return CompareWithGlobalEpsilon(this, right, true) == -1; }
bool RValue::operator>(const RValue& right) const { return CompareWithGlobalEpsilon(this, right, true) == 1; }

bool RValue::operator<=(const RValue& right) const
{
    int result = CompareWithGlobalEpsilon(this, right, true);
    // Not written as the negation of >, which would turn the incomparable -2 into true.
    return result == -1 || result == 0;
}

bool RValue::operator>=(const RValue& right) const
{
    int result = CompareWithGlobalEpsilon(this, right, true);
    return result == 0 || result == 1;
}

// Constants on the right are compared as a temporary real.
bool RValue::operator==(int right) const { return *this == RValue(right); }
// The int becomes a real, so an int32 on the left is compared in single precision: Int32(16777217)
// != 16777216 is false.
bool RValue::operator!=(int right) const { return *this != RValue(right); }
bool RValue::operator<(int right) const { return *this < RValue(right); }
bool RValue::operator<=(int right) const { return *this <= RValue(right); }
bool RValue::operator>(int right) const { return *this > RValue(right); }
bool RValue::operator>=(int right) const { return *this >= RValue(right); }
// An exact match for double arguments; the epsilon still applies.
bool RValue::operator==(double right) const { return *this == RValue(right); }
bool RValue::operator!=(double right) const { return *this != RValue(right); }
bool RValue::operator<(double right) const { return *this < RValue(right); }
bool RValue::operator<=(double right) const { return *this <= RValue(right); }
bool RValue::operator>(double right) const { return *this > RValue(right); }
bool RValue::operator>=(double right) const { return *this >= RValue(right); }
