#pragma once
// "FEDS": a u32 that the runtime does not read (0), u32 count, one offset per entry; entry: {name,
// description}, both texts. The description is the effect's JSON as written.

#include "Writer.h"

namespace gamedata {

struct EffectEntry {
    std::string name;
    std::string description;
};

void AddEffectChunk(GameDataWriter& writer, std::span<const EffectEntry> effects);

}  // namespace gamedata
