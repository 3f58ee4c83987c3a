#pragma once
// The nametable editor's scripts that other parts call.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(AttributeLookupTable);
KRL_DECLARE_SCRIPT(QuadrantLookupTable);
KRL_DECLARE_SCRIPT(SetEmptyTileTooltip);
