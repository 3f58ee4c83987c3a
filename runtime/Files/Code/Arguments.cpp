/*
 * Converts the arguments of built-in functions to C++ types, raising an error that names the
 * built-in, the argument and its kind when a value does not fit. The number getters share
 * ReadNumber, which yields a real or an integer in a NumberArgument, and each getter then narrows
 * it in its own way. Strings and objects take one detour through JS_ToNumber and come back to
 * ReadNumber as plain numbers. Results that need storage, such as text forms and wrapped methods,
 * are placed in the scratch arena.
 */
#include "Files/Code/Arguments.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "Files/Debug/Console.h"
#include "Files/Value/Error.h"
#include "Files/Value/JSConversions.h"
#include "Files/Value/ScratchArena.h"
#include "Files/Value/String.h"
#include "Files/Value/TextBuilder.h"

const char* g_CurrentBuiltinName = "";

namespace {

constexpr int DEBUG_OUTPUT_SIZE = 1024;

// The format must take the built-in's name, a number and the kind's name, in that order (%s, %d,
// %s).
void ReportIncorrectType(RValue* args, int index, const char* format)
{
    Error_Raise(format, g_CurrentBuiltinName, index + 1, RValue::KindName(&args[index]));
}

// ---- Truncation as the processor does it: NaN and out-of-range values give the lowest integer ----
// (TruncateToInt64 is in the header, for WZGI32's inline part.)

int32_t TruncateToInt32(double real)
{
    // The lower bound is one below INT32_MIN because the fraction is dropped: -2147483648.5 still
    // truncates to INT32_MIN. The test is written as a negation so that NaN, which fails both
    // comparisons, takes this branch too.
    if (!(real > -2147483649.0 && real < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(real);
}

// ---- Number arguments ----

enum class SignedText { Rejected, Accepted };

// An accepted number argument before the getter narrows it: a real or an integer.
struct NumberArgument {
    // False by default, so returning {} means the argument was rejected.
    bool valid = false;
    // Tells which of the two fields below holds the value; the other stays 0. Integers are kept
    // apart because a double cannot hold every 64-bit integer.
    bool isReal = false;
    double real = 0.0;
    int64_t integer = 0;
};

NumberArgument RealArgument(double real) { return {true, true, real, 0}; }
NumberArgument IntegerArgument(int64_t integer) { return {true, false, 0.0, integer}; }

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

// Looks only at the first character or two: "12" passes, while " 1", ".5" and "abc" fail. "-5"
// passes only when signed text is accepted. What follows the digit is left to the conversion.
bool PassesDigitRule(const RValue& value, SignedText signedText)
{
    const char* text = value.pRefString != nullptr ? value.pRefString->text : nullptr;
    if (text == nullptr)
        return false;
    if (IsDigit(text[0]))
        return true;
    // Reading text[1] stays within the text: text[0] is '-', so the terminator comes at index 1 at
    // the earliest.
    return signedText == SignedText::Accepted && text[0] == '-' && IsDigit(text[1]);
}

// Declared early because it and ConvertThroughToNumber call each other.
NumberArgument ReadNumber(const RValue& value, SignedText signedText, bool wantInt64);

NumberArgument ConvertThroughToNumber(const RValue& value, bool wantInt64)
{
    RValue number;
    if (JS_ToNumber(&number, &value, wantInt64) != JS_STATUS_DONE)
        return {};
    // Only a real or a 64-bit integer goes back to ReadNumber, and neither leads here again, so
    // the recursion ends after one round.
    const uint32_t kind = number.Kind();
    if (kind != VALUE_REAL && kind != VALUE_INT64)
        return {};
    return ReadNumber(number, SignedText::Rejected, wantInt64);
}

NumberArgument ReadNumber(const RValue& value, SignedText signedText, bool wantInt64)
{
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        // A boolean keeps its value in the same double as a real.
        return RealArgument(value.val);
    case VALUE_INT32:
    case VALUE_REF:
        return IntegerArgument(value.v32);
    case VALUE_INT64:
        return IntegerArgument(value.v64);
    case VALUE_STRING:
        // The digit rule is checked before the conversion, so text that fails it is rejected even
        // if JS_ToNumber could make a number of it.
        return PassesDigitRule(value, signedText) ? ConvertThroughToNumber(value, wantInt64) : NumberArgument{};
    case VALUE_OBJECT:
        return ConvertThroughToNumber(value, wantInt64);
    default:
        return {};
    }
}

}  // namespace

// ---- Number getters ----

float WZGFSlow(RValue* args, int index)
{
    // The one number getter that accepts a minus sign in text.
    const NumberArgument number = ReadNumber(args[index], SignedText::Accepted, false);
    if (!number.valid) {
        ReportIncorrectType(args, index, "%s argument %d incorrect type (%s) expecting a Number (WZGF)");
        return 0.0f;
    }
    // A float has 24 bits of precision, so larger integers are rounded: 16777217 becomes 16777216.
    return number.isReal ? static_cast<float>(number.real) : static_cast<float>(number.integer);
}

double WZGR(RValue* args, int index)
{
    const NumberArgument number = ReadNumber(args[index], SignedText::Rejected, false);
    if (!number.valid) {
        ReportIncorrectType(args, index, "%s argument %d incorrect type (%s) expecting a Number (WZGR)");
        return 0.0;
    }
    return number.isReal ? number.real : static_cast<double>(number.integer);
}

int32_t WZGI32Slow(RValue* args, int index)
{
    const NumberArgument number = ReadNumber(args[index], SignedText::Rejected, false);
    if (!number.valid) {
        ReportIncorrectType(args, index, "%s argument %d incorrect type (%s) expecting a Number (WZGI32)");
        return 0;
    }
    const int64_t whole = number.isReal ? TruncateToInt64(number.real) : number.integer;
    // Keeps the low 32 bits, so large values wrap and do not saturate: 3000000000 becomes
    // -1294967296. NaN has become INT64_MIN by now, whose low half is 0.
    return static_cast<int32_t>(static_cast<uint32_t>(whole));
}

uint32_t WZGU32(RValue* args, int index)
{
    const NumberArgument number = ReadNumber(args[index], SignedText::Rejected, false);
    if (!number.valid) {
        ReportIncorrectType(args, index, "%s argument %d incorrect type (%s) expecting a Number (WZGU32)");
        return 0;
    }
    if (!number.isReal)
        return static_cast<uint32_t>(number.integer);
    // Negative reals are truncated to 32 bits: -1.0 gives 4294967295, and anything below the
    // 32-bit range gives 2147483648. NaN fails this test and ends as 0 through the 64-bit path
    // below.
    if (number.real < 0)
        return static_cast<uint32_t>(TruncateToInt32(number.real));
    return static_cast<uint32_t>(TruncateToInt64(number.real));
}

int64_t Arg_GetInt64(RValue* args, int index)
{
    // Asks the conversion for a 64-bit integer, so that long digit strings such as "123456789012"
    // keep their value.
    const NumberArgument number = ReadNumber(args[index], SignedText::Rejected, true);
    if (!number.valid) {
        ReportIncorrectType(args, index, "%s argument %d incorrect type (%s) expecting a Number");
        return 0;
    }
    return number.isReal ? TruncateToInt64(number.real) : number.integer;
}

// ---- Boolean, pointer and text getters ----

bool WZGBSlow(RValue* args, int index)
{
    const RValue& value = args[index];
    switch (value.Kind()) {
    case VALUE_REAL:
        return value.val > 0.5;
    case VALUE_BOOL:
        // Any value but zero counts, even NaN, whereas a real must exceed 0.5.
        return value.val != 0.0;
    case VALUE_INT32:
    case VALUE_REF:
        // Negative integers are false, unlike in C++.
        return value.v32 > 0;
    case VALUE_INT64:
        return value.v64 > 0;
    case VALUE_PTR:
    case VALUE_OBJECT:
        return value.ptr != nullptr;
    case VALUE_UNDEFINED:
        // Undefined counts as false without a report; strings, arrays and null are reported below.
        return false;
    default:
        ReportIncorrectType(args, index, "%s argument %d incorrect type (%s) expecting a Boolean (WZGB)");
        return false;
    }
}

int64_t Arg_GetPtrOrNumber(RValue* args, int index)
{
    const RValue& value = args[index];
    switch (value.Kind()) {
    case VALUE_REAL:
        return TruncateToInt64(value.val);
    case VALUE_INT32:
    case VALUE_REF:
        return value.v32;
    case VALUE_INT64:
    case VALUE_PTR:
        // A pointer is read through the 64-bit integer that shares its storage, giving the address
        // as a number.
        return value.v64;
    default:
        ReportIncorrectType(args, index, "%s argument %d incorrect type (%s) expecting a Number or Pointer");
        // The fallback is -1 here, where the number getters give 0.
        return -1;
    }
}

void* Arg_GetPtr(RValue* args, int index)
{
    if (args[index].Kind() == VALUE_PTR)
        return args[index].ptr;
    ReportIncorrectType(args, index, "%s argument %d incorrect type (%s) expecting a Pointer");
    return nullptr;
}

const char* WZGS(RValue* args, int index)
{
    const RValue& value = args[index];
    switch (value.Kind()) {
    case VALUE_STRING:
        if (value.pRefString == nullptr || value.pRefString->text == nullptr)
            return String_Empty();
        // Borrowed from the argument's own string, so it lasts only as long as that string does.
        return value.pRefString->text;
    case VALUE_REAL:
    case VALUE_BOOL:
    case VALUE_ARRAY:
    case VALUE_UNDEFINED:
    case VALUE_OBJECT:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_REF: {
        TextBuilder text;
        text.AppendValue(value);
        // Counts the terminator, which the copy needs. The copy itself is needed because the
        // builder, and its text with it, ends with this block.
        const size_t size = strlen(text.Text()) + 1;
        char* copy = static_cast<char*>(ScratchArena_Alloc(size));
        if (copy == nullptr)
            return String_Empty();
        memcpy(copy, text.Text(), size);
        return copy;
    }
    default:
        ReportIncorrectType(args, index, "%s argument %d incorrect type (%s) expecting a String (WZGS)");
        return String_Empty();
    }
}

// ---- Arrays, structs and methods ----

RefDynamicArrayOfRValue* Arg_GetArray(RValue* args, int index, bool mustBeMutable)
{
    const RValue& value = args[index];
    // An array value without an array behind it is reported as not an array, which also guards the
    // flag test below.
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr) {
        Error_Raise("%s :: argument %d is not an array", g_CurrentBuiltinName, index);
        return nullptr;
    }
    if (mustBeMutable && (value.pRefArray->flags & ARRAY_FLAG_IMMUTABLE) != 0) {
        Error_Raise("%s :: argument %d cannot be an immutable array", g_CurrentBuiltinName, index);
        return nullptr;
    }
    return value.pRefArray;
}

