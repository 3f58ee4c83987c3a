#pragma once
// OAM dumps: the raw sprite memory, 64 entries of Y, tile, attributes and X (document/Nes.h).

#include <cstdint>
#include <span>
#include <vector>

namespace qor::formats {

// The byte a sprite entry the dump lacks reads throughout.
inline constexpr uint8_t MISSING_OAM_BYTE = 255;

// The dump's whole entries over the start of the OAM, the rest of it MISSING_OAM_BYTE; an entry
// cut short at the end counts for nothing. False, and the OAM untouched, without one whole entry.
bool ReadOamDump(std::span<const uint8_t> dump, std::span<uint8_t> oam);

// The entries on the screen (Y above the last line), in OAM order with no gaps.
std::vector<uint8_t> VisibleOamEntries(std::span<const uint8_t> oam);

}  // namespace qor::formats
