#pragma once
// The save area of a pass, settled once the header names the project.

#include <string>

// Makes the project's folder (GetSavePrePend) the sandbox's save area unless one was chosen for the
// sandbox. The program's own game (its
// game data beside the executable or inside it) kept its saves in a folder named after the
// executable in earlier builds: that folder is moved to the project's once, when the project's
// folder does not exist yet.
void Runner_SettleSaveArea();

// Renames the folder from to the folder to (both ending in '/') when from is a folder, to does not
// exist and the two differ; true when it moved. Each move is logged on the stage console.
bool Runner_MoveSaveFolder(const std::string& from, const std::string& to);
