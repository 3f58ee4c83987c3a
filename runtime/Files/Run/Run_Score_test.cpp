// The high-score table: places, the file image and its reader's refusals, the save and load through
// the save area, and the built-ins over it.

#include "Files/Run/Run_Score.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Files/IO/Sandbox_TestAreas.h"
#include "Files/Run/Run_ScoreBuiltins.h"
#include "Files/Services/AssetServices.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The test's own encoder, so hand-built images do not depend on the writer being tested.
void PutU32(Bytes& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// A table whose places hold these scores, named "p1".."p10".
HighScoreTable TableOf(const std::vector<int32_t>& scores)
{
    // Places beyond the given scores get 0 but still have a name.
    HighScoreTable table;
    for (size_t place = 0; place < table.size(); ++place)
        table[place] = {"p" + std::to_string(place + 1), place < scores.size() ? scores[place] : 0};
    return table;
}

// Fills the shared table through the normal add, lowest place first, so a higher score added later
// pushes the earlier ones down. Zeros never get in, because the cleared table already holds 0
// everywhere: {100, 50} leaves "<nobody>" from place 3 on. Equal scores end up in reverse name
// order, so such tables are good for comparing scores, not names.
void Install(const HighScoreTable& table)
{
    HighScore_Clear();
    for (auto entry = table.rbegin(); entry != table.rend(); ++entry)
        HighScore_Add(entry->name ? entry->name->c_str() : "", entry->score);
}

std::vector<int32_t> Scores()
{
    std::vector<int32_t> scores;
    for (int place = 1; place <= HIGHSCORE_PLACES; ++place)
        scores.push_back(HighScore_GetValue(place));
    return scores;
}

// Compares the optional names themselves, so a missing name differs from an empty one.
bool SameTable(const HighScoreTable& left, const HighScoreTable& right)
{
    for (size_t place = 0; place < left.size(); ++place) {
        if (left[place].name != right[place].name || left[place].score != right[place].score)
            return false;
    }
    return true;
}

}  // namespace

