// The empty link record of programs that compile no scripts (tests, benchmarks, fuzz targets). Built
// into a library of its own without link-time optimisation data, and linked only by programs that are
// not optimised at link time, so the program's own CompiledLink_Init always wins.

#include "Files/Code/CompiledLink.h"

__attribute__((weak)) void CompiledLink_Init(CompiledLink* link) { *link = CompiledLink{}; }
