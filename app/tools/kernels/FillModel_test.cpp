/*
 * Checks the fill kernels on byte grids held in vectors, from choosing the limits to writing
 * painted pixels back. Inputs are small patterns whose results can be counted by hand, or seeded
 * pages that repeat from run to run. The nametable fill tests start from a Screen, turn it into a
 * grid of colours, and pass the Painted mask of a fill to WriteBack. Flood tests mostly go through
 * OwnFlood, which keeps the state bytes next to the Flood working on them. The last test feeds the
 * same seeded data to the kernels and to the transcription namespace and compares whole results.
 */
#include "tools/kernels/FillModel.h"

#include <gtest/gtest.h>

#include <random>

#include "shell/kernels/DrawTargets.h"
#include "tools/kernels/FillTranscription_test.h"

namespace qor::tools {
namespace {

constexpr int PAGE = nes::PAGE_SIZE;
constexpr int W = nes::SCREEN_WIDTH;
constexpr int H = nes::SCREEN_HEIGHT;
using Values = std::vector<uint8_t>;

// Grids are stored row by row and nothing is range-checked: an x equal to width would land on the
// first value of the next row.
uint8_t& At(Values& grid, int width, int x, int y) { return grid[static_cast<size_t>(y * width + x)]; }

// The standard fixes the output sequence of mt19937, so a seed gives the same values on any
// platform. The remainder keeps them in 0 to levels - 1; levels must be 1 to 256 for that to fit a
// byte.
Values Seeded(size_t size, unsigned seed, int levels = 4)
{
    std::mt19937 random(seed);
    Values values(size);
    for (uint8_t& value : values)
        value = static_cast<uint8_t>(random() % static_cast<unsigned>(levels));
    return values;
}

struct LimitsCase {
    const char* name;
    int drawwhere;
    FillSelection chr, nam;
    std::optional<Limits> expected;
};

TEST(FillLimits, TheSelectionOfThePressedViewElseTheWholePageOrScreen)
{
    // The two kinds of selection end differently. Pixel {5, 7, 5, 7} becomes the limits 5, 7, 6,
    // 8, with one added to the ends, while tile {2, 3, 3, 4} is only multiplied by 8 and gives 16,
    // 24, 24, 32.
    const std::array<int, 4> pixel57{5, 7, 5, 7};
    const std::array<int, 4> tile23{2, 3, 3, 4};
    const std::vector<LimitsCase> cases{
        {"chr, nothing selected", qor::drawn::CHR, {}, {}, Limits{0, 0, 128, 128, false}},
        {"nametable, nothing selected", qor::drawn::NAMETABLE, {}, {}, Limits{0, 0, 256, 240, true}},
        {"oam view works on the screen", qor::drawn::OAM, {}, {}, Limits{0, 0, 256, 240, true}},
        {"one chr pixel", qor::drawn::CHR, {pixel57, {}}, {}, Limits{5, 7, 6, 8, false}},
        {"one chr tile", qor::drawn::CHR, {{}, tile23}, {}, Limits{16, 24, 24, 32, false}},
        {"pixel wins over tile", qor::drawn::CHR, {pixel57, tile23}, {}, Limits{5, 7, 6, 8, false}},
        {"nametable tile", qor::drawn::NAMETABLE, {}, {{}, tile23}, Limits{16, 24, 24, 32, true}},
        {"the other view's selection is ignored", qor::drawn::NAMETABLE, {pixel57, {}}, {},
            Limits{0, 0, 256, 240, true}},
        {"no view", 0, {pixel57, {}}, {}, std::nullopt},
    };
    for (const LimitsCase& c : cases)
        EXPECT_EQ(FillLimits(c.drawwhere, c.chr, c.nam), c.expected) << c.name;
}

TEST(FillLimits, ScreenColumn255IsInsideTheWholeScreen)
{
    // The optional is read unchecked, which holds because the nametable view yields limits even
    // with nothing selected. Right and down are exclusive, so 256 and 240 are the first positions
    // outside.
    const Limits screen = *FillLimits(qor::drawn::NAMETABLE, {}, {});
    EXPECT_TRUE(Inside(screen, 255, 239));
    EXPECT_FALSE(Inside(screen, 256, 0));
    EXPECT_FALSE(Inside(screen, 0, 240));
}

TEST(ReplaceValue, ChangesTheValueInsideTheLimitsOnly)
{
    Values page(PAGE * PAGE, 2);
    At(page, PAGE, 100, 100) = 1;
    ReplaceValue(page, PAGE, {0, 0, PAGE, PAGE}, 2, 3);
    // The page held no 3 before, so counting 3s counts the replaced pixels: 128 * 128 - 1 = 16383,
    // the one left out being the 1.
    EXPECT_EQ(std::count(page.begin(), page.end(), 3), PAGE * PAGE - 1);
    EXPECT_EQ(At(page, PAGE, 100, 100), 1);

    Values tile(PAGE * PAGE, 2);
    ReplaceValue(tile, PAGE, {2, 2, 4, 3}, 2, 0);  // two pixels of tile 0
    EXPECT_EQ(std::count(tile.begin(), tile.end(), 0), 2);
    EXPECT_EQ(At(tile, PAGE, 2, 2), 0);
    // The limits {2, 2, 4, 3} cover x 2 and 3 on row 2. This pixel and the one below are the first
    // past the right and lower ends, and both must keep their 2.
    EXPECT_EQ(At(tile, PAGE, 4, 2), 2);
    EXPECT_EQ(At(tile, PAGE, 2, 3), 2);
}

TEST(SwapValues, ExchangesTwoValuesAndKeepsTheOthers)
{
    const Values before = Seeded(PAGE * PAGE, 7);
    Values after = before;
    // The return value is the number of pixels in the rectangle, not the number changed: the page
    // also holds 0s and 2s, yet the result is 16384.
    EXPECT_EQ(SwapValues(before, after, PAGE, {0, 0, PAGE, PAGE}, 1, 3), PAGE * PAGE);
    for (size_t i = 0; i < before.size(); ++i) {
        const int expected = before[i] == 1 ? 3 : before[i] == 3 ? 1 : before[i];
        ASSERT_EQ(after[i], expected) << i;
    }
}

TEST(SwapValues, OverlappingRectanglesReadTheUnchangedValues)
{
    const Values before = Seeded(PAGE * PAGE, 8);
    Values once = before, twice = before;
    // The second rectangle of `twice` overlaps the first. Both calls read `before`, so the shared
    // pixels are written twice with the same result; reading from `twice` would swap them back
    // again.
    SwapValues(before, once, PAGE, {8, 8, 16, 16}, 0, 2);
    SwapValues(before, twice, PAGE, {8, 8, 16, 16}, 0, 2);
    SwapValues(before, twice, PAGE, {10, 10, 16, 16}, 0, 2);
    EXPECT_EQ(once, twice);
    Values empty = before;
    // Left equals right, so the rectangle has no width: the call returns 0 and leaves the
    // destination alone.
    EXPECT_EQ(SwapValues(before, empty, PAGE, {8, 8, 8, 16}, 0, 2), 0);
    EXPECT_EQ(empty, before);
}

TEST(CutParts, ASelectionAcrossTwoCellsGivesEachItsPart)
{
    const std::vector<CellPart> parts = CutParts({3, 3, 13, 5, true});
    ASSERT_EQ(parts.size(), 2u);
    // The four margins count pixels cut off the sides of the 8 x 8 cell. The selection ends at x
    // 13, so cell 1 loses 16 - 13 = 3 columns on its right, and it ends at row 5, so both cells
    // lose 8 - 5 = 3 rows below.
    EXPECT_EQ((std::array{parts[0].column, parts[0].row, parts[0].left, parts[0].up, parts[0].right, parts[0].down}),
        (std::array{0, 0, 3, 3, 0, 3}));  // x 3-7, rows 3-4
    EXPECT_EQ((std::array{parts[1].column, parts[1].row, parts[1].left, parts[1].up, parts[1].right, parts[1].down}),
        (std::array{1, 0, 0, 3, 3, 3}));  // x 0-4, rows 3-4
}

TEST(CutParts, TheWholeScreenEndsInEmptyPartsPastIt)
{
    const std::vector<CellPart> parts = CutParts({0, 0, W, H, true});
    // Cell columns run from 0 to 256 / 8 = 32 and rows from 0 to 240 / 8 = 30, both ends included.
    // A limit that falls on a cell border therefore adds parts with nothing in them, which users
    // of the list have to skip.
    ASSERT_EQ(parts.size(), 33u * 31u);
    for (const CellPart& part : parts) {
        EXPECT_EQ(part.Empty(), !part.OnScreen()) << part.column << "," << part.row;
        if (part.OnScreen()) {
            EXPECT_EQ((std::array{part.left, part.up, part.right, part.down}), (std::array{0, 0, 0, 0}));
        }
    }
}

// A nametable whose cells all show tile 1, with sub-palette (column / 2 + row / 2) % 4 per quadrant.
struct Screen {
    // The fill of 1 covers the attribute bytes as well; the constructor then sets the quadrants of
    // the visible cells.
    std::vector<uint8_t> nametable = std::vector<uint8_t>(nes::NAMETABLE_BYTES, 1);
    Values page = Values(PAGE * PAGE, 0);
    std::vector<uint8_t> palette = std::vector<uint8_t>(nes::PALETTE_BYTES, 0);

