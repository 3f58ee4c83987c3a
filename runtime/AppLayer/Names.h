#pragma once
// Name records registered where they are used: the first mention of FunctionName<"string_upper">()
// or VariableName<"hp">() anywhere in the program creates the one record of that name and lists it
// in Program::Default() before main runs, so the loader fills its id at start and the code reads the
// id without a look-up. No hand-kept list of the names a program uses.

#include <algorithm>
#include <cstddef>

#include "AppLayer/Program.h"

namespace krl {

// A text usable as a template argument: FunctionName<"game_end">.
template <size_t Size>
struct FixedName {
    constexpr FixedName(const char (&text)[Size]) { std::copy_n(text, Size, this->text); }
    char text[Size];
};

namespace detail {

enum class NameKind { Function, Variable, Global };

inline void List(NameKind kind, NameRecord& record)
{
    switch (kind) {
    case NameKind::Function:
        Program::Default().FunctionName(record);
        break;
    case NameKind::Variable:
        Program::Default().VariableName(record);
        break;
    case NameKind::Global:
        Program::Default().GlobalName(record);
        break;
    }
}

template <NameKind Kind, FixedName Name>
struct UsedName {
    static inline NameRecord record{Name.text, -1, 0};
    static inline const bool listed = (List(Kind, record), true);
};

}  // namespace detail

// The record of a built-in (its registry index after load; -1 when the registry has no such name).
template <FixedName Name>
NameRecord& FunctionName()
{
    static_cast<void>(detail::UsedName<detail::NameKind::Function, Name>::listed);
    return detail::UsedName<detail::NameKind::Function, Name>::record;
}

// The record of a variable (its variable id after load).
template <FixedName Name>
NameRecord& VariableName()
{
    static_cast<void>(detail::UsedName<detail::NameKind::Variable, Name>::listed);
    return detail::UsedName<detail::NameKind::Variable, Name>::record;
}

// The record of a global variable, listed among the program's global names: the loader gives the
// global object a slot for each, so the global object can hold them.
template <FixedName Name>
NameRecord& GlobalVariableName()
{
    static_cast<void>(detail::UsedName<detail::NameKind::Global, Name>::listed);
    return detail::UsedName<detail::NameKind::Global, Name>::record;
}

// A member name known where the code is written: v.Member(krl::Field<"hp">). The access takes the
// variable id from the name's record instead of looking the name up.
template <FixedName Name>
struct FieldName {
};
template <FixedName Name>
inline constexpr FieldName<Name> Field{};

}  // namespace krl
