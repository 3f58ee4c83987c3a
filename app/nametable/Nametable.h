#pragma once
// The nametable editor's scripts that other parts call.

#include <cstdint>
#include <span>

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(AttributeLookupTable);
KRL_DECLARE_SCRIPT(QuadrantLookupTable);
KRL_DECLARE_SCRIPT(SetEmptyTileTooltip);

// ---- Tiles and attributes ----
KRL_DECLARE_SCRIPT(NamSetTile);
KRL_DECLARE_SCRIPT(NamGetAttr);
KRL_DECLARE_SCRIPT(NamSetAttr);
KRL_DECLARE_SCRIPT(ChangeAttrByte);
KRL_DECLARE_SCRIPT(GetTileQuadrant);
KRL_DECLARE_SCRIPT(WriteNamAttr);
KRL_DECLARE_SCRIPT(TransferAttrsTo4Nams);

// ---- The pointer and the pixel colour ----
KRL_DECLARE_SCRIPT(GetNamTile);
KRL_DECLARE_SCRIPT(GetNamTilePixelColor);

// ---- The four-nametable picture ----
KRL_DECLARE_SCRIPT(Render4Nams);
KRL_DECLARE_SCRIPT(MakeAttrSurf);
// For a writer of attr_4nams other than the picture's rebuild: the next rebuild reads the map again.
void ForgetStoredPaletteMap();

// ---- The module ----
KRL_DECLARE_SCRIPT(ModuleNamInit);
KRL_DECLARE_SCRIPT(NamGetContext);
KRL_DECLARE_SCRIPT(ModuleNamStep);
KRL_DECLARE_SCRIPT(ModuleNamDraw);
KRL_DECLARE_SCRIPT(NamAnim);
KRL_DECLARE_SCRIPT(BtScrNamSwitch);
KRL_DECLARE_SCRIPT(BtScrNamMirror);
KRL_DECLARE_SCRIPT(UpdateMirroring);
KRL_DECLARE_SCRIPT(DetectMirroring);
// The overlays, the status line and the mini-map, which the map and preview modules share.
KRL_DECLARE_SCRIPT(DrawNamSelectedTile);
KRL_DECLARE_SCRIPT(DrawNamSelectedPixels);
KRL_DECLARE_SCRIPT(DrawNamStats);
KRL_DECLARE_SCRIPT(NamMapStep);
KRL_DECLARE_SCRIPT(DrawNamMap);

namespace qor {

// All bytes of the document's nametable buffer, for the kernels (which check the nametable numbers).
std::span<uint8_t> NametableBytes();

}  // namespace qor
