// Arithmetic on values: the compound forms change the left value in place; the two-operand forms
// apply them to a copy. Integer arithmetic wraps in two's complement; an int32 meeting an int64 is
// sign-extended and gives an int64; a real result of a mixed operation is computed in double.

#include "Files/Value/ValueOperators.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>

#include "Files/Value/Error.h"
#include "Files/Value/String.h"
#include "Files/Value/TextBuilder.h"
#include "Files/Value/Value.h"

namespace {

// N(v): a real's payload, anything else through the conversion.
double AsReal(const RValue& value) { return value.Kind() == VALUE_REAL ? value.val : value.ToReal(); }

// Adds as unsigned because signed overflow is undefined in C++. INT32_MAX + 1 thus becomes
// INT32_MIN. Both operands must have the same type, which is why callers widen an int32 before
// mixing it with an int64.
template <typename T>
T WrapAdd(T left, T right)
{
    using Unsigned = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<Unsigned>(left) + static_cast<Unsigned>(right));
}

// Wraps like WrapAdd, so INT32_MIN - 1 gives INT32_MAX. WrapQuotient also uses it to negate.
template <typename T>
T WrapSubtract(T left, T right)
{
    using Unsigned = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<Unsigned>(left) - static_cast<Unsigned>(right));
}

// The low bits of a product are the same for signed and unsigned factors, so the cast back gives
// the wrapped result: 65536 * 65536 is 0 in 32 bits.
template <typename T>
T WrapMultiply(T left, T right)
{
    using Unsigned = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<Unsigned>(left) * static_cast<Unsigned>(right));
}

// The most negative integer divided by -1 wraps to itself; its remainder is 0.
template <typename T>
T WrapQuotient(T left, T right)
{
    // Dividing the lowest integer by -1 overflows, which is undefined and can trap, so -1 is
    // handled by a wrapping negation. The divisor must not be 0; callers check that first.
    return right == -1 ? WrapSubtract(T{0}, left) : left / right;
}

template <typename T>
T WrapRemainder(T left, T right)
{
    // The built-in % has the same overflow for the lowest integer and -1. Otherwise the remainder
    // takes the sign of the left side: -7 % 3 is -1. A zero divisor must be refused beforehand.
    return right == -1 ? T{0} : left % right;
}

// The integer left operand of += and -=: a real right gives a real; an int64 right widens an int32
// left to int64; any other right is converted to the left's width.
template <typename RealOperation, typename IntegerOperation>
void ApplyToIntegerLeft(RValue* left, const RValue& right, RealOperation real, IntegerOperation integer)
{
    // The branches below differ in what they write. Assigning *left changes the kind, while
    // writing v32 or v64 keeps it. An int32 of 2147483647 plus int64 1 becomes int64 2147483648;
    // plus int32 1 it stays int32 and wraps. A bool holding 1.9 on the right is truncated, so
    // int32 3 becomes 4.
    bool int32Left = left->Kind() == VALUE_INT32;
    if (right.Kind() == VALUE_REAL)
        *left = real(int32Left ? static_cast<double>(left->v32) : static_cast<double>(left->v64), right.val);
    else if (int32Left && right.Kind() == VALUE_INT64)
        *left = integer(int64_t{left->v32}, right.v64);
    else if (int32Left)
        left->v32 = integer(left->v32, right.ToInt32());
    else
        left->v64 = integer(left->v64, right.ToInt64());
}

// An int32 or int64 right operand as a 64-bit integer.
int64_t IntegerOf(const RValue& value) { return value.Kind() == VALUE_INT64 ? value.v64 : int64_t{value.v32}; }

// Returns true when the division must be skipped. The error is already raised by then, and the
// caller leaves its left value as it was.
bool RejectZeroDivisor(int64_t divisor)
{
    if (divisor != 0)
        return false;
    Error_Raise("divide by zero");
    return true;
}

bool RejectZeroModulus(double divisor)
{
    // NaN is refused along with 0, and since -0.0 equals 0 it is refused too.
    if (divisor != 0 && !std::isnan(divisor))
        return false;
    Error_Raise("unable to mod by 0");
    return true;
}

// The repetition text must fit the builder's 32-bit size after its 1.5 growth.
constexpr int64_t LARGEST_REPEATED_TEXT = INT32_MAX / 3 * 2 - 2;

