// The four-nametable picture, palette map and overlay from nametables built by hand and a page whose
// every pixel names its own place (red = x, green = y), so each picture pixel shows where it came from.

#include "nametable/kernels/FourNametables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace qor::nametable;
using Bytes = std::vector<uint8_t>;

// The three channels of each grey are equal (0x32 is 50, 0x64 is 100, 0xB4 is 180), so these
// colours cannot reveal swapped channels.
constexpr std::array<uint32_t, 4> GREYS = {0x000000, 0x323232, 0x646464, 0xB4B4B4};

Bytes PlacePage()
{
    Bytes page(PAGE_RGBA_BYTES);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            uint8_t* pixel = &page[static_cast<size_t>((y * 128 + x) * 4)];
            pixel[0] = static_cast<uint8_t>(x);
            pixel[1] = static_cast<uint8_t>(y);
            // Blue and alpha are constant and not 0, so a picture pixel that was never drawn, or
            // copied only in part, is told apart from a page pixel.
            pixel[2] = 7;
            pixel[3] = 255;
        }
    }
    return page;
}

// The pixels start as zeros, so alpha stays 0 wherever nothing is drawn.
struct Picture {
    Bytes pixels = Bytes(PICTURE_BYTES);
    const uint8_t* At(int x, int y) const { return &pixels[static_cast<size_t>((y * PICTURE_WIDTH + x) * 4)]; }
};

// The nametables must hold all 4096 bytes, because the fixed-size span is made from the bare
// pointer.
Picture Draw(const Bytes& nametables)
{
    const Bytes page = PlacePage();
    Picture picture;
    DrawPicture(std::span<const uint8_t, 4096>(nametables.data(), 4096),
        std::span<const uint8_t, PAGE_RGBA_BYTES>(page.data(), PAGE_RGBA_BYTES),
        std::span<uint8_t, PICTURE_BYTES>(picture.pixels.data(), PICTURE_BYTES));
    return picture;
}

Bytes Palettes(const Bytes& nametables)
{
    // The fill value 9 is no palette, so a cell that PaletteMap leaves out shows up in the tests.
    Bytes palettes(PICTURE_CELLS, 9);
    PaletteMap(std::span<const uint8_t, 4096>(nametables.data(), 4096),
        std::span<uint8_t, PICTURE_CELLS>(palettes.data(), PICTURE_CELLS));
    return palettes;
}

int PaletteAt(const Bytes& palettes, int column, int row) { return palettes[static_cast<size_t>(row * 64 + column)]; }

TEST(DrawPicture, TilesComeFromTheirPlaceOnThePageToTheirCell)
{
    Bytes nametables(4096, 0);
    // Each case gives the tile's place worked out by hand. Cell 33 of nametable 2 is column 1, row
    // 1 of the lower left quarter, so it is drawn at (8, 240 + 8), and tile 17 is read from (8, 8)
    // on the page.
    const struct {
        int nametable, cell, tile;
        int pictureX, pictureY;
        int pageX, pageY;
    } cases[] = {
        {3, 0, 255, 256, 240, 120, 120},
        {0, 959, 16, 248, 232, 0, 8},
        {1, 0, 15, 256, 0, 120, 0},
        {2, 33, 17, 8, 248, 8, 8},
    };
    for (const auto& c : cases)
        nametables[static_cast<size_t>(c.nametable * 1024 + c.cell)] = static_cast<uint8_t>(c.tile);
    // All cases share one picture, so a tile drawn in another case's cell also fails.
    const Picture picture = Draw(nametables);
    for (const auto& c : cases) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const uint8_t* pixel = picture.At(c.pictureX + x, c.pictureY + y);
                ASSERT_EQ(pixel[0], c.pageX + x) << c.tile;
                ASSERT_EQ(pixel[1], c.pageY + y) << c.tile;
                ASSERT_EQ(pixel[2], 7);
                ASSERT_EQ(pixel[3], 255);
            }
        }
    }
}

TEST(DrawPicture, AllZeroNametablesShowTileZeroEverywhere)
{
    // Page pixel (x, y) of tile 0 holds red x and green y, so each cell of the picture must repeat
    // 0 to 7 both ways.
    const Picture picture = Draw(Bytes(4096, 0));
    for (int y = 0; y < PICTURE_HEIGHT; ++y) {
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            ASSERT_EQ(picture.At(x, y)[0], x % 8) << x << "," << y;
            ASSERT_EQ(picture.At(x, y)[1], y % 8) << x << "," << y;
        }
    }
}

