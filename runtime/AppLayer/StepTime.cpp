/*
 * Reads the step state anew on each call; nothing is cached.
 */
#include "AppLayer/StepTime.h"

#include "Files/Run/Step.h"

int64_t krl::StepDelta() { return g_Step.stepDelta; }
