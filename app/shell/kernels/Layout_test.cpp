// The layout metrics of the 640 x 360 surface with a 256-pixel canvas and 128 x 128 CHR pages.

#include "shell/kernels/Layout.h"

#include <gtest/gtest.h>

namespace {

using namespace qor::shell;

// Only the toolbar height varies here, so a test that passes none gets the metrics with a toolbar
// 0 high.
Layout Standard(double toolbarHeight = 0) { return ComputeLayout({640, 360, 256, 128, 128, toolbarHeight}); }

TEST(Layout, TheBarsWorkspaceAndPanelsOfTheStandardSurface)
{
    const Layout m = Standard();
    const struct {
        const char* name;
        double value;
        double expected;
    } cases[] = {
        {"coord_tab_y", m.coord_tab_y, 29},
        {"workspace_x", m.workspace_x, 35},
        {"workspace_y", m.workspace_y, 42},
        {"workspace_d", m.workspace_d, 298},
        {"middle_area_x", m.middle_area_x, 292},
        {"middle_area_r", m.middle_area_r, 548},
        {"right_area_x", m.right_area_x, 549},
        {"libbtnx", m.libbtnx, 535},
        {"libbtny", m.libbtny, 24},
        {"libcontentx", m.libcontentx, 189},
        {"status_text_y", m.status_text_y, 348},
        {"palette_y", m.palette_y, 314},
        {"palette_sep", m.palette_sep, 7},
        {"nespal_x", m.nespal_x, 248},
        {"generic_btn_space", m.generic_btn_space, 15},
        {"viz_y", m.viz_y, m.workspace_y},
        {"viz_chr0_R", m.viz_chr0_R, 419},
        {"viz_chr1_U", m.viz_chr1_U, 170},
        {"viz_chr1_D", m.viz_chr1_D, 297},
        {"logmsg_y", m.logmsg_y, 29},
    };
    // The doubles are compared exactly, with no tolerance, so a metric that comes out a fraction
    // off fails. The name is printed because the loop shares one line for all cases.
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;
    // The middle area is as high as the canvas is wide.
    EXPECT_EQ(m.workspace_d - m.workspace_y, m.middle_area_r - m.middle_area_x);
}

TEST(Layout, TheStatusFieldsStartAtTheStatusTextAndStayFixed)
{
    // Vector equality also checks the count, so an added or dropped field fails as well as a moved
    // one.
    const std::vector<double> expected = {5, 91, 124, 161, 189, 235, 263, 309, 351, 397, 439, 485, 520};
    EXPECT_EQ(Standard().nam_stats_x, expected);
}

TEST(Layout, TheThreeChrThumbnailsShareAnEdgeAndAre85Apart)
{
    const Layout m = Standard();
    // Each is left, top, right, bottom: 64 wide and 64 high, with tops at 42, 127 and 212.
    EXPECT_EQ(m.chr_chr0, (std::vector<double>{227, 42, 291, 106}));
    EXPECT_EQ(m.chr_chr1, (std::vector<double>{227, 127, 291, 191}));
    EXPECT_EQ(m.chr_chr2, (std::vector<double>{227, 212, 291, 276}));
}

TEST(Layout, ThePaletteColumnsAndTheirEntries)
{
    const Layout m = Standard();
    // After the first column at 0 come four groups of three. Columns in a group are 15 apart and
    // the next group starts 22 on, as from 67 to 89.
    EXPECT_EQ(m.palsL, (std::vector<double>{0, 37, 52, 67, 89, 104, 119, 141, 156, 171, 193, 208, 223}));
    // Every fourth entry shares column 0, and the others count on from 1 to 12, which are the
    // indices of the 13 positions above.
    const std::vector<double> columns = {0, 1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12};
    const std::vector<double> firsts = {0, 1, 1, 1, 0, 4, 4, 4, 0, 7, 7, 7, 0, 10, 10, 10};
    // The sizes are asserted, not just expected, because the loop indexes up to 31.
    ASSERT_EQ(m.palcolsx.size(), 32u);
    ASSERT_EQ(m.subpalsx.size(), 32u);
    // The second 16 entries repeat the first 16, hence the remainder.
    for (size_t i = 0; i < 32; ++i) {
        EXPECT_EQ(m.palcolsx[i], columns[i % 16]) << i;
        EXPECT_EQ(m.subpalsx[i], firsts[i % 16]) << i;
    }
}

TEST(Layout, TheToolOptionsStartUnderTheToolbarImage)
{
    EXPECT_EQ(Standard(0).tooloptions_y, 76);
    EXPECT_EQ(Standard(170).tooloptions_y, 246);
}

TEST(Layout, TheRightEdgesFollowTheSurfaceWidth)
{
    // 160 wider and 90 higher than the standard surface: 549 + 160 = 709 and 535 + 160 = 695
    // across, 348 + 90 = 438 and 314 + 90 = 404 down.
    const Layout m = ComputeLayout({800, 450, 256, 128, 128, 0});
    EXPECT_EQ(m.right_area_x, 709);
    EXPECT_EQ(m.libbtnx, 695);
    EXPECT_EQ(m.status_text_y, 438);
    EXPECT_EQ(m.palette_y, 404);
}

}  // namespace
