#pragma once
// The colour emphasis of the PPU mask register: what its three bits do to a system colour's red,
// green and blue channels.

namespace qor::palette {

struct ChannelFactors {
    double red = 1;
    double green = 1;
    double blue = 1;
};

// Emphasis values: 4 x red + 2 x green + blue, 0-7.
inline constexpr int EMPHASIS_VALUES = 8;

// The factors of an emphasis value; a value outside 0-7 leaves the colour as it is.
ChannelFactors EmphasisFactors(int emphasis);

}  // namespace qor::palette
