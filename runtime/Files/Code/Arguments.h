#pragma once
// Typed access to a built-in's arguments. Each getter converts argument `index` of the contiguous
// argument array, or reports "<built-in> argument <n> incorrect type (<kind>) ..." through
// Error_Raise and returns its fallback (the built-in carries on when the report returns).
//
// "incorrect type" messages count arguments from 1; the " :: " messages count them from 0.
//
// Digit rule of the number getters: a string is accepted only when its text begins with a decimal
// digit (WZGF also takes '-' then a digit); it and any object are converted with JS_ToNumber and the
// getter is applied again to the number.

#include <cstdint>

#include "Files/Code/CompiledCode.h"

// The name of the built-in being called, set by Function_CallBuiltin; starts every getter message.
extern const char* g_CurrentBuiltinName;

// Reals (and booleans) are most arguments: WZGB, WZGF and WZGI32 read them inline and leave every other
// kind to their slow paths.
bool WZGBSlow(RValue* args, int index);
float WZGFSlow(RValue* args, int index);
inline bool WZGB(RValue* args, int index)
{
    const RValue& value = args[index];
    if (value.Kind() == VALUE_BOOL)
        return value.val != 0.0;
    return value.Kind() == VALUE_REAL ? value.val > 0.5 : WZGBSlow(args, index);
}
inline float WZGF(RValue* args, int index)
{
    return args[index].Kind() == VALUE_REAL ? static_cast<float>(args[index].val) : WZGFSlow(args, index);
}
double WZGR(RValue* args, int index);
// Truncation as the processor does it: NaN and out-of-range values give the lowest integer.
inline int64_t TruncateToInt64(double real)
{
    if (!(real >= -9223372036854775808.0 && real < 9223372036854775808.0))
        return INT64_MIN;
    return static_cast<int64_t>(real);
}
// The low 32 bits of the argument truncated to a 64-bit integer; a real inline.
int32_t WZGI32Slow(RValue* args, int index);
inline int32_t WZGI32(RValue* args, int index)
{
    const RValue& value = args[index];
    if (value.Kind() == VALUE_REAL)
        return static_cast<int32_t>(static_cast<uint32_t>(TruncateToInt64(value.val)));
    return WZGI32Slow(args, index);
}
uint32_t WZGU32(RValue* args, int index);
// Strings give their own text; other accepted kinds their text form in scratch memory, valid until
// the next frame begins.
const char* WZGS(RValue* args, int index);
int64_t Arg_GetInt64(RValue* args, int index);
int64_t Arg_GetPtrOrNumber(RValue* args, int index);
void* Arg_GetPtr(RValue* args, int index);

RefDynamicArrayOfRValue* Arg_GetArray(RValue* args, int index, bool mustBeMutable);
// A struct (object kind other than instance); null otherwise.
WZObjectBase* Arg_GetStruct(RValue* args, int index);
// The method value itself, or for a function index a method value in scratch memory; null otherwise.
RValue* Arg_GetMethod(RValue* args, int index, CInstance* self, CInstance* other);

// ---- Output and errors offered to built-ins and extensions ----
// printf-style, cut at 1023 characters, written through the debug console.
void Runner_DebugOutput(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Raises a runtime error whose message is the text.
void Error_RaiseText(const char* text);
