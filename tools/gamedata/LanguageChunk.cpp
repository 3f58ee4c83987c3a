/*
 * Writes the LANG chunk as a single record, with every string stored as a text reference.
 */
#include "LanguageChunk.h"

namespace gamedata {

void AddLanguageChunk(
    GameDataWriter& writer, std::span<const std::string> entryIds, std::span<const LanguageDefinition> languages)
{
    Record& record = writer.Edit(writer.AddRecord(writer.AddChunk("LANG")));
    record.U32(1).U32(static_cast<uint32_t>(languages.size())).U32(static_cast<uint32_t>(entryIds.size()));
    for (const std::string& id : entryIds)
        record.Text(writer.Text(id));
    for (const LanguageDefinition& language : languages) {
        record.Text(writer.Text(language.name)).Text(writer.Text(language.region));
        // No count is written per language, so one with more or fewer texts than entryIds would
        // shift all that follows.
        for (const std::string& text : language.texts)
            record.Text(writer.Text(text));
    }
}

}  // namespace gamedata
