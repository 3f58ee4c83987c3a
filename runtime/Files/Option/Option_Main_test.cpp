/*
 * Runs OPTN_Load on small game-data images built in memory. Write makes a chunk in the new layout
 * and locates its body and length, and the refused chunks come from overwriting one word of such
 * an image. The old layout is put together by hand, word by word. Loads store into the shared
 * options, so the fixture resets them before each test.
 */
#include "Files/Option/Option_Main.h"

#include <gtest/gtest.h>

#include "Files/GameData/GameDataView.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "OptionsChunk.h"

namespace {

using gamedata_test::Build;
using gamedata_test::ChunkBody;

struct OptionsFile {
    std::vector<uint8_t> bytes;
    uint32_t body = 0;
    uint32_t length = 0;
    GameDataView View() { return GameDataView(bytes.data(), bytes.size()); }
};

OptionsFile Write(const gamedata::GameOptions& options)
{
    OptionsFile file;
    file.bytes = Build([&](gamedata::GameDataWriter& writer) { gamedata::AddOptionsChunk(writer, options); });
    file.body = static_cast<uint32_t>(ChunkBody(file.bytes, "OPTN"));
    // The word just before a chunk's body holds its length.
    file.length = gamedata_test::ReadWord(file.bytes, file.body - 4);
    return file;
}

class OptionsChunkTest : public ::testing::Test {
protected:
    void SetUp() override { Options_Reset(); }
};

TEST_F(OptionsChunkTest, SleepMarginAndDrawColourConstantsAreAppliedAndNotKept)
{
    gamedata::GameOptions options;
    // Four constants go in and two stay in the lists: the names starting with "@@" are consumed,
    // while VersionMajor is both applied and kept.
    options.constants
        = {{"@@SleepMargin", "4"}, {"VersionMajor", "3"}, {"@@DrawColour", "0xFF8040"}, {"Theme", "dark"}};
    OptionsFile file = Write(options);
    ASSERT_TRUE(OPTN_Load(file.View(), file.body, file.length, 15));
    const RunOptions& state = Options_State();
    EXPECT_EQ(state.sleepMargin, 4);
    EXPECT_EQ(state.game.drawColour, 0xFF8040u);
    EXPECT_EQ(state.game.defaultDrawColour, 0xFF8040u);
    EXPECT_EQ(state.game.constantNames, (std::vector<std::string>{"VersionMajor", "Theme"}));
    EXPECT_EQ(state.game.constantValues, (std::vector<std::string>{"3", "dark"}));
    EXPECT_EQ(state.game.versionMajor, 3);
}

TEST_F(OptionsChunkTest, NewLayoutFlagsColourAndTheBitsOnlyNewerFormatsKeep)
{
    gamedata::GameOptions options;
    options.flags = OPTION_FULL_SCREEN | OPTION_SHOW_CURSOR | OPTION_NEWER_FORMAT_ONLY;
    options.windowColour = 0x123456;
    // The same flags are loaded twice without a reset between. Version 4 loses
    // OPTION_NEWER_FORMAT_ONLY and version 5 gets it back, so the bit follows the chunk and the
    // version, not the earlier load.
    for (const int version : {4, 5}) {
        SCOPED_TRACE(version);
        OptionsFile file = Write(options);
        ASSERT_TRUE(OPTN_Load(file.View(), file.body, file.length, version));
        const GameOptions& game = Options_State().game;
        EXPECT_TRUE(game.Has(OPTION_FULL_SCREEN));
        EXPECT_TRUE(game.Has(OPTION_SHOW_CURSOR));
        EXPECT_EQ(game.Has(OPTION_NEWER_FORMAT_ONLY), version >= 5);
        EXPECT_EQ(game.windowColour, 0xFF123456u);
    }
    Options_State().inAWindow = true;
    OptionsFile file = Write(options);
    ASSERT_TRUE(OPTN_Load(file.View(), file.body, file.length, 15));
    EXPECT_FALSE(Options_State().game.Has(OPTION_FULL_SCREEN)) << "-inawindow forces full screen off";
}

TEST_F(OptionsChunkTest, NewLayoutOfAnotherVersionIsNotRead)
{
    gamedata::GameOptions options;
    options.constants = {{"@@SleepMargin", "1"}};
    OptionsFile file = Write(options);
    // The word at body + 4 is the layout version; 3 makes it one that the loader does not read.
    gamedata_test::WriteWord(file.bytes, file.body + 4, 3);
    const GameDataView view = file.View();
    EXPECT_FALSE(OPTN_Load(view, file.body, file.length, 15));
    // An unknown version is a refusal, not damage to the file, so the view must not record a
    // fault. The margin of 10 shows that the constant asking for 1 was never reached.
    EXPECT_FALSE(view.Damaged());
    EXPECT_EQ(Options_State().sleepMargin, 10);
}

TEST_F(OptionsChunkTest, OldLayoutMapsItsWordsOntoTheFlagsAndKeepsTheBitsItLacks)
{
    // A bit that the old layout cannot express, set beforehand to show that the load preserves it.
    Options_State().game.flags = OPTION_FILE_SANDBOX_OFF;
    std::vector<uint8_t> bytes = Build([](gamedata::GameDataWriter&) {});
    // Word 0 stays 0, which is not negative, so the loader takes this for the old layout. Word 35
    // stays 0 as well: no constants follow.
    std::vector<uint8_t> body(36 * 4, 0);
    auto set = [&body](int word, uint32_t value) { memcpy(body.data() + 4 * word, &value, 4); };
    set(2, 1);         // audio groups
    set(8, 0x00AA00);  // window colour
    set(22, 1);        // freeze when inactive
    set(32, 1);        // error-dialog choice
    gamedata_test::AppendChunk(bytes, "OPTN", body);
    const uint32_t at = static_cast<uint32_t>(ChunkBody(bytes, "OPTN"));
    ASSERT_TRUE(OPTN_Load(GameDataView(bytes.data(), bytes.size()), at, 36 * 4, 15));
    const GameOptions& game = Options_State().game;
    // Word 2 gives bit 2, word 22 bit 15 and word 32 bit 21; the sandbox bit is the one set before
    // the load.
    EXPECT_EQ(game.flags,
        uint64_t{OPTION_AUDIO_GROUPS | OPTION_FREEZE_WHEN_INACTIVE | OPTION_ERROR_DIALOG | OPTION_FILE_SANDBOX_OFF});
    EXPECT_EQ(game.windowColour, 0xFF00AA00u);
}

TEST_F(OptionsChunkTest, ConstantTableLeavingTheFileIsDamage)
{
    gamedata::GameOptions options;
    options.constants = {{"VersionMajor", "2"}};
    OptionsFile file = Write(options);
    // Overwrites the constant count at body + 60. At 8 bytes a pair this asks for 0x80000000
    // bytes, far more than the image has, so the range check fails before a pair is read.
    gamedata_test::WriteWord(file.bytes, file.body + 60, 0x10000000u);
    const GameDataView view = file.View();
    EXPECT_FALSE(OPTN_Load(view, file.body, file.length, 15));
    EXPECT_TRUE(view.Damaged());
    EXPECT_TRUE(Options_State().game.constantNames.empty());
}

}  // namespace
