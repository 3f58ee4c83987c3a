// The status line's texts and the Tile tool's corner marks on a view written out by hand.

#include "nametable/kernels/NamStatus.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor::nametable;

TEST(NamStatusFields, TextsAndColoursOfEverySlot)
{
    const struct {
        int nametable, tile, x, y, attribute;
        std::vector<std::string> texts;
    } cases[] = {
        {1, 0x2A, 100, 37, 3,
            {"Nametable 1", "Tile id:", "$2A", "x:100", "($64)", "y:37", "($25)", "Tile x:12", "($0C)", "Tile y:4",
                "($04)", "Attrib:", "3"}},
        {3, 0xFF, 255, 239, 0,
            {"Nametable 3", "Tile id:", "$FF", "x:255", "($FF)", "y:239", "($EF)", "Tile x:31", "($1F)", "Tile y:29",
                "($1D)", "Attrib:", "0"}},
        {0, 0, 0, 0, 1,
            {"Nametable 0", "Tile id:", "$00", "x:0", "($00)", "y:0", "($00)", "Tile x:0", "($00)", "Tile y:0", "($00)",
                "Attrib:", "1"}},
    };
    const std::vector<int> colours{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    for (const auto& c : cases) {
        const auto fields = NamStatusFields(c.nametable, c.tile, c.x, c.y, c.attribute);
        for (int slot = 0; slot < STATUS_FIELDS; ++slot) {
            EXPECT_EQ(fields[slot].text, c.texts[slot]) << c.x << "," << c.y << " slot " << slot;
            EXPECT_EQ(fields[slot].colour, colours[slot]) << " slot " << slot;
        }
    }
}

TEST(NamTileCornerMarks, OnlyMarksInsideTheViewAreKept)
{
    const struct {
        NamView view;
        int x, y;
        std::vector<NamCornerMark> marks;
    } cases[] = {
        // The top-left tile at zoom 1: the left and top marks fall on the edge, out.
        {{10, 20, 512, 480, 0, 0, 1}, 0, 0, {{3, 12, 22}}},
        // Zoom 4, tile (2, 1): sx 74, sy 52; right and bottom 26 on.
        {{10, 20, 512, 480, 0, 0, 4}, 16, 8, {{0, 72, 50}, {1, 100, 50}, {2, 72, 78}, {3, 100, 78}}},
        // Scrolled by 8 screen pixels: the tile (1, 1) starts at the view corner.
        {{10, 20, 512, 480, 8, 8, 1}, 9, 9, {{3, 12, 22}}},
        // The last tile of a 256 x 240 view: the right and bottom corners pass, their frames reach past.
        {{0, 0, 256, 240, 0, 0, 1}, 255, 239, {{0, 246, 230}, {1, 250, 230}, {2, 246, 234}, {3, 250, 234}}},
    };
    for (const auto& c : cases) {
        const std::vector<NamCornerMark> marks = NamTileCornerMarks(c.view, c.x, c.y);
        ASSERT_EQ(marks.size(), c.marks.size()) << c.x << "," << c.y << " zoom " << c.view.zoom;
        for (size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i].frame, c.marks[i].frame);
            EXPECT_EQ(marks[i].x, c.marks[i].x) << "frame " << marks[i].frame;
            EXPECT_EQ(marks[i].y, c.marks[i].y) << "frame " << marks[i].frame;
        }
    }
}

}  // namespace
