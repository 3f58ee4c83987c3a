#pragma once
// The CHR conversions between the NES 2-bitplane pages and their RGBA working copies.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(PrerenderChr);
KRL_DECLARE_SCRIPT(ChrRenderToRaw);