// left (a number) becomes the right text repeated left times; nothing for a count of 0 or less.
void Repeat(RValue* left, const RValue& right)
{
    // Fractions are cut off, so 2.9 repeats twice and a bool holding 0.9 not at all.
    int32_t count = left->ToInt32();
    const char* text = RValue::GetText(&right);
    auto length = static_cast<int32_t>(std::strlen(text));
    // The product is taken in 64 bits, because a count of 3000000 and a length of 1000 would
    // already overflow an int32. An empty text has a product of 0 and passes for any count. On
    // refusal left keeps its number.
    if (count > 0 && int64_t{count} * length > LARGEST_REPEATED_TEXT) {
        Error_Raise("Memory allocation failed: Attempting to allocate %llu bytes\n",
            static_cast<unsigned long long>(int64_t{count} * length + 1));
        return;
    }
    // The result is built separately, so left stays a number until the text is complete.
    TextBuilder builder;
    for (int32_t i = 0; i < count; i++) {
        // Room for the text and its terminator. Only the length is added to used, so the next copy
        // overwrites the terminator: "ab" three times moves used through 2, 4 and 6.
        char* at = builder.Reserve(length + 2);
        std::memcpy(at, text, static_cast<size_t>(length));
        at[length] = 0;
        builder.used += length;
    }
    // Turns left from a number into a string, even when the loop did not run.
    RValue::SetString(left, builder.Text());
}

// Expects the whole kind word, not the masked Kind(). A number with extra high bits fails this
// test, and operator*= then parses the text as a number instead of repeating it.
bool IsRepetitionKindWord(uint32_t kindWord)
{
    return kindWord == VALUE_REAL || kindWord == VALUE_INT32 || kindWord == VALUE_INT64 || kindWord == VALUE_BOOL;
}

}  // namespace

void Operator_ReportInvalidTypes(const char* operatorText, const RValue* left, const RValue* right)
{
    // Two builders are needed because both texts must still exist when Error_Raise formats them.
    TextBuilder leftText;
    TextBuilder rightText;
    leftText.AppendValue(*left);
    rightText.AppendValue(*right);
    Error_Raise("invalid type for %s lhs=%s (type=%d), rhs=%s (type=%d)", operatorText, leftText.Text(),
        static_cast<int>(left->Kind()), rightText.Text(), static_cast<int>(right->Kind()));
}

// ---- Compound forms ----

RValue& RValue::operator+=(const RValue& right)
{
    // The left kind chooses the branch, and with it mostly the kind of the result. A refused pair
    // is reported and leaves the left value unchanged.
    switch (Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        // Writing only val keeps the kind, so true += 1 is a bool holding 2.
        val += AsReal(right);
        break;
    case VALUE_STRING:
        // Text is never converted here: "1" += 2 is reported, although -= would parse the same
        // string.
        if (right.Kind() != VALUE_STRING) {
            Error_Raise("unable to add a number to string");
        } else {
            // The left value is both the first source and the destination, so String_Join has to
            // handle that overlap.
            String_Join(this, this, &right);
        }
        break;
    case VALUE_INT32:
    case VALUE_INT64:
        // The generic lambda serves both widths: ApplyToIntegerLeft calls it with two int32 or two
        // int64 operands, and its return type decides what is stored.
        ApplyToIntegerLeft(this, right, std::plus<double>(), [](auto a, auto b) { return WrapAdd(a, b); });
        break;
    default:
        Operator_ReportInvalidTypes("+=", this, &right);
        break;
    }
    return *this;
}

RValue& RValue::operator-=(const RValue& right)
{
    switch (Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        val -= AsReal(right);
        break;
    case VALUE_STRING: {
        // A string left is parsed, so "12" -= 2 leaves the real 10. Reading it into a local first
        // fixes the order: errors about the left come before those about the right.
        double left = ToReal();
        *this = left - AsReal(right);
        break;
    }
    case VALUE_INT32:
    case VALUE_INT64:
        ApplyToIntegerLeft(this, right, std::minus<double>(), [](auto a, auto b) { return WrapSubtract(a, b); });
        break;
    default:
        Operator_ReportInvalidTypes("-=", this, &right);
        break;
    }
    return *this;
}

RValue& RValue::operator*=(const RValue& right)
{
    // Must come before the switch, which would parse the text as a number. 3 *= "ab" gives
    // "ababab", while a string on the left reaches the default branch and is reported.
    if (right.Kind() == VALUE_STRING && IsRepetitionKindWord(kind)) {
        Repeat(this, right);
        return *this;
    }
    switch (Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        val *= AsReal(right);
        break;
    case VALUE_INT32:
        // Two int32 stay int32 and wrap: 100000 * 100000 gives 1410065408, while an int64 factor
        // gives the full 10000000000. A bool or string factor makes the result real, unlike +=,
        // which keeps the integer kind.
        if (right.Kind() == VALUE_INT32)
            v32 = WrapMultiply(v32, right.v32);
        else if (right.Kind() == VALUE_INT64)
            *this = WrapMultiply(int64_t{v32}, right.v64);
        else
            *this = static_cast<double>(v32) * AsReal(right);
        break;
    case VALUE_INT64:
        if (right.Kind() == VALUE_INT32 || right.Kind() == VALUE_INT64)
            v64 = WrapMultiply(v64, IntegerOf(right));
        else
            *this = static_cast<double>(v64) * AsReal(right);
        break;
    default:
        Operator_ReportInvalidTypes("*=", this, &right);
        break;
    }
    return *this;
}

