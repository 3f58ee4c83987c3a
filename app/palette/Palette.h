#pragma once
// The palette scripts that other parts call.

#include "AppLayer/Krl.h"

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
