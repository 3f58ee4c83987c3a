#pragma once
// The script variable a C++ accessor name stands for. A variable whose name is a C++ keyword is
// written with one trailing underscore (public_ for "public"), as the built-in wrappers write theirs
// (bool_); every other name is the variable's own.

#include <cstddef>

#include "AppLayer/Names.h"

namespace krl {

// The name without its trailing underscore, fixed where the code is written.
template <size_t Size>
consteval FixedName<Size> ScriptSpelling(const char (&cppName)[Size])
{
    FixedName<Size> name(cppName);
    if (Size > 2 && name.text[Size - 2] == '_')
        name.text[Size - 2] = '\0';
    return name;
}

// The script's name of the accessor name CppName, for the program's life: SCRIPT_NAME<"public_">.text.
template <FixedName CppName>
inline constexpr auto SCRIPT_NAME = ScriptSpelling(CppName.text);

}  // namespace krl
