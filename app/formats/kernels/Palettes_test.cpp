// The palette kernels: where a .dat kind goes, the background rule, and emphasis with greyscale.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "formats/kernels/Emphasis.h"
#include "formats/kernels/PaletteDat.h"

namespace {

using namespace qor::formats;
using Bytes = std::vector<uint8_t>;

TEST(DatRangeOf, EachKindItsHalfOrBoth)
{
    const struct {
        DatKind kind;
        int offset, count;
    } cases[] = {{DatKind::Background, 0, 16}, {DatKind::Sprites, 16, 16}, {DatKind::Both, 0, 32}};
    for (const auto& c : cases) {
        EXPECT_EQ(DatRangeOf(c.kind).offset, c.offset);
        EXPECT_EQ(DatRangeOf(c.kind).count, c.count);
    }
}

TEST(StorePaletteEntries, EveryFourthEntryTakesTheBackground)
{
    const Bytes bytes{1, 2, 3, 4, 5, 6, 7, 8, 9};
    Bytes palette(12, 0xEE);
    StorePaletteEntries(bytes, 0x0F, palette);
    EXPECT_EQ(palette, (Bytes{0x0F, 2, 3, 4, 0x0F, 6, 7, 8, 0x0F, 0xEE, 0xEE, 0xEE}));
    // A shorter run takes what fits.
    Bytes run(2, 0);
    StorePaletteEntries(bytes, 0x30, run);
    EXPECT_EQ(run, (Bytes{0x30, 2}));
}

TEST(EmphasisPalette, ChannelsScaleCapAndTruncate)
{
    std::vector<int> system(64, 0);
    system[1] = 0x204080;  // blue 0x20, green 0x40, red 0x80
    system[2] = 0x0300F0;
    system[16] = 0x010101;
    system[17] = 0x777777;
    const std::array<double, 3> factors{1.5, 0.5, 2.0};
    const std::vector<int> tinted = EmphasisPalette(system, false, factors);
    ASSERT_EQ(tinted.size(), 64u);
    EXPECT_EQ(tinted[1], 0x4020C0);
    EXPECT_EQ(tinted[2], 0x0600FF);
    EXPECT_EQ(tinted[17], 0xEE3BB2);
    // Greyscale: every colour of a row of 16 takes the row's first colour.
    const std::vector<int> grey = EmphasisPalette(system, true, std::array<double, 3>{1, 1, 1});
    EXPECT_EQ(grey[1], 0);
    EXPECT_EQ(grey[17], 0x010101);
    EXPECT_EQ(grey[31], 0x010101);
}

}  // namespace
