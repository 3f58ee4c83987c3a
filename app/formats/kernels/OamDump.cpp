/*
 * Loads a raw sprite dump into the OAM and picks out the sprites that are on screen, both in whole
 * entries, so a cut-off tail is ignored.
 */
#include "formats/kernels/OamDump.h"

#include <algorithm>

#include "document/Nes.h"

namespace qor::formats {

namespace {

constexpr size_t ENTRY_BYTES = nes::OAM_ENTRY_BYTES;

}  // namespace

bool ReadOamDump(std::span<const uint8_t> dump, std::span<uint8_t> oam)
{
    // 130 bytes round down to 128; 301 round down to 300 and are then limited by the OAM's size.
    const size_t whole = std::min(dump.size() - dump.size() % ENTRY_BYTES, oam.size());
    if (whole < ENTRY_BYTES)
        return false;
    // Comes after the size check, since a refused dump must leave the OAM as it was.
    std::fill(oam.begin(), oam.end(), MISSING_OAM_BYTE);
    std::copy_n(dump.begin(), whole, oam.begin());
    return true;
}

std::vector<uint8_t> VisibleOamEntries(std::span<const uint8_t> oam)
{
    std::vector<uint8_t> visible;
    for (size_t entry = 0; entry + ENTRY_BYTES <= oam.size(); entry += ENTRY_BYTES) {
        // Y 239 is kept and 240 is dropped.
        if (oam[entry + nes::OAM_Y] < nes::OAM_HIDDEN_Y)
            visible.insert(visible.end(), oam.begin() + static_cast<std::ptrdiff_t>(entry),
                oam.begin() + static_cast<std::ptrdiff_t>(entry + ENTRY_BYTES));
    }
    return visible;
}

}  // namespace qor::formats
