/*
 * Converts script values to primitives, numbers, 32-bit whole numbers, text and booleans. Apart
 * from the boolean test, an object is first reduced to a primitive by calling its own valueOf or
 * toString, and the converter then runs once more on that result. Those methods can leave a script
 * exception unwinding, so the status travels up through the callers, which check it before they
 * use the output. Text is parsed by hand around std::from_chars, and numbers are laid out from the
 * digits std::to_chars delivers.
 */
#include "Files/Value/JSConversions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "Files/Base/Object.h"
#include "Files/Base/ScriptRef.h"
#include "Files/Services/ObjectServices.h"
#include "Files/Support/Support_UTF8.h"
#include "Files/Value/Error.h"
#include "Files/Value/Property.h"
#include "Files/Value/String.h"
#include "Files/Value/Struct.h"

namespace {
// The longest layout JS_NumberToText builds has 25 characters: a sign, "0.", five zeros and 17
// digits.
constexpr size_t NUMBER_TEXT_SIZE = 256;

void SetUnset(RValue* value)
{
    // Releases the old content first, because the raw writes below would lose track of it.
    value->FreeOwned();
    value->v64 = 0;
    value->flags = 0;
    value->kind = VALUE_UNSET;
}

// ---- ToPrimitive through a method of the object ----

enum class MethodCall { NoPrimitive, Primitive, Unwinding };

// Looks the member up, calls it with the object as self when it is a method, and answers whether the
// result is primitive.
MethodCall CallConversionMethod(WZObjectBase* object, const char* name, RValue* out)
{
    RValue member;
    JS_GetProperty(object, &member, name);
    // A member defined by a getter arrives as an accessor pair; the getter has to run to obtain
    // the method itself.
    if (member.Kind() == VALUE_OBJECT && member.pObj != nullptr
        && member.pObj->objectKind == OBJECT_KIND_ACCESSOR_PAIR) {
        RValue read;
        Accessor_CallGetter(object, &read, &member);
        member = read;
    }
    if (!JS_IsCallable(&member))
        return MethodCall::NoPrimitive;
    // The result is held locally, so `out` changes only when a primitive came back.
    RValue result;
    const int status = Method_Invoke(object, object, &result, static_cast<CScriptRef*>(member.pObj), 0, nullptr);
    if (status == JS_STATUS_UNWINDING)
        return MethodCall::Unwinding;
    // A method that leaves its result unset gives no primitive.
    if (result.Kind() == VALUE_UNSET || !JS_IsPrimitiveKind(result.Kind()))
        return MethodCall::NoPrimitive;
    *out = result;
    return MethodCall::Primitive;
}

// ---- Text to number ----

const char* SkipWhiteSpace(const char* cursor)
{
    while (*cursor != 0) {
        // Decoding moves `next`, and the cursor follows only past white space, so it stops on the
        // first byte of a multi-byte character.
        const char* next = cursor;
        if (!JS_IsWhiteSpace(UTF8_GetChar(&next)))
            break;
        cursor = next;
    }
    return cursor;
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Expects a character JS_IsHexDigit has accepted; whatever is neither 0-9 nor a-f is computed as
// an upper-case digit.
int HexDigitValue(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    return character - 'A' + 10;
}

// Reads a decimal number at the cursor (sign, digits, point, exponent); null when there is none.
const char* ReadDecimal(const char* cursor, double* value)
{
    // The sign is stepped over here because std::from_chars rejects a leading plus; it is applied
    // again at the end.
    const char* digits = cursor;
    if (*digits == '+' || *digits == '-')
        ++digits;
    // Keeps out the words "inf" and "nan" and a second sign, which std::from_chars would accept.
    if (!(*digits >= '0' && *digits <= '9') && *digits != '.')
        return nullptr;
    double magnitude = 0.0;
    const auto [end, error] = std::from_chars(digits, digits + std::strlen(digits), magnitude);
    if (error == std::errc::invalid_argument)
        return nullptr;
    // std::from_chars leaves the magnitude untouched when the number is out of range, so the
    // digits are read again by Text_ToReal. `end` already points past the number.
    if (error == std::errc::result_out_of_range)
        magnitude = std::fabs(Text_ToReal(digits, nullptr));
    *value = *cursor == '-' ? -magnitude : magnitude;
    return end;
}

// The whole text must be one number, with white space allowed around it: " 12 " gives 12, "12px"
// gives NaN.
void TextToNumber(RValue* out, const char* text, bool wantInt64)
{
    const double notANumber = std::nan("");
    const char* cursor = SkipWhiteSpace(text);
    // Empty or blank text counts as 0, not as NaN.
    if (*cursor == 0) {
        *out = 0.0;
        return;
    }
    double value = notANumber;
    const char* end = nullptr;
    bool hexadecimal = false;
    int64_t hexValue = 0;
    // No sign is accepted before the prefix. "-0x10" goes to ReadDecimal, which stops at the x,
    // and the leftover text makes it NaN.
    if (cursor[0] == '0' && (cursor[1] == 'x' || cursor[1] == 'X')) {
        end = cursor + 2;
        if (!JS_IsHexDigit(*end, 16)) {
            *out = notANumber;
            return;
        }
        // Unsigned, so that more than 16 digits wrap with defined behaviour and keep the low 64
        // bits.
        uint64_t accumulated = 0;
        for (; JS_IsHexDigit(*end, 16); ++end)
            accumulated = accumulated * 16 + static_cast<uint64_t>(HexDigitValue(*end));
        hexValue = static_cast<int64_t>(accumulated);
        hexadecimal = true;
    } else if (StartsWith(cursor, "Infinity") || StartsWith(cursor, "+Infinity") || StartsWith(cursor, "-Infinity")) {
        value = *cursor == '-' ? -HUGE_VAL : HUGE_VAL;
        // Eight letters, or nine characters with the sign.
        end = cursor + (*cursor == 'I' ? 8 : 9);
    } else {
        end = ReadDecimal(cursor, &value);
    }
    if (end == nullptr || *SkipWhiteSpace(end) != 0) {
        *out = notANumber;
        return;
    }
    if (!hexadecimal) {
        *out = value;
        return;
    }
    // "0x10" gives the real 16, while "0xFFFFFFFF" is 4294967295, above INT32_MAX, and stays an
    // int64.
    if (wantInt64 || hexValue < INT32_MIN || hexValue > INT32_MAX)
        *out = hexValue;
    else
        *out = static_cast<double>(hexValue);
}

// ---- Whole numbers modulo 2^32 ----

constexpr double TWO_TO_THE_31 = 2147483648.0;
constexpr double TWO_TO_THE_32 = 4294967296.0;

// The value as a number, its whole part taken modulo 2^32 into [0, 2^32); NaN, the infinities and zero
// give 0. `reduced` is left alone when the conversion does not finish.
int ToWholeModulo32(const RValue* value, double* reduced)
{
    RValue number;
    const int status = JS_ToNumber(&number, value, false);
    if (status != JS_STATUS_DONE)
        return status;
    // Large hexadecimal text arrives as an int64 even though a real was asked for, so the payload
    // is read according to its kind.
    const double real = JS_NumberValue(&number);
    // Has to precede std::fmod, which turns an infinity into NaN.
    if (RValue::IsNonFinite(real) || real == 0.0) {
        *reduced = 0.0;
        return JS_STATUS_DONE;
    }
    *reduced = std::fmod(std::trunc(real), TWO_TO_THE_32);
    // std::fmod keeps the sign of its first operand: -1.5 is truncated to -1 and becomes
    // 4294967295 here.
    if (*reduced < 0)
        *reduced += TWO_TO_THE_32;
    return JS_STATUS_DONE;
}

// ---- Number to text ----

size_t CopyText(char* buffer, size_t size, const char* text)
{
    const size_t length = std::strlen(text);
    // Text that does not fit with its terminator is not copied at all; a returned length of `size`
    // or more tells the caller so.
    if (length < size)
        std::memcpy(buffer, text, length + 1);
    return length;
}
}  // namespace

bool JS_IsPrimitiveKind(uint32_t kind)
{
    switch (kind) {
    case VALUE_REAL:
    case VALUE_STRING:
    case VALUE_UNDEFINED:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_NULL:
    case VALUE_BOOL:
    case VALUE_REF:
    // Unset counts as primitive here, which is why CallConversionMethod rejects it separately.
    case VALUE_UNSET:
        return true;
    default:
        return false;
    }
}

bool JS_IsNumberLike(uint32_t kind)
{
    // These are the kinds whose payload JS_NumberValue can read. Null and undefined are left out,
    // although JS_ToNumber turns them into 0.
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL || kind == VALUE_REF;
}

double JS_NumberValue(const RValue* value)
{
    switch (value->Kind()) {
    case VALUE_INT32:
    case VALUE_REF:
        return value->v32;
    case VALUE_INT64:
        // Beyond 2^53 the nearest double is taken, so low digits can be lost.
        return static_cast<double>(value->v64);
    default:
        return value->val;
    }
}

int F_JS_ToPrimitive(RValue* out, const RValue* value, int hint)
{
    const uint32_t kind = value->Kind();
    if (JS_IsPrimitiveKind(kind)) {
        *out = *value;
        return JS_STATUS_DONE;
    }
    if (kind == VALUE_OBJECT)
        return JS_OrdinaryToPrimitive(value->pObj, out, hint);
    // Arrays, for example, end up here. The failed status reaches the caller when Error_Raise
    // returns, as it does while errors are suppressed.
    Error_Raise("unhandled type for F_JS_ToPrimitive (%d)", static_cast<int>(kind));
    return JS_STATUS_FAILED;
}

int JS_OrdinaryToPrimitive(WZObjectBase* object, RValue* out, int hint)
{
    if (object == nullptr) {
        *out = std::nan("");
        return JS_STATUS_DONE;
    }
    // A hint is a value kind, so the integer kinds ask for a number as well.
    const bool numberHint = hint == JS_HINT_NUMBER || hint == VALUE_INT32 || hint == VALUE_INT64;
    const bool isDate = object->classText != nullptr && std::strcmp(object->classText, "Date") == 0;
    if (hint == JS_HINT_STRING || (isDate && !numberHint)) {
        // The first primitive wins, and an unwinding method ends the search before the next one is
        // called.
        for (const char* name : {"toString", "valueOf"}) {
            const MethodCall call = CallConversionMethod(object, name, out);
            if (call == MethodCall::Unwinding)
                return JS_STATUS_UNWINDING;
            if (call == MethodCall::Primitive)
                return JS_STATUS_DONE;
        }
        // Neither method gave a primitive: `out` is untouched and no message is raised here,
        // unlike the valueOf path below, which finishes with NaN.
        return JS_STATUS_FAILED;
    }
    const MethodCall call = CallConversionMethod(object, "valueOf", out);
    if (call == MethodCall::Unwinding)
        return JS_STATUS_UNWINDING;
    if (call == MethodCall::NoPrimitive)
        *out = std::nan("");
    return JS_STATUS_DONE;
}

int JS_ToNumber(RValue* out, const RValue* value, bool wantInt64)
{
    switch (value->Kind()) {
    case VALUE_REAL:
    // A bool keeps its 0 or 1 in the real payload.
    case VALUE_BOOL:
        *out = value->val;
        return JS_STATUS_DONE;
    case VALUE_INT32:
    case VALUE_REF:
        *out = static_cast<double>(value->v32);
        return JS_STATUS_DONE;
    case VALUE_INT64:
        *out = static_cast<double>(value->v64);
        return JS_STATUS_DONE;
    case VALUE_NULL:
    case VALUE_UNDEFINED:
        *out = 0.0;
        return JS_STATUS_DONE;
    case VALUE_STRING: {
        const char* text = RValue::GetText(value);
        TextToNumber(out, text != nullptr ? text : "", wantInt64);
        return JS_STATUS_DONE;
    }
    case VALUE_OBJECT: {
        // An instance converts to its id, and its valueOf is not consulted.
        if (value->pObj != nullptr && value->pObj->objectKind == OBJECT_KIND_INSTANCE) {
            *out = static_cast<double>(g_ObjectServices.instanceId(value->pObj));
            return JS_STATUS_DONE;
        }
        RValue primitive;
        const int status = F_JS_ToPrimitive(&primitive, value, JS_HINT_NUMBER);
        if (status != JS_STATUS_DONE)
            return status;
        // Recurses once at most, since a finished F_JS_ToPrimitive does not deliver an object.
        return JS_ToNumber(out, &primitive, wantInt64);
    }
    default:
        return JS_STATUS_DONE;
    }
}

int JS_ToInt32(RValue* out, const RValue* value)
{
    double reduced = 0.0;
    const int status = ToWholeModulo32(value, &reduced);
    if (status != JS_STATUS_DONE)
        return status;
    // The upper half of the range stands for the negatives: 4294967295 becomes -1 and 2147483648
    // becomes -2147483648.
    if (reduced >= TWO_TO_THE_31)
        reduced -= TWO_TO_THE_32;
    *out = reduced;
    return JS_STATUS_DONE;
}

int JS_ToUint32(RValue* out, const RValue* value)
{
    double reduced = 0.0;
    const int status = ToWholeModulo32(value, &reduced);
    if (status != JS_STATUS_DONE)
        return status;
    *out = reduced;
    return JS_STATUS_DONE;
}

size_t JS_NumberToText(double value, char* buffer, size_t size)
{
    if (std::isnan(value))
        return CopyText(buffer, size, "NaN");
    if (std::isinf(value))
        return CopyText(buffer, size, value > 0 ? "Infinity" : "-Infinity");
    // Also true for -0.0, so negative zero loses its sign.
    if (value == 0.0)
        return CopyText(buffer, size, "0");

    // Shortest round-trip digits and the decimal exponent, from the scientific form "d.ddde+x".
    char scientific[64];
    // The absolute value keeps the sign out of the digits; it is written separately below.
    const auto written
        = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value), std::chars_format::scientific);
    *written.ptr = 0;
    // The shortest round-trip form of a double has at most 17 digits.
    char digits[32];
    int digitCount = 0;
    const char* cursor = scientific;
    for (; *cursor != 'e'; ++cursor) {
        if (*cursor != '.')
            digits[digitCount++] = *cursor;
    }
    const int exponent = std::atoi(cursor + 1);
    // 1234.5 is written as "1.2345e+03", which gives the digits 12345 and a point of 4.
    const int point = exponent + 1;  // digits before the decimal point

    char text[NUMBER_TEXT_SIZE];
    char* end = text;
    if (value < 0)
        *end++ = '-';
    // Whole numbers up to 21 digits, padded with zeros: 1500 has the digits 15 and a point of 4,
    // so two zeros follow.
    if (digitCount <= point && point <= 21) {
        end = std::copy(digits, digits + digitCount, end);
        end = std::fill_n(end, point - digitCount, '0');
    } else if (0 < point && point <= 21) {
        // The point falls inside the digits: 12345 with a point of 4 gives "1234.5".
        end = std::copy(digits, digits + point, end);
        *end++ = '.';
        end = std::copy(digits + point, digits + digitCount, end);
    } else if (-6 < point && point <= 0) {
        *end++ = '0';
        *end++ = '.';
        // 0.00012 has the digits 12 and a point of -3, so three zeros go between "0." and the
        // digits.
        end = std::fill_n(end, -point, '0');
        end = std::copy(digits, digits + digitCount, end);
    } else {
        *end++ = digits[0];
        // A single digit gets no decimal point: 1e21 has a point of 22 and becomes "1e+21".
        if (digitCount > 1) {
            *end++ = '.';
            end = std::copy(digits + 1, digits + digitCount, end);
        }
        *end++ = 'e';
        *end++ = point - 1 < 0 ? '-' : '+';
        // The exponent is written afresh because std::to_chars pads it to two digits: "5e-07"
        // becomes "5e-7".
        end = std::to_chars(end, text + sizeof text, std::abs(point - 1)).ptr;
    }
    *end = 0;
    return CopyText(buffer, size, text);
}

