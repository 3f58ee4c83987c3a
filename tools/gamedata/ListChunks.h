#pragma once
// Small list chunks.
// "GLOB" (global initialisation code) and "KREN" (game-end code): u32 count, count u32 code indexes.
// "FEAT": u32 count, count u32 text offsets.
// "SCPT": u32 count, count offsets of {u32 name text, u32 code index}; offset 0 is an empty slot.

#include "Writer.h"

namespace gamedata {

struct ScriptEntry {
    std::string name;
    int32_t codeIndex = -1;
};

void AddGlobalCodeChunk(GameDataWriter& writer, std::span<const int32_t> codeIndexes);
void AddGameEndCodeChunk(GameDataWriter& writer, std::span<const int32_t> codeIndexes);
void AddFeatureChunk(GameDataWriter& writer, std::span<const std::string> features);
// A slot without a value is written as offset 0.
void AddScriptChunk(GameDataWriter& writer, std::span<const std::optional<ScriptEntry>> scripts);

}  // namespace gamedata
