#pragma once
// "LANG": u32 1 (not read), u32 language count, u32 entry count, the entry ids (text offsets), then
// per language its name, its region and one text per entry (text offsets, in entry order).

#include "Writer.h"

namespace gamedata {

struct LanguageDefinition {
    std::string name;
    std::string region;
    std::vector<std::string> texts;  // one per entry id, in their order
};

// Every language holds exactly one text per entry id.
void AddLanguageChunk(
    GameDataWriter& writer, std::span<const std::string> entryIds, std::span<const LanguageDefinition> languages);

}  // namespace gamedata
