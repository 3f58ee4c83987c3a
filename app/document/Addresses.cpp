// The NES address map and data sizes, the sample cartridge's patch points and the canvas size: set
// once at start-up and only read afterwards.

#include "document/Document.h"
#include "base/Controller.h"

namespace {

constexpr int SCREEN_WIDTH = 256;
constexpr int SCREEN_HEIGHT = 240;

}  // namespace

KRL_SCRIPT(SetAddresses)
{
    g.set_samplerom_ppuctrl(463);
    g.set_samplerom_ppumask(587);
    g.set_samplerom_scrollx(491);
    g.set_samplerom_scrolly(495);
    g.set_samplerom_bgpal(688);
    g.set_samplerom_nam0(736);
    g.set_samplerom_oam(4832);
    g.set_samplerom_chr0(16 + 16384);
    g.set_samplerom_chr1(16400 + 4096);
    g.set_samplerom_vectors(16 + 0x3FFA);
    // NMI $C090, reset $C010, IRQ $C090, little-endian.
    g.set_samplerom_vecdata(krl::Value::Array({144, 192, 16, 192, 144, 192}));

    g.set_ppu_addr_chr0(0);
    g.set_ppu_addr_chr1(4096);
    g.set_ppu_addr_chr2(8192);
    g.set_ppu_addr_nam0(8192);
    g.set_ppu_addr_pal0(0x3F00);
    g.set_ppu_size(0x4000);
    g.set_ppu_size_chr_1K(1024);
    g.set_ppu_size_chr_4K(4096);
    g.set_rgba_size_chr_1K(65536);
    g.set_rgba_size_chr_4K(g.rgba_size_chr_1K() * 4);
    g.set_ppu_size_nam(1024);
    g.set_ppu_size_rawnam(960);
    g.set_ppu_size_attr(1024 - g.ppu_size_rawnam());
    g.set_ppu_size_pal(16);
    g.set_oam_size(256);
    g.set_reg_size(32);
    g.set_tblsize(256);
    g.set_screenwid(SCREEN_WIDTH);
    g.set_screenhei(SCREEN_HEIGHT);
    g.set_chrwid(128);
    g.set_chrhei(128);

    // The canvas is the screen at 3 / scale; any other scale keeps the canvas as it is.
    const krl::Value scale = g.scale();
    for (const int known : {3, 2, 1}) {
        if (scale == known) {
            g.set_canvaswid(SCREEN_WIDTH * 3 / known);
            g.set_canvashei(SCREEN_HEIGHT * 3 / known);
            return;
        }
    }
}
