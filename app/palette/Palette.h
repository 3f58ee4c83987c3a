#pragma once
// The palette scripts that other parts call.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(PalSelectionReset);
KRL_DECLARE_SCRIPT(PalSelectionSet);
