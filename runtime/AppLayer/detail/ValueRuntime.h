#pragma once
// The runtime's values, arrays, comparisons, operators and variable slots that the inline paths of
// krl::Value (AppLayer/Value.h) expand to.

#include "Files/Code/Array.h"
#include "Files/Code/ValueCompare.h"
#include "Files/Code/ValueOperators.h"
#include "Files/Variable/VariableNames.h"
