#pragma once
// Free and blank tiles of a CHR page. A tile is blank when the red byte of each of its 64 pixels in
// the page's RGBA working copy is 0; it is free when it is blank and nothing shows it: no tile byte
// of the four nametables while the background takes its tiles from the page, no visible sprite
// (Y below 240). With 8x16 sprites bit 0 of a sprite's tile byte picks the page and the sprite
// shows both tiles of its pair.

#include <array>
#include <cstdint>
#include <span>

namespace qor::chr {

// One flag per tile, 1 for yes.
using TileFlags = std::array<uint8_t, 256>;

struct TileLists {
    TileFlags free;
    TileFlags blank;
};

struct FreeTileSearch {
    std::span<const uint8_t> nametables;  // the four nametables' 4096 bytes
    std::span<const uint8_t> oam;         // 64 sprites of 4 bytes
    std::span<const uint8_t> page;        // the page's working copy
    int pageNumber;
    int backgroundPage;
    int spritePage;  // the page of 8x8 sprites
    bool sprites8x16;
    bool tileByTile;  // test blankness tile by tile even with 8x16 sprites
};

// The pair pass (8x16 sprites and not tile by tile) treats tiles 2k and 2k + 1 as one: a pair is
// blank only when both tiles are, and both tiles lose their flags otherwise.
TileLists FindFreeTiles(const FreeTileSearch& search);

// The first free tile of `list`, 256 for none. With `pairs` the first even t whose tiles t and
// t + 1 are both free: a blank pair whose bottom tile the background shows is not free.
int FirstFreeTile(const TileFlags& list, bool pairs);

// The 16 x 16 screen cell that marks tile i on the CHR view at zoom 2, from the page's top-left
// corner: rows of 16 in 8x8 order; in 8x16 order pair i div 2 in a cell 32 high, its top tile in the
// upper half.
struct CellOffset {
    int x, y;
};
CellOffset FreeTileCell(int tile, bool order8x16);

}  // namespace qor::chr
