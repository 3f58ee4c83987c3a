#pragma once
// The skeleton_* and draw_skeleton* built-ins. There is no skeletal-animation runtime here, so no sprite
// ever has skeleton data and no instance a skeleton state: each built-in is registered with its argument
// count and answers what it answers for an instance without a skeleton, with the errors and log lines
// that do not depend on one. Main thread only.

#include "Files/Code/CompiledCode.h"
#include "Files/Function/Function_Registry.h"

void Skeleton_RegisterFunctions();