int JS_ToString(RValue* out, const RValue* value)
{
    // `out` is reset before `value` is read, so the two must be different objects. After a failed
    // or unwinding conversion `out` stays unset.
    SetUnset(out);
    switch (value->Kind()) {
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_REF: {
        char text[NUMBER_TEXT_SIZE];
        JS_NumberToText(JS_NumberValue(value), text, sizeof text);
        RValue::SetString(out, text);
        return JS_STATUS_DONE;
    }
    case VALUE_STRING:
        *out = *value;
        return JS_STATUS_DONE;
    case VALUE_UNDEFINED:
        RValue::SetString(out, "undefined");
        return JS_STATUS_DONE;
    case VALUE_NULL:
        RValue::SetString(out, "null");
        return JS_STATUS_DONE;
    case VALUE_BOOL:
        RValue::SetString(out, value->val != 0.0 ? "true" : "false");
        return JS_STATUS_DONE;
    case VALUE_OBJECT: {
        RValue primitive;
        const int status = F_JS_ToPrimitive(&primitive, value, JS_HINT_STRING);
        if (status != JS_STATUS_DONE)
            return status;
        return JS_ToString(out, &primitive);
    }
    // Arrays and unset values get this fixed text, and the conversion still counts as done.
    default:
        RValue::SetString(out, "[[unknown]]");
        return JS_STATUS_DONE;
    }
}

