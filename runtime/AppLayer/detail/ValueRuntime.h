#pragma once
// The runtime's values, arrays, comparisons, operators and variable slots that the inline paths of
// krl::Value (AppLayer/Value.h) expand to.

#include "Files/Value/Array.h"
#include "Files/Value/ValueCompare.h"
#include "Files/Value/ValueOperators.h"
#include "Files/VariableNames/VariableNames.h"
