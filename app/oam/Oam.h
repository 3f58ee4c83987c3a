#pragma once
// The OAM sprite editor's scripts that other parts call.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(ResetUsedSprites);
KRL_DECLARE_SCRIPT(InitSpritesGrid);
