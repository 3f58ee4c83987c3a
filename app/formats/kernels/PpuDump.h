#pragma once
// PPU memory dumps, told apart by size:
//   "ppumem"  12576 bytes: CHR pages 0-1 (8192), the four nametables (4096), OAM (256), palette (32);
//   "ppu"     16384 bytes or more than 16646: the PPU address space, CHR at 0, nametables at 0x2000,
//             palette at 0x3F00; nothing past 16384 is read;
//   "ppuoam"  16640 to 16646 bytes: the address space, OAM at 16384, then PPU control, PPU mask,
//             scroll X and scroll Y, as far as the file holds them.
// Any other size is refused.

#include <cstdint>
#include <span>
#include <vector>

#include "document/Nes.h"

namespace qor::formats {

enum class PpuDumpLayout { Refused, PpuMem, Ppu, PpuOam };

// The smallest address-space dump, the size the refusal names.
inline constexpr int PPU_DUMP_BYTES = nes::PPU_BYTES;
// No layout reads past this many bytes of its file.
inline constexpr int PPU_DUMP_READ_BYTES = 16646;

PpuDumpLayout PpuDumpLayoutOfSize(int64_t size);

// The blocks of a dump, each a view of its bytes; OAM and registers are empty when the layout has
// none. `registers` holds PPU control, PPU mask, scroll X and scroll Y, as many as the file has.
struct PpuDump {
    PpuDumpLayout layout = PpuDumpLayout::Refused;
    std::span<const uint8_t> chr, nametables, palette, oam, registers;
};

// The dump of a file of `size` bytes whose first bytes (up to PPU_DUMP_READ_BYTES) are `head`;
// refused too when the head is shorter than its layout needs.
PpuDump ReadPpuDump(int64_t size, std::span<const uint8_t> head);

// The dump's palette bytes as the editor keeps NES colour numbers: one past the last colour, 63, is
// taken as 63 (a dump from elsewhere may hold any byte there).
std::vector<uint8_t> CappedPalette(std::span<const uint8_t> palette);

}  // namespace qor::formats