    Screen()
    {
        for (int row = 0; row < nes::NAMETABLE_ROWS; ++row)
            for (int column = 0; column < nes::NAMETABLE_COLUMNS; ++column)
                SetPalette(column, row, (column / 2 + row / 2) % 4);
        // Entries 0, 4, 8 and so on share the background colour 0x0F. The others get 0x10 + i, at
        // most 0x2F, so a colour other than 0x0F points to exactly one sub-palette and value.
        for (int i = 0; i < nes::PALETTE_BYTES; ++i)
            palette[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 4 == 0 ? 0x0F : 0x10 + i);
    }
    // Changes the two bits of one quadrant, so the 2 x 2 cells sharing it change together. Inside
    // this method the parameter `palette` hides the member of that name.
    void SetPalette(int column, int row, int palette)
    {
        uint8_t& byte = nametable[static_cast<size_t>(nes::ATTRIBUTE_OFFSET + nes::AttributeByteOf(column, row))];
        byte = static_cast<uint8_t>(nes::WithQuadrantPalette(byte, nes::QuadrantOf(column, row), palette));
    }
    // Returns a snapshot: after a change to the page, nametable or palette it has to be called
    // again.
    Values Colours(int width = W, int height = H) const
    {
        return ShownColours(nametable, page, palette, width, height);
    }
};

TEST(ShownColours, ThePaletteEntryOfEachPixelsSubPaletteAndValue)
{
    Screen screen;
    At(screen.page, PAGE, 8 + 1, 0) = 2;  // tile 1, pixel (1, 0)
    screen.palette[5] = 0x70;             // above 63: read as 63
    Values colours = screen.Colours();
    EXPECT_EQ(At(colours, W, 0, 0), 0x0F);       // background colour, palette 0
    EXPECT_EQ(At(colours, W, 16, 0), 0x0F);      // background colour, palette 1
    EXPECT_EQ(At(colours, W, 1, 0), 0x10 + 2);   // palette 0, value 2
    // Pixel (17, 8) is pixel (1, 0) of cell (2, 1). That cell has sub-palette (2 / 2 + 1 / 2) % 4
    // = 1, so value 2 selects entry 1 * 4 + 2 = 6.
    EXPECT_EQ(At(colours, W, 17, 8), 0x10 + 6);  // palette 1, value 2
    screen.page.assign(PAGE * PAGE, 1);
    const Values capped = screen.Colours();
    EXPECT_EQ(capped[16], 63);  // palette 1, value 1: entry 5
}

TEST(ShownColours, PixelsPastTheScreenShowNoColour)
{
    Screen screen;
    Values colours = screen.Colours(768, 720);
    EXPECT_NE(At(colours, 768, 255, 239), NO_COLOUR);
    EXPECT_EQ(At(colours, 768, 256, 0), NO_COLOUR);
    EXPECT_EQ(At(colours, 768, 0, 240), NO_COLOUR);
    // With an empty nametable the result still has width * height values, here 16, and they are 0
    // rather than NO_COLOUR.
    EXPECT_TRUE(ShownColours({}, screen.page, screen.palette, 4, 4) == Values(16, 0));
}

TEST(NamGlobalFill, PaintsEveryPixelShowingTheColourAcrossSubPalettes)
{
    Screen screen;
    // This sets the top left pixel of tile 1. All 960 cells show that tile, so one pixel in each
    // cell leaves the background colour.
    At(screen.page, PAGE, 8, 0) = 1;
    const Values colours = screen.Colours();
    const Painted all = NamGlobalFill(colours, W, {0, 0, W, H, true}, 0x0F);
    EXPECT_EQ(std::count(all.mask.begin(), all.mask.end(), 1), W * H - 32 * 30);
    // The limits hold the eight pixels x 4 to 11 of row 0, and x 8 shows value 1, which leaves 7.
    const Painted selected = NamGlobalFill(colours, W, {4, 0, 12, 1, true}, 0x0F);
    EXPECT_EQ(std::count(selected.mask.begin(), selected.mask.end(), 1), 7);
    // The 16 x 15 quadrants cycle through four sub-palettes, so 240 / 4 = 60 have palette 0. Each
    // has four cells with one pixel of value 1, giving 240.
    const Painted other = NamGlobalFill(colours, W, {0, 0, W, H, true}, 0x11);  // value 1 of palette 0 only
    EXPECT_EQ(std::count(other.mask.begin(), other.mask.end(), 1), 60 * 4);  // cells of the 60 quadrants of palette 0
}

// A flood over its own state bytes, begun from the seed.
struct OwnFlood {
    OwnFlood(const Values& grid, int width, int height, int seedX, int seedY, const Limits& limits, int from, int to)
        : state(Flood::StateBytes(width, height)), flood(state, width, height, limits, from, to)
    {
        flood.Begin(grid, seedX, seedY);
    }
    // Members are built in the order of declaration, so `state` must stay above `flood`, which is
    // constructed on its bytes.
    Values state;
    Flood flood;
};

int PaintedCount(const Flood& flood)
{
    const Painted painted = flood.PaintedCells();
    return static_cast<int>(std::count(painted.mask.begin(), painted.mask.end(), 1));
}

// Ticks until the flood finds its queue empty; the ticks that ran.
int RunOut(Flood& flood)
{
    int ticks = 0;
    while (flood.Tick())
        ++ticks;
    return ticks;
}

TEST(Flood, AreasTouchingAtACornerStaySeparate)
{
    Values page(PAGE * PAGE, 0);
    // The squares cover 0 to 3 and 4 to 7 on both axes and meet only at the corner between (3, 3)
    // and (4, 4). Spreading diagonally would paint 32 pixels instead of 16.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            At(page, PAGE, x, y) = At(page, PAGE, x + 4, y + 4) = 1;
    OwnFlood held(page, PAGE, PAGE, 0, 0, {0, 0, PAGE, PAGE}, 1, 2);
    Flood& flood = held.flood;
    RunOut(flood);
    EXPECT_EQ(PaintedCount(flood), 16);
    EXPECT_EQ(flood.Grid()[static_cast<size_t>(4 * PAGE + 4)], 1);
}

TEST(Flood, TicksFollowTheDistanceToTheFarthestPixel)
{
    for (const int length : {1, 8, 9, 16, 17, 100}) {
        Values page(PAGE * PAGE, 0);
        for (int x = 0; x < length; ++x)
            At(page, PAGE, x, 5) = 3;
        OwnFlood held(page, PAGE, PAGE, 0, 5, {0, 0, PAGE, PAGE}, 3, 1);
        Flood& flood = held.flood;
        // A tick advances the flood by eight steps and the seed takes the first. Eight pixels in a
        // row need one tick, nine need two and 100 need (100 + 7) / 8 = 13. The closing Tick that
        // returns false isn't counted.
        EXPECT_EQ(RunOut(flood), (length + 7) / 8) << length;
        EXPECT_EQ(PaintedCount(flood), length) << length;
    }
}

// A state too short for the grid floods nothing.
TEST(Flood, AShortStateFloodsNothing)
{
    const Values page(PAGE * PAGE, 0);
    // One byte less than StateBytes asks for is enough: Begin then queues nothing and the first
    // Tick returns false.
    Values state(Flood::StateBytes(PAGE, PAGE) - 1);
    Flood flood(state, PAGE, PAGE, {0, 0, PAGE, PAGE}, 0, 1);
    flood.Begin(page, 0, 0);
    EXPECT_FALSE(flood.Tick());
    EXPECT_EQ(PaintedCount(flood), 0);
}

// The state alone carries the flood from one view to the next, as the actor's buffer does from
// frame to frame.
TEST(Flood, AViewTakenAnewGoesOnWhereTheLastLeft)
{
    Values page(PAGE * PAGE, 0);
    for (int x = 0; x < 20; ++x)
        At(page, PAGE, x, 5) = 3;
    Values state(Flood::StateBytes(PAGE, PAGE));
    // This Flood is gone at the end of the statement, so the queue and the grid must live on in
    // `state`. The views made below repeat the same size, limits and values.
    Flood(state, PAGE, PAGE, {0, 0, PAGE, PAGE}, 3, 1).Begin(page, 0, 5);
    int ticks = 0;
    while (Flood(state, PAGE, PAGE, {0, 0, PAGE, PAGE}, 3, 1).Tick())
        ++ticks;
    // Twenty pixels in a row take 8 + 8 + 4, hence three ticks.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(PaintedCount(Flood(state, PAGE, PAGE, {0, 0, PAGE, PAGE}, 3, 1)), 20);
}

TEST(Flood, TheLimitsConfineTheArea)
{
    const Values page(PAGE * PAGE, 0);
    OwnFlood held(page, PAGE, PAGE, 10, 10, {8, 8, 20, 12}, 0, 1);
    Flood& flood = held.flood;
    RunOut(flood);
    EXPECT_EQ(PaintedCount(flood), 12 * 4);
    // Row 12 is the exclusive lower limit, so this seed lies just outside. It is queued all the
    // same and tested only when taken out, which is why one Tick still returns true.
    OwnFlood heldBelow(page, PAGE, PAGE, 10, 12, {8, 8, 20, 12}, 0, 1);
    Flood& below = heldBelow.flood;
    EXPECT_TRUE(below.Tick());  // the seed is taken and dropped
    EXPECT_FALSE(below.Tick());
    EXPECT_EQ(PaintedCount(below), 0);
}

TEST(Flood, ColoursPastTheScreenAreNeverReached)
{
    Screen screen;
    // The limits take in the whole 768 x 720 grid, so only the change from 0x0F to NO_COLOUR stops
    // the flood at the screen's edge. The colour grid is a temporary that ends with this
    // statement, before the first Tick.
    OwnFlood held(screen.Colours(768, 720), 768, 720, 0, 0, {0, 0, 768, 720, true}, 0x0F, 0x30);
    Flood& flood = held.flood;
    RunOut(flood);
    EXPECT_EQ(PaintedCount(flood), W * H);
}

TEST(WriteBack, PixelsLandInTheShownTilesAndAttributesInTheCellsQuadrants)
{
    Screen screen;
    screen.nametable[0] = 5;
    screen.nametable[40] = 5;  // tile 5 in cells 0 and (8, 1)
    Painted painted{Values(W * H, 0), W};
    At(painted.mask, W, 1, 1) = 1;       // cell 0, pixel (1, 1)
    // x 66 and y 8 lie in column 8, row 1, which is nametable index 40. Both cells show tile 5,
    // whose pixels start at page x 40, so the two marks end up in the same tile.
    At(painted.mask, W, 64 + 2, 8) = 1;  // cell (8, 1), pixel (2, 0)
    const std::vector<uint8_t> nametable = screen.nametable;

    Values page = screen.page;
    // The first flag writes pixels and the second attributes. With {true, false} the nametable
    // must stay as it was, and the call further down tests the reverse.
    WriteBack(painted, screen.nametable, page, 3, 2, {true, false});
    EXPECT_EQ(screen.nametable, nametable);
    EXPECT_EQ(At(page, PAGE, 40 + 1, 1), 3);
    EXPECT_EQ(At(page, PAGE, 40 + 2, 0), 3);
    EXPECT_EQ(std::count(page.begin(), page.end(), 3), 2);

    Values untouched = screen.page;
    WriteBack(painted, screen.nametable, untouched, 3, 2, {false, true});
    EXPECT_EQ(untouched, screen.page);
    // Cells (0, 0) and (1, 1) share a quadrant, as do (8, 1) and (9, 0). Only one cell of each
    // pair was painted, but the attribute shows for both.
    for (const auto [column, row] : {std::array{0, 0}, std::array{1, 1}, std::array{8, 1}, std::array{9, 0}}) {
        const uint8_t byte
            = screen.nametable[static_cast<size_t>(nes::ATTRIBUTE_OFFSET + nes::AttributeByteOf(column, row))];
        EXPECT_EQ(nes::QuadrantPalette(byte, nes::QuadrantOf(column, row)), 2) << column << "," << row;
    }
    // Cell (2, 0) shares its attribute byte with cell (0, 0) but not its quadrant, so it must keep
    // sub-palette 1.
    const uint8_t other = screen.nametable[static_cast<size_t>(nes::ATTRIBUTE_OFFSET + nes::AttributeByteOf(2, 0))];
    EXPECT_EQ(nes::QuadrantPalette(other, nes::QuadrantOf(2, 0)), 1);
}

TEST(WriteBack, CellsPastTheScreenAreSkipped)
{
    Screen screen;
    Painted painted{Values(768 * 720, 0), 768};
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 768; ++x)
            At(painted.mask, 768, x, y) = x >= W || y >= H;
    std::vector<uint8_t> nametable = screen.nametable;
    Values page = screen.page;
    WriteBack(painted, nametable, page, 2, 3, {true, true});
    EXPECT_EQ(nametable, screen.nametable);
    EXPECT_EQ(page, screen.page);
}

TEST(PageValues, ReadsAndWritesTheWorkingCopyInViewOrder)
{
    const std::array<int, 4> greys{0, 50, 100, 180};
    // The colours repeat the grey levels in hexadecimal (0x32 is 50, 0x64 is 100, 0xB4 is 180), so
    // values written with them can be read back through `greys`.
    const std::array<int, 4> colours{0x000000, 0x323232, 0x646464, 0xB4B4B4};
    for (const bool pairs : {false, true}) {
        std::vector<uint8_t> rgba(static_cast<size_t>(PAGE * PAGE * 4), 0);
        const Values values = Seeded(PAGE * PAGE, 3);
        WriteRect(rgba, values, colours, pairs, {0, 0, PAGE, PAGE});
        EXPECT_EQ(PageValues(rgba, greys, pairs), values) << pairs;
        EXPECT_EQ(rgba[3], 255);
    }
    // 8x16 order: view cell (0, 1) shows tile 1.
    std::vector<uint8_t> rgba(static_cast<size_t>(PAGE * PAGE * 4), 0);
    Values values(PAGE * PAGE, 0);
    At(values, PAGE, 0, 8) = 3;
    WriteChanged(rgba, Values(PAGE * PAGE, 0), values, colours, true);
    // Tile 1 starts at page x 8, which is byte 8 * 4 = 32. One changed pixel sets three channels
    // to 180; alpha isn't among them, so the count is 3.
    EXPECT_EQ(rgba[8 * 4], 180);
    EXPECT_EQ(std::count(rgba.begin(), rgba.end(), 180), 3);
}

TEST(PageValues, AnUnknownGreyReadsAsZeroAndIsKeptUnlessChanged)
{
    const std::array<int, 4> greys{0, 50, 100, 180};
    const std::array<int, 4> colours{0x000000, 0x323232, 0x646464, 0xB4B4B4};
    std::vector<uint8_t> rgba(static_cast<size_t>(PAGE * PAGE * 4), 0);
    // 77 matches none of the greys and reads as 0. Only pixel 1 differs between `before` and
    // `after`, so byte 4 becomes 100 while byte 0 keeps its 77; rewriting the whole page would
    // lose it.
    rgba[0] = 77;
    const Values before = PageValues(rgba, greys, false);
    EXPECT_EQ(before[0], 0);
    Values after = before;
    after[1] = 2;
    WriteChanged(rgba, before, after, colours, false);
    EXPECT_EQ(rgba[0], 77);
    EXPECT_EQ(rgba[4], 100);
    EXPECT_TRUE(PageValues({}, greys, false) == Values(PAGE * PAGE, 0));
}

// The kernels against a step-by-step transcription of the fill and swap rules on seeded pages.
TEST(FillTranscription, KernelsMatchThePerPixelRulesOnSeededPages)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const Values page = Seeded(PAGE * PAGE, seed);
        const Limits limits{
            static_cast<int>(seed * 3), static_cast<int>(seed * 5), 100 + static_cast<int>(seed), 120, false};
        Values replaced = page;
        ReplaceValue(replaced, PAGE, limits, 1, 2);
        EXPECT_EQ(replaced, transcription::GlobalChr(page, limits, 1, 2)) << seed;

