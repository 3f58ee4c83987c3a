/*
 * Checks the per-frame steps of the select and tile tools by feeding the same button states to
 * each frame function and comparing whole GestureSteps. The functions keep no state between
 * frames, so each case stands alone and their order does not matter. The remaining tests cover
 * when a selection is copied into the stamp and when it empties it.
 */
#include "tools/kernels/SelectionGestures.h"

#include <gtest/gtest.h>

#include <array>

namespace qor::tools {
namespace {

// The positions are pressL, pressR, heldL, heldR, shift, ctrl. A press state sets the held flag as
// well, as Buttons requires for the frame of the press.
constexpr Buttons RIGHT_PRESS{false, true, false, true, false, false};
constexpr Buttons RIGHT_HELD{false, false, false, true, false, false};
constexpr Buttons LEFT_HELD{false, false, true, false, false, false};
constexpr Buttons SHIFT_LEFT_PRESS{true, false, true, false, true, false};
constexpr Buttons CTRL_LEFT_PRESS{true, false, true, false, false, true};
constexpr Buttons CTRL_LEFT_HELD{false, false, true, false, false, true};
constexpr Buttons BOTH_HELD{false, false, true, true, false, false};

// One button state with the steps expected from each tool; the nametable view has two columns, one
// for each value of rightButtonScript.
struct FrameCase {
    const char* name;
    Buttons buttons;
    GestureSteps select, tileNam, tileNamRight, tileChr;
};

TEST(SelectionGestures, EachToolTakesItsStepsFromTheButtons)
{
    // start, drag, paste, swap
    const std::array<FrameCase, 7> cases{{
        {"right press", RIGHT_PRESS, {true, true, false, false}, {true, true, true, false}, {true, true, false, false},
            {true, true, false, false}},
        {"right held", RIGHT_HELD, {false, true, false, false}, {false, true, true, false}, {false, true, false, false},
            {false, true, false, false}},
        {"left held pastes", LEFT_HELD, {false, false, true, false}, {false, false, true, false},
            {false, false, true, false}, {false, false, true, false}},
        {"shift selects instead", SHIFT_LEFT_PRESS, {true, true, false, false}, {true, true, false, false},
            {true, true, false, false}, {true, true, false, false}},
        {"ctrl press swaps", CTRL_LEFT_PRESS, {false, false, true, false}, {false, false, false, true},
            {false, false, false, true}, {false, false, false, true}},
        {"ctrl held neither pastes nor swaps", CTRL_LEFT_HELD, {false, false, true, false},
            {false, false, false, false}, {false, false, false, false}, {false, false, false, false}},
        {"both held: the right script pastes too", BOTH_HELD, {false, true, true, false}, {false, true, true, false},
            {false, true, true, false}, {false, true, true, false}},
    }};
    for (const FrameCase& c : cases) {
        EXPECT_EQ(SelectFrame(c.buttons), c.select) << c.name;
        EXPECT_EQ(TileOnNamFrame(c.buttons, false), c.tileNam) << c.name;
        EXPECT_EQ(TileOnNamFrame(c.buttons, true), c.tileNamRight) << c.name;
        EXPECT_EQ(TileOnChrFrame(c.buttons), c.tileChr) << c.name;
    }
}

TEST(SelectionGestures, AOnePixelSelectionIsNeverCopied)
{
    EXPECT_FALSE(CopiesPixelSelection(true, {4, 4, 4, 4}));
    EXPECT_TRUE(CopiesPixelSelection(true, {4, 4, 4, 5}));
    // The corners may run backwards, as in a drag up and to the left; only their difference
    // counts.
    EXPECT_TRUE(CopiesPixelSelection(true, {10, 20, 3, 5}));
    EXPECT_FALSE(CopiesPixelSelection(false, {10, 20, 3, 5}));
}

TEST(SelectionGestures, AChrTileSelectionCopiesOrEmptiesTheStamp)
{
    EXPECT_EQ(ChrTileStamp(true, 3, 40), StampChange::Copy);
    EXPECT_EQ(ChrTileStamp(false, 7, 7), StampChange::Copy);
    // Two neighbouring tiles already count as more than one, so without Auto Copy the stamp is
    // emptied.
    EXPECT_EQ(ChrTileStamp(false, 7, 8), StampChange::Empty);
}

}  // namespace
}  // namespace qor::tools
