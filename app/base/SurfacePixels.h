#pragma once
// A surface's pixels read back into bytes, RGBA with rows top first, through a buffer made for the read;
// and bytes of that form given to a surface the same way.

#include <cstdint>
#include <span>
#include <vector>

#include "AppLayer/Krl.h"

namespace qor {

std::vector<uint8_t> ReadSurface(const krl::Value& surface, int width, int height);
void WriteSurface(const krl::Value& surface, std::span<const uint8_t> pixels);

}  // namespace qor
