#pragma once
// The initialisation functions of the extension files, run before the first room, and their
// finalisation functions, run after the game-end events. Each runs on a temporary instance at
// (0, 0) with id 0 that no object list holds: a script "krl_Script_<name>" when one exists, else the
// bound library function of that name in the file's package.

// False after the runtime error for a function that is neither a script nor a function of the
// package ("Could not locate initialization function %s"), or a failed script call.
bool Extension_Initialize();
bool Extension_Finalize();