TEST(HighScoreTableTest, AddFindsThePlaceBelowEqualScores)
{
    struct Case {
        std::vector<int32_t> before;
        int32_t added;
        std::vector<int32_t> after;
    };
    // The first case lands below its equal, the second finds no lower place and changes nothing,
    // and the third goes on top and pushes the 90 out.
    const Case cases[] = {
        {{100, 50}, 100, {100, 100, 50, 0, 0, 0, 0, 0, 0, 0}},
        {{100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, 100, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
        {{100, 100, 100, 100, 100, 100, 100, 100, 100, 90}, 101, {101, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
    };
    for (const Case& test : cases) {
        HighScore_Clear();
        Install(TableOf(test.before));
        HighScore_Add("new", test.added);
        EXPECT_EQ(Scores(), test.after);
    }
    // (100, 50, 0...) plus 100: the new entry is second, the old second third.
    HighScore_Clear();
    Install(TableOf({100, 50}));
    HighScore_Add("new", 100);
    EXPECT_STREQ(HighScore_GetName(1), "p1");
    EXPECT_STREQ(HighScore_GetName(2), "new");
    EXPECT_STREQ(HighScore_GetName(3), "p2");
}

TEST(HighScoreTableTest, ClearAndPlacesOutsideTheTable)
{
    // Gives the clear something to remove, since the table is shared by the tests and may be in
    // any state here.
    HighScore_Add("someone", 5);
    HighScore_Clear();
    EXPECT_STREQ(HighScore_GetName(1), "<nobody>");
    EXPECT_EQ(HighScore_GetValue(1), 0);
    // Just below the first place, just above the last, and negative.
    for (int place : {0, 11, -1}) {
        EXPECT_EQ(HighScore_GetName(place), nullptr);
        EXPECT_EQ(HighScore_GetValue(place), 0);
    }
}

TEST(HighScoreFileTest, EntriesArePaddedToFourBytes)
{
    // Five bytes need three of padding, eight need none, and a missing name is a bare zero length
    // followed directly by the score.
    struct Case {
        std::string name;
        Bytes entry;
    };
    const Case cases[] = {
        {"abcde", {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0xF0, 0xF0, 0xF0, 7, 0, 0, 0}},
        {"abcdefgh", {8, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 7, 0, 0, 0}},
        {"", {0, 0, 0, 0, 7, 0, 0, 0}},
    };
    for (const Case& test : cases) {
        HighScoreTable table;
        // An empty text in the case stands for a place without a name.
        table[0] = {test.name.empty() ? std::nullopt : std::optional<std::string>(test.name), 7};
        const Bytes image = HighScore_Write(table);
        const Bytes header(image.begin(), image.begin() + 4);
        EXPECT_EQ(header, (Bytes{'H', 'I', 'S', 'C'}));
        // Two bytes are enough to compare the size: with "abcde" the image is 8 + 16 + 9 * 8 = 96
        // bytes.
        EXPECT_EQ(image[4] | image[5] << 8, static_cast<int>(image.size()));
        EXPECT_EQ(Bytes(image.begin() + 8, image.begin() + 8 + test.entry.size()), test.entry) << test.name;
    }
}

TEST(HighScoreFileTest, ReadGivesBackWhatWasWritten)
{
    // The -2 checks that the sign survives being stored as unsigned.
    HighScoreTable table = TableOf({300, -2, 1});
    table[4].name.reset();
    // Exactly the limit, which the reader must still accept; one byte more would end the reading.
    table[5].name = std::string(HIGHSCORE_NAME_LIMIT, 'x');
    HighScoreTable read;
    const Bytes image = HighScore_Write(table);
    ASSERT_TRUE(HighScore_Read(image.data(), image.size(), read));
    EXPECT_TRUE(SameTable(read, table));
}

// A name too long to load again is cut when saved, never inside a character.
TEST(HighScoreFileTest, LongNamesAreCutToTheLimitOnACharacterBoundary)
{
    HighScoreTable table;
    // 255 plain bytes and then a two-byte character: a cut at 256 would fall between its two
    // bytes, so the name must shrink to 255.
    table[0].name = std::string(HIGHSCORE_NAME_LIMIT - 1, 'x') + "\xC3\xA9" + "tail";
    const Bytes image = HighScore_Write(table);
    HighScoreTable read;
    ASSERT_TRUE(HighScore_Read(image.data(), image.size(), read));
    EXPECT_EQ(*read[0].name, std::string(HIGHSCORE_NAME_LIMIT - 1, 'x'));
}

// Every entry is checked before any is taken: a short, foreign or overrunning file changes nothing,
// and bytes after the size field are never read.
TEST(HighScoreFileTest, BrokenFilesLeaveTheTableAsItWas)
{
    // Three header words would not do as a base: this image is whole, 8 + 10 * 12 = 128 bytes, so
    // each case below breaks it in one chosen way.
    const Bytes good = HighScore_Write(TableOf({9, 8, 7}));
    // Takes the image by value, so the good one stays intact for the other cases.
    auto withSize = [](Bytes image, uint32_t size) {
        for (int index = 0; index < 4; ++index)
            image[4 + index] = static_cast<uint8_t>(size >> (8 * index));
        return image;
    };
    // Cuts into the last score. The case also rewrites the size field to 126; otherwise the check
    // of size against bytes would refuse it before any entry is looked at.
    Bytes truncated(good.begin(), good.end() - 2);
    Bytes foreign = good;
    foreign[0] = 'X';
    Bytes overlong = good;
    // 200 is under the name limit, so it is the bounds check that must refuse it: 116 bytes are
    // left and 204 are needed.
    overlong[8] = 200;  // the first name claims 200 bytes, past the end
    const struct {
        const char* what;
        Bytes image;
    } cases[] = {
        {"empty", {}},
        {"header only", Bytes(good.begin(), good.begin() + 8)},
        {"foreign", foreign},
        {"size above the bytes", withSize(good, static_cast<uint32_t>(good.size() + 1))},
        {"size below the header", withSize(good, 4)},
        {"last entry cut", withSize(truncated, static_cast<uint32_t>(truncated.size()))},
        {"entries past the size field", withSize(good, static_cast<uint32_t>(good.size() - 4))},
        {"name past the end", overlong},
    };
    for (const auto& test : cases) {
        const HighScoreTable before = TableOf({1, 2, 3});
        // Starts out equal to the expected table, so even one entry taken before the refusal would
        // show.
        HighScoreTable table = before;
        EXPECT_FALSE(HighScore_Read(test.image.data(), test.image.size(), table)) << test.what;
        EXPECT_TRUE(SameTable(table, before)) << test.what;
    }
}

TEST(HighScoreFileTest, AnOverlongNameEndsTheReadingAtItsPlace)
{
    // One whole entry and then a length of 257, with nothing behind it: the reading must stop
    // there without asking for more bytes.
    Bytes image = {'H', 'I', 'S', 'C', 0, 0, 0, 0};
    PutU32(image, 1);
    image.insert(image.end(), {'a', 0xF0, 0xF0, 0xF0});
    PutU32(image, 40);
    PutU32(image, HIGHSCORE_NAME_LIMIT + 1);
    // The image is 24 bytes long, so the low byte of the size field is enough.
    image[4] = static_cast<uint8_t>(image.size());
    HighScoreTable table = TableOf({1, 2, 3});
    ASSERT_TRUE(HighScore_Read(image.data(), image.size(), table));
    EXPECT_EQ(table[0].name, "a");
    EXPECT_EQ(table[0].score, 40);
    // The second place loses its name but keeps the 2 it had, and the third is untouched.
    EXPECT_FALSE(table[1].name.has_value());
    EXPECT_EQ(table[1].score, 2);
    EXPECT_EQ(table[2].name, "p3");
    EXPECT_EQ(table[2].score, 3);
}

class HighScoreSaveTest : public SandboxTestAreas {
protected:
    std::string SavedFile() const { return root + "/save/hiscore.dat"; }
};

TEST_F(HighScoreSaveTest, SavesOnlyAChangedTableAndLoadsItBack)
{
    HighScore_Clear();
    // Besides finding no file, the load clears the changed flag that earlier tests may have left
    // set, so the save that follows must write nothing.
    HighScore_Load();
    HighScore_Save();
    EXPECT_FALSE(std::filesystem::exists(SavedFile()));

    HighScore_Add("ann", 70);
    ASSERT_TRUE(HighScore_Changed());
    HighScore_Save();
    EXPECT_FALSE(HighScore_Changed());
    ASSERT_TRUE(std::filesystem::exists(SavedFile()));
    // One entry in the directory means that no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root + "/save"), {}), 1);

    // Clearing touches memory alone, so what is checked next must have come from the file.
    HighScore_Clear();
    HighScore_Load();
    EXPECT_STREQ(HighScore_GetName(1), "ann");
    EXPECT_EQ(HighScore_GetValue(1), 70);
    EXPECT_STREQ(HighScore_GetName(2), "<nobody>");
}

TEST_F(HighScoreSaveTest, ABrokenFileLoadsNothing)
{
    WriteFile(SavedFile(), "HISC\xff\x00\x00\x00");
    HighScore_Clear();
    HighScore_Add("kept", 3);
    HighScore_Load();
    EXPECT_STREQ(HighScore_GetName(1), "kept");
    // The flag is cleared even when the file is refused, so the kept entry does not count as a
    // change to save.
    EXPECT_FALSE(HighScore_Changed());
}

namespace {

// Owns its text, because the score string passed to the draw call is gone after the row is drawn.
struct DrawnText {
    float x;
    float y;
    std::string text;
};

// Global so that the replacement draw function, a lambda without captures, can reach it.
std::vector<DrawnText> g_drawn;

RValue Number(double value) { return RValue(value); }

}  // namespace

TEST(HighScoreBuiltinsTest, ReadPlacesAndDrawRows)
{
    HighScore_Clear();
    std::vector<RValue> add(2);
    RValue::SetString(&add[0], "zed");
    add[1] = Number(42);
    RValue result;
    F_HighScoreAdd(result, nullptr, nullptr, 2, add.data());

    RValue place = Number(1);
    F_HighScoreName(result, nullptr, nullptr, 1, &place);
    EXPECT_STREQ(RValue::GetText(&result), "zed");
    F_HighScoreValue(result, nullptr, nullptr, 1, &place);
    EXPECT_EQ(result.val, 42);
    place = Number(11);
    F_HighScoreName(result, nullptr, nullptr, 1, &place);
    EXPECT_STREQ(RValue::GetText(&result), "");

    // The services are global; they are put back before the checks, so a failed assertion cannot
    // leave the replacements in place.
    const AssetServices saved = g_AssetServices;
    g_drawn.clear();
    g_AssetServices.drawText = [](float x, float y, const char* text) { g_drawn.push_back({x, y, text}); };
    // Six units a character makes the right edge easy to check: "42" is 12 wide and starts at 198.
    g_AssetServices.textWidth = [](const char* text) { return 6.0f * static_cast<float>(std::string(text).size()); };
    std::vector<RValue> box = {Number(10), Number(5), Number(210), Number(205)};
    F_DrawHighScore(result, nullptr, nullptr, 4, box.data());
    g_AssetServices = saved;

    // Ten names and ten scores, as the cleared places are named "<nobody>" too. It must stop the
    // test on failure, since the loop indexes all twenty.
    ASSERT_EQ(g_drawn.size(), 20u);
    for (int row = 0; row < HIGHSCORE_PLACES; ++row) {
        const DrawnText& name = g_drawn[2 * row];
        const DrawnText& score = g_drawn[2 * row + 1];
        EXPECT_EQ(name.x, 10);
        EXPECT_EQ(name.y, 5 + 20 * row);
        EXPECT_EQ(score.y, name.y);
        EXPECT_EQ(score.x + 6.0f * static_cast<float>(score.text.size()), 210);
    }
    EXPECT_EQ(g_drawn[0].text, "zed");
    EXPECT_EQ(g_drawn[1].text, "42");
}
