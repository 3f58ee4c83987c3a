#pragma once
// The script variable a C++ accessor name stands for. A variable whose name is a C++ keyword is
// written with one trailing underscore (public_ for "public"), as the built-in wrappers write theirs
// (bool_); every other name is the variable's own.

namespace krl {

// The name without its trailing underscore; the text lives for the program's life.
const char* ScriptVariableName(const char* cppName);

}  // namespace krl
