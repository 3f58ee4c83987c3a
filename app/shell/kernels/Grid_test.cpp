// The grid lines' positions and colours.

#include "shell/kernels/Grid.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::shell;

TEST(GridLines, EveryStepAfterTheEdgeAndBeforeTheEnd)
{
    const struct {
        const char* name;
        LineSpan span;
        std::vector<double> expected;
    } cases[] = {
        {"unscrolled", {100, 0, 48, 300}, {148, 196, 244, 292}},
        {"scrolled between lines", {100, 20, 48, 300}, {128, 176, 224, 272}},
        // A line that would fall on the edge is the next one's job: it is not drawn.
        {"scrolled onto a line", {100, 48, 48, 300}, {148, 196, 244, 292}},
        {"the end itself is left out", {0, 0, 10, 30}, {10, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinePositions(c.span), c.expected) << c.name;
}

TEST(GridLines, TheTileGridKeepsTheBoundariesAtEightModSixteen)
{
    // View zoom 1 at window zoom 1: a tile step of 8, lines at NES 8, 16, 24, ...; 8, 24, 40 remain.
    EXPECT_EQ(AlternateLinePositions({0, 0, 8, 48}, 0), (std::vector<double>{8, 24, 40}));
    // Scrolled by 8 NES pixels: the first line lies at NES 16 and is skipped.
    EXPECT_EQ(AlternateLinePositions({0, 8, 8, 48}, 8), (std::vector<double>{16, 32}));
}

TEST(GridShades, ByViewZoom)
{
    const struct {
        double v;
        GridShade pixel;
        GridShade tile;
    } cases[] = {{1, GridShade::None, GridShade::Mid}, {4, GridShade::None, GridShade::Mid},
        {8, GridShade::Far, GridShade::Close}, {16, GridShade::Mid, GridShade::Close}};
    for (const auto& c : cases) {
        EXPECT_EQ(PixelGridShade(c.v), c.pixel) << c.v;
        EXPECT_EQ(TileGridShade(c.v), c.tile) << c.v;
    }
}

}  // namespace
