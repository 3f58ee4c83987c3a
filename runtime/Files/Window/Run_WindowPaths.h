#pragma once
// Paths that other parts of the runtime ask the window layer for, each worked out once and cached.

#include <string>

// The program's own path, UTF-8.
const std::string& GetModulePathUTF8();
// The folder of the game-data file followed by '\' ("\" when the path has no separator).
const std::string& GetGameFileDirectory();
// The save-folder prefix: the save area of the project, ending in '/'; empty while the header names
// no project. A save folder chosen for the sandbox is kept and named; otherwise the project's folder
// becomes the sandbox's save area. Logged once as "SavePrePend = %s\n" on the stage console.
const std::string& GetSavePrePend();
// Forgets the cached paths (tests, and a new game file).
void WindowPaths_Reset();
