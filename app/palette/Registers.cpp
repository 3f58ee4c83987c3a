// The PPU register model: PPUCTRL and PPUMASK kept both as two numbers and as one flag per bit, the
// scripts that keep the two forms in step, and the 32-byte register block in which the settings
// travel through project files and undo snapshots.

#include <array>

#include "palette/Palette.h"
#include "shell/Controller.h"

namespace {

using Getter = double (QorController::*)() const;
using Setter = void (QorController::*)(double);

struct Setting {
    Getter get;
    Setter set;
};

#define QOR_SETTING(name)                                                                                              \
    Setting { &QorController::name, &QorController::set_##name }

// Bit n of PPUCTRL is entry n.
constexpr std::array<Setting, 8> CTRL_FLAGS{QOR_SETTING(basenamadrL), QOR_SETTING(basenamadrH), QOR_SETTING(vramaddr),
    QOR_SETTING(sprbank), QOR_SETTING(bgbank), QOR_SETTING(spr8x16mode), QOR_SETTING(ppumaster), QOR_SETTING(gennmi)};
// Bit n of PPUMASK is entry n.
constexpr std::array<Setting, 8> MASK_FLAGS{QOR_SETTING(graymode), QOR_SETTING(leftcolbg), QOR_SETTING(leftcolspr),
    QOR_SETTING(drawbg), QOR_SETTING(drawsprites), QOR_SETTING(emphred), QOR_SETTING(emphgreen), QOR_SETTING(emphblue)};
// Byte n of the register block is entry n; bytes 21-31 are carried along untouched.
constexpr std::array<Setting, 21> BLOCK{QOR_SETTING(reg_ppuctrl), QOR_SETTING(reg_ppumask), QOR_SETTING(ppu_scrollx),
    QOR_SETTING(ppu_scrolly), QOR_SETTING(viewx), QOR_SETTING(viewy), QOR_SETTING(spr_scroll_offsetx),
    QOR_SETTING(spr_scroll_offsety), QOR_SETTING(basenamadr), QOR_SETTING(sprbank), QOR_SETTING(bgbank),
    QOR_SETTING(spr8x16mode), QOR_SETTING(graymode), QOR_SETTING(leftcolbg), QOR_SETTING(leftcolspr),
    QOR_SETTING(drawbg), QOR_SETTING(drawsprites), QOR_SETTING(emphred), QOR_SETTING(emphgreen), QOR_SETTING(emphblue),
    QOR_SETTING(bgcolor)};

#undef QOR_SETTING

// Only the low eight bits count.
void Decode(double registerValue, const std::array<Setting, 8>& flags)
{
    const int bits = krl::Value(registerValue).Int();
    for (size_t bit = 0; bit < flags.size(); ++bit)
        (g.*flags[bit].set)((bits >> bit) & 1);
}

double Compose(const std::array<Setting, 8>& flags)
{
    int bits = 0;
    for (size_t bit = 0; bit < flags.size(); ++bit) {
        if (krl::Value((g.*flags[bit].get)()).Truthy())
            bits |= 1 << bit;
    }
    return bits;
}

}  // namespace

KRL_SCRIPT(RegistersInit)
{
    krl::CallScript(EmphasisMultipliers);
    g.set_mirroring(0);
    g.set_bgbank(0);
    g.set_spr_scroll_offsetx(0);
    g.set_spr_scroll_offsety(0);
    g.set_reg_ppuctrl(8);
    g.set_reg_ppumask(30);
    g.set_ppu_scrollx(0);
    g.set_ppu_scrolly(0);
    // As if the do-nothing button had been the last one clicked.
    g.set_lastscriptclicked(krl::asset_get_index("BtScrDefault").Real());
    g.set_active_chr(g.bgbank());
    g.set_mmc5mode(0);
}

KRL_SCRIPT(GetRegs)
{
    g.set_basenamadr(krl::Value(g.reg_ppuctrl()).Int() & 3);
    Decode(g.reg_ppuctrl(), CTRL_FLAGS);
    Decode(g.reg_ppumask(), MASK_FLAGS);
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

// The block holds the settings as they stand; the register numbers are composed afterwards.
KRL_SCRIPT(RenderRegistersBuffer)
{
    krl::BufferBytes block = krl::bytes(g.buffer_reg_nes());
    for (size_t offset = 0; offset < BLOCK.size(); ++offset)
        block[static_cast<int>(offset)] = static_cast<uint8_t>(krl::Value((g.*BLOCK[offset].get)()).Int() & 0xFF);
    krl::CallScript(SetRegs);
}

// The five PPUCTRL settings without a byte of their own (base nametable bits, VRAM step, master,
// NMI) are decoded from byte 0 too, so a load followed by a save keeps them.
KRL_SCRIPT(ReadRegistersBuffer)
{
    const krl::BufferBytes block = krl::bytes(g.buffer_reg_nes());
    for (size_t offset = 0; offset < BLOCK.size(); ++offset)
        (g.*BLOCK[offset].set)(block[static_cast<int>(offset)]);
    const int control = krl::Value(g.reg_ppuctrl()).Int();
    g.set_basenamadrL(control & 1);
    g.set_basenamadrH((control >> 1) & 1);
    g.set_vramaddr((control >> 2) & 1);
    g.set_ppumaster((control >> 6) & 1);
    g.set_gennmi((control >> 7) & 1);
}
