#pragma once
// A surface's pixels read back into bytes, RGBA with rows top first, through a buffer made for the read.

#include <cstdint>
#include <vector>

#include "AppLayer/Krl.h"

namespace qor {

std::vector<uint8_t> ReadSurface(const krl::Value& surface, int width, int height);

}  // namespace qor
