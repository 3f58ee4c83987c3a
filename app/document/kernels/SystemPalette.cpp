/*
 * Converts a palette between engine colour numbers and a flat run of red, green and blue bytes.
 * The two functions undo each other for 64 colours with no bits above blue.
 */
#include "document/kernels/SystemPalette.h"

#include "document/Nes.h"

namespace qor::document {

namespace {

constexpr int CHANNELS = 3;

}  // namespace

std::vector<uint8_t> SystemPaletteRgb(std::span<const int> colours)
{
    std::vector<uint8_t> rgb;
    rgb.reserve(colours.size() * CHANNELS);
    for (const int colour : colours)
        for (int channel = 0; channel < CHANNELS; ++channel)
            rgb.push_back(ColourChannel(colour, channel));
    return rgb;
}

std::vector<int> SystemPaletteOfRgb(std::span<const uint8_t> rgb)
{
    // Checked before any byte is read; bytes past the 192nd are ignored.
    if (rgb.size() < static_cast<size_t>(nes::SYSTEM_PALETTE_RGB_BYTES))
        return {};
    std::vector<int> colours;
    for (size_t at = 0; at < static_cast<size_t>(nes::SYSTEM_PALETTE_RGB_BYTES); at += CHANNELS)
        colours.push_back(EngineColour(rgb[at], rgb[at + 1], rgb[at + 2]));
    return colours;
}

}  // namespace qor::document
