/*
 * Checks the tool rules against tables of cases written mostly as plain numbers, so that a changed
 * constant or table row shows up as a failure. The table, module-change and hotkey tests read the
 * real rows through ToolRows, while the others pass made-up inputs straight to the function.
 * SCOPED_TRACE names the failing case in the table loops.
 */
#include "tools/kernels/ToolModel.h"

#include <gtest/gtest.h>

#include <set>

#include "shell/kernels/KeyCodes.h"

namespace qor::tools {
namespace {

// Turns a row's module mask into a set by asking OfferedIn about each number below COUNT, so a
// mismatch prints module numbers instead of a mask.
std::set<int> Modules(const ToolRow& row)
{
    std::set<int> offered;
    for (int module = 0; module < qor::module::COUNT; ++module)
        if (row.OfferedIn(module))
            offered.insert(module);
    return offered;
}

TEST(ToolTable, SampleRowsHoldTheirColumns)
{
    const auto rows = ToolRows();
    ASSERT_EQ(rows.size(), 26u);
    // A row's index has to equal its number: the tests below index rows by tool number, and
    // MatchHotkey's result, which is an index, is compared with tool numbers.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].number, static_cast<int>(i));
    const std::set<int> every{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    const std::set<int> canvases{1, 2, 3};
    struct Case {
        int tool;
        bool shown, command;
        int icon;
        Hotkey hotkey;
        std::set<int> modules;
    };
    // Key codes are literals here, so 78 for row 0 also pins key::N. Row 17 is the hidden one, and
    // rows 8 and 11 cover the two narrower masks.
    const Case cases[] = {
        {0, true, true, 13, {true, false, false, 78}, every},
        {8, true, false, 68, {false, false, false, 81}, {2}},
        {11, true, false, 26, {false, false, false, 84}, {1, 3}},
        {17, false, false, 33, {false, true, false, 69}, canvases},
        {25, true, true, 43, {true, false, false, 37}, canvases},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const ToolRow& row = rows[static_cast<size_t>(c.tool)];
        EXPECT_EQ(row.shown, c.shown);
        EXPECT_EQ(row.command, c.command);
        EXPECT_EQ(row.icon, c.icon);
        EXPECT_EQ(row.hotkey.ctrl, c.hotkey.ctrl);
        EXPECT_EQ(row.hotkey.shift, c.hotkey.shift);
        EXPECT_EQ(row.hotkey.alt, c.hotkey.alt);
        EXPECT_EQ(row.hotkey.key, c.hotkey.key);
        EXPECT_EQ(Modules(row), c.modules);
    }
    // Module 11 is in the mask, 0 is not, and 15 lies past its highest bit. For -1 the range check
    // has to come before the shift, because shifting by a negative count is undefined.
    EXPECT_TRUE(rows[0].OfferedIn(11));
    EXPECT_FALSE(rows[0].OfferedIn(0));
    EXPECT_FALSE(rows[0].OfferedIn(15));
    EXPECT_FALSE(rows[0].OfferedIn(-1));
}

TEST(CellAt, BothBoundsAreStrictAndTheRightColumnStartsAt16)
{
    // margin 4, workspace at 30: px = x - 4, py = y - 34.
    struct Case {
        double px, py;
        int cell;
    };
    // The toolbar is 32 wide and 16 * 26 / 2 = 208 high, so 0, 32 and 208 are just outside. For
    // (20, 131) the column is 1 and the row is 131 / 16 = 8, giving 1 + 2 * 8 = 17.
    const Case cases[] = {
        {0, 5, qor::tool::NONE},
        {32, 5, qor::tool::NONE},
        {5, 0, qor::tool::NONE},
        {5, 208, qor::tool::NONE},
        {0.5, 0.5, 0},
        {15.9, 5, 0},
        {16, 5, 1},
        {31.9, 207.9, 25},
        {5, 16, 2},
        {20, 8 * 16 + 3, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        // Adding the margin and workspace offset cancels what CellAt subtracts. The edge cases are
        // whole numbers, which doubles of this size hold exactly, so rounding can't move them
        // across a bound.
        EXPECT_EQ(CellAt(c.px + 4, c.py + 34, 4, 30, qor::tool::COUNT), c.cell);
    }
}

TEST(IconPosition, IconsSitOnePixelAboveTheirCells)
{
    EXPECT_EQ(IconPosition(0, 4, 30).x, 4);
    EXPECT_EQ(IconPosition(0, 4, 30).y, 33);
    // Tool 25 is in column 1, row 12: x = 4 + 16 = 20 and y = 30 + 4 - 1 + 192 = 225.
    EXPECT_EQ(IconPosition(25, 4, 30).x, 20);
    EXPECT_EQ(IconPosition(25, 4, 30).y, 33 + 16 * 12);
}

TEST(CanvasArgument, AStrokeStaysOnTheCanvasesOfItsStart)
{
    struct Case {
        int context, drawwhere, argument;
    };
    // The first five pairs are accepted and give back the context itself. The next four cross
    // between the CHR view and the nametable canvases, and the rest use a target or context that
    // no canvas accepts.
    const Case cases[] = {
        {0, 1, 0},
        {0, 2, 0},
        {1, 1, 1},
        {1, 2, 1},
        {2, 3, 2},
        {0, 3, -1},
        {1, 3, -1},
        {2, 1, -1},
        {2, 2, -1},
        {0, 0, -1},
        {0, 4, -1},
        {2, 5, -1},
        {4, 1, -1},
        {6, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.context << "," << c.drawwhere);
        EXPECT_EQ(CanvasArgument(c.context, c.drawwhere), c.argument);
    }
}

// The pointer came down on the canvas from far off (the palette panel) with no frame between: the
// first segment starts at the press on every canvas, and a press elsewhere latches nothing.
TEST(LatchGesture, AStrokeBeginsAtItsPress)
{
    // The pointer, the two pixels and the two zooms all differ, so a latch that took the wrong
    // field would fail.
    const PressPlace press{{333, 83}, {20, 21}, {22, 23}, 2, 4};
    const struct {
        int context;
        int drawwhere;
        Point start;
        double zoom;
    } canvases[] = {
        {0, 1, {20, 21}, 2},
        {1, 2, {20, 21}, 2},
        {2, 3, {22, 23}, 4},
    };
    for (const auto& c : canvases) {
        SCOPED_TRACE(c.context);
        const std::optional<GestureLatch> latch = LatchGesture(c.context, press);
        ASSERT_TRUE(latch.has_value());
        EXPECT_EQ(latch->drawwhere, c.drawwhere);
        EXPECT_EQ(latch->start.x, c.start.x);
        EXPECT_EQ(latch->start.y, c.start.y);
        EXPECT_EQ(latch->zoom, c.zoom);
        EXPECT_EQ(latch->previousPointer.x, 333);
        EXPECT_EQ(latch->previousPointer.y, 83);
        // The nametable pixel is latched on the CHR view too, where start comes from the CHR pixel
        // instead.
        EXPECT_EQ(latch->previousNametablePixel.x, 20);
        EXPECT_EQ(latch->previousNametablePixel.y, 21);
    }
    for (const int elsewhere : {3, 4, 5, 6, 7, 8})
        EXPECT_FALSE(LatchGesture(elsewhere, press).has_value()) << elsewhere;
}

TEST(ToolAfterModuleChange, KeepsAnOfferedToolElseThePencilElseNone)
{
    const auto rows = ToolRows();
    auto after = [&](int active, int module) {
        // The NONE test has to come first: -1 cast to size_t would index far outside the rows.
        const bool offered = active != qor::tool::NONE && rows[static_cast<size_t>(active)].OfferedIn(module);
        return ToolAfterModuleChange(active, offered, rows[qor::tool::PENCIL].OfferedIn(module));
    };
    EXPECT_EQ(after(8, 2), 8);
    // Tool 8 belongs to module 2 alone. Module 3 still offers the pencil, while module 4 is
    // outside the canvas mask and leaves no tool.
    EXPECT_EQ(after(8, 3), qor::tool::PENCIL);
    EXPECT_EQ(after(8, 4), qor::tool::NONE);
    EXPECT_EQ(after(qor::tool::NONE, 1), qor::tool::PENCIL);
    EXPECT_EQ(after(11, 2), qor::tool::PENCIL);
    EXPECT_EQ(after(11, 3), 11);
    EXPECT_EQ(after(12, 5), qor::tool::NONE);
}

// The hotkeys of the table in module `module`, all rows bound.
std::vector<HotkeyCandidate> Candidates(int module)
{
    // Unusable rows are pushed too, not filtered out, so that a candidate's index stays its tool
    // number.
    std::vector<HotkeyCandidate> candidates;
    for (const ToolRow& row : ToolRows())
        candidates.push_back({row.hotkey, row.shown && row.OfferedIn(module)});
    return candidates;
}

TEST(MatchHotkey, ModifiersMustMatchExactlyAndTheFirstRowWins)
{
    struct Case {
        const char* name;
        bool ctrl, shift, alt;
        int key, module, tool;
    };
    // S and R each appear twice in the table, with Ctrl and without, so the modifier decides
    // between rows 2 and 5, and between 3 and 15. Shift+Left and Shift+Down have no row: the plain
    // arrow rows 18 and 20 must not fire while Shift is held.
    const Case cases[] = {
        {"P", false, false, false, 80, 1, 4},
        {"Ctrl+P", true, false, false, 80, 1, qor::tool::NONE},
        {"S", false, false, false, 83, 1, 5},
        {"Ctrl+S", true, false, false, 83, 1, 2},
        {"Ctrl+S in the palette", true, false, false, 83, 4, 2},
        {"Ctrl+N in the hex module", true, false, false, 78, 14, 0},
        {"Ctrl+R", true, false, false, 82, 3, 3},
        {"R", false, false, false, 82, 3, 15},
        {"Shift+E: the hidden row", false, true, false, 69, 1, qor::tool::NONE},
        {"Shift+Left", false, true, false, key::LEFT, 1, qor::tool::NONE},
        {"Shift+Down", false, true, false, key::DOWN, 1, qor::tool::NONE},
        {"Shift+Right", false, true, false, key::RIGHT, 1, 22},
        {"Shift+Up", false, true, false, key::UP, 2, 23},
        {"Ctrl+Left", true, false, false, key::LEFT, 2, 25},
        {"Q outside OAM", false, false, false, 81, 1, qor::tool::NONE},
        {"Q in OAM", false, false, false, 81, 2, 8},
        {"T in OAM", false, false, false, 84, 2, qor::tool::NONE},
        {"T in CHR", false, false, false, 84, 3, 11},
        {"B in the palette", false, false, false, 66, 4, qor::tool::NONE},
        {"Alt+B", false, false, true, 66, 1, qor::tool::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto candidates = Candidates(c.module);
        EXPECT_EQ(MatchHotkey(std::span<const HotkeyCandidate>(candidates), c.ctrl, c.shift, c.alt,
                      [&](int key) { return key == c.key; }),
            c.tool);
    }
}

TEST(MatchHotkey, AnUnboundRowIsSkippedAndNoKeyMatchesNothing)
{
    auto candidates = Candidates(1);
    // Row 4 is the plain P hotkey. No other row takes that key, so the search runs to the end.
    candidates[4].usable = false;
    EXPECT_EQ(MatchHotkey(
                  std::span<const HotkeyCandidate>(candidates), false, false, false, [](int key) { return key == 80; }),
        qor::tool::NONE);
    EXPECT_EQ(MatchHotkey(std::span<const HotkeyCandidate>(candidates), false, false, false, [](int) { return false; }),
        qor::tool::NONE);
}

TEST(PanTransition, SpaceOrTheMiddleButtonHoldsPanAndTheReleaseGivesTheToolBack)
{
    struct Case {
        const char* name;
        PanEdges edges;
        int active, temp;
        std::optional<PanHold> result;
    };
    // Tool 4 is Pan. A press puts the active tool in temptool; a release moves temptool back and
    // resets it to NONE.
    const Case cases[] = {
        {"press", {true, false}, qor::tool::PENCIL, qor::tool::PENCIL, PanHold{4, qor::tool::PENCIL, -22}},
        {"release", {false, true}, 4, qor::tool::PENCIL, PanHold{qor::tool::PENCIL, qor::tool::NONE, 0}},
        // A tool key while held made the pencil active and stored: the release keeps it.
        {"release after a tool key", {false, true}, qor::tool::PENCIL, qor::tool::PENCIL,
            PanHold{qor::tool::PENCIL, qor::tool::NONE, 0}},
        {"a press wins over a release in one frame", {true, true}, 12, 12, PanHold{4, 12, -22}},
        {"neither", {false, false}, 4, qor::tool::PENCIL, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hold = PanTransition(c.edges, c.active, c.temp);
        ASSERT_EQ(hold.has_value(), c.result.has_value());
        if (!hold)
            continue;
        EXPECT_EQ(hold->activetool, c.result->activetool);
        EXPECT_EQ(hold->temptool, c.result->temptool);
        EXPECT_EQ(hold->mousecur, c.result->mousecur);
    }
}

TEST(PickedEntry, TakesTheColourOrOnlyItsSubPalette)
{
    struct Case {
        const char* name;
        int targetarea;
        bool keepslot;
        int active, subpal;
        std::optional<int> pixel;
        int expectedActive, expectedSubpal;
    };
    // Entries are sub-palette * 4 + slot: 13 is sub-palette 3, slot 1, and 21 is sub-palette 5,
    // slot 1. For CHR value 2 with 21 active, 5 * 4 + 2 = 22, and sub-palette 5 counts as 1 within
    // its half.
    const Case cases[] = {
        {"nametable, value 1 in attribute 3", qor::context::NAMETABLE, true, 6, 0, 13, 13, 3},
        {"the same keeping the slot", qor::context::NAMETABLE, false, 6, 0, 13, 14, 3},
        {"a sprite colour picks a background entry", qor::context::NAMETABLE, true, 21, 1, 2, 2, 0},
        {"CHR value 2 in sprite sub-palette 5", qor::context::CHR, true, 21, 0, 2, 22, 1},
        {"CHR keeping the slot", qor::context::CHR, false, 21, 0, 3, 21, 1},
        {"the sprite view: sub-palette from the colour", 1, true, 14, 0, std::nullopt, 14, 3},
        {"an unreadable nametable pixel changes nothing", qor::context::NAMETABLE, true, 6, 2, std::nullopt, 6, 2},
        {"an unreadable CHR pixel changes nothing", qor::context::CHR, false, 9, 0, std::nullopt, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pick pick = PickedEntry(c.targetarea, c.keepslot, c.active, c.subpal, c.pixel);
        EXPECT_EQ(pick.activecolindex, c.expectedActive);
        EXPECT_EQ(pick.subpal, c.expectedSubpal);
    }
}

}  // namespace
}  // namespace qor::tools
