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
    EXPECT_EQ(SnapToCell(15, 1, 0, true), 0);
}

}  // namespace
}  // namespace qor::tools
