// The packer's "LANG" block read back: a manifest's languages, and a block with no language.

#include "Files/Language/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/GameData/GameDataView.h"
#include "Files/GameData/GameData_TestBytes.h"
#include "LanguageChunk.h"
#include "Manifest.h"
#include "Pack.h"

namespace {

// The loaded tables point into bytes, so the caller has to keep the vector alive and unchanged
// while it looks at them. A body offset of 0 counts as a missing chunk.
bool LoadBlock(std::vector<uint8_t>& bytes)
{
    const auto body = static_cast<uint32_t>(gamedata_test::ChunkBody(bytes, "LANG"));
    return body != 0 && Language_Load(GameDataView(bytes.data(), bytes.size()), body);
}

// The second language lists its texts in the opposite order and the third has no region, so the
// test covers matching texts by id as well as a missing field.
TEST(LanguagePacked, TheManifestsLanguagesReadBack)
{
    const gamedata::ManifestResult result = gamedata::ParseManifest(R"({"languages": [
        {"name": "English", "region": "GB", "texts": {"greeting": "Hello", "farewell": "Goodbye"}},
        {"name": "Deutsch", "region": "DE", "texts": {"farewell": "Tschuess", "greeting": "Hallo"}},
        {"name": "Cymraeg", "texts": {"greeting": "Helo", "farewell": "Hwyl"}}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    std::vector<uint8_t> bytes = gamedata::PackGame(*result.manifest)->bytes;
    ASSERT_TRUE(LoadBlock(bytes));
    const LanguageTables& tables = Language_Tables();
    EXPECT_EQ(tables.current, 0);
    // The expected ids follow the order of the first language in the manifest.
    ASSERT_EQ(tables.entryIds.size(), 2u);
    EXPECT_STREQ(tables.entryIds[0], "greeting");
    EXPECT_STREQ(tables.entryIds[1], "farewell");
    ASSERT_EQ(tables.languages.size(), 3u);
    // Each row is in entry id order, so "Hallo" comes before "Tschuess" although the manifest has
    // them the other way round. The missing region is expected as an empty text, not as null,
    // which EXPECT_STREQ would tell apart.
    const struct {
        const char *name, *region, *greeting, *farewell;
    } expected[] = {
        {"English", "GB", "Hello", "Goodbye"}, {"Deutsch", "DE", "Hallo", "Tschuess"}, {"Cymraeg", "", "Helo", "Hwyl"}};
    for (size_t i = 0; i < 3; ++i) {
        const Language& language = tables.languages[i];
        EXPECT_STREQ(language.name, expected[i].name);
        EXPECT_STREQ(language.region, expected[i].region);
        // Stops the test on a wrong size before the entries are indexed.
        ASSERT_EQ(language.entries.size(), 2u);
        EXPECT_STREQ(language.entries[0], expected[i].greeting);
        EXPECT_STREQ(language.entries[1], expected[i].farewell);
    }
}

TEST(LanguagePacked, ABlockWithoutEntriesLeavesNoCurrentLanguage)
{
    gamedata::GameDataWriter writer;
    const gamedata::LanguageDefinition english{"English", "GB", {}};
    gamedata::AddLanguageChunk(writer, {}, std::span(&english, 1));
    std::vector<uint8_t> bytes = writer.Write()->bytes;
    // The load has to succeed here: an entry count of 0 is an empty block, not a damaged one. It
    // returns before the language list is filled, which is why English is absent below.
    ASSERT_TRUE(LoadBlock(bytes));
    EXPECT_EQ(Language_Tables().current, -1);
    EXPECT_TRUE(Language_Tables().languages.empty());
}

}  // namespace
