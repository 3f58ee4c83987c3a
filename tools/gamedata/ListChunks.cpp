/*
 * Writes the small list chunks. The code lists and the features are a count and then the items in
 * one record, in the order given; the two code lists share one helper and differ only in the chunk
 * id. Scripts get a record each behind a slot table, which is what lets a slot be empty.
 */
#include "ListChunks.h"

namespace gamedata {

namespace {

void AddCodeIndexList(GameDataWriter& writer, std::string_view id, std::span<const int32_t> codeIndexes)
{
    Record& record = writer.Edit(writer.AddRecord(writer.AddChunk(id)));
    record.U32(static_cast<uint32_t>(codeIndexes.size()));
    for (int32_t index : codeIndexes)
        record.S32(index);
}

}  // namespace

void AddGlobalCodeChunk(GameDataWriter& writer, std::span<const int32_t> codeIndexes)
{
    AddCodeIndexList(writer, "GLOB", codeIndexes);
}

void AddGameEndCodeChunk(GameDataWriter& writer, std::span<const int32_t> codeIndexes)
{
    AddCodeIndexList(writer, "KREN", codeIndexes);
}

void AddFeatureChunk(GameDataWriter& writer, std::span<const std::string> features)
{
    Record& record = writer.Edit(writer.AddRecord(writer.AddChunk("FEAT")));
    record.U32(static_cast<uint32_t>(features.size()));
    for (const std::string& feature : features)
        record.Text(writer.Text(feature));
}

void AddScriptChunk(GameDataWriter& writer, std::span<const std::optional<ScriptEntry>> scripts)
{
    AddSlotTableChunk(writer, "SCPT", scripts, [&](ChunkHandle chunk, const ScriptEntry& script) {
        // The handle returned here is what the slot table records for this script.
        const RecordHandle handle = writer.AddRecord(chunk);
        writer.Edit(handle).Text(writer.Text(script.name)).S32(script.codeIndex);
        return handle;
    });
}

}  // namespace gamedata
