#pragma once
// The scripts that the start-up chain and the controller's events call but that later parts of the
// editor fill in. Until then each is registered under its name and does nothing, so the chain and
// the frame run in their full order; a part that arrives removes its name here and defines it.

#include "AppLayer/Krl.h"

#define QOR_LATER_SCRIPTS(X)

#define QOR_DECLARE_LATER_SCRIPT(Name) KRL_DECLARE_SCRIPT(Name);
QOR_LATER_SCRIPTS(QOR_DECLARE_LATER_SCRIPT)
