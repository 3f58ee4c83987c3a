// The document's buffers, working copies, grey levels, default palettes and empty surface handles:
// made once at start-up, after the address map, and kept until the program ends.

#include <array>
#include <cstdint>

#include "chr/Chr.h"
#include "document/Document.h"
#include "palette/Palette.h"
#include "shell/Controller.h"
#include "shell/Shell.h"

namespace {

constexpr int FOUR_NAMETABLES_RGBA = 512 * 480 * 4;
constexpr int MMC5_EXRAM_SIZE = 1024;
constexpr int GREY_STEP = 10;  // the grey of palette k is the level of the value plus 10 k
constexpr int SUBPALETTES = 4;

constexpr std::array<int, 32> DEFAULT_PALETTE{0x0F, 0x00, 0x10, 0x30, 0x0F, 0x01, 0x12, 0x23, 0x0F, 0x03, 0x14, 0x25,
    0x0F, 0x04, 0x15, 0x26, 0x0F, 0x06, 0x17, 0x28, 0x0F, 0x08, 0x19, 0x2A, 0x0F, 0x09, 0x1A, 0x2B, 0x0F, 0x0C, 0x11,
    0x22};

// The NES colours as 0xRRGGBB, colour index 0x00 first.
constexpr std::array<uint32_t, 64> DEFAULT_SYSTEM_PALETTE{0x606060, 0x000070, 0x140080, 0x2C006E, 0x4A004E, 0x6C0018,
    0x5A0302, 0x511800, 0x342400, 0x003400, 0x003200, 0x003420, 0x002C78, 0x000000, 0x020202, 0x020202, 0xC4C4C4,
    0x0058DE, 0x301FFC, 0x7F14E0, 0xA800B0, 0xC0065C, 0xC02B0E, 0xA64010, 0x6F6100, 0x308000, 0x007C00, 0x007C3C,
    0x006E84, 0x141414, 0x040404, 0x040404, 0xF0F0F0, 0x4CAAFF, 0x6F73F5, 0xB070FF, 0xDA5AFF, 0xF060C0, 0xF8836D,
    0xD09030, 0xD4C030, 0x66D000, 0x26DD1A, 0x2EC866, 0x34C2BE, 0x545454, 0x060606, 0x060606, 0xFFFFFF, 0xB6DAFF,
    0xC8CAFF, 0xDAC2FF, 0xF0BEFF, 0xFCBCEE, 0xFFD0B4, 0xFFDA90, 0xECEC92, 0xDCF69E, 0xB8FFA2, 0xAEEABE, 0x9EEFEF,
    0xBEBEBE, 0x080808, 0x080808};

// The engine's colour number: red in the low byte, blue in the high one.
double EngineColour(uint32_t rgb)
{
    const uint32_t red = rgb >> 16;
    const uint32_t green = (rgb >> 8) & 0xFF;
    const uint32_t blue = rgb & 0xFF;
    return red + 256.0 * green + 65536.0 * blue;
}

double Grey(int level) { return EngineColour(static_cast<uint32_t>(level) * 0x010101); }

int NewBuffer(double size) { return krl::CallScript(BufferCreate, size, buffer_fast, 1).Int(); }

}  // namespace

KRL_SCRIPT(AssetsDataInit)
{
    krl::CallScript(RegistersInit);

    g.set_buffer_nam_nes(NewBuffer(4 * g.ppu_size_nam()));
    g.set_buffer_dat_nes(NewBuffer(8 * g.assetdatchunksize()));
    g.set_buffer_oam_nes(NewBuffer(g.oam_size()));
    g.set_buffer_reg_nes(NewBuffer(g.reg_size()));
    g.set_buffer_chr_nes(NewBuffer(3 * g.ppu_size_chr_4K()));
    g.set_buffer_ppu_nes(NewBuffer(g.ppu_size()));
    g.set_buffer_chr2_nes(NewBuffer(g.ppu_size_chr_4K()));

    // The working copies start as value-0 pixels: grey 0, opaque.
    g.set_rgbasize(65536);
    g.set_buffer_chr0_rgba(NewBuffer(g.rgbasize()));
    g.set_buffer_chr1_rgba(NewBuffer(g.rgbasize()));
    g.set_buffer_chr2_rgba(NewBuffer(g.rgbasize()));
    for (const int copy : {g.buffer_chr0_rgba(), g.buffer_chr1_rgba(), g.buffer_chr2_rgba()}) {
        krl::BufferBytes pixels = krl::bytes(copy);
        for (int alpha = 3; alpha < pixels.Size(); alpha += 4)
            pixels[alpha] = 255;
    }
    g.set_buffer_4nams_rgba(NewBuffer(FOUR_NAMETABLES_RGBA));

    // One write at [63][60] gives 64 columns, the last a row of 61 zeros.
    krl::Value lastColumn;
    lastColumn.SetAt(60, 0);
    krl::Value columns;
    columns.SetAt(63, lastColumn);
    g.set_attr_4nams(columns);

    using Var = QorController::Var;
    for (const QorController::Handle<krl::kind::Int> surface :
        {Var::chr0surf, Var::chr1surf, Var::chr2surf, Var::backsurf, Var::frontsurf, Var::oamsurf, Var::fournamssurf,
            Var::namattrsurf, Var::oamattrsurf, Var::chr08x16surf, Var::chr18x16surf, Var::chr28x16surf,
            Var::stampProceduralSurf, Var::stampBitmapSurf, Var::stampCopyTempSurf})
        g.set(surface, -1);

    g.set_active_nam(0);
    g.set_active_mtt(0);
    g.set_activemttsprs(krl::Value::Array());

    g.set_rawattr0(0);
    g.set_rawattr1(50);
    g.set_rawattr2(100);
    g.set_rawattr3(180);
    const std::array<int, 4> levels{0, 50, 100, 180};
    g.set_rawattrs(krl::Value::Array({levels[0], levels[1], levels[2], levels[3]}));
    krl::Value greys;
    for (int palette = 0; palette < SUBPALETTES; ++palette) {
        for (int value = 0; value < 4; ++value)
            greys.SetAt(palette * 4 + value, Grey(levels[value] + GREY_STEP * palette));
    }
    g.set_rawattrcolors(greys);

    g.set_buffer_mmc5exram(NewBuffer(MMC5_EXRAM_SIZE));

    krl::Value palette = krl::Value::Array();
    for (size_t entry = 0; entry < DEFAULT_PALETTE.size(); ++entry)
        palette.SetAt(static_cast<int>(entry), DEFAULT_PALETTE[entry]);
    g.set_defaultpal(palette);
    krl::Value system = krl::Value::Array();
    for (size_t entry = 0; entry < DEFAULT_SYSTEM_PALETTE.size(); ++entry)
        system.SetAt(static_cast<int>(entry), EngineColour(DEFAULT_SYSTEM_PALETTE[entry]));
    g.set_nespalettefile(system);

    g.set_syspal_selected(0);
    krl::CallScript(PaletteInitSyspal);
    krl::CallScript(SurfUpdateAll);
}
