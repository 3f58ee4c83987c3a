#pragma once
// The high-score table: ten places, best first, each a name (or none) and a score, kept in
// "hiscore.dat" in the save area. The file is little-endian: "HISC", the u32 total size, then per
// place a u32 name length, the name bytes padded with 0xF0 to a multiple of 4, and the s32 score.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int HIGHSCORE_PLACES = 10;
// A longer name ends the reading of a file; a save cuts names to it so they load again.
constexpr uint32_t HIGHSCORE_NAME_LIMIT = 256;

struct HighScoreEntry {
    std::optional<std::string> name;
    int32_t score = 0;
};

using HighScoreTable = std::array<HighScoreEntry, HIGHSCORE_PLACES>;

// Every place "<nobody>" with 0.
void HighScore_Clear();
// Puts the score in the first place whose score is lower, moving the rest down; equal scores stay
// above it. Nothing changes when no place is lower.
void HighScore_Add(const char* name, int32_t score);
// Places 1..10; outside them no name and 0.
const char* HighScore_GetName(int place);
int32_t HighScore_GetValue(int place);
// Reads "hiscore.dat" from the save area over the table; a missing, short or foreign file leaves it.
void HighScore_Load();
// Writes the table to "hiscore.dat" (temporary file, then rename) when it changed since the last
// load or save.
void HighScore_Save();
bool HighScore_Changed();

// The file's image of a table.
std::vector<uint8_t> HighScore_Write(const HighScoreTable& table);
// Reads an image over the table. Every entry is checked before any is taken, so a short or foreign
// image answers false and leaves the table as it was. A name length above the limit ends the reading:
// that place loses its name and keeps its score, the later places stay as they were.
bool HighScore_Read(const uint8_t* data, size_t size, HighScoreTable& table);
