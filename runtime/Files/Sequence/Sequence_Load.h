#pragma once
// The sequences ("SEQN") and animation curves ("ACRV") of the game data, and the sequence a sprite
// carries. All numbers are little-endian words; offsets count from the start of the file; the records
// are read strictly in sequence, each part following the last (the layouts are in
// tools/gamedata/SequenceChunk.h).
//
// The file is not trusted: every word is read inside the file, every count is checked against the
// bytes left before anything is made for it, and a track of an unknown kind, sub-tracks nested more
// than SEQUENCE_MAX_NESTING deep or sequences that nest themselves (directly or through others)
// refuse the chunk with one line that names it. Main thread only, while the game data loads.

#include <cstdint>

#include "Files/GameData/GameDataView.h"

class CSequence;

constexpr int SEQUENCE_MAX_NESTING = 64;

// Registers the readers of "SEQN" and "ACRV" with the game-data loader.
bool Sequence_RegisterChunkLoaders();
// Fills a constructed sequence from the record at offset; false (with the fault recorded) when the
// record is damaged.
bool Sequence_Load(CSequence* sequence, uint32_t record, const GameDataView& file);
