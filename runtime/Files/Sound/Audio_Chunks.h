#pragma once
// The sound chunks of the game data: SOND (the sound records and their names) and AUDO (the list of
// WAVE and Ogg entries the records point into). The entries stay where they lie in the file image,
// which outlives every buffer made from them.

#include <cstdint>

class GameDataView;
struct GameDataChunk;

// Fills the sound asset and name tables from a SOND body; false when the body leaves the file.
bool Audio_Load(const GameDataView& file, const GameDataChunk& chunk);
// Binds every asset to its entry of the AUDO list that starts at listOffset; an entry that leaves the
// file leaves its sound without data.
bool Audio_WAVs(const GameDataView& file, uint32_t listOffset);
// Registers both chunks with the game-data loader.
bool Audio_RegisterChunkLoaders();
