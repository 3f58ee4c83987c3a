/*
 * Both folders are asked for anew at each call, never cached here.
 */
#include "AppLayer/Folders.h"

#include "Files/IO/Sandbox.h"
#include "Files/Window/Run_WindowPaths.h"

std::string krl::WorkingDirectory() { return Sandbox_State().workingDirectory; }

std::string krl::SaveArea() { return GetSavePrePend(); }
