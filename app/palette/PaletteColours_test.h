#pragma once
// The palette memory's 32 entries in the colours of the system palette in use: the colour table the
// tests' reference pictures are drawn with.

#include <algorithm>
#include <vector>

#include "harness/AppHarness.h"
#include "oam/SpriteImagesReference_test.h"
#include "base/Controller.h"
#include "palette/Palette.h"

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

// Palette memory in which the three own colours of every sub-palette differ from all the others:
// value v of sub-palette p is system colour 0x10 v + p + 1, the shared background black. A picture
// drawn in a neighbouring sub-palette shows other colours.
inline void DistinctPalette()
{
    for (int entry = 31; entry >= 0; --entry) {
        const int value = entry % 4, subpalette = entry / 4;
        krl::CallScript(SetIndexedColor, entry, value == 0 ? 0x0F : 0x10 * value + subpalette + 1);
    }
    g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
}
