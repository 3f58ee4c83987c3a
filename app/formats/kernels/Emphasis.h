#pragma once
// The system palette in use: the loaded one with the PPU mask's greyscale and colour emphasis.

#include <span>
#include <vector>

namespace qor::formats {

// Greyscale first (every colour of a row of 16 takes the row's first colour), then each channel
// times its factor (red, green, blue), at most 255, truncated. Colours are the engine's numbers
// (document/kernels/SystemPalette.h).
std::vector<int> EmphasisPalette(std::span<const int> system, bool grey, std::span<const double, 3> factors);

}  // namespace qor::formats
