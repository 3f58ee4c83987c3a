#pragma once
// The editing tools' scripts that other parts call.

#include "Script.h"

QOR_SCRIPT(tblchrsClear)
