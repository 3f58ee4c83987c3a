#pragma once
// Calling a library procedure as a C function of `double` and `const char*` parameters returning
// `double` or `char*`, from a table of every shape that may be defined: up to 4 parameters in any
// mix of the two (62 shapes with the two results), and 5 to 16 numbers only (24 more). The shapes
// are compiled in advance; x86-64 passes the numbers and the texts in their own registers, so each
// shape must be called as itself.

#include <cstdint>

constexpr int EXTENSION_MOST_ARGUMENTS = 16;
constexpr int EXTENSION_MOST_MIXED_ARGUMENTS = 4;
constexpr int EXTENSION_CALL_SHAPES = 86;

struct ExtensionCallArguments {
    double numbers[EXTENSION_MOST_ARGUMENTS];
    const char* texts[EXTENSION_MOST_ARGUMENTS];
};

struct ExtensionCallResult {
    double number = 0.0;
    const char* text = nullptr;
};

// Argument i is a text when bit i of textMask is set, else a number (from texts[i] or numbers[i]).
// False, with nothing called, for a shape outside the table (more than 16 arguments, or texts
// beyond 4 arguments).
bool Extension_CallShape(void* procedure, int argc, uint32_t textMask, bool textResult,
    const ExtensionCallArguments& arguments, ExtensionCallResult* result);
