// The tint switches' row: its place under the workspace and the switches one pixel apart once the
// switch widget has widened the odd widths.

#include "palette/kernels/EmphasisRow.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::palette;

TEST(EmphasisRowPlaces, TheRowStandsUnderTheWorkspaceOnePixelApart)
{
    EXPECT_EQ(EmphasisRowTop(42), 299);
    const int xs[] = {335, 410, 453, 506};
    const int shown[] = {74, 42, 52, 42};
    for (size_t n = 0; n < EMPHASIS_ROW.size(); ++n) {
        EXPECT_EQ(EMPHASIS_ROW[n].x, xs[n]);
        EXPECT_EQ(EMPHASIS_ROW[n].width + EMPHASIS_ROW[n].width % 2, shown[n]);
        if (n + 1 < EMPHASIS_ROW.size()) {
            EXPECT_EQ(EMPHASIS_ROW[n].x + shown[n] + 1, EMPHASIS_ROW[n + 1].x);
        }
    }
    EXPECT_EQ(EMPHASIS_ROW.back().x + shown[3], 548);
}

}  // namespace
