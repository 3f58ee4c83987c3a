#pragma once
// Direct calls of built-ins with a self and an other, as the registry makes them: the result arrives
// undefined and the built-in's name is the current built-in name. Shared by every test that calls a
// built-in without registering it, and by the fixtures of the built-in families.

#include <string>
#include <vector>

#include "Files/Code/Arguments.h"
#include "Files/Value/Value.h"

namespace builtin_calls {

inline RValue Call(
    BuiltinFunction function, std::vector<RValue> args = {}, CInstance* self = nullptr, CInstance* other = nullptr)
{
    const char* previousName = g_CurrentBuiltinName;
    g_CurrentBuiltinName = "builtin";
    RValue result;
    result.kind = VALUE_UNDEFINED;
    function(result, self, other, static_cast<int>(args.size()), args.data());
    g_CurrentBuiltinName = previousName;
    return result;
}

inline RValue Text(const std::string& text)
{
    RValue value;
    RValue::SetString(&value, text.c_str());
    return value;
}

inline std::string TextOf(const RValue& value)
{
    return value.Kind() == VALUE_STRING ? RValue::GetText(&value) : "<not a string>";
}

inline RValue ObjectValue(WZObjectBase* object)
{
    RValue value;
    value.pObj = object;
    value.flags = 0;
    value.kind = VALUE_OBJECT;
    return value;
}

inline bool IsUndefined(const RValue& value) { return value.Kind() == VALUE_UNDEFINED; }
inline bool IsBool(const RValue& value, bool expected)
{
    return value.Kind() == VALUE_BOOL && value.val == (expected ? 1.0 : 0.0);
}
inline double RealOf(const RValue& value) { return value.Kind() == VALUE_REAL ? value.val : -12345.0; }

// The texts of an array value, in order.
inline std::vector<std::string> TextsOf(const RValue& value)
{
    std::vector<std::string> texts;
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr)
        return texts;
    for (int i = 0; i < value.pRefArray->length; ++i)
        texts.push_back(TextOf(value.pRefArray->items[i]));
    return texts;
}

}  // namespace builtin_calls
