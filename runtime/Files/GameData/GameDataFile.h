#pragma once
// Finding and reading the game-data file, with the options INI and the debug information beside it.

#include <cstdint>
#include <string>
#include <vector>

#include "Files/VM/VM_SourceLines.h"

// Reads "options.ini" from the folder of gamePath when it exists, and applies its "Windows" and
// "DEFAULT" sections. Keeps the INI path. A path without a folder part has no INI.
void GameData_ApplyOptionsIni(const std::string& gamePath);

// Reads the ".wzdebug" file beside gamePath when the bundle has one whose size matches its
// container length; anything else leaves no debug information.
void GameData_ReadDebugInformation(const std::string& gamePath);
// The same for the file's bytes: true when they are a sound debug container, which is then kept;
// otherwise no debug information is kept.
bool GameData_KeepDebugInformation(std::vector<uint8_t> bytes);
// The kept debug information file's bytes (empty when there is none).
const std::vector<uint8_t>& GameData_DebugInformationBytes();

// The debug-information entry of a code index, or null.
const uint8_t* Code_GetEntry(int codeIndex);
// A code index's entry read as its source and line pairs: {u32 offset of the source text in the
// debug file (0: none), u32 pair count, the pairs {s32 bytecode offset, s32 source position}}. False
// (and out empty) when there is no entry or it does not fit the file.
bool Code_GetDebugInfo(int codeIndex, CodeDebugInfo* out);

// Locates and reads the game data (embedded in the program, the game file path of the options, or
// one chosen in the dialog) and keeps it as the file of GameData_SetFile. False when there is none
// or it cannot be read: the failure text says why and start-up ends with exit code 1.
bool RunnerLoadGame();
