#pragma once
// Other platforms' services, registered to stubs that answer -1 or 0 (the win8_ and uwp_ names also
// log one line on the debug console per call). Any argument count is taken.

#include "Files/Code/Function_Registry.h"

void Platform_InitStubFunctions();
void Platform_InitWin8Functions();
