#include "ui/kernels/DropDownList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor::ui;

// The sample box: header 20..40 at x 20..120, three options of 20-pixel rows below it.
DropDownList Sample(bool open, int selection = 0)
{
    DropDownList list{20, 20, 120, 20, 3, selection, open, 0, 0};
    return list;
}

TEST(DropDownList, APressOpensFromTheHeaderRowAndAnyPressCloses)
{
    const struct {
        bool open;
        double x, y;
        bool openAfter;
    } cases[] = {
        {false, 20, 20, true},    // the header's top-left corner
        {false, 120, 40, true},   // its bottom edge, also option 0's top
        {false, 70, 41, false},   // option 0's row while closed
        {false, 121, 30, false},  // right of the header
        {true, 70, 50, false},    // inside the open list
        {true, 300, 300, false},  // outside it
    };
    for (const auto& test : cases) {
        DropDownList list = Sample(test.open, 1);
        DropDownPress(list, test.x, test.y);
        EXPECT_EQ(list.open, test.openAfter) << test.x << "," << test.y;
        EXPECT_EQ(list.selection, 1);
    }
}

TEST(DropDownList, TheHoverPicksTheRowUnderAMovedMouse)
{
    const struct {
        double y;
        int selection;
    } cases[] = {
        {40, 0},   // the header's bottom edge is option 0's top
        {50, 0},
        {60, 1},   // the border of rows 0 and 1: the lower row
        {80, 2},
        {100, 2},  // the list's bottom edge
        {30, 1},   // over the header no row: the choice stays
        {101, 1},  // below the list: nothing
    };
    for (const auto& test : cases) {
        DropDownList list = Sample(true, 1);
        DropDownHover(list, 70, test.y);
        EXPECT_EQ(list.selection, test.selection) << test.y;
    }
}

TEST(DropDownList, AMouseAtRestKeepsTheKeysChoice)
{
    DropDownList list = Sample(false);
    DropDownPress(list, 70, 40);
    DropDownHover(list, 70, 40);
    EXPECT_EQ(list.selection, 0);
    DropDownMove(list, 1);
    DropDownMove(list, 1);
    DropDownHover(list, 70, 40);
    EXPECT_EQ(list.selection, 2);
    DropDownHover(list, 70, 41);
    EXPECT_EQ(list.selection, 0);
}

TEST(DropDownList, KeysAndWheelMoveOneRowWithoutWrapOnlyWhileOpen)
{
    const struct {
        bool open;
        int selection, rows, after;
    } cases[] = {
        {true, 0, -1, 0}, {true, 2, 1, 2}, {true, 1, -1, 0}, {true, 1, 1, 2}, {false, 1, 1, 1}, {false, 1, -1, 1},
    };
    for (const auto& test : cases) {
        DropDownList list = Sample(test.open, test.selection);
        DropDownMove(list, test.rows);
        EXPECT_EQ(list.selection, test.after) << test.open << " " << test.selection << " " << test.rows;
    }
}

TEST(DropDownList, EnterClosesAndAClosedListIgnoresTheHover)
{
    DropDownList list = Sample(true, 2);
    DropDownEnter(list);
    EXPECT_FALSE(list.open);
    DropDownHover(list, 70, 50);
    EXPECT_EQ(list.selection, 2);
    DropDownEnter(list);
    EXPECT_FALSE(list.open);
}

}  // namespace
