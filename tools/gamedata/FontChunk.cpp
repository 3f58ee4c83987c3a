/*
 * Writes the FONT chunk from a list of optional fonts, with one entry record per filled slot and a
 * separate record for each glyph. The slot table helper calls back with each font, and the handle
 * returned stands for that slot's entry. The format version picks between two entry layouts, which
 * differ in two places.
 */
#include "FontChunk.h"

namespace gamedata {

namespace {

RecordHandle AddGlyph(GameDataWriter& writer, ChunkHandle chunk, const FontGlyphDefinition& glyph)
{
    const RecordHandle handle = writer.AddRecord(chunk);
    Record& record = writer.Edit(handle);
    record.U16(glyph.code)
        .S16(glyph.x)
        .S16(glyph.y)
        .S16(glyph.w)
        .S16(glyph.h)
        .S16(glyph.shift)
        .S16(glyph.offset)
        .S16(static_cast<int16_t>(glyph.kerning.size()));
    for (const FontKerning& pair : glyph.kerning)
        record.S16(pair.preceding).S16(pair.amount);
    return handle;
}

}  // namespace

void AddFontChunk(GameDataWriter& writer, int formatVersion, std::span<const std::optional<FontDefinition>> fonts)
{
    const bool modern = formatVersion >= 17;
    AddSlotTableChunk(writer, "FONT", fonts, [&](ChunkHandle chunk, const FontDefinition& font) {
        // The entry is added ahead of its glyphs but filled after them, because its last field
        // lists their handles.
        const RecordHandle entry = writer.AddRecord(chunk);
        std::vector<RecordHandle> glyphs;
        for (const FontGlyphDefinition& glyph : font.glyphs)
            glyphs.push_back(AddGlyph(writer, chunk, glyph));
        Record& record = writer.Edit(entry);
        record.Text(writer.Text(font.assetName)).Text(writer.Text(font.fontName));
        // Before format 17 the size loses its fraction: 12.5 is written as 12.
        if (modern)
            record.F32(font.size);
        else
            record.S32(static_cast<int32_t>(font.size));
        record.Bool32(font.bold)
            .Bool32(font.italic)
            .U32(font.rangeStart)
            .U32(font.last)
            .Offset(font.pageEntry)
            .F32(font.scaleX)
            .F32(font.scaleY);
        if (modern)
            record.S32(font.ascenderOffset).S32(font.ascender).S32(font.sdfSpread);
        record.OffsetList(glyphs);
        return entry;
    });
}

}  // namespace gamedata
