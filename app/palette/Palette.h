#pragma once
// The palette scripts that other parts call.

#include <array>

#include "AppLayer/Krl.h"
#include "palette/kernels/PaletteModel.h"
#include "palette/SwapShaders.h"

KRL_DECLARE_SCRIPT(PalSelectionReset);
KRL_DECLARE_SCRIPT(PalSelectionSet);

// ---- The PPU register model and its block ----
KRL_DECLARE_SCRIPT(RegistersInit);
KRL_DECLARE_SCRIPT(GetRegs);
KRL_DECLARE_SCRIPT(SetPPUCtrlRegs);
KRL_DECLARE_SCRIPT(SetPPUMaskRegs);
KRL_DECLARE_SCRIPT(SetRegs);
KRL_DECLARE_SCRIPT(RenderRegistersBuffer);
KRL_DECLARE_SCRIPT(ReadRegistersBuffer);

// ---- The system palette ----
KRL_DECLARE_SCRIPT(EmphasisMultipliers);
KRL_DECLARE_SCRIPT(PaletteInitSyspal);
KRL_DECLARE_SCRIPT(PaletteUpdateSyspal);

// ---- Palette memory ----
KRL_DECLARE_SCRIPT(GetIndexedColor);
KRL_DECLARE_SCRIPT(SetIndexedColor);
KRL_DECLARE_SCRIPT(UpdateActivecolorindex);
KRL_DECLARE_SCRIPT(PaletteIndexGetClicked);
KRL_DECLARE_SCRIPT(GetSubpalColors);
namespace qor {
// The shaders' colour table from the document's palettes and the system palette in use.
std::array<double, palette::COLOUR_TABLE_SIZE> SubpalColourTable();
}  // namespace qor
KRL_DECLARE_SCRIPT(DrawBGColorRect);

// ---- The panel and the system palette grid ----
namespace qor {
// The panel images and label sheet kept between rebuilds belong to one run of the editor: a run in
// the same process (the tests') may reuse their surface and font ids for other pictures.
void ForgetPanelImages();
}  // namespace qor
KRL_DECLARE_SCRIPT(PalInit);
KRL_DECLARE_SCRIPT(GetPalHeightType);
KRL_DECLARE_SCRIPT(PaletteStep);
KRL_DECLARE_SCRIPT(PaletteDraw);

// ---- The palette module ----
KRL_DECLARE_SCRIPT(ModulePalInit);
KRL_DECLARE_SCRIPT(ModulePalStep);
KRL_DECLARE_SCRIPT(ModulePalDraw);

// ---- The register switches and the tint row ----
KRL_DECLARE_SCRIPT(BtDrawSprSwitch);
KRL_DECLARE_SCRIPT(BtDrawBgSwitch);
KRL_DECLARE_SCRIPT(BtLeftColBgSwitch);
KRL_DECLARE_SCRIPT(BtLeftColSprSwitch);
KRL_DECLARE_SCRIPT(BtVramAddr);
KRL_DECLARE_SCRIPT(BtPPUMaster);
KRL_DECLARE_SCRIPT(BtGenNMI);
KRL_DECLARE_SCRIPT(BtGraymodeSwitch);
KRL_DECLARE_SCRIPT(BtEmphRedSwitch);
KRL_DECLARE_SCRIPT(BtEmphGreenSwitch);
KRL_DECLARE_SCRIPT(BtEmphBlueSwitch);
KRL_DECLARE_SCRIPT(BtNamAddr);
KRL_DECLARE_SCRIPT(CreateEmphBtns);

// ---- The palette-swap set-ups (palette/SwapShaders.h) ----
#define QOR_DECLARE_SWAP_SHADER(init, set, reset, shader, Shader, AllCols, Attr, Sampler, samplerName, surface, Flag,  \
    shaderRule, subpaletteRule, filterRule, resetRule)                                                                 \
    KRL_DECLARE_SCRIPT(init);                                                                                          \
    KRL_DECLARE_SCRIPT(set);
QOR_SWAP_SHADERS(QOR_DECLARE_SWAP_SHADER)
#undef QOR_DECLARE_SWAP_SHADER
KRL_DECLARE_SCRIPT(pal_swap_reset);
KRL_DECLARE_SCRIPT(pal_swap_reset_nam);
KRL_DECLARE_SCRIPT(pal_swap_reset_oam);
KRL_DECLARE_SCRIPT(pal_swap_reset_stamp);
KRL_DECLARE_SCRIPT(pal_swap_get_pal_count);
KRL_DECLARE_SCRIPT(pal_swap_get_color_count);
KRL_DECLARE_SCRIPT(pal_swap_draw_palette);
