#pragma once
// The fixed layouts of a history level's records (Snapshot.cpp writes them, Restore.cpp reads them).

namespace qor {

constexpr int DIMENSIONS_BYTES = 16;
constexpr int SYSTEM_PALETTE_COLOURS = 64;
constexpr int SYSTEM_PALETTE_BYTES = SYSTEM_PALETTE_COLOURS * 3;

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

}  // namespace misc

}  // namespace qor
