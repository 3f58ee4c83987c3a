/*
 * Checks the two steps of a restore's plan on tiny buffers of four rows of four bytes. The
 * comparison is run one part at a time, then with several copies and a mark made beforehand. The
 * plan is held against what SurfacesToRebuild gives for the same changes, so that the tests pin
 * down just where the two differ: the changed page's flat surface.
 */
#include "shell/kernels/RestorePlan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qor::shell {
namespace {

using Bytes = std::vector<uint8_t>;

// Far smaller than a real page; the comparison takes its row and buffer sizes as arguments.
constexpr int ROW_BYTES = 4;
constexpr int SIZE = 4 * ROW_BYTES;

Bytes Blank() { return Bytes(SIZE, 0); }

// Takes the bytes by value, so the caller's buffer is left as it was.
Bytes WithByte(Bytes bytes, int at, uint8_t value)
{
    bytes[static_cast<size_t>(at)] = value;
    return bytes;
}

TEST(CompareCopies, MarksEachPartWhoseCopyDiffersAndThePagesRows)
{
    struct Case {
        const char* name;
        DocumentPart part;
        Bytes stored, current;
        DocumentChanges expected;
        // Stays {0, 0} for parts that are not pages, since rows are kept for pages alone.
        RowRange rows;  // of page 1, the only page a case may touch
    };
    // Byte 2 * 4 + 1 = 9 lies in row 2, so the range is [2, 3). The short page has 12 of 16 bytes:
    // unequal sizes make all 3 rows of the shorter one differ, though its bytes agree.
    const Case cases[] = {
        {"the same page", DocumentPart::Page1, Blank(), Blank(), {}, {0, 0}},
        {"a page changed in its third row", DocumentPart::Page1, WithByte(Blank(), 2 * ROW_BYTES + 1, 7), Blank(),
            {.pages{false, true, false}}, {2, 3}},
        {"a page whose copy is short", DocumentPart::Page1, Bytes(SIZE - ROW_BYTES, 0), Blank(),
            {.pages{false, true, false}}, {0, 3}},
        {"the nametables changed", DocumentPart::Nametables, WithByte(Blank(), 0, 1), Blank(), {.nametables = true},
            {0, 0}},
        {"the palettes changed", DocumentPart::Palettes, WithByte(Blank(), SIZE - 1, 1), Blank(), {.palettes = true},
            {0, 0}},
        {"the sprites changed", DocumentPart::Sprites, Blank(), WithByte(Blank(), 5, 1), {.sprites = true}, {0, 0}},
        {"the registers changed", DocumentPart::Registers, WithByte(Blank(), 3, 1), Blank(), {.registers = true},
            {0, 0}},
        {"a copy shorter than its size, though the bytes it has agree", DocumentPart::Sprites, Bytes(SIZE - 1, 0),
            Blank(), {.sprites = true}, {0, 0}},
        {"a buffer shorter than its size", DocumentPart::Nametables, Blank(), Bytes(SIZE - 1, 0), {.nametables = true},
            {0, 0}},
    };
    for (const Case& c : cases) {
        // Fresh marks for each case, because CompareCopies never clears one.
        DocumentChanges changes;
        // The spans only point into the case's vectors, which outlive the call.
        const CopyComparison copy{c.part, c.stored, c.current, SIZE};
        const PageRows rows = CompareCopies({&copy, 1}, ROW_BYTES, changes);
        EXPECT_EQ(changes.pages, c.expected.pages) << c.name;
        EXPECT_EQ(changes.nametables, c.expected.nametables) << c.name;
        EXPECT_EQ(changes.palettes, c.expected.palettes) << c.name;
        EXPECT_EQ(changes.sprites, c.expected.sprites) << c.name;
        EXPECT_EQ(changes.registers, c.expected.registers) << c.name;
        EXPECT_EQ(rows[1], c.rows) << c.name;
        EXPECT_EQ(rows[0], RowRange{}) << c.name;
        EXPECT_EQ(rows[2], RowRange{}) << c.name;
    }
}

TEST(CompareCopies, EveryRowIsComparedAndAMarkIsNeverTakenBack)
{
    // Named buffers, as the copies below hold spans and would dangle on temporaries.
    const Bytes changed = WithByte(Blank(), 0, 1);
    const Bytes blank = Blank();
    const CopyComparison copies[] = {
        {DocumentPart::Page0, changed, blank, SIZE},
        {DocumentPart::Page2, blank, blank, SIZE},
        {DocumentPart::Sprites, changed, blank, SIZE},
    };
    // No nametable copy is compared here, so this mark can only come from before the call.
    DocumentChanges changes{.nametables = true};
    const PageRows rows = CompareCopies(copies, ROW_BYTES, changes);
    EXPECT_EQ(changes.pages, (std::array<bool, 3>{true, false, false}));
    EXPECT_TRUE(changes.sprites);
    EXPECT_TRUE(changes.nametables) << "a mark made before stays";
    EXPECT_FALSE(changes.palettes);
    EXPECT_EQ(rows[0], (RowRange{0, 1}));
}

TEST(PlanRedraw, AChangedPageInStepWithItsCopyIsGivenItsRowsInsteadOfARedraw)
{
    // Only page 2 has rows, and an unusual range, so a refill that took another page's rows would
    // show.
    const PageRows rows{RowRange{}, RowRange{}, RowRange{5, 9}};
    struct Case {
        const char* name;
        DocumentChanges changes;
        std::array<bool, surface::COUNT> raised;
        bool redrawn;  // page 2's 8x8 surface
        bool refilled;
    };
    // Raises the flat surface of page 2 alone, as if an earlier edit were still waiting to be
    // drawn.
    std::array<bool, surface::COUNT> pageRaised{};
    pageRaised[surface::CHR_PAGE_2] = true;
    const Case cases[] = {
        {"in step", {.pages{false, false, true}}, {}, false, true},
        {"its flag raised before", {.pages{false, false, true}}, pageRaised, true, false},
        {"the registers changed too", {.pages{false, false, true}, .registers = true}, {}, true, false},
        {"unchanged", {.nametables = true}, {}, false, false},
    };
    for (const Case& c : cases) {
        const RedrawPlan plan = PlanRedraw(c.changes, rows, c.raised);
        // Starts from the full set and overrides one flag, so the comparison also proves that the
        // plan leaves every other surface alone. In the registers case the full set is all of
        // them.
        std::array<bool, surface::COUNT> expected = SurfacesToRebuild(c.changes);
        expected[surface::CHR_PAGE_2] = c.redrawn;
        EXPECT_EQ(plan.redraw, expected) << c.name;
        EXPECT_FALSE(plan.refills[0].has_value()) << c.name;
        EXPECT_FALSE(plan.refills[1].has_value()) << c.name;
        // Asserted, because the lines below read through the optional.
        ASSERT_EQ(plan.refills[2].has_value(), c.refilled) << c.name;
        if (c.refilled) {
            EXPECT_EQ(plan.refills[2]->page, 2) << c.name;
            EXPECT_EQ(plan.refills[2]->flag, surface::CHR_PAGE_2) << c.name;
            EXPECT_EQ(plan.refills[2]->rows, (RowRange{5, 9})) << c.name;
        }
    }
}

TEST(PlanRedraw, TheArrangementOfARefilledPageIsStillDrawnAgain)
{
    // Page 0 changed in rows 0 and 1, with no flag raised before. The flat surface takes the rows,
    // while the 8x16 arrangement of the same page is still redrawn in full.
    const RedrawPlan plan = PlanRedraw({.pages{true, false, false}}, PageRows{RowRange{0, 2}}, {});
    EXPECT_FALSE(plan.redraw[surface::CHR_PAGE_0]);
    EXPECT_TRUE(plan.redraw[surface::CHR_PAGE_0_8X16]);
    EXPECT_TRUE(plan.refills[0].has_value());
}

}  // namespace
}  // namespace qor::shell
