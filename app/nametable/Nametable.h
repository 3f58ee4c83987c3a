#pragma once
// The nametable editor's scripts that other parts call.

#include "Script.h"

QOR_SCRIPT(AttributeLookupTable)
QOR_SCRIPT(QuadrantLookupTable)
QOR_SCRIPT(SetEmptyTileTooltip)
