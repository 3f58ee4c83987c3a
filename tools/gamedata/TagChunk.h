#pragma once
// "TAGS": u32 version 1, u32 tag count, the distinct tag texts (text offsets), u32 asset count, that
// many offsets of asset entries; an entry is the asset key (kind << 24 | index), a tag count and that
// many tag texts. Texts are pooled, so a tag has one offset wherever it stands.

#include "Writer.h"

namespace gamedata {

struct AssetTagsDefinition {
    uint32_t kind = 0;  // the runtime's asset kind number (object 0, sprite 1, ...)
    uint32_t index = 0;
    std::vector<std::string> tags;
};

// The tag list holds each text of the assets' tags once, in the order first met.
void AddTagChunk(GameDataWriter& writer, std::span<const AssetTagsDefinition> assets);

}  // namespace gamedata
