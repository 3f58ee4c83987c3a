#pragma once
// Which CHR tiles repeat an earlier one, which are free or blank, and which the document uses.

#include "AppLayer/Krl.h"
#include "chr/kernels/FreeTiles.h"

// ---- Comparison and uniqueness ----
KRL_DECLARE_SCRIPT(CHRTileCompare);
KRL_DECLARE_SCRIPT(BufferCompare);
KRL_DECLARE_SCRIPT(GetUniqueCHRTiles);
KRL_DECLARE_SCRIPT(GetTileUniqueness);

// ---- Free tiles ----
KRL_DECLARE_SCRIPT(GetFreeCHRTiles);
KRL_DECLARE_SCRIPT(GetFreeCHRTile);
KRL_DECLARE_SCRIPT(DrawCHRFreeTiles);

// ---- Usage ----
KRL_DECLARE_SCRIPT(GetUsedBgTiles);
KRL_DECLARE_SCRIPT(GetUsedSprTiles);
KRL_DECLARE_SCRIPT(GetUsedSprIDs);

namespace qor {

// A list of 256 flags as a script array of 256 numbers, and back (a missing entry reads 0).
krl::Value FlagTable(const chr::TileFlags& flags);
chr::TileFlags FlagsOf(const krl::Value& table);

// The search for the free and blank tiles of page 0, 1 or 2 over the document's bytes, the free list
// of page 0 or 1 (any other page reads page 1's) as last found, and the lists of page 0, 1 or 2 stored.
chr::FreeTileSearch FreeTileSearchOf(int page, bool tileByTile);
chr::TileFlags StoredFreeTiles(int page);
void StoreTileLists(int page, const chr::TileLists& lists);

// The bytes of a buffer, empty for a buffer that does not exist (-1 included).
std::span<const uint8_t> BufferSpan(int buffer);
std::span<uint8_t> WritableBufferSpan(int buffer);

}  // namespace qor
