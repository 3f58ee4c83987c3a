#pragma once
// Declares a script defined elsewhere with KRL_SCRIPT, so that other files call it by its name.

#include "AppLayer/Krl.h"

#define QOR_SCRIPT(Name) RValue& Name(CInstance* self, CInstance* other, RValue& result, int argc, RValue** argv);
