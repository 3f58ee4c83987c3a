#pragma once
// A call of a function of an extension library that the game data declares, as a script makes it:
//
//     const bool image = krl::CallExtension<"clipboard_has_imgdata">().Bool();
//     krl::CallExtension<"clipboard_load_pngfile">(path);
//
// The name's record joins the program's names, so the loader resolves its function id once at start
// (scripts first, then extension functions, then built-ins). The arguments are copied for the call and
// released after it. A name that is no extension function, or a function whose library or export did
// not load, gives real 0 and does nothing.

#include <concepts>
#include <source_location>

#include "AppLayer/Builtins.h"
#include "AppLayer/Context.h"
#include "AppLayer/Names.h"
#include "AppLayer/Value.h"

namespace krl {

namespace detail {

// Real 0 unless `id` is an extension function's id; then the extension call's result.
void CallExtensionId(int id, int argc, RValue** arguments, RValue& result);

template <typename... Arguments>
requires(std::same_as<Arguments, Value>&&...) Value
    CallExtension(std::source_location where, const NameRecord& name, const Arguments&... arguments)
{
    SetLine(where.line());
    // The call copies what it passes on: nothing is written through these pointers.
    RValue* pointers[sizeof...(Arguments) + 1] = {const_cast<RValue*>(&arguments.Raw())..., nullptr};
    return Value::StoredBy(
        [&](RValue& result) { CallExtensionId(name.id, static_cast<int>(sizeof...(Arguments)), pointers, result); });
}

}  // namespace detail

template <FixedName Name>
Value CallExtension(std::source_location where = std::source_location::current())
{
    return detail::CallExtension(where, FunctionName<Name>());
}

template <FixedName Name, typename... Rest>
Value CallExtension(detail::FirstValue first, const Rest&... rest)
{
    return detail::CallExtension(first.where, FunctionName<Name>(), first.value, detail::AsValue(rest)...);
}

}  // namespace krl