// Nametables of varied tiles, so that a change of one tile's pixels reaches several cells.
Bytes VariedNametables()
{
    Bytes nametables(4096);
    // 7 and 253 share no factor, so the numbers 0 to 252 all occur within each 253 bytes and then
    // repeat, while 253 to 255 never occur.
    for (size_t i = 0; i < nametables.size(); ++i)
        nametables[i] = static_cast<uint8_t>(i * 7 % 253);
    return nametables;
}

std::vector<CellRun> Runs(const Bytes& before, const Bytes& after, const Bytes& beforePage, const Bytes& afterPage)
{
    return ChangedRuns(std::span<const uint8_t, 4096>(before.data(), 4096), std::span<const uint8_t, 4096>(after.data(), 4096),
        std::span<const uint8_t, PAGE_RGBA_BYTES>(beforePage.data(), PAGE_RGBA_BYTES),
        std::span<const uint8_t, PAGE_RGBA_BYTES>(afterPage.data(), PAGE_RGBA_BYTES));
}

TEST(ChangedRuns, RedrawingTheRunsGivesTheWholePictureDrawnAfresh)
{
    const Bytes nametables = VariedNametables();
    const Bytes page = PlacePage();
    // Tile numbers run 0-252; pixel (x, y) of the page is byte (y x 128 + x) x 4.
    const struct {
        const char* name;
        // Each write is a byte offset and its new value: into the four nametables for tileWrites,
        // into the RGBA page for pageWrites.
        std::vector<std::pair<size_t, uint8_t>> tileWrites, pageWrites;
        // The exact runs expected. In nametable 3, bytes 1 and 9 are picture columns 33 and 41 of
        // row 30, so one run [33, 42) also spans the unchanged columns between them.
        std::vector<CellRun> runs;
    } cases[] = {
        {"nothing changed", {}, {}, {}},
        {"a tile written with its own number", {{5, nametables[5]}}, {}, {}},
        {"one tile number in nametable 0", {{2 * 32 + 5, 99}}, {}, {{2, 5, 6}}},
        {"two in one row of nametable 3", {{3 * 1024 + 1, 1}, {3 * 1024 + 9, 1}}, {}, {{30, 33, 42}}},
        {"row 29 of nametable 1 and row 0 of nametable 2", {{1024 + 29 * 32 + 31, 0}, {2048, 0}}, {},
            {{29, 63, 64}, {30, 0, 1}}},
        {"an attribute byte alone", {{960, 0xFF}}, {}, {}},
        {"a pixel of tile 255, which no cell shows", {}, {{(120 * 128 + 120) * 4, 1}}, {}},
    };
    // Each case starts again from copies of the same nametables and page, so no write carries over
    // to the next one.
    for (const auto& c : cases) {
        Bytes after = nametables;
        for (const auto& [at, tile] : c.tileWrites)
            after[at] = tile;
        Bytes afterPage = page;
        for (const auto& [at, value] : c.pageWrites)
            afterPage[at] = value;
        EXPECT_EQ(Runs(nametables, after, page, afterPage), c.runs) << c.name;
    }
}

