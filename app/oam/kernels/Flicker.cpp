// The order the sprites are drawn in while flicker turns it.

#include "oam/kernels/OamModel.h"

namespace qor::oam {

std::array<int, nes::OAM_ENTRIES> DisplayOrder(int phase)
{
    // Phase 5 gives 70 mod 64 = 6, so drawn entry 0 shows document entry 58.
    const int turn = (FLICKER_TURN * (phase % FLICKER_PHASES)) % nes::OAM_ENTRIES;
    std::array<int, nes::OAM_ENTRIES> order{};
    // Adding 64 before the remainder keeps it from going negative when drawn is less than turn.
    for (int drawn = 0; drawn < nes::OAM_ENTRIES; ++drawn)
        order[drawn] = (drawn - turn + nes::OAM_ENTRIES) % nes::OAM_ENTRIES;
    return order;
}

std::array<uint8_t, nes::OAM_BYTES> InDisplayOrder(ConstOam oam, int phase)
{
    const std::array<int, nes::OAM_ENTRIES> order = DisplayOrder(phase);
    // A separate table is filled, so no entry is overwritten before it has been copied.
    std::array<uint8_t, nes::OAM_BYTES> drawn{};
    for (int entry = 0; entry < nes::OAM_ENTRIES; ++entry)
        for (int field = 0; field < nes::OAM_ENTRY_BYTES; ++field)
            drawn[FieldOffset(entry, field)] = oam[FieldOffset(order[entry], field)];
    return drawn;
}

}  // namespace qor::oam
