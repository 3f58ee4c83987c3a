#pragma once
// The interface's scripts that other parts call.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(UIColorsInit);
KRL_DECLARE_SCRIPT(UIDataInit);
KRL_DECLARE_SCRIPT(UiVarsInit);
KRL_DECLARE_SCRIPT(BtScrDefault);
