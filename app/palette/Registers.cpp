// The PPU register model: PPUCTRL and PPUMASK kept both as two numbers and as one flag per bit, the
// scripts that keep the two forms in step, and the 32-byte register block in which the settings
// travel through project files and undo snapshots.

#include <array>

#include "palette/Palette.h"
#include "palette/kernels/Registers.h"
#include "base/Controller.h"

namespace {

using qor::palette::REGISTER_BITS;
using qor::palette::REGISTER_BLOCK_SETTINGS;
using Setting = QorController::Handle<krl::kind::Real>;
using Var = QorController::Var;

// Bit n of PPUCTRL is entry n.
constexpr std::array<Setting, REGISTER_BITS> CTRL_FLAGS{Var::basenamadrL, Var::basenamadrH, Var::vramaddr, Var::sprbank,
    Var::bgbank, Var::spr8x16mode, Var::ppumaster, Var::gennmi};
// Bit n of PPUMASK is entry n.
constexpr std::array<Setting, REGISTER_BITS> MASK_FLAGS{Var::graymode, Var::leftcolbg, Var::leftcolspr, Var::drawbg,
    Var::drawsprites, Var::emphred, Var::emphgreen, Var::emphblue};
// Byte n of the register block is entry n.
constexpr std::array<Setting, REGISTER_BLOCK_SETTINGS> BLOCK{Var::reg_ppuctrl, Var::reg_ppumask, Var::ppu_scrollx,
    Var::ppu_scrolly, Var::viewx, Var::viewy, Var::spr_scroll_offsetx, Var::spr_scroll_offsety, Var::basenamadr,
    Var::sprbank, Var::bgbank, Var::spr8x16mode, Var::graymode, Var::leftcolbg, Var::leftcolspr, Var::drawbg,
    Var::drawsprites, Var::emphred, Var::emphgreen, Var::emphblue, Var::bgcolor};

// A setting as a whole number, by the script's int conversion.
int WholeSetting(Setting setting) { return krl::ToInt(g.get(setting)); }

void Decode(Setting registerSetting, const std::array<Setting, REGISTER_BITS>& flags)
{
    const qor::palette::RegisterFlags bits = qor::palette::DecodeRegister(WholeSetting(registerSetting));
    for (size_t bit = 0; bit < flags.size(); ++bit)
        g.set(flags[bit], bits[bit]);
}

int Compose(const std::array<Setting, REGISTER_BITS>& flags)
{
    qor::palette::RegisterFlags bits{};
    for (size_t bit = 0; bit < flags.size(); ++bit)
        bits[bit] = krl::IsTrue(g.get(flags[bit]));
    return qor::palette::ComposeRegister(bits);
}

}  // namespace

KRL_SCRIPT(RegistersInit)
{
    krl::CallScript(EmphasisMultipliers);
    g.set_mirroring(0);
    g.set_bgbank(0);
    g.set_spr_scroll_offsetx(0);
    g.set_spr_scroll_offsety(0);
    g.set_reg_ppuctrl(qor::palette::NEW_PROJECT_CONTROL);
    g.set_reg_ppumask(qor::palette::NEW_PROJECT_MASK);
    g.set_ppu_scrollx(0);
    g.set_ppu_scrolly(0);
    // As if the do-nothing button had been the last one clicked.
    g.set_lastscriptclicked(krl::asset_get_index("BtScrDefault").Real());
    g.set_active_chr(g.bgbank());
    g.set_mmc5mode(0);
}

KRL_SCRIPT(GetRegs)
{
    g.set_basenamadr(qor::palette::BaseNametable(WholeSetting(Var::reg_ppuctrl)));
    Decode(Var::reg_ppuctrl, CTRL_FLAGS);
    Decode(Var::reg_ppumask, MASK_FLAGS);
}

KRL_SCRIPT(SetPPUCtrlRegs) { g.set_reg_ppuctrl(Compose(CTRL_FLAGS)); }

KRL_SCRIPT(SetPPUMaskRegs) { g.set_reg_ppumask(Compose(MASK_FLAGS)); }

KRL_SCRIPT(SetRegs)
{
    krl::CallScript(SetPPUCtrlRegs);
    krl::CallScript(SetPPUMaskRegs);
    g.set_ppu_scrollx(g.viewx());
    g.set_ppu_scrolly(g.viewy());
}

// The block holds the settings as they stand; the register numbers are composed afterwards. Bytes
// past the settings are carried along untouched.
KRL_SCRIPT(RenderRegistersBuffer)
{
    qor::palette::RegisterSettings settings{};
    for (size_t offset = 0; offset < BLOCK.size(); ++offset)
        settings[offset] = WholeSetting(BLOCK[offset]);
    const qor::palette::RegisterBlockBytes packed = qor::palette::PackRegisterBlock(settings);
    krl::BufferBytes block = krl::bytes(g.buffer_reg_nes());
    for (size_t offset = 0; offset < packed.size(); ++offset)
        block[static_cast<int>(offset)] = packed[offset];
    krl::CallScript(SetRegs);
}

// The PPUCTRL settings without a byte of their own (base nametable bits, VRAM step, master, NMI) are
// decoded from byte 0 too, so a load followed by a save keeps them.
KRL_SCRIPT(ReadRegistersBuffer)
{
    const krl::BufferBytes block = krl::bytes(g.buffer_reg_nes());
    for (size_t offset = 0; offset < BLOCK.size(); ++offset)
        g.set(BLOCK[offset], block[static_cast<int>(offset)]);
    const qor::palette::RegisterFlags control = qor::palette::DecodeRegister(WholeSetting(Var::reg_ppuctrl));
    for (const int bit : {qor::palette::CTRL_BASE_NAMETABLE_LOW, qor::palette::CTRL_BASE_NAMETABLE_HIGH,
             qor::palette::CTRL_VRAM_STEP_32, qor::palette::CTRL_MASTER, qor::palette::CTRL_NMI})
        g.set(CTRL_FLAGS[static_cast<size_t>(bit)], control[static_cast<size_t>(bit)]);
}
