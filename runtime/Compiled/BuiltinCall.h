#pragma once
// Calls of built-ins that compiled code does not bind directly: by the registry index that a function
// name record resolves to at load. Application code calls through the typed wrappers of
// AppLayer/Builtins.h, which list the record where it is used.
//
//     CallBuiltin(krl::FunctionName<"string_upper">(), self, other, result, text);

#include <concepts>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/CompiledLink.h"

template <typename... Arguments>
requires(std::same_as<Arguments, RValue>&&...) RValue& CallBuiltin(
    const NameRecord& builtin, CInstance* self, CInstance* other, RValue& result, const Arguments&... arguments)
{
    // The built-in receives bit copies and never writes through these pointers.
    RValue* pointers[sizeof...(Arguments) + 1] = {const_cast<RValue*>(&arguments)..., nullptr};
    return Function_CallBuiltin(self, other, result, static_cast<int>(sizeof...(Arguments)), builtin.id, pointers);
}
