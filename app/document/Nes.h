#pragma once
// The NES picture's geometry, in one place: tiles and CHR pages, nametables with their attribute
// tables, palette memory with its mirrors, OAM, and where each sits in PPU memory. Plain constants
// and constexpr functions, for kernels and scripts alike.

#include <cstdint>

namespace qor::nes {

// ---- Tiles and CHR pages ----
// A tile is 8 x 8 pixels of 2 bits, stored as two 8-byte bit planes (low plane first); bit 7 of a
// row's byte is its leftmost pixel.
inline constexpr int TILE_SIZE = 8;
inline constexpr int TILE_PIXELS = TILE_SIZE * TILE_SIZE;
inline constexpr int PLANE_BYTES = 8;
inline constexpr int TILE_BYTES = 2 * PLANE_BYTES;
inline constexpr int TILE_8X16_BYTES = 2 * TILE_BYTES;
inline constexpr int COLOURS_PER_TILE = 4;

// A page (pattern table) is 16 x 16 tiles: 128 x 128 pixels, 4096 bytes.
inline constexpr int PAGE_COLUMNS = 16;
inline constexpr int PAGE_ROWS = 16;
inline constexpr int PAGE_TILES = PAGE_COLUMNS * PAGE_ROWS;
inline constexpr int PAGE_BYTES = PAGE_TILES * TILE_BYTES;
inline constexpr int PAGE_SIZE = PAGE_COLUMNS * TILE_SIZE;  // pixels a side
inline constexpr int PATTERN_TABLES = 2;
inline constexpr int CHR_BYTES = PATTERN_TABLES * PAGE_BYTES;

// The tile a page cell shows in 8x8 order: rows of 16.
constexpr int TileAt(int column, int row) { return row * PAGE_COLUMNS + column; }
constexpr int TileColumn(int tile) { return tile % PAGE_COLUMNS; }
constexpr int TileRow(int tile) { return tile / PAGE_COLUMNS; }

// In 8x16 order a sprite is a pair of tiles, even above odd; a pair row of the page holds 16 pairs
// (32 tiles) over two cell rows.
constexpr int TileAt8x16(int column, int row) { return (row / 2) * 2 * PAGE_COLUMNS + column * 2 + row % 2; }
// The cell (row x 16 + column) that shows the upper tile of the pair holding `tile`.
constexpr int PairCell8x16(int tile)
{
    return (tile / (2 * PAGE_COLUMNS)) * 2 * PAGE_COLUMNS + (tile % (2 * PAGE_COLUMNS)) / 2;
}

// ---- Nametables and attribute tables ----
// A nametable is 32 x 30 tile numbers followed by the 64-byte attribute table: 1024 bytes. Four
// sit one after another in the picture of the four nametables.
inline constexpr int NAMETABLE_COLUMNS = 32;
inline constexpr int NAMETABLE_ROWS = 30;
inline constexpr int NAMETABLE_TILES = NAMETABLE_COLUMNS * NAMETABLE_ROWS;
inline constexpr int ATTRIBUTE_OFFSET = NAMETABLE_TILES;
inline constexpr int ATTRIBUTE_COLUMNS = 8;
inline constexpr int ATTRIBUTE_ROWS = 8;
inline constexpr int ATTRIBUTE_BYTES = ATTRIBUTE_COLUMNS * ATTRIBUTE_ROWS;
inline constexpr int NAMETABLE_BYTES = NAMETABLE_TILES + ATTRIBUTE_BYTES;
// The nametable's bytes as rows of 32 cells: rows 30 and 31 are the attribute table.
inline constexpr int NAMETABLE_CELL_ROWS = NAMETABLE_BYTES / NAMETABLE_COLUMNS;
inline constexpr int NAMETABLES = 4;
inline constexpr int NAMETABLES_BYTES = NAMETABLES * NAMETABLE_BYTES;
inline constexpr int SCREEN_WIDTH = NAMETABLE_COLUMNS * TILE_SIZE;
inline constexpr int SCREEN_HEIGHT = NAMETABLE_ROWS * TILE_SIZE;

// An attribute byte covers 4 x 4 tiles; each 2 x 2 quadrant of it takes two bits, quadrant q bits
// 2q and 2q + 1 (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right).
inline constexpr int ATTRIBUTE_TILES = 4;
inline constexpr int QUADRANT_TILES = 2;

constexpr int NametableCell(int column, int row) { return row * NAMETABLE_COLUMNS + column; }
// The attribute byte (0-63) of the tile at (column, row); rows 30 and 31, the attribute bytes
// themselves, continue the rule.
constexpr int AttributeByteOf(int column, int row)
{
    return (row / ATTRIBUTE_TILES) * ATTRIBUTE_COLUMNS + column / ATTRIBUTE_TILES;
}
constexpr int QuadrantOf(int column, int row)
{
    return 2 * ((row / QUADRANT_TILES) % 2) + (column / QUADRANT_TILES) % 2;
}
// The sub-palette (0-3) an attribute byte gives a quadrant, and the byte with it replaced: the
// quadrant's two bits cleared and the palette combined in by exclusive or, the other bits kept (for
// a palette 0-3, the quadrant's palette replaced). The one quadrant write of the editor.
constexpr int QuadrantPalette(uint8_t attribute, int quadrant) { return (attribute >> (2 * quadrant)) & 3; }
constexpr int64_t WithQuadrantPalette(int64_t attribute, int quadrant, int64_t palette)
{
    const int shift = 2 * quadrant;
    return (attribute & ~(int64_t{3} << shift)) ^ (palette << shift);
}

// ---- Palette memory ----
// 32 entries: four background sub-palettes, then four sprite sub-palettes, of four entries each.
// Entry 0 of every sprite sub-palette ($3F10, $3F14, $3F18, $3F1C) mirrors entry 0 of the
// background sub-palette below it, so the shared background colour appears in all eight.
inline constexpr int SUBPALETTE_COLOURS = 4;
inline constexpr int BACKGROUND_SUBPALETTES = 4;
inline constexpr int SUBPALETTES = 2 * BACKGROUND_SUBPALETTES;
inline constexpr int PALETTE_BYTES = SUBPALETTES * SUBPALETTE_COLOURS;
inline constexpr int SPRITE_PALETTE_OFFSET = BACKGROUND_SUBPALETTES * SUBPALETTE_COLOURS;
inline constexpr int SYSTEM_COLOURS = 64;
inline constexpr int SYSTEM_PALETTE_RGB_BYTES = 3 * SYSTEM_COLOURS;  // red, green, blue of each colour

constexpr int PaletteEntry(int subpalette, int colour) { return subpalette * SUBPALETTE_COLOURS + colour; }
// The sub-palette (0-7) an entry lies in: the entry div 4, a whole number. A palette swap given a
// fraction would round it to a neighbouring sub-palette. Every sub-palette taken from an entry comes
// from here.
constexpr int SubpaletteOf(int entry) { return entry / SUBPALETTE_COLOURS; }
// Its number within its half (0-3): the palette an attribute gives a background cell or a sprite.
constexpr int SubpaletteInHalf(int entry) { return SubpaletteOf(entry) % BACKGROUND_SUBPALETTES; }
// The entry a palette-memory entry reads: $3F10/$3F14/$3F18/$3F1C read $3F00/$3F04/$3F08/$3F0C.
constexpr int PaletteMirror(int entry)
{
    return entry >= SPRITE_PALETTE_OFFSET && entry % SUBPALETTE_COLOURS == 0 ? entry - SPRITE_PALETTE_OFFSET : entry;
}

// ---- OAM ----
// 64 sprites of 4 bytes: Y, tile, attributes, X. A sprite from Y 240 on is off the screen.
inline constexpr int OAM_ENTRIES = 64;
inline constexpr int OAM_ENTRY_BYTES = 4;
inline constexpr int OAM_BYTES = OAM_ENTRIES * OAM_ENTRY_BYTES;
inline constexpr int OAM_Y = 0;
inline constexpr int OAM_TILE = 1;
inline constexpr int OAM_ATTRIBUTES = 2;
inline constexpr int OAM_X = 3;
inline constexpr int OAM_HIDDEN_Y = SCREEN_HEIGHT;  // the first Y off the screen

// ---- PPU memory ----
inline constexpr int PPU_PATTERN_TABLE_0 = 0x0000;
inline constexpr int PPU_PATTERN_TABLE_1 = 0x1000;
inline constexpr int PPU_NAMETABLE_0 = 0x2000;
inline constexpr int PPU_PALETTE = 0x3F00;
inline constexpr int PPU_BYTES = 0x4000;  // the whole address space, as a PPU image holds it

// ---- Cartridge ----
inline constexpr int MMC5_EXRAM_BYTES = 1024;  // the MMC5 mapper's expansion RAM

static_assert(PAGE_BYTES == 4096 && CHR_BYTES == 8192 && PAGE_SIZE == 128);
static_assert(NAMETABLE_TILES == 960 && ATTRIBUTE_OFFSET == 0x3C0 && NAMETABLE_BYTES == 1024);
static_assert(NAMETABLE_CELL_ROWS == 32 && NAMETABLE_CELL_ROWS * NAMETABLE_COLUMNS == NAMETABLE_BYTES);
static_assert(NAMETABLES_BYTES == 4096 && SCREEN_WIDTH == 256 && SCREEN_HEIGHT == 240);
static_assert(SYSTEM_PALETTE_RGB_BYTES == 192);
static_assert(PALETTE_BYTES == 32 && OAM_BYTES == 256 && OAM_HIDDEN_Y == 240);
static_assert(PPU_PATTERN_TABLE_1 == PAGE_BYTES && PPU_NAMETABLE_0 == CHR_BYTES);
static_assert(PPU_NAMETABLE_0 + NAMETABLES_BYTES <= PPU_PALETTE && PPU_PALETTE + PALETTE_BYTES <= PPU_BYTES);
static_assert(TileAt8x16(0, 0) == 0 && TileAt8x16(0, 1) == 1 && TileAt8x16(1, 0) == 2 && TileAt8x16(0, 2) == 32);
static_assert(PairCell8x16(TileAt8x16(5, 6)) == TileAt(5, 6) && PairCell8x16(TileAt8x16(5, 7)) == TileAt(5, 6));
static_assert(AttributeByteOf(31, 29) == 63 && AttributeByteOf(4, 4) == 9 && AttributeByteOf(31, 31) == 63);
static_assert(QuadrantOf(0, 0) == 0 && QuadrantOf(2, 0) == 1 && QuadrantOf(0, 2) == 2 && QuadrantOf(3, 3) == 3);
static_assert(WithQuadrantPalette(0xFF, 2, 0) == 0xCF && QuadrantPalette(0x30, 2) == 3);
static_assert(PaletteMirror(0x10) == 0x00 && PaletteMirror(0x14) == 0x04 && PaletteMirror(0x1C) == 0x0C);
static_assert(PaletteMirror(0x11) == 0x11 && PaletteMirror(0x04) == 0x04);
static_assert(SubpaletteOf(2) == 0 && SubpaletteOf(3) == 0 && SubpaletteOf(7) == 1 && SubpaletteOf(31) == 7);
static_assert(SubpaletteInHalf(15) == 3 && SubpaletteInHalf(19) == 0 && SubpaletteInHalf(30) == 3);

}  // namespace qor::nes
