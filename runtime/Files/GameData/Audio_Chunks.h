#pragma once
// The sound chunks of the game data: SOND (the sound records and their names), AGRP (the audio
// groups' names) and AUDO (the list of WAVE and Ogg entries the records of group 0 point into). The entries stay where they lie in the file image,
// which outlives every buffer made from them.

#include <cstdint>

class GameDataView;
struct GameDataChunk;

// Fills the sound asset and name tables from a SOND body; false when the body leaves the file.
bool Audio_Load(const GameDataView& file, const GameDataChunk& chunk);
// Registers the SOND, AGRP and AUDO chunks with the game-data loader.
bool Audio_RegisterChunkLoaders();
