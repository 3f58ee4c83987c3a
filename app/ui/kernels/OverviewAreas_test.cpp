// The overview picture's areas where the window's layout puts them, apart from one another.

#include <gtest/gtest.h>

#include <string>

#include "ui/kernels/OverviewAreas.h"

namespace {

// The editor's surface at scale 3 with its toolbar image 210 pixels high.
const qor::shell::LayoutInputs EDITOR{640, 360, 256, 128, 128, 210};

// The result points into the vector passed in, so that vector must outlive it and stay unchanged;
// an unknown label gives nullptr. Labels are compared by their characters, not by address.
const qor::ui::OverviewArea* Find(const std::vector<qor::ui::OverviewArea>& areas, std::string_view label)
{
    for (const qor::ui::OverviewArea& area : areas)
        if (area.label == label)
            return &area;
    return nullptr;
}

TEST(OverviewAreas, EachAreaSitsWhereTheLayoutPutsIt)
{
    // Edges are inclusive, so a size is the difference plus one: Tools spans y 42 to 251, which is
    // 251 - 42 + 1 = 210 pixels, the toolbar image's height in EDITOR, and the nametable view
    // spans x 35 to 290, or 256 pixels.
    const struct {
        const char* label;
        int left, top, right, bottom;
    } cases[] = {
        {"Title and window buttons", 0, 0, 639, 12},
        {"Menu bar", 0, 13, 639, 25},
        {"Module tabs", 35, 29, 548, 41},
        {"Tools", 1, 42, 34, 251},
        {"Tool options", 1, 286, 84, 312},
        {"Nametable view", 35, 42, 290, 281},
        {"CHR pages", 292, 42, 419, 297},
        {"Module options", 549, 42, 638, 312},
        {"Palette", 1, 314, 238, 345},
        {"System palette", 248, 314, 375, 345},
        {"Status bar", 0, 346, 639, 359},
    };
    const std::vector<qor::ui::OverviewArea> areas = qor::ui::OverviewAreas(EDITOR);
    // The loop below looks up only the expected labels, so this count is what catches an
    // additional area the table does not know.
    ASSERT_EQ(areas.size(), std::size(cases));
    for (const auto& expected : cases) {
        const qor::ui::OverviewArea* area = Find(areas, expected.label);
        // An ASSERT, because the lines after it dereference the pointer.
        ASSERT_NE(area, nullptr) << expected.label;
        EXPECT_EQ(area->left, expected.left) << expected.label;
        EXPECT_EQ(area->top, expected.top) << expected.label;
        EXPECT_EQ(area->right, expected.right) << expected.label;
        EXPECT_EQ(area->bottom, expected.bottom) << expected.label;
    }
}

// Overlapping boxes would paint over each other's labels; equal fills would make two areas one.
TEST(OverviewAreas, NoTwoAreasOverlapOrShareAColour)
{
    const std::vector<qor::ui::OverviewArea> areas = qor::ui::OverviewAreas(EDITOR);
    for (size_t i = 0; i < areas.size(); ++i) {
        EXPECT_NE(areas[i].fill, qor::ui::OVERVIEW_GROUND) << areas[i].label;
        EXPECT_NE(areas[i].fill, qor::ui::OVERVIEW_OUTLINE) << areas[i].label;
        // Starting at i + 1 compares each pair once and never an area with itself.
        for (size_t j = i + 1; j < areas.size(); ++j) {
            const qor::ui::OverviewArea &a = areas[i], &b = areas[j];
            // Two boxes are apart when one ends before the other begins on at least one axis. The
            // comparison is strict because edges are inclusive: a menu bar starting at y 13 clears
            // a title bar ending at 12, but one starting at 12 would share a row with it.
            EXPECT_TRUE(a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top)
                << a.label << " / " << b.label;
            EXPECT_NE(a.fill, b.fill) << a.label << " / " << b.label;
        }
    }
}

}  // namespace