TEST(ChangedRuns, ATileOfThePageChangesEveryCellThatShowsIt)
{
    const Bytes nametables = VariedNametables();
    const Bytes page = PlacePage();
    Bytes afterPage = page;
    // The green there was 15, so 0 is a real change, and only a comparison that reaches the tile's
    // eighth row and last column notices it.
    afterPage[((8 + 7) * 128 + 8 + 7) * 4 + 1] = 0;  // the last pixel of tile 17
    Bytes after = nametables;
    after[100] = 3;  // and one tile number
    // These runs have to cover both kinds of change at once: the cells showing tile 17, and cell
    // 100, whose number changed.
    const std::vector<CellRun> runs = Runs(nametables, after, page, afterPage);
    // The redraw starts from the picture of the old state, so a changed cell that the runs miss
    // keeps its old pixels and differs from the fresh picture below.
    Picture redrawn = Draw(nametables);
    DrawRuns(std::span<const uint8_t, 4096>(after.data(), 4096),
        std::span<const uint8_t, PAGE_RGBA_BYTES>(afterPage.data(), PAGE_RGBA_BYTES), runs,
        std::span<uint8_t, PICTURE_BYTES>(redrawn.pixels.data(), PICTURE_BYTES));
    Picture fresh;
    DrawPicture(std::span<const uint8_t, 4096>(after.data(), 4096),
        std::span<const uint8_t, PAGE_RGBA_BYTES>(afterPage.data(), PAGE_RGBA_BYTES),
        std::span<uint8_t, PICTURE_BYTES>(fresh.pixels.data(), PICTURE_BYTES));
    EXPECT_TRUE(redrawn.pixels == fresh.pixels);
    // Guards the test against proving nothing: tile 17 must really be shown by many cells. Bytes
    // from 960 on in each nametable are attributes, not cells, and are left out.
    size_t cellsOfTile17 = 0;
    for (size_t i = 0; i < after.size(); ++i)
        cellsOfTile17 += i % 1024 < 960 && after[i] == 17;
    EXPECT_GT(cellsOfTile17, 10u);
    for (size_t i = 0; i < after.size(); ++i) {
        // Only cells showing tile 17 and the rewritten cell 100 must be covered. Other cells may
        // lie inside a run too, so they are not checked.
        if (i % 1024 >= 960 || (after[i] != 17 && i != 100))
            continue;
        // Works out the picture cell apart from the code under test. Byte 3105 is nametable 3,
        // cell 33, which gives column 32 + 1 = 33 and row 30 + 1 = 31.
        const int column = static_cast<int>(i / 1024 % 2 * 32 + i % 1024 % 32);
        const int row = static_cast<int>(i / 2048 * 30 + i % 1024 / 32);
        const bool inARun = std::any_of(runs.begin(), runs.end(),
            [&](const CellRun& run) { return run.row == row && run.first <= column && column < run.end; });
        EXPECT_TRUE(inARun) << column << "," << row;
    }
}

TEST(PaletteMap, EachQuadrantTakesItsBitsAndNametablesTheirPlace)
{
    Bytes nametables(4096, 0);
    // 0xE4 is 11 10 01 00 in bits, so from the lowest pair up the quadrants top left, top right,
    // bottom left and bottom right get palettes 0, 1, 2 and 3.
    nametables[3 * 1024 + 960] = 0xE4;      // nametable 3, byte 0
    nametables[1 * 1024 + 960 + 7] = 0x03;  // nametable 1, byte 7: top-left quadrant of columns 28-31
    const Bytes palettes = Palettes(nametables);
    // Nametable 3 starts at picture cell (32, 30).
    EXPECT_EQ(PaletteAt(palettes, 32, 30), 0);
    EXPECT_EQ(PaletteAt(palettes, 34, 30), 1);
    EXPECT_EQ(PaletteAt(palettes, 33, 32), 2);
    EXPECT_EQ(PaletteAt(palettes, 35, 33), 3);
    // Column 36 is the first one of the next attribute byte, which is still 0.
    EXPECT_EQ(PaletteAt(palettes, 36, 30), 0);
    EXPECT_EQ(PaletteAt(palettes, 32 + 28, 0), 3);
    EXPECT_EQ(PaletteAt(palettes, 32 + 28, 1), 3);
    // Row 2 of the same columns belongs to the bottom left quadrant, whose bits 4 and 5 are clear
    // in 0x03.
    EXPECT_EQ(PaletteAt(palettes, 32 + 28, 2), 0);
    // Nothing else is coloured.
    int coloured = 0;
    for (const uint8_t palette : palettes)
        coloured += palette != 0;
    // Each quadrant is 2 x 2 cells: three of the quadrants of 0xE4 are not 0, which makes 12
    // cells, and 0x03 colours 4 more.
    EXPECT_EQ(coloured, 12 + 4);
}

TEST(PaletteMap, TheLowerHalfOfTheLastAttributeRowNeverShows)
{
    Bytes nametables(4096, 0);
    for (int nametable = 0; nametable < 4; ++nametable) {
        // Bytes 56 to 63 cover rows 28 to 31, but a nametable shows 30 rows. 0xF0 sets just the
        // two lower quadrants, which stand for rows 30 and 31, so no cell may take a palette from
        // them.
        for (int byte = 56; byte < 64; ++byte)
            nametables[static_cast<size_t>(nametable * 1024 + 960 + byte)] = 0xF0;
    }
    for (const uint8_t palette : Palettes(nametables))
        ASSERT_EQ(palette, 0);
}

