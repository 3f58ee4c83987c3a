#pragma once
// Dropping the editor's selections: the step with which commands, tools and actors of every part
// clear what is selected, so it sits low enough for all of them to call.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(DestroySelections);
