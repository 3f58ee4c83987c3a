/*
 * Runs the snapping and the clipping over tables of named cases, streaming the name into each
 * failure. The doubles are compared exactly, which holds because these inputs give whole numbers
 * throughout.
 */
#include "tools/kernels/CursorModel.h"

#include <gtest/gtest.h>

#include <array>

namespace qor::tools {
namespace {

struct SnapCase {
    const char* name;
    double pixel, zoom, view;
    bool tall;
    double expected;
};

TEST(CursorModel, StampsSnapToTheCellUnderThePointer)
{
    const std::array<SnapCase, 5> cases{{
        {"column at zoom 3", 20, 3, 0, false, 48},
        {"row at zoom 3, scrolled", 9, 3, 10, false, 14},
        {"8x16 row 21 snaps to 16", 21, 1, 0, true, 16},
        {"8x8 row 21 snaps to 16 too", 21, 2, 0, false, 32},
        {"cell edge stays", 24, 2, 4, false, 44},
    }};
    for (const SnapCase& c : cases)
        EXPECT_EQ(SnapToCell(c.pixel, c.zoom, c.view, c.tall), c.expected) << c.name;
    // Row 15 is still in the first 16-row cell; 8-row cells would give 8.
    EXPECT_EQ(SnapToCell(15, 1, 0, true), 0);
}

struct WithinCase {
    const char* name;
    double x, y, w, h;
    PreviewBounds expected;
};

TEST(CursorModel, ABoxIsCutToThePreviewArea)
{
    const PreviewBounds area{10, 20, 100, 50};
    // The area ends at x 110 and y 70, so a box from (100, 60) keeps 10x10. The box beside it gets
    // width 0 but keeps its own left edge and height.
    const std::array<WithinCase, 4> cases{{
        {"inside", 30, 30, 8, 8, {30, 30, 8, 8}},
        {"over the far corner", 100, 60, 40, 40, {100, 60, 10, 10}},
        {"over the near corner", 0, 0, 18, 28, {10, 20, 8, 8}},
        {"beside it", 200, 30, 8, 8, {200, 30, 0, 8}},
    }};
    for (const WithinCase& c : cases) {
        const PreviewBounds cut = area.Within(c.x, c.y, c.w, c.h);
        EXPECT_EQ(cut.x, c.expected.x) << c.name;
        EXPECT_EQ(cut.y, c.expected.y) << c.name;
        EXPECT_EQ(cut.w, c.expected.w) << c.name;
        EXPECT_EQ(cut.h, c.expected.h) << c.name;
    }
}

}  // namespace
}  // namespace qor::tools
