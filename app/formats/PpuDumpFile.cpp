// PPU memory dumps, told apart by size:
//   "ppumem"  12576 bytes: CHR pages 0-1 (8192), the four nametables (4096), OAM (256), palette (32);
//   "ppu"     16384 bytes or more than 16646: the PPU address space, CHR at 0, nametables at 0x2000,
//             palette at 0x3F00; nothing past 16384 is read;
//   "ppuoam"  16640 to 16646 bytes: the address space, OAM at 16384, then PPU control, PPU mask,
//             scroll X and scroll Y, as far as the file holds them.
// Any other size is refused. Page 2 and the mirroring are never touched.

#include "chr/Chr.h"
#include "formats/FormatFiles.h"
#include "formats/Formats.h"
#include "palette/Palette.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

constexpr int PPUMEM_SIZE = 12576;
constexpr int PPU_SIZE = 16384;
constexpr int PPUOAM_SMALLEST = 16640;
constexpr int PPUOAM_LARGEST = 16646;
constexpr int CHR_BYTES = 8192;
constexpr int NAMETABLE_BYTES = 4096;
constexpr int OAM_BYTES = 256;
constexpr int PALETTE_BYTES = 32;
constexpr int PAGES = 3;

enum class Layout { Refused, PpuMem, Ppu, PpuOam };

Layout LayoutOfSize(int size)
{
    if (size == PPUMEM_SIZE)
        return Layout::PpuMem;
    if (size == PPU_SIZE || size > PPUOAM_LARGEST)
        return Layout::Ppu;
    if (size >= PPUOAM_SMALLEST)
        return Layout::PpuOam;
    return Layout::Refused;
}

void CopyInto(const krl::Value& buffer, std::span<const uint8_t> bytes, int from, int count)
{
    qor::formats::CopyBytes(bytes.subspan(static_cast<size_t>(from), static_cast<size_t>(count)),
        qor::formats::BufferRun(buffer, 0, count));
}

// The register bytes the dump holds; one it lacks leaves its variables as they were.
void TakeRegisters(const std::vector<uint8_t>& bytes)
{
    const size_t at = PPU_SIZE + OAM_BYTES;
    if (bytes.size() > at)
        g.set_reg_ppuctrl(bytes[at]);
    if (bytes.size() > at + 1)
        g.set_reg_ppumask(bytes[at + 1]);
    if (bytes.size() > at + 2) {
        g.set_ppu_scrollx(bytes[at + 2]);
        g.set_viewx(bytes[at + 2]);
        g.set_spr_scroll_offsetx(bytes[at + 2]);
    }
    if (bytes.size() > at + 3) {
        g.set_ppu_scrolly(bytes[at + 3]);
        g.set_viewy(bytes[at + 3]);
        g.set_spr_scroll_offsety(bytes[at + 3]);
    }
    krl::CallScript(GetRegs);
    krl::CallScript(RenderRegistersBuffer);
}

}  // namespace

// (path): loads the dump's CHR pages 0-1, nametables, palette (the first byte becomes `bgcolor` and
// every sub-palette's first entry) and, where the layout has them, OAM and the registers.
KRL_SCRIPT(LoadPPUDumpFile)
{
    const krl::Value path = arg(0);
    int size = 0;
    std::vector<uint8_t> bytes;
    {
        const qor::formats::ByteFile file(path, "LoadPPUDumpFile");
        if (!file.IsOpen())
            return;
        size = file.Size();
        if (LayoutOfSize(size) != Layout::Refused)
            bytes = file.Read(0, PPUOAM_LARGEST);
    }
    const Layout layout = LayoutOfSize(size);
    if (layout == Layout::Refused) {
        krl::CallScript(MinSizeError, size, PPU_SIZE);
        return;
    }
    const int nametables = layout == Layout::PpuMem ? CHR_BYTES : g.ppu_addr_nam0();
    CopyInto(g.buffer_chr_nes(), bytes, g.ppu_addr_chr0(), CHR_BYTES);
    CopyInto(g.buffer_nam_nes(), bytes, nametables, NAMETABLE_BYTES);
    if (layout == Layout::PpuMem) {
        CopyInto(g.buffer_oam_nes(), bytes, nametables + NAMETABLE_BYTES, OAM_BYTES);
        qor::formats::StorePalette(std::span(bytes).subspan(nametables + NAMETABLE_BYTES + OAM_BYTES, PALETTE_BYTES), 0,
            qor::formats::Background::FromFirstByte);
    } else {
        qor::formats::StorePalette(std::span(bytes).subspan(static_cast<size_t>(g.ppu_addr_pal0()), PALETTE_BYTES), 0,
            qor::formats::Background::FromFirstByte);
    }
    if (layout == Layout::Ppu)
        g.set_drawsprites(false);
    if (layout == Layout::PpuOam) {
        CopyInto(g.buffer_oam_nes(), bytes, PPU_SIZE, OAM_BYTES);
        TakeRegisters(bytes);
    }
    g.set_active_chr(krl::CallScript(BgModule).Truthy() ? g.bgbank() : g.sprbank());
    for (int page = 0; page < PAGES; ++page)
        krl::CallScript(PrerenderChr, page);
    krl::CallScript(SurfUpdateAll);
}
