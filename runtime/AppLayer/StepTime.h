#pragma once
// The runtime's step time for application code: microseconds between the last two steps, the value
// scripts know as delta_time.

#include <cstdint>

namespace krl {

int64_t StepDelta();

}  // namespace krl
