// The system palette between the engine's colour numbers and red, green, blue bytes.

#include "document/kernels/SystemPalette.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::document;
using Bytes = std::vector<uint8_t>;

TEST(SystemPalette, ColoursAreRedGreenBlueBytes)
{
    // The third colour has bits above blue: 0x7F030201 comes out as 01 02 03, and the 0x7F is
    // lost.
    const std::vector<int> colours{0xDE5800, 0x000001, 0x7F000000 | 0x030201};
    EXPECT_EQ(SystemPaletteRgb(colours), (Bytes{0x00, 0x58, 0xDE, 0x01, 0x00, 0x00, 0x01, 0x02, 0x03}));
    EXPECT_EQ(EngineColour(0x00, 0x58, 0xDE), 0xDE5800);
}

TEST(SystemPalette, SixtyFourColoursFrom192BytesOrNone)
{
    // Eight bytes more than a palette, so the tail must be ignored. Each byte holds its own index:
    // colour 63 starts at byte 189 (0xBD) and reads as 0xBFBEBD.
    Bytes rgb(200);
    for (size_t at = 0; at < rgb.size(); ++at)
        rgb[at] = static_cast<uint8_t>(at);
    const std::vector<int> colours = SystemPaletteOfRgb(rgb);
    ASSERT_EQ(colours.size(), 64u);
    EXPECT_EQ(colours[0], 0x020100);
    EXPECT_EQ(colours[63], 0xBFBEBD);
    EXPECT_EQ(SystemPaletteRgb(colours), Bytes(rgb.begin(), rgb.begin() + 192));
    EXPECT_TRUE(SystemPaletteOfRgb(Bytes(191, 1)).empty());
}

}  // namespace
