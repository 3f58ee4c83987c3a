#include "AppLayer/Folders.h"

#include "Files/IO/Sandbox.h"

std::string krl::WorkingDirectory() { return Sandbox_State().workingDirectory; }
