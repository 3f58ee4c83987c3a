#pragma once
// The CHR conversions between the NES 2-bitplane pages and their RGBA working copies, the pixel
// look-up the tools read values with, and the 8x16 order the view may show.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(PrerenderChr);
KRL_DECLARE_SCRIPT(ChrRenderToRaw);
KRL_DECLARE_SCRIPT(GetRGBAOffset);
KRL_DECLARE_SCRIPT(GetChrTilePixelColor);
KRL_DECLARE_SCRIPT(Get8x16CHR);
KRL_DECLARE_SCRIPT(GetChrTileFromCoord);
KRL_DECLARE_SCRIPT(GetAllSelectedChrTiles);

namespace qor {

// The RGBA working copy of CHR page 0, 1 or 2; -1 for any other page.
int ChrWorkingCopy(const krl::Value& page);

}  // namespace qor