        Values swapped = page;
        SwapValues(page, swapped, PAGE, limits, 0, 3);
        // The two values are passed in the opposite order here, which makes no difference to an
        // exchange.
        EXPECT_EQ(swapped, transcription::ThreePassSwap(page, limits, 3, 0)) << seed;

        // With two levels the page holds only 0 and 1, so the new value 3 can't equal the value
        // being flooded.
        const Values sparse = Seeded(PAGE * PAGE, seed, 2);
        OwnFlood held(sparse, PAGE, PAGE, 60, 60, limits, sparse[60 * PAGE + 60], 3);
        Flood& flood = held.flood;
        RunOut(flood);
        EXPECT_EQ(Values(flood.Grid().begin(), flood.Grid().end()), transcription::FloodChr(sparse, 60, 60, limits, 3))
            << seed;

        Screen screen;
        screen.page = Seeded(PAGE * PAGE, seed + 10);
        // 256 levels allow any tile number. The copy covers the 960 tile bytes and leaves the
        // attributes set by the constructor.
        const Values shuffled = Seeded(nes::NAMETABLE_TILES, seed + 20, 256);
        std::copy(shuffled.begin(), shuffled.end(), screen.nametable.begin());
        const Limits screenLimits{5, 3, 250, 231, true};
        const std::vector<uint8_t> nametable = screen.nametable;
        Values cut = screen.page;
        for (const CellPart& part : CutParts(screenLimits)) {
            if (part.Empty() || !part.OnScreen())
                continue;
            const int tile = nametable[static_cast<size_t>(nes::NametableCell(part.column, part.row))];
            const int x = nes::TileColumn(tile) * 8, y = nes::TileRow(tile) * 8;
            // Reads go to the unchanged page and writes to `cut`, so a tile shown by several cells
            // is swapped once, not back and forth. The margins turn into page limits: left and up
            // are added to the tile's corner, right and down taken from its far edges.
            SwapValues(
                screen.page, cut, PAGE, {x + part.left, y + part.up, x + 8 - part.right, y + 8 - part.down}, 1, 2);
        }
        EXPECT_EQ(cut, transcription::SwapByCutting(screen.page, nametable, screenLimits, 2, 1)) << seed;

        const Values colours = screen.Colours();
        const int clicked = colours[static_cast<size_t>(7 * W + 9)];
        Values filled = screen.page;
        std::vector<uint8_t> filledNam = nametable;
        // Value 3 with sub-palette 1 is palette entry 7, colour 0x17. The clicked pixel (9, 7)
        // lies in cell (1, 0) with sub-palette 0, which can't show 0x17, so GlobalNam doesn't take
        // its early return for equal colours.
        WriteBack(NamGlobalFill(colours, W, screenLimits, clicked), filledNam, filled, 3, 1, {true, true});
        const transcription::NamResult expected
            = transcription::GlobalNam(screen.page, nametable, screen.palette, screenLimits, 9, 7, 1 * 4 + 3);
        EXPECT_EQ(filled, expected.page) << seed;
        EXPECT_EQ(filledNam, expected.nametable) << seed;
    }
}

}  // namespace
}  // namespace qor::tools
