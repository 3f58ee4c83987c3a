#pragma once
// The text of the header of typed built-in wrappers: one inline function in namespace krl per
// registered built-in, named as the built-in, that calls it through its registry index.
//
// Names: a registered name that is a C++ keyword gets a trailing underscore (bool_); a name that is
// no C++ identifier (the runtime's internal "@@new@@", "$PRINT") gets no wrapper; a name registered
// twice keeps the first registration, as the registry's own look-up does.
// Arity: a built-in of n arguments takes exactly n values, then the call's location; one of any
// number (-1) takes either the location alone or a first value (which carries the location) and any
// number of values after it.

#include <string>
#include <string_view>
#include <vector>

struct RegisteredBuiltin {
    std::string name;
    int argumentCount;  // -1 for any number
};

// The wrapper's C++ name, or the empty text when the built-in gets no wrapper.
std::string WrapperName(std::string_view builtinName);

// The whole header, wrappers in registration order.
std::string WrapperHeader(const std::vector<RegisteredBuiltin>& builtins);
