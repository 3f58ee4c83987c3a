// The buttons' and switches' size, hit, state and frame rules, the click target and the drop-down's
// column.

#include <gtest/gtest.h>

#include <vector>

#include "ui/kernels/ButtonRules.h"

namespace {

using namespace qor::ui;

const Margins MARGINS{6, 1, 3, 1};
const SizeStyle DROPDOWN{3, 13, false, false}, TOPBAR{0, 13, true, false}, HANDLE{2, 13, true, true},
    TAB_STYLE{1, 11, true, false}, POPUP{4, 16, true, false};

TEST(ButtonSize, FromTheCaption)
{
    // A text 15 px wide, padded: 15 + 12, made even.
    EXPECT_EQ(ButtonSize(DROPDOWN, MARGINS, 10, 0, {false, 15, 0}, true, false), (ButtonBox{10, 28, 13, 6, 1}));
    // A given width wins over the text's.
    EXPECT_EQ(ButtonSize(DROPDOWN, MARGINS, 10, 40, {false, 15, 0}, false, false).width, 40);
    // Centred and padded: the text from the middle; a tab's top margin is the standard margin.
    EXPECT_EQ(ButtonSize(TOPBAR, MARGINS, 1, 0, {false, 21, 0}, true, false), (ButtonBox{1, 34, 13, 16, 1}));
    EXPECT_EQ(ButtonSize(TAB_STYLE, Margins{6, 1, 3, 2}, 35, 0, {false, 20, 0}, true, false).textY, 2);
    // A popup button's text sits lower.
    EXPECT_EQ(ButtonSize(POPUP, MARGINS, 0, 30, {false, 9, 0}, false, true).textY, 3);
}

// A module column's button is 90 wide with its caption 6 in: a caption of 87 starts 3 in and ends
// inside; one wider than the button still starts clear of the mouse-over marker; a centred caption
// and one that fits keep their place.
TEST(ButtonSize, ACaptionTooWideForItsMarginMovesLeft)
{
    const struct {
        SizeStyle style;
        double captionWidth;
        double textX;
    } cases[] = {
        {DROPDOWN, 84, 6},
        {DROPDOWN, 85, 5},
        {DROPDOWN, 87, 3},
        {DROPDOWN, 120, 3},
        {TOPBAR, 120, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ButtonSize(c.style, MARGINS, 0, 90, {false, c.captionWidth, 0}, false, false).textX, c.textX)
            << c.captionWidth;
}

TEST(ButtonSize, ASpriteCaptionTakesTheSpritesSize)
{
    EXPECT_EQ(ButtonSize(DROPDOWN, MARGINS, 0, 99, {true, 16, 9}, false, false), (ButtonBox{0, 16, 9, 6, 1}));
    EXPECT_EQ(ButtonSize(DROPDOWN, MARGINS, 0, 99, {true, 16, 9}, true, false), (ButtonBox{0, 28, 11, 6, 1}));
}

TEST(ButtonSize, RightAlignedStylesEndAtX)
{
    EXPECT_EQ(ButtonSize(HANDLE, MARGINS, 100, 40, {false, 5, 0}, false, false).x, 60);
    // Odd widths are made even before the shift.
    EXPECT_EQ(ButtonSize(HANDLE, MARGINS, 100, 39, {false, 5, 0}, false, false).x, 60);
}

TEST(SwitchSize, GivenWidthAndPadding)
{
    const SizeStyle switchStyle{9, 13, false, false}, centred{9, 13, true, false};
    EXPECT_EQ(SwitchSize(switchStyle, MARGINS, 4, 81, false), (ButtonBox{4, 82, 13, 6, 1}));
    EXPECT_EQ(SwitchSize(switchStyle, MARGINS, 4, 80, true), (ButtonBox{4, 92, 15, 6, 1}));
    // A centred text caption has its top at 3 whatever the margin.
    EXPECT_EQ(SwitchSize(centred, Margins{6, 5, 3, 1}, 0, 50, false), (ButtonBox{0, 50, 13, 25, 3}));
}

TEST(InSpan, BoundsIncluded)
{
    EXPECT_TRUE(InSpan(10, 28, 10 + 28 - 1));
    EXPECT_FALSE(InSpan(10, 28, 10 + 28));
    EXPECT_TRUE(InSpan(20, 13, 20 + 12));
    EXPECT_FALSE(InSpan(20, 13, 33));
    EXPECT_TRUE(InSpan(10, 28, 10));
    EXPECT_FALSE(InSpan(10, 28, 9));
}

TEST(Switch, StatesStepAndWrap)
{
    EXPECT_EQ(SwitchStep(1, 2, true), 2);
    EXPECT_EQ(SwitchStep(2, 2, true), 1);
    EXPECT_EQ(SwitchStep(4, 4, true), 1);
    EXPECT_EQ(SwitchStep(4, 4, false), 3);
    EXPECT_EQ(SwitchStep(1, 4, false), 4);
}

TEST(Switch, TheFirstStateStaysInsideTheStates)
{
    EXPECT_EQ(SwitchFirstState(0, 2), 1);
    EXPECT_EQ(SwitchFirstState(1, 2), 2);
    EXPECT_EQ(SwitchFirstState(3, 4), 4);
    // A true value of 2 shows the on state instead of a frame outside the sprite.
    EXPECT_EQ(SwitchFirstState(2, 2), 2);
    EXPECT_EQ(SwitchFirstState(-1, 2), 1);
}

TEST(ButtonFrame, ByState)
{
    struct Case {
        FrameState state;
        int frame;
    } cases[] = {
        {{8, 0, false, false, false, false}, 0},
        {{8, 0, true, false, false, false}, 1},
        {{0, 0, true, true, false, false}, 2},
        {{1, 0, false, false, true, false}, 2},
        {{1, 0, true, false, false, false}, 1},
        {{0, 0, true, true, false, true}, 0},
        {{9, 1, false, false, false, false}, 1},
        {{9, 2, false, false, false, false}, 3},
        {{9, 3, true, false, false, false}, 6},
        {{9, 3, true, false, false, true}, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonFrame(c.state), c.frame) << c.state.type << " " << c.state.counter;
}

TEST(ClickTarget, TheLastOnTheNewestLayer)
{
    EXPECT_EQ(ClickTarget(std::vector<int>{}), -1);
    EXPECT_EQ(ClickTarget(std::vector<int>{0}), 0);
    // A popup button at -1 beats the main button under it, whatever the order.
    EXPECT_EQ(ClickTarget(std::vector<int>{-1, 0}), 0);
    EXPECT_EQ(ClickTarget(std::vector<int>{0, -1}), 1);
    EXPECT_EQ(ClickTarget(std::vector<int>{0, -1, 0, -1, 0}), 3);
    // A layer above the main one never wins beside others, but does alone.
    EXPECT_EQ(ClickTarget(std::vector<int>{0, 1}), 0);
    EXPECT_EQ(ClickTarget(std::vector<int>{1}), 0);
    EXPECT_TRUE(TargetClickable(0, false, -1));
    // A lone older-layer button is the target but not clickable while a popup is open.
    EXPECT_FALSE(TargetClickable(0, true, -1));
    EXPECT_TRUE(TargetClickable(-1, true, -1));
}

TEST(DropDown, ColumnPlace)
{
    // Fits: under the title's left edge.
    EXPECT_EQ(DropDownLeft(100, 30, 80, 6, 640), 100);
    // Too wide: its right edge at the title's right edge, odd column widths made even.
    EXPECT_EQ(DropDownLeft(600, 30, 80, 6, 640), 600 - (92 - 30));
    EXPECT_EQ(DropDownLeft(600, 30, 81, 6, 640), 600 - (94 - 30));
    // "Misc" of one row under a title at 13, 13 high, rows 13 apart.
    EXPECT_EQ(DropDownBottom(13, 13, 1, 13), 52);
}

}  // namespace

namespace {

TEST(SeparatorBar, CentredOnTheGapWithAnEvenHeight)
{
    using qor::ui::Bar;
    EXPECT_EQ(qor::ui::SeparatorBar(10, 100, 7, 40, 2), (Bar{10, 102.5, 50, 104.5}));
    const Bar odd = qor::ui::SeparatorBar(0, 0, 10, 40, 5);
    EXPECT_EQ(odd.bottom - odd.top, 4);
}

}  // namespace
