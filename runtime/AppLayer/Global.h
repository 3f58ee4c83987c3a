#pragma once
// Variables of the global object (not of an instance), named where the code is written:
//
//     krl::SetGlobal<"MouseCheckL">(true);
//     if (krl::Global<"MouseCheckL">().Truthy()) ...
//
// Each name is one of the program's global names (AppLayer/Names.h), so the global object has a
// slot for it whatever else the program declares. The variable is the one that
// variable_global_get, variable_global_exists and code reading `global.name` reach.
//
// A global built-in variable (keyboard_string, keyboard_lastchar, fps...) is not a variable of the
// global object: variable_global_get and variable_global_set only reach a variable of that id there,
// never the input or clock behind it. Its getter and setter are reached by name:
//
//     const krl::Value typed = krl::BuiltinGlobal<"keyboard_string">();
//     krl::SetBuiltinGlobal<"keyboard_string">("");

#include "AppLayer/Names.h"
#include "AppLayer/Value.h"

namespace krl {

namespace detail {

Value ReadGlobal(int id);
void WriteGlobal(int id, const Value& value);
Value ReadBuiltinGlobal(const char* name);
void WriteBuiltinGlobal(const char* name, const Value& value);

}  // namespace detail

// A global that was never set reads as unset.
template <FixedName Name>
Value Global()
{
    return detail::ReadGlobal(detail::VariableIdOf(GlobalVariableName<Name>()));
}

template <FixedName Name>
void SetGlobal(const Value& value)
{
    detail::WriteGlobal(detail::VariableIdOf(GlobalVariableName<Name>()), value);
}

// A name that is no global built-in is reported and reads as unset; writing it, or one without a
// setter, is reported and changes nothing.
template <FixedName Name>
Value BuiltinGlobal()
{
    return detail::ReadBuiltinGlobal(Name.text);
}

template <FixedName Name>
void SetBuiltinGlobal(const Value& value)
{
    detail::WriteBuiltinGlobal(Name.text, value);
}

}  // namespace krl
