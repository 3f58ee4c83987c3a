/*
 * Exercises the import kernel step by step on small literal inputs: the offered area, the fitted
 * size, the rounding helpers, the census and the reduction to four values. Picture lays pixels out
 * as the RGBA bytes TakeCensus reads, and the census then goes to ReduceFew or Cluster4. Those
 * tests pass their colours on without posterising them; the ReduceToGreys tests run the whole
 * chain in place. The tests share helpers but no state, so they can run in any order.
 */
#include "tools/kernels/ClipboardImport.h"

#include <gtest/gtest.h>

#include <set>

namespace qor::tools {
namespace {

// Sixteen tiles to a row: tile 17 lies at (8, 8) and tile 34 at (16, 16).
PagePoint Order8x8(int tile) { return {8 * (tile % 16), 8 * (tile / 16)}; }
// Two 8x8 tiles above each other per 16-tile pair: tile 1 lies below tile 0.
PagePoint Order8x16(int tile) { return {8 * ((tile / 2) % 16), 8 * (2 * (tile / 32) + tile % 2)}; }

// The pixel corners stay at -1, so the tile selection alone decides the area.
ImportSelections Tiles(int a, int b) { return {a, b, -1, -1, -1, -1}; }
ImportSelections Pixels(int x0, int y0, int x1, int y1) { return {-1, -1, x0, y0, x1, y1}; }

// A mismatch is reported at the lines in here, not at the caller's, so the failing values have to
// identify the case.
void ExpectArea(const Area& area, int x0, int y0, int aw, int ah)
{
    EXPECT_EQ(area.x0, x0);
    EXPECT_EQ(area.y0, y0);
    EXPECT_EQ(area.aw, aw);
    EXPECT_EQ(area.ah, ah);
}

TEST(ImportArea, TheSelectionDecidesStartAndEnd)
{
    ExpectArea(ImportArea({}, Order8x8, 128, 128), 0, 0, 128, 128);
    // A single tile starts at its own origin and runs to the page's corner: 128 - 8 = 120 each
    // way.
    ExpectArea(ImportArea(Tiles(17, 17), Order8x8, 128, 128), 8, 8, 120, 120);
    // The end tile is included: tile 34 spans 16 to 24, and 24 - 8 = 16.
    ExpectArea(ImportArea(Tiles(17, 34), Order8x8, 128, 128), 8, 8, 16, 16);
    ExpectArea(ImportArea(Tiles(34, 17), Order8x8, 128, 128), 8, 8, 16, 16);
    // Equal x alone is enough to count as a single pixel: the end y of 20 is ignored and the area
    // runs to the corner, 128 - 3 and 128 - 5.
    ExpectArea(ImportArea(Pixels(3, 5, 3, 20), Order8x8, 128, 128), 3, 5, 125, 123);
    // Unlike an end tile, the end pixel is not included: 40 - 10 = 30 wide, 30 - 20 = 10 high.
    ExpectArea(ImportArea(Pixels(40, 30, 10, 20), Order8x8, 128, 128), 10, 20, 30, 10);
    // The 8x16 order: tile 3 is the lower half of the second pair.
    ExpectArea(ImportArea(Tiles(3, 3), Order8x16, 128, 128), 8, 8, 120, 120);
    ExpectArea(ImportArea(Tiles(0, 3), Order8x16, 128, 128), 0, 0, 16, 16);
}

TEST(FitSize, ScalesDownOnlyWhenAskedAndCutsToTheArea)
{
    const Area page{0, 0, 128, 128};
    const FittedSize cut = FitSize(200, 50, page, false);
    EXPECT_EQ(cut.width, 128);
    EXPECT_EQ(cut.height, 50);
    EXPECT_FALSE(cut.scaled);
    // The wider side sets the factor: 128 / 256 halves both sides, so 64 becomes 32.
    const FittedSize halved = FitSize(256, 64, page, true);
    EXPECT_EQ(halved.width, 128);
    EXPECT_EQ(halved.height, 32);
    EXPECT_TRUE(halved.scaled);
    // A picture that already fits is not enlarged, so `scaled` stays false even with `fit` on.
    const FittedSize small = FitSize(100, 40, page, true);
    EXPECT_EQ(small.width, 100);
    EXPECT_EQ(small.height, 40);
    EXPECT_FALSE(small.scaled);
    // An area with no width or a negative height still yields a 1x1 size.
    const FittedSize none = FitSize(10, 10, Area{0, 0, 0, -3}, false);
    EXPECT_EQ(none.width, 1);
    EXPECT_EQ(none.height, 1);
}

TEST(RoundUp8, NextMultipleOfEight)
{
    EXPECT_EQ(RoundUp8(13), 16);
    EXPECT_EQ(RoundUp8(9), 16);
    EXPECT_EQ(RoundUp8(16), 16);
    EXPECT_EQ(RoundUp8(50), 56);
}

TEST(Posterise, HalvesGoToTheEvenStep)
{
    // 12 / 8 = 1.5 and 20 / 8 = 2.5 both go to step 2, which is 16; 252 / 8 = 31.5 goes to step
    // 32, whose 256 is held at 255.
    const std::pair<int, int> cases[] = {{4, 0}, {12, 16}, {20, 16}, {252, 255}, {255, 255}, {0, 0}, {11, 8}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Posterise(static_cast<uint8_t>(in)), out) << in;
}

std::vector<uint8_t> Picture(const std::vector<std::array<uint8_t, 4>>& pixels)
{
    std::vector<uint8_t> rgba;
    for (const auto& p : pixels)
        rgba.insert(rgba.end(), p.begin(), p.end());
    return rgba;
}

TEST(Census, FirstAppearanceCountsAndTransparentAsBlack)
{
    // The second pixel has a colour but alpha 0, so the census must count it as black while `kept`
    // retains (10, 20, 30).
    const auto rgba = Picture({{255, 255, 255, 255}, {10, 20, 30, 0}, {80, 80, 80, 255}, {255, 255, 255, 255}});
    const Census census = TakeCensus(rgba);
    EXPECT_EQ(census.colours, (std::vector<uint32_t>{ColourValue(255, 255, 255), 0, ColourValue(80, 80, 80)}));
    EXPECT_EQ(census.counts, (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(census.brightest, 0);
    EXPECT_EQ(census.darkest, 1);
    EXPECT_EQ(census.kept[1], ColourValue(10, 20, 30));
}

TEST(ReduceFew, ColoursTakeTheirOrderOfFirstAppearance)
{
    const auto rgba = Picture({{255, 255, 255, 255}, {0, 0, 0, 255}, {128, 0, 0, 255}, {255, 255, 255, 255}});
    const auto values = ReduceFew(TakeCensus(rgba), std::nullopt);
    EXPECT_EQ(values, (std::vector<uint8_t>{0, 1, 2, 0}));
}

TEST(ReduceFew, APicturInThePalettesColoursTakesTheLowestEntryShowingEach)
{
    // Black sits in entries 0 and 2, so a black pixel must come out as 0.
    const std::array<uint32_t, 4> palette
        = {ColourValue(0, 0, 0), ColourValue(200, 0, 0), ColourValue(0, 0, 0), ColourValue(255, 255, 255)};
    const auto shown = Picture({{255, 255, 255, 255}, {0, 0, 0, 255}, {200, 0, 0, 255}});
    EXPECT_EQ(ReduceFew(TakeCensus(shown), palette), (std::vector<uint8_t>{3, 0, 1}));
    // (1, 2, 3) is not in the palette, so white falls back to position 0 too, although entry 3
    // shows it.
    const auto other = Picture({{255, 255, 255, 255}, {1, 2, 3, 255}});
    EXPECT_EQ(ReduceFew(TakeCensus(other), palette), (std::vector<uint8_t>{0, 1}));
}

TEST(Cluster4, DarkToBrightAndBlackStaysZero)
{
    // Six greys from 40 to 240, then an opaque and a transparent black that share one census
    // colour: seven colours in all.
    std::vector<std::array<uint8_t, 4>> pixels;
    for (int i = 0; i < 6; ++i)
        pixels.push_back({static_cast<uint8_t>(40 * i + 40), static_cast<uint8_t>(40 * i + 40),
            static_cast<uint8_t>(40 * i + 40), 255});
    pixels.push_back({0, 0, 0, 255});
    pixels.push_back({0, 0, 0, 0});
    const Census census = TakeCensus(Picture(pixels));
    ASSERT_GT(census.colours.size(), 4u);
    const auto values = Cluster4(census);
    EXPECT_EQ(values[6], 0);
    EXPECT_EQ(values[5], 3);
    for (size_t i = 1; i < 6; ++i)
        EXPECT_LE(values[i - 1], values[i]) << i;
    EXPECT_EQ(std::set<uint8_t>(values.begin(), values.end()).size(), 4u);
}

TEST(Cluster4, AMiddleCentroidOnTheBrightestLeavesValue3Unused)
{
    // Darkest black; the colours near white make the brightest the nearest colour to both guides.
    const auto rgba = Picture(
        {{0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 8, 255}, {0, 8, 0, 255}, {8, 0, 0, 255}, {255, 255, 255, 255}});
    // White appears twice, which leaves five distinct colours, just enough for Cluster4.
    const Census census = TakeCensus(rgba);
    const auto values = Cluster4(census);
    EXPECT_EQ(std::count(values.begin(), values.end(), 3), 0);
    EXPECT_NE(values[1], 0);
}

TEST(ReduceToGreys, EveryPixelEndsOpaqueInItsValuesGrey)
{
    const std::array<uint8_t, 4> greys = {0, 50, 100, 180};
    // The transparent pixel posterises to black, takes value 1 by order of appearance and ends as
    // opaque grey 50.
    auto few = Picture({{250, 250, 250, 255}, {4, 4, 4, 0}, {120, 0, 0, 255}});
    ReduceToGreys(few, greys, std::nullopt);
    EXPECT_EQ(few, Picture({{0, 0, 0, 255}, {50, 50, 50, 255}, {100, 100, 100, 255}}));
    // The nine greys remain distinct after posterising, so this picture goes through Cluster4.
    std::vector<std::array<uint8_t, 4>> many;
    for (int i = 0; i < 9; ++i)
        many.push_back({static_cast<uint8_t>(30 * i), static_cast<uint8_t>(30 * i), static_cast<uint8_t>(30 * i), 255});
    auto rgba = Picture(many);
    ReduceToGreys(rgba, greys, std::nullopt);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        EXPECT_EQ(rgba[i + 3], 255);
        EXPECT_NE(std::find(greys.begin(), greys.end(), rgba[i]), greys.end()) << i;
    }
}

TEST(ReduceToGreys, ACopyInThePalettesOwnColoursComesBackAsItsEntries)
{
    // Channels off the posterised grid (124, 188, 252): the picture and the palette meet once posterised.
    const std::array<uint8_t, 4> greys = {0, 50, 100, 180};
    const std::array<uint32_t, 4> palette
        = {ColourValue(124, 124, 124), ColourValue(0, 0, 252), ColourValue(248, 56, 0), ColourValue(188, 188, 188)};
    // Posterised, 188 becomes 192 on both sides and matches entry 3, whose grey is 180; 124
    // becomes 128 and matches entry 0.
    auto copy = Picture({{188, 188, 188, 255}, {124, 124, 124, 255}, {0, 0, 252, 255}, {188, 188, 188, 255}});
    ReduceToGreys(copy, greys, palette);
    EXPECT_EQ(copy, Picture({{180, 180, 180, 255}, {0, 0, 0, 255}, {50, 50, 50, 255}, {180, 180, 180, 255}}));
    // A colour the palette lacks: first-appearance order for all.
    auto other = Picture({{188, 188, 188, 255}, {1, 100, 1, 255}});
    ReduceToGreys(other, greys, palette);
    EXPECT_EQ(other, Picture({{0, 0, 0, 255}, {50, 50, 50, 255}}));
}

}  // namespace
}  // namespace qor::tools
