#pragma once
// The compiled-code interface whose functions, name records and link record krl::Program lists
// (AppLayer/Program.h).

#include "Files/Code/CompiledCode.h"
#include "Files/Code/CompiledLink.h"
