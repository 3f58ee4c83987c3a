#pragma once
// The palette memory's 32 entries in the colours of the system palette in use: the colour table the
// tests' reference pictures are drawn with.

#include <algorithm>
#include <vector>

#include "harness/AppHarness.h"
#include "oam/SpriteImagesReference_test.h"
#include "base/Controller.h"

inline reference::ColourTable PaletteMemoryColours()
{
    reference::ColourTable colours{};
    const std::vector<uint8_t> memory = AppHarness::BufferBytes(g.buffer_dat_nes());
    for (size_t entry = 0; entry < colours.size(); ++entry) {
        const krl::Value colour = g.nespalette(std::min<int>(memory[entry], 63));
        colours[entry] = {static_cast<uint8_t>(krl::colour_get_red(colour).Int()),
            static_cast<uint8_t>(krl::colour_get_green(colour).Int()),
            static_cast<uint8_t>(krl::colour_get_blue(colour).Int())};
    }
    return colours;
}
