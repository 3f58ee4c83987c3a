// The language tables.

#include "Files/Language/Language.h"

#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"

namespace {

// Language_Tables returns a reference to this one object, so each load changes what earlier
// callers see.
LanguageTables s_tables;

// count texts from a list of string offsets at `at`.
bool ReadTexts(const GameDataView& file, uint64_t at, uint32_t count, std::vector<const char*>* texts)
{
    // Checking the whole offset list first bounds the resize by the file's size and lets the loop
    // read its words without testing each result.
    if (!file.Require(at, uint64_t(count) * 4, "LANG texts"))
        return false;
    texts->resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        file.U32(at + 4 * uint64_t(i), &offset, "LANG text");
        if (!file.Text(offset, &(*texts)[i], "LANG text"))
            return false;
    }
    return true;
}

bool ReadBlock(const GameDataView& file, uint32_t body)
{
    int32_t languages = 0, entries = 0;
    if (!file.S32(uint64_t(body) + 4, &languages, "LANG language count")
        || !file.S32(uint64_t(body) + 8, &entries, "LANG entry count"))
        return false;
    // Negative counts are treated like zero: the load succeeds, with the tables still empty and
    // current at -1.
    if (languages <= 0 || entries <= 0)
        return true;
    // Two words for name and region plus one per entry: with 2 entries, (2 + 2) * 4 = 16 bytes.
    const uint64_t perLanguage = (2 + uint64_t(entries)) * 4;
    uint64_t at = uint64_t(body) + 12;
    // The languages must fit the file before they are counted out (the product could pass 64 bits).
    if (uint64_t(languages) > file.Size() / perLanguage) {
        file.Damage("LANG language count", uint64_t(body) + 4);
        return false;
    }
    // With 2 entries and 2 languages this asks for 8 + 32 = 40 bytes after the three header words.
    // Once it holds, the name and region words below can be read unchecked; the texts they point
    // at are still tested.
    if (!file.Require(at, uint64_t(entries) * 4 + uint64_t(languages) * perLanguage, "LANG tables")
        || !ReadTexts(file, at, static_cast<uint32_t>(entries), &s_tables.entryIds))
        return false;
    at += uint64_t(entries) * 4;
    s_tables.languages.resize(static_cast<size_t>(languages));
    for (Language& language : s_tables.languages) {
        uint32_t name = 0, region = 0;
        file.U32(at, &name, "LANG name");
        file.U32(at + 4, &region, "LANG region");
        if (!file.Text(name, &language.name, "LANG name") || !file.Text(region, &language.region, "LANG region")
            || !ReadTexts(file, at + 8, static_cast<uint32_t>(entries), &language.entries))
            return false;
        at += perLanguage;
    }
    // Set last, so current becomes 0 only when every text has been accepted.
    s_tables.current = 0;
    return true;
}

bool LoadLanguageChunk(const GameDataView& file, const GameDataChunk& chunk) { return Language_Load(file, chunk.body); }

}  // namespace

bool Language_Load(const GameDataView& file, uint32_t body)
{
    s_tables = {};
    if (ReadBlock(file, body))
        return true;
    // ReadBlock fills the tables as it goes, so a failure halfway leaves some entries behind that
    // have to be dropped.
    s_tables = {};
    return false;
}

const LanguageTables& Language_Tables() { return s_tables; }

bool Language_RegisterChunkLoader() { return GameData_RegisterChunkLoader("LANG", LoadLanguageChunk); }
