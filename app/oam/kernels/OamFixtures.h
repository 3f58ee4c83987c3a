#pragma once
// An OAM table built by hand for the kernels' tests: every sprite parked at Y 240 until a test
// places it, so only the sprites a test names take part.

#include <array>
#include <cstdint>
#include <span>

#include "document/Nes.h"

namespace qor::oam::test {

struct Table {
    std::array<uint8_t, nes::OAM_BYTES> bytes{};

    Table()
    {
        for (int entry = 0; entry < nes::OAM_ENTRIES; ++entry)
            bytes[entry * nes::OAM_ENTRY_BYTES + nes::OAM_Y] = nes::OAM_HIDDEN_Y;
    }
    Table& Put(int entry, int y, int x, int tile = 0, int attributes = 0)
    {
        uint8_t* at = bytes.data() + entry * nes::OAM_ENTRY_BYTES;
        at[nes::OAM_Y] = static_cast<uint8_t>(y);
        at[nes::OAM_TILE] = static_cast<uint8_t>(tile);
        at[nes::OAM_ATTRIBUTES] = static_cast<uint8_t>(attributes);
        at[nes::OAM_X] = static_cast<uint8_t>(x);
        return *this;
    }
    int Field(int entry, int field) const { return bytes[entry * nes::OAM_ENTRY_BYTES + field]; }
    int Y(int entry) const { return Field(entry, nes::OAM_Y); }
    int X(int entry) const { return Field(entry, nes::OAM_X); }
    int Attributes(int entry) const { return Field(entry, nes::OAM_ATTRIBUTES); }
    std::span<uint8_t, nes::OAM_BYTES> Span() { return bytes; }
};

}  // namespace qor::oam::test
