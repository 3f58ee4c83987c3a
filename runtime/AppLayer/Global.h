#pragma once
// Variables of the global object (not of an instance), named where the code is written:
//
//     krl::SetGlobal<"MouseCheckL">(true);
//     if (krl::Global<"MouseCheckL">().Truthy()) ...
//
// Each name is one of the program's global names (AppLayer/Names.h), so the global object has a
// slot for it whatever else the program declares. The variable is the one that
// variable_global_get, variable_global_exists and code reading `global.name` reach.

#include "AppLayer/Names.h"
#include "AppLayer/Value.h"

namespace krl {

namespace detail {

// The loader's id for the name; before the loader has run, the id the name has by then.
int GlobalId(const NameRecord& name);
Value ReadGlobal(int id);
void WriteGlobal(int id, const Value& value);

}  // namespace detail

// A global that was never set reads as unset.
template <FixedName Name>
Value Global()
{
    return detail::ReadGlobal(detail::GlobalId(GlobalVariableName<Name>()));
}

template <FixedName Name>
void SetGlobal(const Value& value)
{
    detail::WriteGlobal(detail::GlobalId(GlobalVariableName<Name>()), value);
}

}  // namespace krl
