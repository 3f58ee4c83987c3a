/*
 * Adds the body record before the asset entries, so it stands first in the chunk, but fills it
 * last, once the distinct tags and the entry handles are known.
 */
#include "TagChunk.h"

#include <algorithm>

namespace gamedata {

void AddTagChunk(GameDataWriter& writer, std::span<const AssetTagsDefinition> assets)
{
    const ChunkHandle chunk = writer.AddChunk("TAGS");
    const RecordHandle body = writer.AddRecord(chunk);
    std::vector<std::string> tags;
    std::vector<RecordHandle> entries;
    for (const AssetTagsDefinition& asset : assets) {
        const RecordHandle entry = writer.AddRecord(chunk);
        Record& record = writer.Edit(entry);
        // The kind takes the top 8 bits and the index the low 24, so kind 1 with index 5 gives
        // 0x01000005.
        record.U32(asset.kind << 24 | (asset.index & 0xFFFFFF)).U32(static_cast<uint32_t>(asset.tags.size()));
        for (const std::string& tag : asset.tags) {
            record.Text(writer.Text(tag));
            if (std::find(tags.begin(), tags.end(), tag) == tags.end())
                tags.push_back(tag);
        }
        entries.push_back(entry);
    }
    Record& record = writer.Edit(body);
    record.U32(1).U32(static_cast<uint32_t>(tags.size()));
    for (const std::string& tag : tags)
        record.Text(writer.Text(tag));
    record.OffsetList(entries);
}

}  // namespace gamedata
