/*
 * Checks the hotkey rules as tables: each row gives an input and the answer expected, and a loop
 * runs the function on it. The functions are called directly, so no window, engine or document has
 * to be set up. Rows are filled by position, so reordering the fields of an input or result struct
 * in the header silently changes what the rows mean. SCOPED_TRACE, or a message on the check,
 * names the row that failed.
 */
#include "commands/kernels/HotkeyModel.h"

#include <gtest/gtest.h>

namespace qor::commands {
namespace {

// The four flags are down, up, left, right, in the order Arrows declares them.
constexpr Arrows NONE{};
constexpr Arrows DOWN{true, false, false, false};
constexpr Arrows UP{false, true, false, false};
constexpr Arrows LEFT{false, false, true, false};
constexpr Arrows RIGHT{false, false, false, true};
// Opposite arrows together, for the rows that check which one wins.
constexpr Arrows DOWN_UP{true, true, false, false};
constexpr Arrows LEFT_RIGHT{false, false, true, true};
constexpr Arrows DOWN_RIGHT{true, false, false, true};

// Held and pressed are separate columns because a modifier switches which one counts: with Ctrl, a
// held arrow without a press gives no movement, and the same arrow in both columns does.
TEST(OamMove, ModifiersChooseTheStepAndWhetherHoldingOrPressingCounts)
{
    struct Case {
        const char* name;
        Arrows held, pressed;
        bool shift, ctrl;
        // In the order dy, dx, vertical, horizontal.
        OamStep step;
    };
    const Case cases[] = {
        {"held down moves each step", DOWN, NONE, false, false, {1, 1, true, false}},
        {"held up", UP, NONE, false, false, {-1, 1, true, false}},
        {"held left", LEFT, NONE, false, false, {1, -1, false, true}},
        {"down wins over up", DOWN_UP, NONE, false, false, {1, 1, true, false}},
        {"left wins over right", LEFT_RIGHT, NONE, false, false, {1, -1, false, true}},
        {"both axes in one step", DOWN_RIGHT, NONE, false, false, {1, 1, true, true}},
        {"ctrl: held alone does nothing", RIGHT, NONE, false, true, {1, 1, false, false}},
        {"ctrl: the press moves 1", RIGHT, RIGHT, false, true, {1, 1, false, true}},
        {"shift: the press moves 8", UP, UP, true, false, {-8, 8, true, false}},
        {"ctrl+shift: 8 once", LEFT, LEFT, true, true, {8, -8, false, true}},
        {"shift: held alone does nothing", DOWN, NONE, true, false, {8, 8, false, false}},
        {"no arrow", NONE, NONE, false, false, {1, 1, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OamStep step = OamMove(c.held, c.pressed, c.shift, c.ctrl);
        EXPECT_EQ(step.vertical, c.step.vertical);
        EXPECT_EQ(step.horizontal, c.step.horizontal);
        // A step size means something only on an axis that moves, so dy and dx are compared only
        // behind their flags; an idle axis still carries 1 or 8.
        if (step.vertical) {
            EXPECT_EQ(step.dy, c.step.dy);
        }
        if (step.horizontal) {
            EXPECT_EQ(step.dx, c.step.dx);
        }
    }
}

TEST(OamMove, CoordinatesWrapAsBytes)
{
    struct Case {
        int value, step, moved;
    };
    // Both ends are crossed by steps of 1 and of 8: 252 + 8 = 260 becomes 4, and 3 - 8 = -5
    // becomes 251. The last row stays in range and must not wrap.
    const Case cases[] = {{255, 1, 0}, {0, -1, 255}, {252, 8, 4}, {3, -8, 251}, {100, 1, 101}};
    for (const Case& c : cases)
        EXPECT_EQ(MovedCoordinate(c.value, c.step), c.moved) << c.value << " by " << c.step;
}

// One true case, then each condition broken on its own. A modifier that stays down keeps the run
// open, so several presses under one held Ctrl belong to a single run.
TEST(OamMove, ARunEndsOnlyWhenEveryArrowAndModifierIsUp)
{
    EXPECT_TRUE(OamMoveRunEnds(true, NONE, false, false));
    EXPECT_FALSE(OamMoveRunEnds(false, NONE, false, false)) << "no run to end";
    EXPECT_FALSE(OamMoveRunEnds(true, RIGHT, false, false));
    EXPECT_FALSE(OamMoveRunEnds(true, NONE, false, true)) << "Ctrl still held after the last press";
    EXPECT_FALSE(OamMoveRunEnds(true, NONE, true, false)) << "Shift still held";
}

TEST(PaletteKey, CtrlPicksTheSubPaletteAndAPlainDigitTheColour)
{
    struct Case {
        int index;
        bool ctrl;
        int digit;
        int chosen;
        // A plain int, so that a row can state "no change" without an optional.
        int subpal;  // -1: stays
    };
    // Ctrl rows change the sub-palette and keep the colour: 31 is colour 3 in the sprite half, so
    // Ctrl+2 gives 3 + 4 + 16 = 23. The last two rows pick the colour that is already active,
    // which must still return a choice, not nullopt.
    const Case cases[] = {
        {18, true, 3, 26, 2},    // sprite sub-palette 0, colour 2 -> sub-palette 2, colour 2
        {26, false, 4, 27, -1},  // colour 3 of the same sub-palette
        {5, true, 1, 1, 0},      // background half stays background
        {31, true, 2, 23, 1},
        {0, false, 1, 0, -1},
        {13, false, 2, 13, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << (c.ctrl ? " ctrl+" : " ") << c.digit);
        const std::optional<PaletteChoice> choice = PaletteKey(c.index, c.ctrl, c.digit);
        // ASSERT rather than EXPECT, as the lines below dereference the optional. A failure here
        // leaves the whole test, so later rows do not run.
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->index, c.chosen);
        EXPECT_EQ(choice->subpal.value_or(-1), c.subpal);
    }
    // 0 and 5 lie just outside the accepted digits 1 to 4, one on each side.
    EXPECT_FALSE(PaletteKey(18, true, 0).has_value()) << "no digit";
    EXPECT_FALSE(PaletteKey(18, false, 5).has_value());
}

TEST(MaximizeKeys, F4ShadowsTheKeypadAndMinusShadowsPlus)
{
    struct Case {
        const char* name;
        MaximizeInput keys;
        MaximizeActions actions;
    };
    // Keys are in the order f8, f4, ctrl, numMinus, numPlus. The last row shows that Ctrl has no
    // effect without F4, since resetMonitor is set only inside the F4 branch.
    const Case cases[] = {
        {"F4 + plus: maximise only", {false, true, false, false, true}, {false, true, false, false, false}},
        {"minus + plus: smaller only", {false, false, false, true, true}, {false, false, false, true, false}},
        {"plus alone", {false, false, false, false, true}, {false, false, false, false, true}},
        {"F8 + F4: both", {true, true, false, false, false}, {true, true, false, false, false}},
        {"Ctrl+F4 resets the monitor", {false, true, true, false, false}, {false, true, true, false, false}},
        {"Ctrl alone", {false, false, true, false, false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MaximizeActions actions = MaximizeKeys(c.keys);
        EXPECT_EQ(actions.toggleTheme, c.actions.toggleTheme);
        EXPECT_EQ(actions.maximize, c.actions.maximize);
        EXPECT_EQ(actions.resetMonitor, c.actions.resetMonitor);
        EXPECT_EQ(actions.smallerUi, c.actions.smallerUi);
        EXPECT_EQ(actions.biggerUi, c.actions.biggerUi);
    }
}

TEST(ScreenshotKeys, F11ShadowsF10AndF12AloneAnswersNothing)
{
    struct Case {
        bool f12, f11, f10;
        ScreenshotActions actions;
    };
    // The four results are canvas, ui, chr, handled. F12 combines with either of the others, yet
    // alone it leaves handled false.
    const Case cases[] = {
        {true, true, false, {true, true, false, true}},
        {false, true, true, {false, true, false, true}},
        {true, true, true, {true, true, false, true}},
        {true, false, false, {true, false, false, false}},
        {false, false, true, {false, false, true, true}},
        {false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f12 << c.f11 << c.f10);
        const ScreenshotActions actions = ScreenshotKeys(c.f12, c.f11, c.f10);
        EXPECT_EQ(actions.canvas, c.actions.canvas);
        EXPECT_EQ(actions.ui, c.actions.ui);
        EXPECT_EQ(actions.chr, c.actions.chr);
        EXPECT_EQ(actions.handled, c.actions.handled);
    }
}

// The two views are decided separately, so each row states both zooms as well as chrAnswers. That
// flag can be true while chr is None, as over the nametable or with no wheel movement.
TEST(WheelZooms, TheContextAndTheModifiersChooseTheView)
{
    struct Case {
        const char* name;
        WheelInput wheel;
        Zoom nametable, chr;
        bool chrAnswers;
    };
    // Wheel fields are context, shift, ctrl, dragging, placing, up, down. Placing over the
    // nametable is the row where one view zooms while the other gives no answer.
    const Case cases[] = {
        {"over the nametable", {0, false, false, false, false, true, false}, Zoom::In, Zoom::None, true},
        {"over the nametable, down", {0, false, false, false, false, false, true}, Zoom::Out, Zoom::None, true},
        {"up and down in one step: in only", {0, false, false, false, false, true, true}, Zoom::In, Zoom::None, true},
        {"Ctrl over the nametable", {0, false, true, false, false, true, false}, Zoom::None, Zoom::None, false},
        {"Shift over the nametable still zooms", {0, true, false, false, false, true, false}, Zoom::In, Zoom::None,
            true},
        {"over the OAM screen", {1, false, false, false, false, true, false}, Zoom::In, Zoom::None, true},
        {"over the OAM screen with Shift", {1, true, false, false, false, true, false}, Zoom::None, Zoom::None, true},
        {"over the CHR view", {2, false, false, false, false, false, true}, Zoom::None, Zoom::Out, true},
        {"Shift over the CHR view", {2, true, false, false, false, true, false}, Zoom::None, Zoom::None, true},
        {"Ctrl over the CHR view", {2, false, true, false, false, true, false}, Zoom::None, Zoom::None, false},
        {"stamp dragged", {0, false, false, true, false, true, false}, Zoom::None, Zoom::None, false},
        {"stamp dragged over CHR", {2, false, false, true, false, true, false}, Zoom::None, Zoom::None, false},
        {"tiles placed over CHR", {2, false, false, false, true, true, false}, Zoom::None, Zoom::None, false},
        {"tiles placed over the nametable", {0, false, false, false, true, true, false}, Zoom::In, Zoom::None, false},
        {"no wheel", {2, false, false, false, false, false, false}, Zoom::None, Zoom::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WheelActions actions = WheelZooms(c.wheel);
        EXPECT_EQ(actions.nametable, c.nametable);
        EXPECT_EQ(actions.chr, c.chr);
        EXPECT_EQ(actions.chrAnswers, c.chrAnswers);
    }
}

TEST(PanRepeat, ArrowsScrollByTheZoomOnlyOnceTheRepeatIsDue)
{
    struct Case {
        const char* name;
        PanState before;
        PanInput input;
        PanState after;
        bool acted;
    };
    // States are xsub, ysub, repeatcounter; inputs are held, shift, repeatmax, zoom, xmax, ymax.
    // Zoom 2 takes 16 to 14, and with Shift the step is 8 * 2, so 32 becomes 48. A counter of 10
    // is not yet due, because it must exceed repeatmax. Each row that acts ends at -2 * 10 = -20,
    // even when an edge stops the movement.
    const Case cases[] = {
        {"right scrolls left by the zoom", {16, 0, 11}, {RIGHT, false, 10, 2, 64, 64}, {14, 0, -20}, true},
        {"shift scrolls 8 times further", {32, 0, 11}, {LEFT, true, 10, 2, 64, 64}, {48, 0, -20}, true},
        {"not due yet", {16, 16, 10}, {DOWN_RIGHT, false, 10, 1, 64, 64}, {16, 16, 10}, false},
        {"at the edge: acts without moving", {0, 0, 11}, {RIGHT, false, 10, 1, 64, 64}, {0, 0, -20}, true},
        {"at the far edge", {64, 64, 11}, {Arrows{false, true, true, false}, false, 10, 1, 64, 64}, {64, 64, -20},
            true},
        {"down and right together", {8, 8, 11}, {DOWN_RIGHT, false, 10, 1, 64, 64}, {7, 7, -20}, true},
        {"no arrow", {8, 8, 11}, {NONE, false, 10, 1, 64, 64}, {8, 8, 11}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // PanRepeat changes the state in place, so it works on a copy of the row's constant.
        PanState state = c.before;
        EXPECT_EQ(PanRepeat(state, c.input), c.acted);
        // Exact comparison holds for these doubles, as every value is a small whole number.
        EXPECT_EQ(state.xsub, c.after.xsub);
        EXPECT_EQ(state.ysub, c.after.ysub);
        EXPECT_EQ(state.repeatcounter, c.after.repeatcounter);
    }
}

}  // namespace
}  // namespace qor::commands
