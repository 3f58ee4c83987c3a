// PPU memory dumps (kernels/PpuDump.h). Page 2 and the mirroring are never touched.

#include "chr/Chr.h"
#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "formats/kernels/PpuDump.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr int PAGES = 3;

// A block the layout lacks (empty) leaves its buffer alone.
void CopyInto(const krl::Value& buffer, std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return;
    qor::formats::CopyBytes(bytes, qor::formats::BufferRun(buffer, 0, static_cast<int>(bytes.size())));
}

// The register bytes the dump holds; one it lacks leaves its variables as they were.
void TakeRegisters(std::span<const uint8_t> registers)
{
    if (registers.size() > 0)
        g.set_reg_ppuctrl(registers[0]);
    if (registers.size() > 1)
        g.set_reg_ppumask(registers[1]);
    if (registers.size() > 2) {
        g.set_ppu_scrollx(registers[2]);
        g.set_viewx(registers[2]);
        g.set_spr_scroll_offsetx(registers[2]);
    }
    if (registers.size() > 3) {
        g.set_ppu_scrolly(registers[3]);
        g.set_viewy(registers[3]);
        g.set_spr_scroll_offsety(registers[3]);
    }
    krl::CallScript(GetRegs);
    krl::CallScript(RenderRegistersBuffer);
}

}  // namespace

// (path): loads the dump's CHR pages 0-1, nametables, palette (the first byte becomes `bgcolor` and
// every sub-palette's first entry) and, where the layout has them, OAM and the registers.
KRL_SCRIPT(LoadPPUDumpFile)
{
    using qor::formats::PpuDumpLayout;
    const krl::Value path = arg(0);
    int size = 0;
    std::vector<uint8_t> bytes;
    {
        const qor::formats::ByteFile file(path, "LoadPPUDumpFile");
        if (!file.IsOpen())
            return;
        size = file.Size();
        if (qor::formats::PpuDumpLayoutOfSize(size) != PpuDumpLayout::Refused)
            bytes = file.Read(0, qor::formats::PPU_DUMP_READ_BYTES);
    }
    const qor::formats::PpuDump dump = qor::formats::ReadPpuDump(size, bytes);
    if (dump.layout == PpuDumpLayout::Refused) {
        krl::CallScript(MinSizeError, size, qor::formats::PPU_DUMP_BYTES);
        return;
    }
    CopyInto(g.buffer_chr_nes(), dump.chr);
    CopyInto(g.buffer_nam_nes(), dump.nametables);
    CopyInto(g.buffer_oam_nes(), dump.oam);
    qor::formats::StorePalette(qor::formats::CappedPalette(dump.palette), 0, qor::formats::Background::FromFirstByte);
    if (dump.layout == PpuDumpLayout::Ppu)
        g.set_drawsprites(false);
    if (dump.layout == PpuDumpLayout::PpuOam)
        TakeRegisters(dump.registers);
    g.set_active_chr(krl::CallScript(BgModule).Truthy() ? g.bgbank() : g.sprbank());
    for (int page = 0; page < PAGES; ++page)
        krl::CallScript(PrerenderChr, page);
    krl::CallScript(SurfUpdateAll);
}
