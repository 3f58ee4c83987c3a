// CHR tiles: 16 bytes each, 8 rows of plane 0 and then 8 rows of plane 1. In a row's byte, bit 7 is
// the leftmost pixel; a pixel's colour is its plane 0 bit plus twice its plane 1 bit.

#include "Editor.h"

// Reversing the bits of each row of both planes mirrors the tile.
KRL_SCRIPT(ChrTileFlip)
{
    const std::span<uint8_t> rows = krl::bytes(arg(0)).Span(arg(1).Int() * CHR_TILE_BYTES, CHR_TILE_BYTES);
    if (rows.empty())
        return;
    for (uint8_t& row : rows)
        row = MirroredBits(row);
    g.set_modified(true);
}

KRL_SCRIPT(ChrTileReplaceColour)
{
    krl::BufferBytes chr = krl::bytes(arg(0));
    const int first = arg(1).Int() * CHR_TILE_BYTES;
    const int from = arg(2).Int();
    const int to = arg(3).Int();
    for (int row = first; row < first + CHR_TILE_BYTES / 2; ++row) {
        const uint8_t plane0 = chr[row];
        const uint8_t plane1 = chr[row + CHR_TILE_BYTES / 2];
        // The row's pixels of colour `from`, one bit each.
        const uint8_t chosen = (from & 1 ? plane0 : ~plane0) & (from & 2 ? plane1 : ~plane1);
        chr[row] = (plane0 & ~chosen) | (to & 1 ? chosen : 0);
        chr[row + CHR_TILE_BYTES / 2] = (plane1 & ~chosen) | (to & 2 ? chosen : 0);
    }
    g.set_modified(true);
}
