#pragma once
// The conversions every built-in variable's getter and setter share: the value a setter reads as a
// real, the roundings and truth tests the variables apply to it, the element an index selects, and
// the one-kind results a getter writes. A getter's out value arrives unset; each writer still releases
// what it held, so a getter called on a filled value never leaks.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "Files/Value/Value.h"

// real(v): the payload of a real, else the conversion (which reports its own errors).
inline double BuiltIn_Real(const RValue* value) { return value->Kind() == VALUE_REAL ? value->val : value->ToReal(); }
// round(x): nearest integer, ties to even (the default rounding mode).
inline int32_t BuiltIn_Round(double number) { return Real_ToInt32(std::nearbyint(number)); }
inline int32_t BuiltIn_Trunc(double number) { return Real_ToInt32(number); }
// flag(x): the rounded integer is 1 or more.
inline bool BuiltIn_Flag(double number) { return BuiltIn_Round(number) > 0; }
// nonzero(x): narrowed to a float, rounded, not 0.
inline bool BuiltIn_Nonzero(double number) { return std::nearbyint(static_cast<float>(number)) != 0.0f; }
inline bool BuiltIn_AboveHalf(double number) { return number > 0.5; }

// The element an index selects from count elements: a negative index and the no-index marker compare
// as large unsigned numbers, so both select element 0 like any index past the end.
inline int BuiltIn_Element(int arrayIndex, int count)
{
    return static_cast<uint32_t>(arrayIndex) < static_cast<uint32_t>(count) ? arrayIndex : 0;
}

inline bool BuiltIn_SetReal(RValue* out, double number)
{
    out->FreeOwned();
    out->val = number;
    out->flags = 0;
    out->kind = VALUE_REAL;
    return true;
}
inline bool BuiltIn_SetFlag(RValue* out, bool set) { return BuiltIn_SetReal(out, set ? 1.0 : 0.0); }
inline bool BuiltIn_SetBits(RValue* out, uint32_t kind, uint64_t bits)
{
    out->FreeOwned();
    out->v64 = static_cast<int64_t>(bits);
    out->flags = 0;
    out->kind = kind;
    return true;
}
inline bool BuiltIn_SetUndefined(RValue* out) { return BuiltIn_SetBits(out, VALUE_UNDEFINED, 0); }
inline bool BuiltIn_SetText(RValue* out, const char* text)
{
    RValue::SetString(out, text);
    return true;
}
// A new string of a folder's text with a trailing separator ensured ('/' on this system, so an empty
// text becomes "/").
inline bool BuiltIn_SetFolder(RValue* out, std::string_view text)
{
    std::string folder(text);
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\'))
        folder += '/';
    return BuiltIn_SetText(out, folder.c_str());
}

// Sets or clears bits of a flag word.
inline void BuiltIn_SetBitsIf(uint32_t& word, uint32_t bits, bool set) { word = set ? word | bits : word & ~bits; }
