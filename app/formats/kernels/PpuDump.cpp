/*
 * Recognises a PPU memory dump by its file size alone and cuts it into CHR, nametable, palette,
 * OAM and register blocks. The size picks the layout, the layout sets how many bytes the head must
 * have, and only then are the blocks taken. The blocks are views into the caller's buffer, which
 * must outlive the result; the capped palette is a separate copy.
 */
#include "formats/kernels/PpuDump.h"

#include <algorithm>

#include "palette/kernels/PaletteModel.h"

namespace qor::formats {

namespace {

constexpr int PPUMEM_BYTES = nes::CHR_BYTES + nes::NAMETABLES_BYTES + nes::OAM_BYTES + nes::PALETTE_BYTES;
constexpr int PPUOAM_SMALLEST = PPU_DUMP_BYTES + nes::OAM_BYTES;
constexpr size_t REGISTER_BYTES = 4;

static_assert(PPUMEM_BYTES == 12576 && PPUOAM_SMALLEST == 16640);

}  // namespace

PpuDumpLayout PpuDumpLayoutOfSize(int64_t size)
{
    if (size == PPUMEM_BYTES)
        return PpuDumpLayout::PpuMem;
    // Larger files have to be caught before the next test, which has no upper limit: 20000 bytes
    // would otherwise count as a dump with OAM.
    if (size == PPU_DUMP_BYTES || size > PPU_DUMP_READ_BYTES)
        return PpuDumpLayout::Ppu;
    if (size >= PPUOAM_SMALLEST)
        return PpuDumpLayout::PpuOam;
    return PpuDumpLayout::Refused;
}

PpuDump ReadPpuDump(int64_t size, std::span<const uint8_t> head)
{
    const PpuDumpLayout layout = PpuDumpLayoutOfSize(size);
    const size_t needed = layout == PpuDumpLayout::PpuMem ? PPUMEM_BYTES
        : layout == PpuDumpLayout::PpuOam                 ? PPUOAM_SMALLEST
                                                          : PPU_DUMP_BYTES;
    // The blocks below are cut without further checks, so the head must already hold the whole
    // fixed part of its layout.
    if (layout == PpuDumpLayout::Refused || head.size() < needed)
        return {};
    PpuDump dump;
    dump.layout = layout;
    // CHR is at offset 0 in all three layouts.
    dump.chr = head.subspan(nes::PPU_PATTERN_TABLE_0, nes::CHR_BYTES);
    if (layout == PpuDumpLayout::PpuMem) {
        constexpr size_t OAM = nes::CHR_BYTES + nes::NAMETABLES_BYTES;
        dump.nametables = head.subspan(nes::CHR_BYTES, nes::NAMETABLES_BYTES);
        dump.oam = head.subspan(OAM, nes::OAM_BYTES);
        dump.palette = head.subspan(OAM + nes::OAM_BYTES, nes::PALETTE_BYTES);
        return dump;
    }
    dump.nametables = head.subspan(nes::PPU_NAMETABLE_0, nes::NAMETABLES_BYTES);
    dump.palette = head.subspan(nes::PPU_PALETTE, nes::PALETTE_BYTES);
    if (layout == PpuDumpLayout::PpuOam) {
        dump.oam = head.subspan(PPU_DUMP_BYTES, nes::OAM_BYTES);
        // The subtraction cannot wrap, as the head has at least 16640 bytes here. A head of 16643
        // bytes gives 3 registers; one of 16646 has 6 bytes left and gives 4.
        dump.registers = head.subspan(PPUOAM_SMALLEST, std::min(REGISTER_BYTES, head.size() - PPUOAM_SMALLEST));
    }
    return dump;
}

std::vector<uint8_t> CappedPalette(std::span<const uint8_t> palette)
{
    std::vector<uint8_t> capped(palette.begin(), palette.end());
    for (uint8_t& colour : capped)
        colour = std::min<uint8_t>(colour, palette::HIGHEST_COLOUR);
    return capped;
}

}  // namespace qor::formats