WZObjectBase* Arg_GetStruct(RValue* args, int index)
{
    const RValue& value = args[index];
    // Instances are objects too, so the object's own kind has to be checked after the pointer is
    // known not to be null.
    if (value.kind == VALUE_OBJECT && value.pObj != nullptr && value.pObj->objectKind != OBJECT_KIND_INSTANCE)
        return value.pObj;
    ReportIncorrectType(args, index, "%s argument %d incorrect type (%s) needs to be a struct");
    return nullptr;
}

RValue* Arg_GetMethod(RValue* args, int index, CInstance* self, CInstance* other)
{
    RValue& value = args[index];
    if (!RValue_IsMethodOrFunction(&value)) {
        Error_Raise("%s :: argument %d is neither a method or a function", g_CurrentBuiltinName, index);
        return nullptr;
    }
    // Already a method object: the caller gets the argument itself, not a copy. What remains is a
    // function index, which has to be wrapped.
    if (value.Kind() == VALUE_OBJECT)
        return &value;
    // Scratch memory is handed out unaligned (texts share it).
    void* memory = ScratchArena_Alloc(sizeof(RValue) + alignof(RValue) - 1);
    // Returns null without raising an error here, so callers must handle null even when nothing
    // was reported.
    if (memory == nullptr)
        return nullptr;
    // Rounds up to the next multiple of the alignment: with an alignment of 8, address 13 becomes
    // (13 + 7) & ~7 = 16. The alignof(RValue) - 1 extra bytes requested above make room for the
    // shift.
    const uintptr_t aligned
        = (reinterpret_cast<uintptr_t>(memory) + alignof(RValue) - 1) & ~(uintptr_t{alignof(RValue)} - 1);
    // Constructed in place first, because scratch memory holds no valid RValue for
    // Method_FromFunctionIndex to write into.
    auto* method = new (reinterpret_cast<void*>(aligned)) RValue();
    Method_FromFunctionIndex(self, other, method, value.ToInt32());
    return method;
}

// ---- Output and errors ----

void Runner_DebugOutput(const char* format, ...)
{
    char text[DEBUG_OUTPUT_SIZE];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // Passed as an argument and not as the format, so a percent sign in the finished text is
    // printed as it is.
    DebugConsole->Output("%s", text);
}

void Error_RaiseText(const char* text) { Error_Raise("%s", text); }
