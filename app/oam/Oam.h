#pragma once
// The OAM sprite editor's scripts that other parts call.

#include "Script.h"

QOR_SCRIPT(ResetUsedSprites)
