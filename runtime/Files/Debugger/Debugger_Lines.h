#pragma once
// Where bytecode is in its source, from the debug information of the code units: the debug id that
// stepping compares (the code index of a unit with line information, else -1), the source line of an
// instruction offset and that line's text.

#include <cstdint>

struct CCode;

int32_t Debug_CodeDebugId(const CCode* code);
int32_t Debug_LineForOffset(const CCode* code, int32_t offset);
const char* Debug_LineText(const CCode* code, int32_t offset);
