#pragma once
// The languages of the game data's "LANG" block: entry ids, and per language a name, a region and one
// text per entry; the current language is the first. All texts point into the game data. Main
// thread only.
//
// "LANG" body (32-bit words; strings as offsets into the game data): a word not read, the language
// count, the entry count, the entry ids, then per language its name, region and entry texts. Every
// offset and text is checked against the file.

#include <cstdint>
#include <vector>

class GameDataView;

struct Language {
    const char* name = nullptr;
    const char* region = nullptr;
    std::vector<const char*> entries;
};

struct LanguageTables {
    std::vector<const char*> entryIds;
    std::vector<Language> languages;
    int current = -1;  // 0 once a block with languages and entries is read
};

// A block with no languages or no entries leaves the tables empty; one that leaves the file is refused
// (false) and leaves them empty too.
bool Language_Load(const GameDataView& file, uint32_t body);
const LanguageTables& Language_Tables();
bool Language_RegisterChunkLoader();
