#pragma once
// The nametable editor's scripts that other parts call.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(AttributeLookupTable);
KRL_DECLARE_SCRIPT(QuadrantLookupTable);
KRL_DECLARE_SCRIPT(SetEmptyTileTooltip);

// The tile number at nametable pixel (x, y) of the active nametable: the pixel form of the pointer
// mapping (GetNamTile with its pointer flag false), which changes no variable.
krl::Value NamTileAt(const krl::Value& x, const krl::Value& y);
