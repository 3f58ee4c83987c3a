#pragma once
// ECMAScript-like conversions and comparisons of values.
//
// Every conversion answers a status: done, failed (a message may have been raised) or unwinding (a
// script exception is unwinding the interpreter). Primitive kinds: real, string, undefined, int32,
// int64, null, bool, ref and unset; number-like kinds: real, int32, int64, bool and ref. Numbers are
// results as reals unless said otherwise.

#include <cstddef>
#include <cstdint>

#include "Files/Value/Value.h"

// Status of a conversion or call.
enum JSStatus : int {
    JS_STATUS_DONE = 0,
    JS_STATUS_FAILED = 1,
    JS_STATUS_UNWINDING = 2,  // a script exception is unwinding the interpreter
};

// Hints of ToPrimitive: the wanted kind.
constexpr int JS_HINT_NUMBER = VALUE_REAL;
constexpr int JS_HINT_STRING = VALUE_STRING;
constexpr int JS_HINT_NONE = -1;

bool JS_IsPrimitiveKind(uint32_t kind);
bool JS_IsNumberLike(uint32_t kind);
// The number an int32, ref or int64 holds as a real; any other kind reads its real payload.
double JS_NumberValue(const RValue* value);

// ---- Conversions ----
int F_JS_ToPrimitive(RValue* out, const RValue* value, int hint);
// "valueOf" / "toString" of an object (the string hint, or a "Date" without a number hint, tries
// "toString" first; the other hints try "valueOf" alone and give NaN when it yields nothing).
int JS_OrdinaryToPrimitive(WZObjectBase* object, RValue* out, int hint);
// `out` becomes a real (an int64 for hexadecimal text when wantInt64 is set or the value leaves the
// int32 range); other kinds leave `out` as it was.
int JS_ToNumber(RValue* out, const RValue* value, bool wantInt64);
int JS_ToInt32(RValue* out, const RValue* value);
int JS_ToUint32(RValue* out, const RValue* value);
int JS_ToString(RValue* out, const RValue* value);
bool JS_ToBoolean(const RValue* value);

// The shortest text that reads back as the same double, laid out as ECMAScript's Number to String
// ("1e+21", "0.1", "-5e-7"); NaN, "Infinity", "-Infinity", and "0" for both zeros. Answers the length.
size_t JS_NumberToText(double value, char* buffer, size_t size);

bool JS_IsWhiteSpace(uint32_t codePoint);
// The character is one of the first `count` digits of "0123456789abcdef" or "0123456789ABCDEF".
bool JS_IsHexDigit(char character, int count);

// ---- Equality and order ----
// == : `out` becomes the real 1 or 0.
int JS_Equals(RValue* out, const RValue* left, const RValue* right);
// ===
bool JS_StrictEquals(const RValue* left, const RValue* right);
bool JS_SameValue(const RValue* a, const RValue* b);
// x < y: `out` becomes the real 1 or 0, or undefined when a NaN is involved.
int JS_LessThan(RValue* out, const RValue* x, const RValue* y, bool leftFirst);
