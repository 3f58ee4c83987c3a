#pragma once
// A call of one of this program's scripts, with the running definition's self and other, setting its
// stack-trace line to the line of the call:
//
//     krl::CallScript(ChrTileFlip, page, 5);
//     const krl::Value size = krl::CallScript(UndoStepBack);
//
// The script is called directly: its C++ name is the script's name (KRL_SCRIPT, KRL_DECLARE_SCRIPT).
// Arguments are taken as the built-in wrappers take theirs (AppLayer/Builtins.h): Values, and
// numbers, bools and texts converted to Values. Built-ins are called through their typed wrappers.

#include <concepts>
#include <source_location>

#include "AppLayer/Builtins.h"
#include "AppLayer/Context.h"
#include "AppLayer/Value.h"

namespace krl {

namespace detail {

template <typename... Arguments>
requires(std::same_as<Arguments, Value>&&...) Value
    CallScript(std::source_location where, ScriptFunction script, const Arguments&... arguments)
{
    SetLine(where.line());
    // The script never writes through these pointers: its writes go to its own copies.
    RValue* pointers[sizeof...(Arguments) + 1] = {const_cast<RValue*>(&arguments.Raw())..., nullptr};
    return Value::StoredBy([&](RValue& result) {
        script(CurrentSelf(), CurrentOther(), result, static_cast<int>(sizeof...(Arguments)), pointers);
    });
}

}  // namespace detail

inline Value CallScript(ScriptFunction script, std::source_location where = std::source_location::current())
{
    return detail::CallScript(where, script);
}

template <typename... Rest>
Value CallScript(ScriptFunction script, detail::FirstValue first, const Rest&... rest)
{
    return detail::CallScript(first.where, script, first.value, detail::AsValue(rest)...);
}

}  // namespace krl
