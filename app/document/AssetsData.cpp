// The document's buffers, working copies, grey levels, default palettes and empty surface handles:
// made once at start-up, after the address map, and kept until the program ends.

#include <array>
#include <cstdint>

#include "chr/Chr.h"
#include "document/Document.h"
#include "document/Nes.h"
#include "document/kernels/DefaultPalettes.h"
#include "document/kernels/SystemPalette.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using qor::document::DEFAULT_PALETTE;
using qor::document::DEFAULT_SYSTEM_PALETTE;

// The picture of the four nametables, two screens a side, 4 bytes a pixel.
constexpr int FOUR_NAMETABLES_RGBA = 2 * qor::nes::SCREEN_WIDTH * 2 * qor::nes::SCREEN_HEIGHT * 4;
static_assert(FOUR_NAMETABLES_RGBA == 512 * 480 * 4);

// The engine's colour number of 0xRRGGBB.
double EngineColour(uint32_t rgb)
{
    return qor::document::EngineColour(
        static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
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
    g.set_stampholdspreview(false);

    g.set_active_nam(0);
    g.set_active_mtt(0);
    g.set_activemttsprs(krl::Value::Array());

    const auto& levels = qor::document::RAW_GREY_LEVELS;
    g.set_rawattr0(levels[0]);
    g.set_rawattr1(levels[1]);
    g.set_rawattr2(levels[2]);
    g.set_rawattr3(levels[3]);
    g.set_rawattrs(krl::Value::Array({levels[0], levels[1], levels[2], levels[3]}));
    krl::Value greys;
    for (int palette = 0; palette < qor::nes::BACKGROUND_SUBPALETTES; ++palette) {
        for (int value = 0; value < qor::nes::COLOURS_PER_TILE; ++value)
            greys.SetAt(palette * qor::nes::COLOURS_PER_TILE + value,
                Grey(levels[static_cast<size_t>(value)] + qor::document::GREY_STEP * palette));
    }
    g.set_rawattrcolors(greys);

    g.set_buffer_mmc5exram(NewBuffer(qor::nes::MMC5_EXRAM_BYTES));

    krl::Value palette = krl::Value::Array();
    for (size_t entry = 0; entry < DEFAULT_PALETTE.size(); ++entry)
        palette.SetAt(static_cast<int>(entry), static_cast<int>(DEFAULT_PALETTE[entry]));
    g.set_defaultpal(palette);
    krl::Value system = krl::Value::Array();
    for (size_t entry = 0; entry < DEFAULT_SYSTEM_PALETTE.size(); ++entry)
        system.SetAt(static_cast<int>(entry), EngineColour(DEFAULT_SYSTEM_PALETTE[entry]));
    g.set_nespalettefile(system);
    // Greyscale and emphasis start off, so the palette in use starts as the defined one.
    g.set_nespalette(system);
    g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));

    g.set_syspal_selected(0);
    krl::CallScript(PaletteInitSyspal);
    krl::CallScript(SurfUpdateAll);
}