bool JS_ToBoolean(const RValue* value)
{
    const uint32_t kind = value->Kind();
    switch (kind) {
    case VALUE_REAL: {
        // NaN is false, like both zeros.
        return !(value->val == 0.0 || std::isnan(value->val));
    }
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_REF: {
        const double number = JS_NumberValue(value);
        return number != 0.0;
    }
    // True without looking at the object or calling its methods.
    case VALUE_OBJECT:
        return true;
    case VALUE_STRING: {
        const char* text = RValue::GetText(value);
        // Only emptiness matters, so "0" and "false" are both true.
        return text != nullptr && text[0] != 0;
    }
    case VALUE_BOOL:
        return value->val != 0.0;
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return false;
    default:
        Error_Raise("unhandled type (%d) for JS_ToBoolean", static_cast<int>(kind));
        return false;
    }
}

bool JS_IsHexDigit(char character, int count)
{
    static const char lower[] = "0123456789abcdef";
    static const char upper[] = "0123456789ABCDEF";
    // Rejecting the terminator is what ends the digit loop of TextToNumber at the end of the text.
    if (character == 0)
        return false;
    // The bound of 16 keeps the index inside the tables whatever count is passed; a count of 10
    // accepts just the decimal digits.
    for (int i = 0; i < count && i < 16; ++i) {
        if (character == lower[i] || character == upper[i])
            return true;
    }
    return false;
}
