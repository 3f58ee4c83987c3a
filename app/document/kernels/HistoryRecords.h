#pragma once
// The layouts of a history level's records besides the document copies, and their packing
// (Snapshot.cpp writes them, Restore.cpp reads them):
//   miscellaneous  1,126 bytes, each field one unsigned byte (the low 8 bits, so -1 is 255):
//                  0 sprite count n, 1-64 the selected sprites (filler 66), 65-72 reserved 0,
//                  73/76/81/86 a flag (no element -1) before the CHR tile (2), CHR pixel, nametable
//                  tile and nametable pixel selections (4 each), 91-92 the attribute count (high,
//                  low), 93-1116 the attributes (filler 77), 1117-1125 the context and the modes
//   tile list      count (high, low) then the tiles, or no buffer (-1) for an empty list
//   dimensions     eight signed 16-bit little-endian numbers: the two stamp surfaces' sizes (-1
//                  when missing), then the nametable and CHR selection sizes
//   system palette red, green, blue of each of the 64 colours (SystemPalette.h)

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace qor::document {

constexpr int DIMENSIONS = 8;
constexpr int DIMENSIONS_BYTES = 2 * DIMENSIONS;

// Offsets of the miscellaneous record, one unsigned byte a field.
namespace misc {

constexpr int RECORD_BYTES = 1126;
constexpr int SPRITE_COUNT = 0;
constexpr int SPRITES = 1;
constexpr int SPRITE_SLOTS = 64;
constexpr int SPRITE_FILLER = 66;
constexpr int CHR_TILE_FLAG = 73;
constexpr int CHR_PIXEL_FLAG = 76;
constexpr int NAM_TILE_FLAG = 81;
constexpr int NAM_PIXEL_FLAG = 86;
constexpr int ATTRIBUTE_COUNT_HIGH = 91;
constexpr int ATTRIBUTE_COUNT_LOW = 92;
constexpr int ATTRIBUTES = 93;
constexpr int ATTRIBUTE_SLOTS = 1024;
constexpr int ATTRIBUTE_FILLER = 77;
constexpr int LAST_CONTEXT_SELECTION = 1117;
constexpr int DRAW_WHERE = 1118;
constexpr int TBL_MAP_MODE = 1119;
constexpr int NAM_WRITE_CURSOR = 1120;
constexpr int AUTO_TILE_PLACER = 1122;
constexpr int AUTO_TILE_PLACER_COORDS = 1123;
constexpr int TBL_TILE = 1125;
constexpr int MODES = TBL_TILE - LAST_CONTEXT_SELECTION + 1;
// How a field of -1 comes back.
constexpr int STORED_MINUS_ONE = 255;

}  // namespace misc

// What the miscellaneous record holds. A selection of which any element is -1 comes back with
// every element -1. A count is read as stored, the elements from their place on, as far as the
// record reaches.
struct SelectionRecord {
    std::vector<int> sprites;
    std::array<int, 2> chrTile{};
    std::array<int, 4> chrPixel{}, namTile{}, namPixel{};
    std::vector<int> attributes;
    // The context, the drawing surface, the TBL map mode, the nametable write cursor (2), the
    // tile placer, its coordinates (2) and the TBL tile: stored as their low bytes.
    std::array<int, misc::MODES> modes{};
};

using MiscRecord = std::array<uint8_t, misc::RECORD_BYTES>;

MiscRecord PackMiscRecord(const SelectionRecord& selections);
// A record shorter than the layout reads as if its missing bytes were 0.
SelectionRecord UnpackMiscRecord(std::span<const uint8_t> record);

// Empty for an empty list.
std::vector<uint8_t> PackTileList(std::span<const int> tiles);
// The tiles the record holds, as far as its count and its bytes reach.
std::vector<int> UnpackTileList(std::span<const uint8_t> record);

std::array<uint8_t, DIMENSIONS_BYTES> PackDimensions(const std::array<int, DIMENSIONS>& dimensions);
// A missing number reads 0.
std::array<int, DIMENSIONS> UnpackDimensions(std::span<const uint8_t> record);

}  // namespace qor::document
