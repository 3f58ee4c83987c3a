// The module's areas and the rows of its widget column at the metrics the interface starts with.

#include "nametable/kernels/NamLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor::nametable;
using W = ColumnWidget;

// The CHR view starts at 523, the nametable's right edge 522 plus the margin of 1. Its height
// comes from the canvas width 512 and not the height 480, so it ends at 542, below the nametable's
// bottom edge at 510.
TEST(AreasOf, ChrViewIsSquareOnTheCanvasWidthBesideTheNametable)
{
    const ModuleAreas a = AreasOf(10, 30, 512, 480, 1);
    EXPECT_EQ(a.namX, 10);
    EXPECT_EQ(a.namY, 30);
    EXPECT_EQ(a.namW, 512);
    EXPECT_EQ(a.namH, 480);
    EXPECT_EQ(a.namR, 522);
    EXPECT_EQ(a.namD, 510);
    EXPECT_EQ(a.chrX, 523);
    EXPECT_EQ(a.chrY, 30);
    EXPECT_EQ(a.chrW, 512);
    EXPECT_EQ(a.chrH, 512);
}

// One expected row; its offset counts from the top of the column, which the test adds before
// comparing.
struct Row {
    W widget;
    double offset;
};

// With a button space of 15 and a margin of 1, neighbouring widgets stand 14 apart. A separator is
// drawn 13 below the widget above it and the next widget follows 7 further down, as in 42, 55, 62.
// Leaving out the animation switch also closes its gap, so the public rows after it stand 14
// higher.
TEST(PlaceColumn, RowsStandAtTheirOffsetsWithAndWithoutTheAnimationSwitch)
{
    const struct {
        bool isPublic;
        std::vector<Row> rows;
    } cases[] = {
        {true,
            {{W::DrawSprites, 0}, {W::SpriteLimit, 14}, {W::Flicker, 28}, {W::Overscan, 42}, {W::Separator, 55},
                {W::NametableSwitch, 62}, {W::BackgroundBank, 76}, {W::Separator, 89}, {W::RandomNametable, 96},
                {W::FillNametable, 110}, {W::EmptyTile, 124}}},
        {false,
            {{W::DrawSprites, 0}, {W::SpriteLimit, 14}, {W::Flicker, 28}, {W::Overscan, 42}, {W::Separator, 55},
                {W::NametableSwitch, 62}, {W::Animation, 76}, {W::BackgroundBank, 90}, {W::Separator, 103},
                {W::RandomNametable, 110}, {W::FillNametable, 124}, {W::EmptyTile, 138}}},
    };
    constexpr double TOP = 40;
    for (const auto& c : cases) {
        const std::vector<PlacedWidget> placed = PlaceColumn(TOP, 15, 1, c.isPublic);
        // The loop below indexes the expected rows by the placed count, so a mismatch has to end
        // the test here.
        ASSERT_EQ(placed.size(), c.rows.size()) << c.isPublic;
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].entry->widget, c.rows[i].widget) << c.isPublic << " row " << i;
            EXPECT_EQ(placed[i].y, TOP + c.rows[i].offset) << c.isPublic << " row " << i;
        }
    }
}

TEST(ColumnEntries, KindsFollowTheWidgets)
{
    for (const ColumnEntry& e : ColumnEntries()) {
        const bool button = e.widget == W::RandomNametable || e.widget == W::FillNametable || e.widget == W::EmptyTile;
        const WidgetKind expected = e.widget == W::Separator ? WidgetKind::Separator
            : button                                         ? WidgetKind::Button
                                                             : WidgetKind::Switch;
        EXPECT_EQ(e.kind, expected) << static_cast<int>(e.widget);
        EXPECT_EQ(e.developmentOnly, e.widget == W::Animation);
        EXPECT_EQ(e.tooltip.empty(), e.widget == W::Separator || e.widget == W::EmptyTile);
    }
}

// The state is 0 or 1, not the value itself: limit 8 and flicker mode 2 both give 1.
TEST(SwitchStates, OnForAnyNonZeroValue)
{
    EXPECT_EQ(SpriteLimitState(8), 1);
    EXPECT_EQ(SpriteLimitState(0), 0);
    EXPECT_EQ(FlickerState(0), 0);
    EXPECT_EQ(FlickerState(1), 1);
    EXPECT_EQ(FlickerState(2), 1);
}

}  // namespace
