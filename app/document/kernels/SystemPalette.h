#pragma once
// The system palette's 64 colours as the engine numbers them (red in the low byte, then green,
// then blue) and as red, green and blue bytes, the form of raw palette files and undo records.

#include <cstdint>
#include <span>
#include <vector>

namespace qor::document {

constexpr int EngineColour(uint8_t red, uint8_t green, uint8_t blue) { return red | green << 8 | blue << 16; }
constexpr uint8_t ColourChannel(int colour, int channel) { return static_cast<uint8_t>(colour >> (8 * channel)); }

// Three bytes a colour, red first; a colour's bits above blue are dropped.
std::vector<uint8_t> SystemPaletteRgb(std::span<const int> colours);
// The 64 colours of the first bytes; empty when there are fewer than 192.
std::vector<int> SystemPaletteOfRgb(std::span<const uint8_t> rgb);

}  // namespace qor::document
