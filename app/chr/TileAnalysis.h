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

// The bytes of a buffer, empty for a buffer that does not exist (-1 included).
std::span<const uint8_t> BufferSpan(int buffer);

}  // namespace qor