TEST(DrawOverlay, OnePixelPerCellInTheGreyOfItsPalette)
{
    Bytes palettes(PICTURE_CELLS, 0);
    palettes[1] = 1;
    palettes[64] = 2;
    palettes[PICTURE_CELLS - 1] = 3;
    // Starts at 9 so that a pixel left undrawn fails the alpha check.
    Bytes overlay(OVERLAY_BYTES, 9);
    DrawOverlay(std::span<const uint8_t, PICTURE_CELLS>(palettes.data(), PICTURE_CELLS), GREYS,
        std::span<uint8_t, OVERLAY_BYTES>(overlay.data(), OVERLAY_BYTES));
    // Checks that the pixel is an opaque grey and returns its level. It uses EXPECT because the
    // ASSERT macros return without a value, which a lambda returning one cannot do.
    const auto grey = [&](int cell) {
        const uint8_t* pixel = &overlay[static_cast<size_t>(cell * 4)];
        EXPECT_EQ(pixel[0], pixel[1]);
        EXPECT_EQ(pixel[1], pixel[2]);
        EXPECT_EQ(pixel[3], 255);
        return pixel[0];
    };
    EXPECT_EQ(grey(0), 0);
    EXPECT_EQ(grey(1), 50);
    EXPECT_EQ(grey(64), 100);
    EXPECT_EQ(grey(PICTURE_CELLS - 1), 180);
    EXPECT_EQ(grey(PICTURE_CELLS - 2), 0);
    // Red is the low byte of a colour.
    DrawOverlay(std::span<const uint8_t, PICTURE_CELLS>(palettes.data(), PICTURE_CELLS), {0x030201, 0, 0, 0},
        std::span<uint8_t, OVERLAY_BYTES>(overlay.data(), OVERLAY_BYTES));
    // Cell 0 has palette 0, so its pixel takes the first colour, 0x030201, whose bytes from the
    // lowest up are red 1, green 2 and blue 3.
    EXPECT_EQ(overlay[0], 1);
    EXPECT_EQ(overlay[1], 2);
    EXPECT_EQ(overlay[2], 3);
}

TEST(DifferingCells, TheBoxAroundEveryCellWhosePaletteChanged)
{
    const Bytes before(PICTURE_CELLS, 1);
    // Builds a second map that differs from the first in just the listed cells, and returns the
    // box for the two.
    const auto box = [&](std::initializer_list<int> changed) {
        Bytes after = before;
        for (const int cell : changed)
            after[static_cast<size_t>(cell)] = 2;
        return DifferingCells(std::span<const uint8_t, PICTURE_CELLS>(before.data(), PICTURE_CELLS),
            std::span<const uint8_t, PICTURE_CELLS>(after.data(), PICTURE_CELLS));
    };
    EXPECT_TRUE(box({}).Empty());
    // Cell 65 is column 1, row 1 of the 64-wide map, and right and bottom are one past it.
    EXPECT_EQ(box({65}), (CellBox{1, 1, 2, 2}));
    // Cell (3, 0) and cell (0, 2): the box reaches both.
    EXPECT_EQ(box({3, 2 * PICTURE_COLUMNS}), (CellBox{0, 0, 4, 3}));
    // For the very last cell the exclusive sides equal the picture's full 64 x 60 size.
    EXPECT_EQ(box({PICTURE_CELLS - 1}), (CellBox{PICTURE_COLUMNS - 1, PICTURE_ROWS - 1, PICTURE_COLUMNS, PICTURE_ROWS}));
}

TEST(PictureCells, NametablesTileThePicture)
{
    // Nametable 3 is odd, so it starts 32 columns in, and 3 / 2 = 1 puts it 30 rows down.
    EXPECT_EQ(PictureColumn(3, 0), 32);
    EXPECT_EQ(PictureRow(3, 0), 30);
    EXPECT_EQ(PictureColumn(1, 31), 63);
    EXPECT_EQ(PictureRow(1, 29), 29);
    EXPECT_EQ(PictureColumn(2, 0), 0);
    EXPECT_EQ(PictureRow(2, 0), 30);
}

}  // namespace
