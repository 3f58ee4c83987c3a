#pragma once
// Calls from a definition's body, with the running definition's self and other, setting the
// stack-trace line to the line of the call:
//
//     krl::Call<"room_goto">(2);         // a built-in, by the registry index its name record got at load
//     krl::CallScript(EndWith, code);    // a script of this program, directly
//
// Arguments are RValues, numbers, bools or values offering Raw() (krl::Value, arg(i)). The first
// argument carries the caller's line: it is converted where the call is written.

#include <concepts>
#include <source_location>
#include <type_traits>

#include "AppLayer/Define.h"
#include "AppLayer/Names.h"
#include "Compiled/BuiltinCall.h"

namespace krl {

namespace detail {

inline const RValue& ToRaw(const RValue& value) { return value; }
template <RawValue T>
const RValue& ToRaw(const T& value)
{
    return value.Raw();
}
// Numbers are reals, as the script language has them; bools stay bools.
template <typename T>
requires(std::is_arithmetic_v<T>) RValue ToRaw(T value)
{
    if constexpr (std::same_as<T, bool>)
        return RValue(value);
    else
        return RValue(static_cast<double>(value));
}

struct FirstArgument {
    template <typename T>
    FirstArgument(const T& argument, std::source_location where = std::source_location::current())
        : value(ToRaw(argument)), line(where.line())
    {
    }
    RValue value;
    unsigned line;
};

template <FixedName Name, typename... Arguments>
RValue CallBuiltinAt(unsigned line, const Arguments&... arguments)
{
    SetLine(line);
    RValue result;
    CallBuiltin(FunctionName<Name>(), CurrentSelf(), CurrentOther(), result, ToRaw(arguments)...);
    return result;
}

template <typename... Arguments>
requires(std::same_as<Arguments, RValue>&&...) RValue
    CallScriptAt(unsigned line, ScriptFunction script, const Arguments&... arguments)
{
    SetLine(line);
    // The script never writes through these pointers: its writes go to its own copies.
    RValue* pointers[sizeof...(Arguments) + 1] = {const_cast<RValue*>(&arguments)..., nullptr};
    RValue result;
    script(CurrentSelf(), CurrentOther(), result, static_cast<int>(sizeof...(Arguments)), pointers);
    return result;
}

}  // namespace detail

template <FixedName Name>
RValue Call(std::source_location where = std::source_location::current())
{
    return detail::CallBuiltinAt<Name>(where.line());
}

template <FixedName Name, typename... Rest>
RValue Call(detail::FirstArgument first, const Rest&... rest)
{
    return detail::CallBuiltinAt<Name>(first.line, first.value, rest...);
}

inline RValue CallScript(ScriptFunction script, std::source_location where = std::source_location::current())
{
    return detail::CallScriptAt(where.line(), script);
}

template <typename... Rest>
RValue CallScript(ScriptFunction script, detail::FirstArgument first, const Rest&... rest)
{
    return detail::CallScriptAt(first.line, script, first.value, detail::ToRaw(rest)...);
}

}  // namespace krl
