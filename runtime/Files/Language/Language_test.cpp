// The "LANG" block: its tables, an empty block, and blocks that leave the file.

#include "Files/Language/Language.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/GameData/GameDataView.h"

namespace {

// Words at offset 0, then the texts the text words point at.
std::vector<uint8_t> Block(const std::vector<uint32_t>& words, const std::vector<std::pair<size_t, const char*>>& texts)
{
    // Each pair gives the index of a word and the text it should point at. The offset is the size
    // of the block just before the text is appended: after 13 words, 52 bytes, "hello" lands at 52
    // and, with its closing zero, "bye" at 58.
    std::vector<uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    for (const auto& [word, text] : texts) {
        const auto offset = static_cast<uint32_t>(bytes.size());
        std::memcpy(bytes.data() + word * 4, &offset, 4);
        bytes.insert(bytes.end(), text, text + std::strlen(text) + 1);
    }
    return bytes;
}

// Two languages of two entries.
std::vector<uint8_t> Sample()
{
    // Word 0 is not read, words 1 and 2 are the counts, 3 and 4 the entry ids, 5 to 8 the first
    // language and 9 to 12 the second.
    return Block({0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {{3, "hello"}, {4, "bye"}, {5, "English"}, {6, "GB"}, {7, "Hello"}, {8, "Bye"}, {9, "Deutsch"}, {10, "DE"},
            {11, "Hallo"}, {12, "Tschuess"}});
}

TEST(Language, TheTablesOfTheBlock)
{
    std::vector<uint8_t> bytes = Sample();
    ASSERT_TRUE(Language_Load(GameDataView(bytes.data(), bytes.size()), 0));
    const LanguageTables& tables = Language_Tables();
    EXPECT_EQ(tables.current, 0);
    ASSERT_EQ(tables.entryIds.size(), 2u);
    EXPECT_STREQ(tables.entryIds[1], "bye");
    ASSERT_EQ(tables.languages.size(), 2u);
    EXPECT_STREQ(tables.languages[1].name, "Deutsch");
    EXPECT_STREQ(tables.languages[1].region, "DE");
    EXPECT_STREQ(tables.languages[1].entries[1], "Tschuess");
}

TEST(Language, EmptyOrDamagedBlocksLeaveNoLanguage)
{
    std::vector<uint8_t> empty = Block({0, 0, 5}, {});
    EXPECT_TRUE(Language_Load(GameDataView(empty.data(), empty.size()), 0));
    EXPECT_EQ(Language_Tables().current, -1);
    // With 0x7FFFFFFF entries one language takes 8589934596 bytes, so none fits the 12-byte file
    // and even 3 is refused. For the largest count the tables and entry ids together would pass 64
    // bits, which the division avoids.
    for (const uint32_t languages : {0x7FFFFFFFu, 0x40000000u, 3u}) {
        std::vector<uint8_t> huge = Block({0, languages, 0x7FFFFFFF}, {});
        EXPECT_FALSE(Language_Load(GameDataView(huge.data(), huge.size()), 0)) << languages;
    }
    const std::vector<uint8_t> bytes = Sample();
    // 8 bytes end before the entry count; 20 hold the counts but have room for only one 16-byte
    // language; 60 hold all the words but cut "bye" short, so the load fails after the tables have
    // begun to fill.
    for (size_t size : {size_t{8}, size_t{20}, size_t{60}}) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(Language_Load(GameDataView(cut.data(), cut.size()), 0)) << size;
        EXPECT_TRUE(Language_Tables().languages.empty()) << size;
        EXPECT_EQ(Language_Tables().current, -1) << size;
    }
}

}  // namespace
