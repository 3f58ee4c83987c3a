#pragma once
// The palette scripts that other parts call.

#include "Script.h"

QOR_SCRIPT(PalSelectionReset)
QOR_SCRIPT(PalSelectionSet)
