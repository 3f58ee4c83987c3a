#pragma once
// Where bytecode is in its source, from the debug information of the code units: the debug id that
// stepping compares (the code index of a unit with line information, else -1), the source line of an
// instruction offset, that line's text, and the source name a "#line" directive above it gives.

#include <cstdint>
#include <string>

struct CCode;

int32_t Debug_CodeDebugId(const CCode* code);
int32_t Debug_LineForOffset(const CCode* code, int32_t offset);
const char* Debug_LineText(const CCode* code, int32_t offset);
std::string Debug_SourceName(const CCode* code, int32_t offset);
