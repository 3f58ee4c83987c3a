#pragma once
// Finding the file font_add names: the save area, then the bundle, then the fonts installed on the
// system (through fontconfig): a font whose file is called the name, or the name with ".ttf", else
// one whose family is the name (letter case aside). A name is never used as a path outside the two
// areas, so it can reach no other file. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

// The installed font's path for the name; empty when none matches.
std::string FontFile_FindSystem(const char* name);
// The whole file; false when no place has it or it cannot be read.
bool FontFile_Read(const char* name, std::vector<uint8_t>* bytes);
