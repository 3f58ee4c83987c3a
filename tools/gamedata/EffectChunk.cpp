/*
 * Writes the effect table as an opening record, whose offset list is filled in last because it
 * needs the handles of the entry records added after it.
 */
#include "EffectChunk.h"

namespace gamedata {

void AddEffectChunk(GameDataWriter& writer, std::span<const EffectEntry> effects)
{
    const ChunkHandle chunk = writer.AddChunk("FEDS");
    const RecordHandle table = writer.AddRecord(chunk);
    std::vector<RecordHandle> entries;
    for (const EffectEntry& effect : effects) {
        const RecordHandle entry = writer.AddRecord(chunk);
        writer.Edit(entry).Text(writer.Text(effect.name)).Text(writer.Text(effect.description));
        entries.push_back(entry);
    }
    writer.Edit(table).U32(0).OffsetList(entries);
}

}  // namespace gamedata