RValue& RValue::operator/=(const RValue& right)
{
    uint32_t rightKind = right.Kind();
    switch (Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        // Refusing a pointer here names the operator and both operands, and keeps val. Other
        // divisors are not checked for 0, so 1.0 /= 0.0 gives infinity without a report.
        if (rightKind == VALUE_PTR)
            Operator_ReportInvalidTypes("/=", this, &right);
        else
            val /= AsReal(right);
        break;
    case VALUE_STRING: {
        double left = ToReal();
        *this = left / AsReal(right);
        break;
    }
    case VALUE_INT32:
        // Two integers divide as integers, truncating toward zero: 7 / 2 is 3 and -7 / 2 is -3. A
        // real 2.0 on the right gives the real 3.5.
        if (rightKind == VALUE_INT32) {
            // The zero test has to run before WrapQuotient, which handles -1 but not 0.
            if (!RejectZeroDivisor(right.v32))
                v32 = WrapQuotient(v32, right.v32);
        } else if (rightKind == VALUE_INT64) {
            if (!RejectZeroDivisor(right.v64))
                *this = WrapQuotient(int64_t{v32}, right.v64);
        } else {
            *this = static_cast<double>(v32) / AsReal(right);
        }
        break;
    case VALUE_INT64:
        if (rightKind == VALUE_PTR) {
            Operator_ReportInvalidTypes("/=", this, &right);
        } else if (rightKind == VALUE_INT32 || rightKind == VALUE_INT64) {
            // IntegerOf widens an int32 divisor, so one check and one division serve both widths.
            if (!RejectZeroDivisor(IntegerOf(right)))
                v64 = WrapQuotient(v64, IntegerOf(right));
        } else {
            *this = static_cast<double>(v64) / AsReal(right);
        }
        break;
    default:
        Operator_ReportInvalidTypes("/=", this, &right);
        break;
    }
    return *this;
}

RValue& RValue::operator%=(const RValue& right)
{
    uint32_t rightKind = right.Kind();
    uint32_t leftKind = Kind();
    bool integerLeft = leftKind == VALUE_INT32 || leftKind == VALUE_INT64;
    bool knownLeft = integerLeft || leftKind == VALUE_REAL || leftKind == VALUE_BOOL || leftKind == VALUE_STRING;
    // Settles unsupported kinds first, so the code below can rely on the left being an integer,
    // real, bool or string.
    if (!knownLeft || (rightKind == VALUE_PTR && leftKind != VALUE_STRING)) {
        Operator_ReportInvalidTypes("%=", this, &right);
        return *this;
    }

    if (integerLeft && (rightKind == VALUE_INT32 || rightKind == VALUE_INT64)) {
        // Widening keeps the value, so a single zero test covers both divisor widths.
        int64_t divisor = IntegerOf(right);
        if (divisor == 0) {
            Error_Raise("unable to mod by 0");
        } else if (leftKind == VALUE_INT32 && rightKind == VALUE_INT32) {
            // Two int32 keep the int32 kind; if either side is int64, the assignment below makes
            // the result int64.
            v32 = WrapRemainder(v32, right.v32);
        } else {
            *this = WrapRemainder(IntegerOf(*this), divisor);
        }
        return *this;
    }

    // Every other pair is a real remainder; a real or bool left keeps its kind.
    double left
        = leftKind == VALUE_REAL || leftKind == VALUE_BOOL ? val : (integerLeft ? double(IntegerOf(*this)) : ToReal());
    double divisor = AsReal(right);
    // Checked before anything is stored, so a refused string or integer on the left is not turned
    // into a real.
    if (RejectZeroModulus(divisor))
        return *this;
    // fmod takes the sign of the left: int32 -7 %= 2.5 becomes the real -2. Storing only val is
    // what preserves a bool's kind.
    if (leftKind == VALUE_REAL || leftKind == VALUE_BOOL)
        val = std::fmod(left, divisor);
    else
        *this = std::fmod(left, divisor);
    return *this;
}

// ---- Constant on the right (the whole kind word is tested, without masking) ----

RValue& RValue::operator+=(int right)
{
    switch (kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
        val += right;
        break;
    case VALUE_INT32:
        // The constant is matched to the left's width, so an integer stays an integer and wraps.
        v32 = WrapAdd(v32, int32_t{right});
        break;
    case VALUE_INT64:
        v64 = WrapAdd(v64, int64_t{right});
        break;
    case VALUE_STRING:
        Error_Raise("unable to add a number to string");
        break;
    default: {
        // The report takes values, so the constant is wrapped in a temporary for it to print.
        RValue shown(right);
        Operator_ReportInvalidTypes("+=", this, &shown);
        break;
    }
    }
    return *this;
}

