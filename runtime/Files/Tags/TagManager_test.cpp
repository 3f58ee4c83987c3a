// The tag manager: adding, removing, clearing and asking, and reading the "TAGS" block.

#include "Files/Tags/TagManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/GameData/GameDataView.h"

namespace {

using Tags = std::vector<std::string>;

// The manager's map is shared by the whole process, so it is emptied on both sides of a test:
// before, against tags left by others, and after, to leave none behind.
class TagManagerTest : public testing::Test {
protected:
    void SetUp() override { TagManager_Clear(); }
    void TearDown() override { TagManager_Clear(); }
};

TEST_F(TagManagerTest, AddingKeepsOneOfEachTagAndNeverAnEmptyOne)
{
    // One call covers a repeat within the argument as well as the empty text; the call still
    // answers true because "a" and "b" were new.
    EXPECT_TRUE(TagManager_AddTags(3, 1, {"a", "b", "a", ""}));
    EXPECT_EQ(TagManager_GetTags(3, 1), (Tags{"a", "b"}));
    EXPECT_FALSE(TagManager_AddTags(3, 1, {"a"}));
    EXPECT_FALSE(TagManager_AddTags(-1, 1, {"c"}));
    EXPECT_TRUE(TagManager_GetTags(3, 0).empty());  // another kind, another asset
}

TEST_F(TagManagerTest, RemovingMovesTheLastTagIntoTheGap)
{
    TagManager_AddTags(0, 1, {"a", "b", "c", "d"});
    EXPECT_TRUE(TagManager_RemoveTags(0, 1, {"b", "unknown"}));
    // "d" fills the gap left by "b" and the list shrinks by one, hence a, d, c and not a, c, d.
    // The unknown tag is skipped without spoiling the result.
    EXPECT_EQ(TagManager_GetTags(0, 1), (Tags{"a", "d", "c"}));
    EXPECT_FALSE(TagManager_RemoveTags(0, 1, {"unknown"}));
    EXPECT_FALSE(TagManager_RemoveTags(5, 1, {"a"}));
    EXPECT_TRUE(TagManager_ClearTags(0, 1));
    EXPECT_TRUE(TagManager_GetTags(0, 1).empty());
    EXPECT_FALSE(TagManager_ClearTags(5, 1));
    EXPECT_FALSE(TagManager_ClearTags(-1, 1));
}

TEST_F(TagManagerTest, AskingForAllOrAnyTags)
{
    TagManager_AddTags(2, 1, {"red", "big"});
    struct Case {
        Tags asked;
        bool all, expected;
    };
    const Case cases[] = {
        {{"red", "big"}, true, true},
        {{"red", "nowhere"}, true, false},
        {{"red", "nowhere"}, false, true},
        {{"nowhere"}, false, false},
        {{}, true, true},
        {{}, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TagManager_HasTags(2, 1, c.asked, c.all), c.expected) << c.asked.size() << c.all;
    // For an asset with an entry an empty list asked with all gives true, as in the table; without
    // an entry the answer is false before the list is looked at.
    EXPECT_FALSE(TagManager_HasTags(9, 1, {}, true));  // no tags at all
}

TEST_F(TagManagerTest, FindingAssetsByAnyTagAndKind)
{
    TagManager_AddTags(4, 1, {"enemy"});
    TagManager_AddTags(2, 1, {"enemy", "boss"});
    TagManager_AddTags(7, 3, {"boss"});
    TagManager_AddTags(1, 0, {"friend"});
    // The expected order is that of the keys, not of the calls: 16777218, 16777220, then 50331655.
    // Asset 2 matches both tags but is listed once.
    EXPECT_EQ(
        TagManager_FindAssets({"boss", "enemy"}, -1), (std::vector<int32_t>{1 << 24 | 2, 1 << 24 | 4, 3 << 24 | 7}));
    EXPECT_EQ(TagManager_FindAssets({"boss"}, 3), (std::vector<int32_t>{3 << 24 | 7}));
    EXPECT_TRUE(TagManager_FindAssets({"nobody"}, -1).empty());
}

// A "TAGS" block at offset 0 of its own small file: the words, then the texts.
class TagsBlock {
public:
    void Word(uint32_t value)
    {
        // Lowest byte first: the value 1 becomes the bytes 1, 0, 0, 0.
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    // A text appended at the end later; its offset word is written now.
    void TextWord(const char* text)
    {
        // The position must be noted before Word grows the buffer, so that it names the
        // placeholder word which Finish overwrites. The pointer is kept, not the characters, so
        // the text must outlive the block.
        m_texts.push_back({m_bytes.size(), text});
        Word(0);
    }
    std::vector<uint8_t> Finish()
    {
        std::vector<uint8_t> bytes = m_bytes;
        for (const auto& [at, text] : m_texts) {
            // The size before appending is where this text will start. In SampleBlock ten words
            // take 40 bytes, so the first "hero" lies at 40 and, with its terminating zero, pushes
            // "npc" to 45.
            const auto offset = static_cast<uint32_t>(bytes.size());
            std::memcpy(bytes.data() + at, &offset, 4);
            bytes.insert(bytes.end(), text, text + std::strlen(text) + 1);
        }
        return bytes;
    }

private:
    std::vector<uint8_t> m_bytes;
    std::vector<std::pair<size_t, const char*>> m_texts;
};

std::vector<uint8_t> SampleBlock(uint32_t version)
{
    TagsBlock block;
    block.Word(version);
    block.Word(2);
    block.TextWord("hero");
    block.TextWord("npc");
    block.Word(1);      // one asset
    // Six words come before the entry: the version, the tag count, two tag texts, the asset count
    // and this offset.
    block.Word(6 * 4);  // its entry follows this offset word
    block.Word(1 << 24 | 6);
    block.Word(2);
    block.TextWord("hero");
    block.TextWord("npc");
    return block.Finish();
}

TEST_F(TagManagerTest, TheBlockGivesTheAssetsTheirTags)
{
    std::vector<uint8_t> bytes = SampleBlock(1);
    EXPECT_TRUE(TagManager_Load(GameDataView(bytes.data(), bytes.size()), 0));
    EXPECT_EQ(TagManager_GetTags(6, 1), (Tags{"hero", "npc"}));
}

TEST_F(TagManagerTest, AnotherVersionOrACutBlockLeavesNoTags)
{
    // An earlier tag on the same asset shows that a refused block also drops what the manager held
    // before.
    TagManager_AddTags(6, 1, {"old"});
    std::vector<uint8_t> other = SampleBlock(2);
    EXPECT_FALSE(TagManager_Load(GameDataView(other.data(), other.size()), 0));
    EXPECT_TRUE(TagManager_GetTags(6, 1).empty());
    std::vector<uint8_t> bytes = SampleBlock(1);
    // The cuts fail at different steps: 4 bytes end before the tag count, 12 end inside the two
    // tag offsets, and 30 hold those offsets but not the texts, which start at 40.
    for (size_t size : {size_t{4}, size_t{12}, size_t{30}}) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(TagManager_Load(GameDataView(cut.data(), cut.size()), 0)) << size;
        EXPECT_TRUE(TagManager_FindAssets({"hero"}, -1).empty()) << size;
    }
}

}  // namespace
