#pragma once
// The call behind every typed built-in wrapper (AppLayer/BuiltinWrappers.h, generated from the
// registry by tools/builtin-wrappers):
//
//     krl::Value upper = krl::string_upper(name);
//     krl::buffer_poke(page, offset, buffer_u8, 255);
//
// A wrapper's name record joins the program's names, so the loader resolves the built-in's registry
// index once at load, as it does for compiled code, and the first call keeps that entry's function
// and name, so later calls go to the native without the general call's look-up. Each call sets the
// running definition's stack-trace line to the line of the call, passes the running definition's self
// and other, and hands back the result as a Value. Arguments are Values; numbers, bools and texts convert to them.
//
// Outside namespace krl, write krl::round(x), not round(x): unqualified, a wrapper that shares its
// name with a C library function (round, floor, abs, sqrt, random) loses to that function for a plain
// C++ number, and the C function would run instead of the built-in.

#include <concepts>
#include <cstddef>
#include <cstring>
#include <source_location>

#include "AppLayer/Context.h"
#include "AppLayer/Names.h"
#include "AppLayer/Value.h"
#include "AppLayer/detail/BuiltinsRuntime.h"
#include "Compiled/BuiltinCall.h"

namespace krl::detail {

// The first argument of a wrapper of any number of arguments. A trailing location cannot follow a
// pack, so the first argument carries it: converted where the call is written, its default location
// is the line of the call. A Value is passed on as it is, with no counted copy, and nothing else is
// made, so the argument costs two words; anything else is converted into `converted`, a temporary
// that lives to the end of the statement of the call.
struct FirstValue {
    FirstValue(const Value& argument, std::source_location location = std::source_location::current())
        : value(argument), where(location)
    {
    }
    template <typename T>
    requires(!std::same_as<T, Value> && std::constructible_from<Value, const T&>) FirstValue(
        const T& argument, Value&& converted = Value(), std::source_location location = std::source_location::current())
        : value(converted), where(location)
    {
        converted = Value(argument);
    }

    const Value& value;
    std::source_location where;
};

// The arguments after it: a Value as it is, anything else converted.
inline const Value& AsValue(const Value& argument) { return argument; }
template <typename T>
requires(!std::same_as<T, Value> && std::constructible_from<Value, const T&>) Value AsValue(const T& argument)
{
    return Value(argument);
}

// The registry entry of one built-in, looked up on the first call after load (and again only when the
// registry changes), so a call goes straight to the native.
template <FixedName Name>
struct ResolvedBuiltin {
    static inline BuiltinSite site;
};

// The arguments as the built-in receives them: bit copies side by side, no count taken or released.
template <size_t Count>
class BorrowedArguments {
public:
    template <typename... Arguments>
    explicit BorrowedArguments(const Arguments&... arguments)
    {
        size_t at = 0;
        (Borrow(m_slots[at++].value, arguments.Raw()), ...);
    }
    RValue* Values() { return Count > 0 ? &m_slots[0].value : nullptr; }

private:
    // Field by field, not as one 16-byte block: an argument was most often just built by stores of
    // its fields, and a load wider than the stores it reads must wait for them to reach the cache.
    static void Borrow(RValue& slot, const RValue& argument)
    {
        slot.v64 = argument.v64;
        slot.flags = argument.flags;
        slot.kind = argument.kind;
    }

    // A borrowed copy is never released.
    UnreleasedValue m_slots[Count > 0 ? Count : 1];
};

// The call of the built-in a current site holds, with the running definition's self and other;
// always inlined, as the call it stands for must cost no call of its own.
template <typename... Arguments>
[[gnu::always_inline]] inline void CallAtSite(const BuiltinSite& site, RValue& result, const Arguments&... arguments)
{
    BorrowedArguments<sizeof...(Arguments)> borrowed(arguments...);
    Function_CallSite(site, result, CurrentSelf(), CurrentOther(), sizeof...(Arguments), borrowed.Values());
}

// The call of a built-in whose site is out of date: the site is resolved again and the call made,
// or, when the registry has no such built-in, the general call reports the unknown index. Out of
// line, so that the call with a current site keeps self, other and the site in registers.
template <FixedName Name, typename... Arguments>
[[gnu::noinline]] void CallResolvingSite(RValue& result, const Arguments&... arguments)
{
    BuiltinSite& site = ResolvedBuiltin<Name>::site;
    if (Function_ResolveSite(&site, FunctionName<Name>().id)) {
        CallAtSite(site, result, arguments...);
    } else {
        ::CallBuiltin(FunctionName<Name>(), CurrentSelf(), CurrentOther(), result, arguments.Raw()...);
    }
}

template <FixedName Name, typename... Arguments>
requires(std::same_as<Arguments, Value>&&...) Value
    CallBuiltin(std::source_location where, const Arguments&... arguments)
{
    SetLine(where.line());
    // The built-in stores its result straight into the value handed back.
    return Value::StoredBy([&](RValue& result) {
        const BuiltinSite& site = ResolvedBuiltin<Name>::site;
        if (Function_SiteIsCurrent(site, FunctionName<Name>().id)) [[likely]] {
            CallAtSite(site, result, arguments...);
        } else {
            CallResolvingSite<Name>(result, arguments...);
        }
    });
}

}  // namespace krl::detail