RValue& RValue::operator+=(double right)
{
    // Unlike the int form, a double constant turns an integer left into a real, even when it is
    // whole: int32 2 += 1.0 gives the real 3.
    switch (kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
        val += right;
        break;
    case VALUE_INT32:
        *this = static_cast<double>(v32) + right;
        break;
    case VALUE_INT64:
        *this = static_cast<double>(v64) + right;
        break;
    case VALUE_STRING:
        Error_Raise("unable to add a number to string");
        break;
    default: {
        RValue shown(right);
        Operator_ReportInvalidTypes("+=", this, &shown);
        break;
    }
    }
    return *this;
}

// ---- Two-operand forms: the compound form applied to a copy of the left value ----

namespace {

// Copies first, so the left operand is untouched. When the compound form refuses the pair, the
// result is simply the copy: "a" + 1 reports an error and returns "a".
template <typename Apply>
RValue ApplyToCopy(const RValue& left, Apply apply)
{
    RValue result(left);
    apply(result);
    return result;
}

}  // namespace

RValue RValue::operator+(const RValue& right) const
{
    // Capturing by reference is enough, since the lambda runs and finishes inside ApplyToCopy.
    return ApplyToCopy(*this, [&](RValue& r) { r += right; });
}
RValue RValue::operator-(const RValue& right) const
{
    return ApplyToCopy(*this, [&](RValue& r) { r -= right; });
}
RValue RValue::operator*(const RValue& right) const
{
    return ApplyToCopy(*this, [&](RValue& r) { r *= right; });
}
RValue RValue::operator/(const RValue& right) const
{
    return ApplyToCopy(*this, [&](RValue& r) { r /= right; });
}
RValue RValue::operator%(const RValue& right) const
{
    return ApplyToCopy(*this, [&](RValue& r) { r %= right; });
}
// Uses the int compound form, so int32 5 + 1 stays int32 6, whereas 5 - 1 goes through a temporary
// real and gives the real 4.
RValue RValue::operator+(int right) const
{
    return ApplyToCopy(*this, [&](RValue& r) { r += right; });
}
// These constants go through the value forms as a temporary real.
RValue RValue::operator-(int right) const { return *this - RValue(right); }
RValue RValue::operator-(double right) const { return *this - RValue(right); }
RValue RValue::operator*(int right) const { return *this * RValue(right); }
RValue RValue::operator/(double right) const { return *this / RValue(right); }

// A constant on the left starts the result as a real.
RValue operator+(int left, const RValue& right) { return RValue(left) + right; }
// With the constant as a real on the left, a string on the right is repeated: 2 * "ab" gives
// "abab". With the string on the left the same product is reported as invalid.
RValue operator*(int left, const RValue& right) { return RValue(left) * right; }
RValue operator*(double left, const RValue& right) { return RValue(left) * right; }

// ---- Increment and decrement ----

namespace {
// ++ and -- differ in the sign and in one more way: ++ makes a bool a real, -- keeps the bool kind.
void StepByOne(RValue& value, int step)
{
    switch (value.Kind()) {
    case VALUE_BOOL:
        // The kind changes before the step: ++ on true leaves the real 2, while -- on true leaves
        // a bool holding 0.
        if (step > 0)
            value.kind = VALUE_REAL;
        value.val += step;
        break;
    case VALUE_REAL:
        value.val += step;
        break;
    case VALUE_STRING:
        // The string is replaced by a real: "5" becomes 6 under ++. A text that does not parse is
        // reported and counts as 0, so ++ leaves 1.
        value = value.ToReal() + step;
        break;
    case VALUE_INT32:
        value.v32 = WrapAdd(value.v32, int32_t{step});
        break;
    case VALUE_INT64:
        value.v64 = WrapAdd(value.v64, int64_t{step});
        break;
    default:
        // There is one operand, so it is shown on both sides of the message.
        Operator_ReportInvalidTypes(step > 0 ? "++" : "--", &value, &value);
        break;
    }
}
}  // namespace

RValue& RValue::operator++()
{
    StepByOne(*this, 1);
    return *this;
}

RValue& RValue::operator--()
{
    StepByOne(*this, -1);
    return *this;
}

RValue RValue::operator++(int)
{
    // The copy must be taken before the step, as it is the result. A refused kind is reported, and
    // the returned copy then matches the unchanged value.
    RValue old(*this);
    ++*this;
    return old;
}

RValue RValue::operator--(int)
{
    RValue old(*this);
    --*this;
    return old;
}
