// The popup window's layout: window, columns, boxes and buttons.

#include <gtest/gtest.h>

#include "ui/kernels/PopupLayout.h"

namespace {

using namespace qor::ui;

constexpr int kFullButton = 102;  // 90 wide with a border of 6 on each side

TEST(PopupLayout, ItemOffsetsCountLabelledRowsDouble)
{
    // Row 2 is the third row, so the offsets are three steps: 3 * 32 labelled and 3 * 16
    // unlabelled.
    EXPECT_EQ(PopupItemOffset(10, 2), 96);
    EXPECT_EQ(PopupItemOffset(10, 2, false), 48);
    EXPECT_EQ(PopupItemOffset(10, 0, true), 32);
    EXPECT_EQ(PopupItemOffset(10, 0, false), 16);
}

TEST(PopupLayout, TheConfirmationQuestion)
{
    const PopupGeometry popup = LayOutPopup(640, 360, 330, 100, {{PopupBoxItems{{false}}}}, true, kFullButton);
    ASSERT_TRUE(popup.supported);
    EXPECT_EQ(popup.xCenter, 320);
    EXPECT_EQ(popup.yCenter, 180);
    // Half of the 330 x 100 window lies on each side of the centre: 320 - 165 = 155 and 180 - 50 =
    // 130.
    EXPECT_EQ(popup.left, 155);
    EXPECT_EQ(popup.right, 485);
    EXPECT_EQ(popup.top, 130);
    EXPECT_EQ(popup.bottom, 230);
    EXPECT_EQ(popup.headerBottom, 146);
    // A single column has no gap to give up, so only the two window margins of 20 come off 330.
    EXPECT_EQ(popup.columnWidth, 290);
    // These two sizes are asserted because the next line indexes both levels.
    ASSERT_EQ(popup.columns.size(), 1u);
    ASSERT_EQ(popup.columns[0].size(), 1u);
    const PopupBoxGeometry& box = popup.columns[0][0];
    EXPECT_EQ(box.centre, 320);
    EXPECT_EQ(box.left, 175);
    EXPECT_EQ(box.right, 465);
    // The first box starts a window margin and a box margin below the window's top, 130 + 20 + 10.
    EXPECT_EQ(box.top, 160);
    // 160 plus the header of 16, the item margin of 7 and 16 for the one unlabelled item.
    EXPECT_EQ(box.bottom, 199);
    EXPECT_EQ(box.inputWidth, 270);
    EXPECT_EQ(popup.buttonY, 206);
    // The gap is 42, so Ok starts at 155 + 42 and Cancel at 485 - 102 - 42.
    EXPECT_DOUBLE_EQ(popup.okX, 197);
    EXPECT_DOUBLE_EQ(popup.cancelX, 341);
}

TEST(PopupLayout, OkAloneSitsOnTheCentre)
{
    const PopupGeometry popup = LayOutPopup(640, 360, 330, 110, {{PopupBoxItems{{true}}}}, false, kFullButton);
    // The position is the button's left edge, hence half of its 102 pixels left of the centre.
    EXPECT_DOUBLE_EQ(popup.okX, 320 - 51);
    EXPECT_EQ(popup.buttonY, popup.bottom - 24);
}

TEST(PopupLayout, ColumnsAndStackedBoxes)
{
    const PopupBoxItems twoLabelled{{true, true}};
    const PopupBoxItems oneSwitch{{false}};
    const PopupGeometry two
        = LayOutPopup(640, 360, 340, 250, {{twoLabelled, oneSwitch}, {oneSwitch}}, false, kFullButton);
    EXPECT_EQ(two.columnWidth, 145);
    // The exact centres are 320 - 10 - 72.5 = 237.5 and 320 + 10 + 72.5 = 402.5; both are floored,
    // so they do not lie symmetrically about 320.
    EXPECT_EQ(two.columnCentres, (std::vector<int>{237, 402}));
    const PopupBoxGeometry& labelled = two.columns[0][0];
    EXPECT_EQ(labelled.itemOffsets, (std::vector<int>{32, 64}));
    // 16 for the header, 7 for the margin and 32 for each of the two labelled items.
    EXPECT_EQ(labelled.bottom, labelled.top + 87);
    const PopupBoxGeometry& below = two.columns[0][1];
    EXPECT_EQ(below.top, labelled.bottom + 10);
    EXPECT_EQ(below.itemOffsets, (std::vector<int>{16}));
    EXPECT_EQ(below.bottom, below.top + 39);
    // Every column starts again at the top.
    EXPECT_EQ(two.columns[1][0].top, two.top + 30);

    const PopupGeometry three
        = LayOutPopup(640, 360, 340, 200, {{oneSwitch}, {oneSwitch}, {oneSwitch}}, false, kFullButton);
    EXPECT_EQ(three.columnWidth, 93);
    // With three columns the outer centres are a column width and a box margin from the middle
    // one: 320 - 10 - 93 and 320 + 10 + 93.
    EXPECT_EQ(three.columnCentres, (std::vector<int>{217, 320, 423}));
}

TEST(PopupLayout, ATableOfNoOrOfMoreThanThreeColumnsBuildsNothing)
{
    const PopupBoxItems item{{false}};
    // Zero and four columns are the nearest counts outside the supported range on either side.
    for (const auto& table : {std::vector<std::vector<PopupBoxItems>>{},
             std::vector<std::vector<PopupBoxItems>>{{item}, {item}, {item}, {item}}}) {
        const PopupGeometry popup = LayOutPopup(640, 360, 340, 200, table, true, kFullButton);
        EXPECT_FALSE(popup.supported);
        EXPECT_TRUE(popup.columns.empty());
        // The window's own edges are computed before the table is turned down, so they are valid
        // even here: 320 - 170.
        EXPECT_EQ(popup.left, 150);
    }
}

}  // namespace
