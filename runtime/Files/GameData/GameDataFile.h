#pragma once
// Finding and reading the game-data file, with the options INI and the debug information beside it.

#include <cstdint>
#include <string>
#include <vector>

// Reads "options.ini" from the folder of gamePath when it exists, and applies its "Windows" and
// "DEFAULT" sections. Keeps the INI path. A path without a folder part has no INI.
void GameData_ApplyOptionsIni(const std::string& gamePath);

// Reads the ".wzdebug" file beside gamePath when the bundle has one whose size matches its
// container length; anything else leaves no debug information.
void GameData_ReadDebugInformation(const std::string& gamePath);
// The same for the file's bytes: true when they are a sound debug container, which is then kept;
// otherwise no debug information is kept.
bool GameData_KeepDebugInformation(std::vector<uint8_t> bytes);

// The debug-information entry of a code index, or null.
const uint8_t* Code_GetEntry(int codeIndex);

// Locates and reads the game data (embedded in the program, the game file path of the options, or
// one chosen in the dialog) and keeps it as the file of GameData_SetFile. False when there is none
// or it cannot be read: the failure text says why and start-up ends with exit code 1.
bool RunnerLoadGame();
