/*
 * Writes the four texture chunks by one pattern: the table record is added first so that it opens
 * its chunk, and the records it points at follow. File order within a chunk is the order of
 * adding, not of filling, so a table can be completed last from the collected handles. Offsets are
 * only handles here and become numbers when the writer lays out the file.
 */
#include "TextureChunks.h"

namespace gamedata {

void AddTexturePageChunk(GameDataWriter& writer, std::span<const TexturePage> pages)
{
    const ChunkHandle chunk = writer.AddChunk("TXTR");
    const RecordHandle table = writer.AddRecord(chunk);
    std::vector<RecordHandle> records;
    // All page records are added before any page data, which keeps them together ahead of the
    // data.
    for (size_t i = 0; i < pages.size(); ++i)
        records.push_back(writer.AddRecord(chunk));
    for (size_t i = 0; i < pages.size(); ++i) {
        const TexturePage& page = pages[i];
        // Stays a none handle for a page without data, so its offset field is written as 0.
        RecordHandle data;
        if (page.data) {
            data = writer.AddRecord(chunk);
            writer.Edit(data).Bytes(*page.data);
        }
        writer.Edit(records[i])
            .U32(page.flags)
            .U32(page.mipLimit)
            .U32(page.data ? static_cast<uint32_t>(page.data->size()) : 0u)
            .U32(page.width)
            .U32(page.height)
            .U32(page.pageInGroup)
            .Offset(data);
    }
    writer.Edit(table).OffsetList(records);
}

std::vector<RecordHandle> AddTexturePageEntryChunk(GameDataWriter& writer, std::span<const TexturePageEntry> entries)
{
    const ChunkHandle chunk = writer.AddChunk("TPAG");
    const RecordHandle table = writer.AddRecord(chunk);
    std::vector<RecordHandle> records;
    for (const TexturePageEntry& entry : entries) {
        const RecordHandle handle = writer.AddRecord(chunk);
        writer.Edit(handle)
            .S16(entry.sourceX)
            .S16(entry.sourceY)
            .S16(entry.sourceWidth)
            .S16(entry.sourceHeight)
            .S16(entry.targetX)
            .S16(entry.targetY)
            .S16(entry.targetWidth)
            .S16(entry.targetHeight)
            .S16(entry.boundingWidth)
            .S16(entry.boundingHeight)
            .S16(entry.texture);
        records.push_back(handle);
    }
    writer.Edit(table).OffsetList(records);
    // The handles are in the order of the entries given, which lets AddTexturePages cut them back
    // into images by counting frames.
    return records;
}

namespace {

// An empty list still gets a record holding the count 0, so its offset points at a real list.
RecordHandle AddList(GameDataWriter& writer, ChunkHandle chunk, const std::vector<uint32_t>& numbers)
{
    const RecordHandle list = writer.AddRecord(chunk);
    Record& record = writer.Edit(list).U32(static_cast<uint32_t>(numbers.size()));
    for (const uint32_t number : numbers)
        record.U32(number);
    return list;
}

}  // namespace

void AddTextureGroupChunk(GameDataWriter& writer, uint32_t version, std::span<const TextureGroup> groups)
{
    const ChunkHandle chunk = writer.AddChunk("TGIN");
    const RecordHandle table = writer.AddRecord(chunk);
    std::vector<RecordHandle> records;
    for (const TextureGroup& group : groups) {
        const RecordHandle record = writer.AddRecord(chunk);
        // A braced list is evaluated left to right, so the four lists follow their group's record
        // in this order.
        const RecordHandle lists[4] = {AddList(writer, chunk, group.pages), AddList(writer, chunk, group.sprites),
            AddList(writer, chunk, group.fonts), AddList(writer, chunk, group.tilesets)};
        writer.Edit(record)
            .Text(writer.Text(group.name))
            .Text(writer.Text(group.folder))
            .Text(writer.Text(group.suffix))
            .U32(group.loadType)
            .Offset(lists[0])
            .Offset(lists[1])
            .Offset(lists[2])
            .Offset(lists[3]);
        records.push_back(record);
    }
    writer.Edit(table).U32(version).OffsetList(records);
}

void AddEmbeddedImageChunk(GameDataWriter& writer, uint32_t version, std::span<const EmbeddedImage> images)
{
    const ChunkHandle chunk = writer.AddChunk("EMBI");
    // The name and entry pairs sit directly in the table, without records of their own. The
    // entries come from the "TPAG" chunk, so that chunk has to be added first.
    Record& table = writer.Edit(writer.AddRecord(chunk)).U32(version).U32(static_cast<uint32_t>(images.size()));
    for (const EmbeddedImage& image : images)
        table.Text(writer.Text(image.name)).Offset(image.entry);
}

}  // namespace gamedata
