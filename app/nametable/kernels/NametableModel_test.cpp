// Tile and attribute access over a 4096-byte nametable buffer built by hand: which byte each write
// lands in, the quadrant bits each read takes, and the positions that must write nothing.

#include "nametable/kernels/NametableModel.h"

#include <gtest/gtest.h>

#include <vector>

#include "nametable/kernels/LookupTables.h"

namespace {

using namespace qor::nametable;
using Bytes = std::vector<uint8_t>;

Bytes Nametables(uint8_t fill = 0) { return Bytes(4096, fill); }

// The offsets at which two buffers differ.
std::vector<int> Changed(const Bytes& before, const Bytes& after)
{
    std::vector<int> offsets;
    for (size_t at = 0; at < before.size(); ++at) {
        if (before[at] != after[at])
            offsets.push_back(static_cast<int>(at));
    }
    return offsets;
}

TEST(SetTile, WritesTheCellOfItsNametableOnly)
{
    const struct {
        int nametable, column, row, tile;
        std::vector<int> changed;
        int stored;
    } cases[] = {
        {0, 31, 29, 7, {959}, 7},
        {1, 31, 29, 7, {1024 + 959}, 7},
        {3, 0, 0, 9, {3072}, 9},
        {2, 5, 1, 300, {2048 + 37}, 44},  // the low 8 bits
        // Not cell 32, not the attribute table.
        {0, 32, 0, 7, {}, 0},
        {0, 0, 30, 7, {}, 0},
        {0, 0, 31, 7, {}, 0},
        // Negative positions never reach a neighbouring cell.
        {0, -1, 1, 7, {}, 0},
        {1, 5, -1, 7, {}, 0},
        // Nametables that do not exist.
        {4, 0, 0, 7, {}, 0},
        {-1, 0, 0, 7, {}, 0},
    };
    for (const auto& c : cases) {
        Bytes nametables = Nametables();
        SetTile(nametables, c.nametable, c.column, c.row, c.tile);
        const std::vector<int> changed = Changed(Nametables(), nametables);
        EXPECT_EQ(changed, c.changed) << c.nametable << " " << c.column << "," << c.row;
        if (!changed.empty()) {
            EXPECT_EQ(nametables[static_cast<size_t>(changed[0])], c.stored);
        }
    }
}

TEST(AttributeOfPixel, TakesTheBitsOfThePixelsQuadrant)
{
    Bytes nametables = Nametables();
    // Byte 0 of nametable 1's attribute table: bit pairs 11 10 01 00 from bit 7 down.
    nametables[1024 + 960] = 0xE4;
    nametables[1024 + 1023] = 0x0C;  // byte 63: quadrant 1 holds 3
    const struct {
        int x, y, palette;
    } cases[] = {
        {0, 0, 0},
        {15, 15, 0},
        {16, 0, 1},
        {31, 15, 1},
        {0, 16, 2},
        {31, 31, 3},
        {255, 239, 3},  // cell 959: byte 63, quadrant 1
        {0, 240, 0},    // cell 960: no read
        {256, 0, 0},    // x past 255 reaches cell 32, row 1
        {-1, 0, 0},
        {0, -8, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttributeOfPixel(nametables, 1, c.x, c.y), c.palette) << c.x << "," << c.y;
    // Another nametable, and nametables that do not exist.
    EXPECT_EQ(AttributeOfPixel(nametables, 0, 31, 31), 0);
    EXPECT_EQ(AttributeOfPixel(nametables, 4, 31, 31), 0);
    EXPECT_EQ(AttributeOfPixel(nametables, -1, 31, 31), 0);
}

TEST(SetAttribute, ReplacesTheTwoBitsOfTheCellsQuadrant)
{
    const struct {
        int nametable, cell, palette;
        std::vector<int> changed;
        int stored;
    } cases[] = {
        {2, 1023, 2, {2048 + 1023}, 0x80},  // byte 63, quadrant 3: bits 7-6 to 1 and 0
        {0, 0, 3, {960}, 0x03},
        {0, 66, 1, {960 + 8 * 0 + 0}, 0x40},  // cell 66: row 2, column 2, quadrant 3 of byte 0
        {3, 959, 1, {3072 + 1023}, 0x04},
        {0, 1024, 2, {}, 0},
        {0, -1, 2, {}, 0},
        {4, 0, 2, {}, 0},
    };
    for (const auto& c : cases) {
        Bytes nametables = Nametables();
        SetAttribute(nametables, c.nametable, c.cell, c.palette);
        const std::vector<int> changed = Changed(Nametables(), nametables);
        EXPECT_EQ(changed, c.changed) << c.nametable << " " << c.cell;
        if (!changed.empty()) {
            EXPECT_EQ(nametables[static_cast<size_t>(changed[0])], c.stored);
        }
    }
    // The other six bits stay.
    Bytes full = Nametables(0xFF);
    SetAttribute(full, 0, 2, 0);
    EXPECT_EQ(full[960], 0xF3);
}

TEST(ChangeAttrByte, CombinesThePaletteIntoTheCellsQuadrant)
{
    const struct {
        int64_t byte, cell, palette, result;
    } cases[] = {
        {0xFF, 2, 0, 0xF3},
        {0x00, 66, 3, 0xC0},
        {0x00, 0, 3, 0x03},
        {0xE4, 64, 0, 0xC4},
        {0xE4, 64, 2, 0xE4},
        // Combined by exclusive or, not masked: palette 5 in quadrant 0 of 0x00 sets bit 2 too.
        {0x00, 0, 5, 0x05},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangeAttrByte(c.byte, c.cell, c.palette), c.result) << c.byte << " " << c.cell << " " << c.palette;
}

TEST(TileQuadrant, CellsToQuadrantsAndTheLookupTableAgrees)
{
    const struct {
        int quadrant;
        std::vector<int> cells;
    } cases[] = {
        {0, {0, 1, 4, 32, 33}},
        {1, {2, 3, 35}},
        {2, {64, 97}},
        {3, {66, 98}},
    };
    for (const auto& c : cases) {
        for (const int cell : c.cells)
            EXPECT_EQ(TileQuadrant(cell), c.quadrant) << cell;
    }
    for (int cell = 0; cell < 960; ++cell)
        ASSERT_EQ(TileQuadrant(cell), QuadrantOfPixelRowColumn(256 * (cell / 32) + cell % 32)) << cell;
}

}  // namespace
