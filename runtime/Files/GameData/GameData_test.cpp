/*
 * Checks the game-data loader against small files built in memory: container length, bounds of
 * chunks and tables, chunk ids, header fields and the lists kept in the state. A test builds sound
 * bytes with Build, may damage one word with WriteWord or add a chunk with AppendChunk, then loads
 * them and compares the answer, the failure text and the state. OBJT and AGRP chunks go to
 * RecordChunk, which notes them in s_loaded, so a test sees what was dispatched and in what order.
 * Options and the loader table outlive a test, so the fixture resets both, with s_loaded, before
 * each one.
 */
#include "Files/GameData/GameData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Base/GCThread.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Option/Option_Main.h"
#include "HeaderChunk.h"
#include "ListChunks.h"
#include "OptionsChunk.h"
#include "TextureChunks.h"

namespace {

using gamedata::GameDataWriter;
using gamedata_test::AppendChunk;
using gamedata_test::Build;
using gamedata_test::ChunkBody;
using gamedata_test::WriteWord;

// Kept at namespace scope because RecordChunk gets no context argument through which it could
// reach the fixture.
std::vector<std::pair<std::string, uint32_t>> s_loaded;  // id and body length of each dispatched chunk

// Stands in for the real chunk loaders. It answers true for whatever it gets, so a load that fails
// in these tests was refused by the loader itself and not by this callback.
bool RecordChunk(const GameDataView&, const GameDataChunk& chunk)
{
    // The id is unpacked from the lowest byte up, so the first letter of the file's id sits in
    // bits 0 to 7; the trailing 0 ends the text for the std::string.
    const char id[5] = {char(chunk.id), char(chunk.id >> 8), char(chunk.id >> 16), char(chunk.id >> 24), 0};
    s_loaded.emplace_back(id, chunk.length);
    return true;
}

// The static helpers and the consoles live here; the loaded state itself is global and is read
// through GameData_State and GameData_FailureText.
class GameDataTest : public ::testing::Test {
protected:
    // The old loaders are cleared before the two recording ones go in, so each test starts from
    // the same table. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        s_loaded.clear();
        // Tests set options by hand or through header flags; without the reset they would carry
        // over into the next test.
        Options_Reset();
        GameData_ClearChunkLoaders();
        ASSERT_TRUE(GameData_RegisterChunkLoader("OBJT", RecordChunk));
        ASSERT_TRUE(GameData_RegisterChunkLoader("AGRP", RecordChunk));
    }
    // GoogleTest runs this even after a failed ASSERT in the body, so the collector thread does
    // not go on into the next test.
    void TearDown() override
    {
        GC_StopThread();
        GameData_ClearChunkLoaders();
    }

    // Every line of the three consoles, in order within each console.
    std::vector<std::string> Lines()
    {
        // Starts from a copy of the output console's lines and appends the other two, so a line's
        // place tells nothing about its order against lines of another console.
        std::vector<std::string> lines = m_consoles.Output();
        lines.insert(lines.end(), m_consoles.Debug().begin(), m_consoles.Debug().end());
        lines.insert(lines.end(), m_consoles.Loader().begin(), m_consoles.Loader().end());
        return lines;
    }

    // Matches a part of a line, so callers need not know the prefix or line end around the text,
    // nor which console received it.
    bool Logged(const std::string& text)
    {
        for (const std::string& line : Lines()) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    // Expects the load to answer false and the failure text to carry both the common opening and
    // the given reason. The reason matters: it shows that the intended check refused the bytes and
    // not some other one.
    static void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& reason)
    {
        EXPECT_FALSE(GameData_LoadFromMemory(bytes.data(), bytes.size()));
        // With a start position of 0, rfind can match only at the front, so this is a test for how
        // the text begins.
        EXPECT_EQ(GameData_FailureText().rfind("Failed to load the game: ", 0), 0u) << GameData_FailureText();
        EXPECT_NE(GameData_FailureText().find(reason), std::string::npos) << GameData_FailureText();
    }

private:
    ConsoleRecorder m_consoles;
};

// The smallest sound file most container tests start from: a default general header and an OBJT
// chunk whose single record is the word 7, which makes a body of four bytes.
std::vector<uint8_t> FileWithObjects()
{
    return Build([](GameDataWriter& writer) {
        gamedata::AddGeneralHeaderChunk(writer, gamedata::GeneralHeader{});
        writer.Edit(writer.AddRecord(writer.AddChunk("OBJT"))).U32(7);
    });
}

// ---- Container ----

TEST_F(GameDataTest, SoundFileLoadsAndDispatchesItsChunks)
{
    const std::vector<uint8_t> bytes = FileWithObjects();
    ASSERT_TRUE(GameData_LoadFromMemory(bytes.data(), bytes.size())) << GameData_FailureText();
    EXPECT_TRUE(GameData_FailureText().empty());
    ASSERT_EQ(s_loaded.size(), 1u);
    EXPECT_EQ(s_loaded[0].first, "OBJT");
}

// The word at offset 4 counts the bytes after the eight-byte container header, so a sound file
// holds size - 8 there. One less and one more are both refused: the match must be exact, not
// merely within the file.
TEST_F(GameDataTest, ContainerWhoseLengthDoesNotMatchTheFileIsRefusedAndLoadsNoChunk)
{
    const std::vector<uint8_t> sound = FileWithObjects();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> oneShort = sound;
    WriteWord(oneShort, 4, static_cast<uint32_t>(sound.size() - 8 - 1));
    std::vector<uint8_t> oneLong = sound;
    WriteWord(oneLong, 4, static_cast<uint32_t>(sound.size() - 8 + 1));
    std::vector<uint8_t> notForm = sound;
    notForm[0] = 'X';
    const Case cases[] = {
        {"FORM length one byte short", oneShort, "header promises"},
        {"FORM length one byte long", oneLong, "header promises"},
        {"no FORM", notForm, "no \"FORM\" header"},
        {"four bytes", {'F', 'O', 'R', 'M'}, "no \"FORM\" header"},
        {"empty", {}, "no \"FORM\" header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a chunk dispatched by one case cannot be blamed on the next.
        s_loaded.clear();
        // The empty case passes a size of 0, and its data pointer may be null; the loader has to
        // refuse it without reading the first bytes.
        ExpectRefused(c.bytes, c.reason);
        EXPECT_TRUE(s_loaded.empty());
    }
}

// Calls the two steps directly instead of GameData_LoadFromMemory, so the chunk pass must notice
// the wrong length by itself and dispatch nothing.
TEST_F(GameDataTest, SecondPassOverAMismatchedContainerReportsFailureNotSuccess)
{
    std::vector<uint8_t> bytes = FileWithObjects();
    WriteWord(bytes, 4, static_cast<uint32_t>(bytes.size() - 8 - 1));
    GameData_SetFile(bytes.data(), bytes.size());
    EXPECT_FALSE(GameData_ProcessChunks());
    EXPECT_TRUE(s_loaded.empty());
}

// Each case puts one count, length or offset out of range and leaves the container length right,
// so the load gets past the container check and reaches the check named by the reason.
TEST_F(GameDataTest, ChunkOrTableReachingPastTheEndIsRefusedWithoutReadingIt)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> chunkTooLong = FileWithObjects();
    // The length word lies in the four bytes before the body. 0x7FFFFFF0 is far past the end of
    // the file yet still positive as a signed 32-bit number.
    WriteWord(chunkTooLong, ChunkBody(chunkTooLong, "OBJT") - 4, 0x7FFFFFF0u);

    std::vector<uint8_t> truncatedHeader = FileWithObjects();
    truncatedHeader.insert(truncatedHeader.end(), {'T', 'A', 'G'});
    // The container length is brought up to date with the three added bytes; otherwise the load
    // would be refused for its container and never reach the cut chunk header.
    WriteWord(truncatedHeader, 4, static_cast<uint32_t>(truncatedHeader.size() - 8));

    std::vector<uint8_t> featureText = Build([](GameDataWriter& writer) {
        const std::string features[] = {"one", "two"};
        gamedata::AddFeatureChunk(writer, features);
    });
    // A FEAT body starts with its count, followed by one text offset for each feature, so byte 8
    // holds the offset of the second text, "two". The first stays valid, which shows that later
    // entries are checked as well.
    WriteWord(featureText, ChunkBody(featureText, "FEAT") + 8, static_cast<uint32_t>(featureText.size() + 100));

    std::vector<uint8_t> unterminatedText = FileWithObjects();
    unterminatedText.back() = 'x';
    AppendChunk(unterminatedText, "FEAT", {1, 0, 0, 0, 0, 0, 0, 0});
    WriteWord(unterminatedText, unterminatedText.size() - 4, static_cast<uint32_t>(unterminatedText.size() - 13));
    unterminatedText.back() = 'y';

    std::vector<uint8_t> globalCount = Build([](GameDataWriter& writer) {
        const int32_t code[] = {1, 2};
        gamedata::AddGlobalCodeChunk(writer, code);
    });
    // The count is the first word of the body. 0x40000000 entries of four bytes are 0x100000000
    // bytes, which is 0 in 32 bits, so a size computed in 32 bits would look as if it fitted the
    // chunk.
    WriteWord(globalCount, ChunkBody(globalCount, "GLOB"), 0x40000000u);

    std::vector<uint8_t> optionConstant = Build([](GameDataWriter& writer) {
        gamedata::GameOptions options;
        options.constants = {{"VersionMajor", "2"}};
        gamedata::AddOptionsChunk(writer, options);
    });
    // This offset is so near the top of the 32-bit range that adding 0x100 to it wraps to 0; a
    // bounds check that adds before it compares could take it for a small offset.
    WriteWord(optionConstant, ChunkBody(optionConstant, "OPTN") + 64, 0xFFFFFF00u);

    std::vector<uint8_t> roomOrder = Build([](GameDataWriter& writer) {
        gamedata::GeneralHeader header;
        header.roomOrder = {0, 1};
        gamedata::AddGeneralHeaderChunk(writer, header);
    });
    // The room order's count is at byte 128 of this header's body. 0x20000000 entries of four
    // bytes would need 0x80000000 bytes, which is negative as a signed 32-bit number.
    WriteWord(roomOrder, ChunkBody(roomOrder, "GEN8") + 128, 0x20000000u);

    const Case cases[] = {
        {"chunk length past the end", chunkTooLong, "chunk body"},
        {"chunk header cut short", truncatedHeader, "chunk header"},
        {"feature text offset past the end", featureText, "feature"},
        {"text without its NUL", unterminatedText, "feature"},
        {"global code count past the chunk", globalCount, "global code list"},
        {"option constant name past the end", optionConstant, "option constant name"},
        {"room order count past the end", roomOrder, "room order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.bytes, c.reason);
    }
}

// ---- Rooms after the load ----

// Rooms 0 and 1 exist; room 2 is a slot of the table without a stored room.
bool TwoRooms(int32_t index) { return index == 0 || index == 1; }

// The load itself accepts any room index; only GameData_CheckRooms, called later with a predicate
// for existing rooms, refuses one. Hence the ASSERT_TRUE on the load holds for the bad orders too.
TEST_F(GameDataTest, RoomOrderAndFirstRoomAreCheckedAgainstTheRoomTable)
{
    struct Case {
        const char* name;
        std::vector<int32_t> order;
        const char* refusal;  // null: accepted
    };
    // The refusals name the position as well as the room: in {0, 5000} room 0 is fine, so entry 1
    // is the one reported.
    const Case cases[] = {
        {"every room known", {1, 0}, nullptr},
        {"a room past the table", {0, 5000}, "room order entry 1 is room 5000, which the game does not have"},
        {"an index that would size the table in gigabytes", {1900671690}, "is room 1900671690"},
        {"a negative index", {-1}, "is room -1"},
        {"a slot without a room", {2}, "is room 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = Build([&c](GameDataWriter& writer) {
            gamedata::GeneralHeader header;
            header.roomOrder = c.order;
            gamedata::AddGeneralHeaderChunk(writer, header);
        });
        ASSERT_TRUE(GameData_LoadFromMemory(bytes.data(), bytes.size())) << GameData_FailureText();
        // The first room is simply the first entry of the order, even where the check on the next
        // line refuses it, so a caller has to check before using it.
        EXPECT_EQ(GameData_FirstRoom(), c.order.front());
        EXPECT_EQ(GameData_CheckRooms(TwoRooms), c.refusal == nullptr);
        if (c.refusal != nullptr) {
            EXPECT_NE(GameData_FailureText().find(c.refusal), std::string::npos) << GameData_FailureText();
        }
    }
}

// With no order to read, the first room falls back to 0. The check still asks the predicate about
// that room, so a game without room 0 is refused although its order holds no bad entry.
TEST_F(GameDataTest, AnEmptyRoomOrderStartsInRoomZeroWhichMustExist)
{
    const std::vector<uint8_t> bytes
        = Build([](GameDataWriter& writer) { gamedata::AddGeneralHeaderChunk(writer, gamedata::GeneralHeader{}); });
    ASSERT_TRUE(GameData_LoadFromMemory(bytes.data(), bytes.size())) << GameData_FailureText();
    EXPECT_EQ(GameData_FirstRoom(), 0);
    EXPECT_TRUE(GameData_CheckRooms(TwoRooms));
    EXPECT_FALSE(GameData_CheckRooms([](int32_t) { return false; }));
    EXPECT_NE(GameData_FailureText().find("no room 0"), std::string::npos) << GameData_FailureText();
}

// ---- Chunk ids and dispatch ----

TEST_F(GameDataTest, UnknownChunkIdRefusesTheLoadInBothPasses)
{
    // The unknown chunk is put between two OBJT chunks, so the number of recorded chunks tells
    // whether a walk stopped at it or went past it.
    std::vector<uint8_t> bytes = FileWithObjects();
    AppendChunk(bytes, "ZZZZ", {1, 2, 3, 4});
    AppendChunk(bytes, "OBJT", {5, 6, 7, 8});
    ExpectRefused(bytes, "unknown chunk \"ZZZZ\"");
    // The logged text is the id and the body length, here the four bytes appended above.
    EXPECT_TRUE(Logged("unknown Chunk ZZZZ:4"));

    // The second pass on its own logs the id, goes on with the walk and answers false.
    s_loaded.clear();
    // Setting the file directly skips the pre-scan, which has just refused these bytes.
    GameData_SetFile(bytes.data(), bytes.size());
    EXPECT_FALSE(GameData_ProcessChunks());
    // One OBJT comes from FileWithObjects and one was appended behind ZZZZ, so 2 shows that the
    // walk continued past the unknown id before it answered false.
    EXPECT_EQ(s_loaded.size(), 2u);
}

// Takes the body of a sound GEN8 chunk and stores it under each of the other header ids. The
// pre-scan and the chunk pass must agree on these ids, or a file accepted by the first would fail
// in the second.
TEST_F(GameDataTest, HeaderIdsThePreScanAcceptsAreAcceptedByTheSecondPass)
{
    for (const char* id : {"GEN7", "GENL"}) {
        SCOPED_TRACE(id);
        // An empty fill yields a container without a header chunk of its own, so the appended one
        // is the only header in the file.
        std::vector<uint8_t> bytes = Build([](GameDataWriter&) {});
        std::vector<uint8_t> header = FileWithObjects();
        const size_t body = ChunkBody(header, "GEN8");
        const size_t length = gamedata_test::ReadWord(header, body - 4);
        AppendChunk(bytes, id, std::vector<uint8_t>(header.begin() + long(body), header.begin() + long(body + length)));
        EXPECT_TRUE(GameData_LoadFromMemory(bytes.data(), bytes.size())) << GameData_FailureText();
    }
}

// Three OBJT chunks are in the file but only two are recorded, with lengths 4 and 8: the empty one
// between them never reaches the loader. SPRT is a known id with no loader registered, which is
// logged and does not fail the load.
TEST_F(GameDataTest, ChunksReachTheirLoadersInFileOrderAndEmptyOnesAreSkipped)
{
    std::vector<uint8_t> bytes = FileWithObjects();
    AppendChunk(bytes, "OBJT", {});
    AppendChunk(bytes, "OBJT", {1, 2, 3, 4, 5, 6, 7, 8});
    AppendChunk(bytes, "SPRT", {1, 2, 3, 4});
    ASSERT_TRUE(GameData_LoadFromMemory(bytes.data(), bytes.size())) << GameData_FailureText();
    ASSERT_EQ(s_loaded.size(), 2u);
    EXPECT_EQ(s_loaded[0].second, 4u);
    EXPECT_EQ(s_loaded[1].second, 8u);
    // Counts the matching lines instead of using Logged, since the message must appear exactly
    // once.
    int skipped = 0;
    for (const std::string& line : Lines())
        skipped += line.find("SPRT has no loader yet") != std::string::npos;
    EXPECT_EQ(skipped, 1);
}

// A loader is taken only for a known id that the game-data loader does not read itself. Unknown
// ids, GEN8, an id of three letters and a null id are all turned down with false.
TEST_F(GameDataTest, OnlyKnownChunksOwnedElsewhereTakeALoader)
{
    EXPECT_TRUE(GameData_RegisterChunkLoader("ROOM", RecordChunk));
    EXPECT_FALSE(GameData_RegisterChunkLoader("ZZZZ", RecordChunk));
    EXPECT_FALSE(GameData_RegisterChunkLoader("GEN8", RecordChunk)) << "the loader reads its own chunks";
    EXPECT_FALSE(GameData_RegisterChunkLoader("OBJ", RecordChunk));
    EXPECT_FALSE(GameData_RegisterChunkLoader(nullptr, RecordChunk));
}

// The load succeeds in both runs; only the dispatch differs. The file has no OBJT chunk, so the
// size of s_loaded counts AGRP alone.
TEST_F(GameDataTest, AudioGroupsAreReadOnlyWhenTheOptionsAskForThem)
{
    for (const bool groups : {false, true}) {
        SCOPED_TRACE(groups);
        s_loaded.clear();
        std::vector<uint8_t> bytes = Build([groups](GameDataWriter& writer) {
            gamedata::AddGeneralHeaderChunk(writer, gamedata::GeneralHeader{});
            gamedata::GameOptions options;
            options.flags = groups ? OPTION_AUDIO_GROUPS : 0;
            gamedata::AddOptionsChunk(writer, options);
        });
        // Appended behind the options chunk whose flag decides whether it is read.
        AppendChunk(bytes, "AGRP", {0, 0, 0, 0});
        ASSERT_TRUE(GameData_LoadFromMemory(bytes.data(), bytes.size())) << GameData_FailureText();
        EXPECT_EQ(s_loaded.size(), groups ? 1u : 0u);
    }
}

// ---- Header and kept lists ----

TEST_F(GameDataTest, HeaderFieldsFollowTheFormatVersion)
{
    // Both versions are given the same header values, and the expectations differ. Version 7 must
    // run first: options are not reset inside the loop, and version 15 turns steam on, which would
    // spoil the check that version 7 leaves it off.
    for (const uint8_t version : {uint8_t{7}, uint8_t{15}}) {
        SCOPED_TRACE(int(version));
        const std::vector<uint8_t> bytes = Build([version](GameDataWriter& writer) {
            gamedata::GeneralHeader header;
            header.formatVersion = version;
            header.windowWidth = 1280;
            header.windowHeight = 720;
            header.windowFlags = 0x1001;
            header.projectName = "Vornalt";
            header.displayName = "Shown";
            header.roomOrder = {2, 0, 1};
            header.gameSpeed = 50.0f;
            gamedata::AddGeneralHeaderChunk(writer, header);
        });
        ASSERT_TRUE(GameData_LoadFromMemory(bytes.data(), bytes.size())) << GameData_FailureText();
        const GameDataState& state = GameData_State();
        EXPECT_EQ(state.formatVersion, version);
        EXPECT_STREQ(state.projectName, "Vornalt");
        EXPECT_EQ(state.roomOrder, (std::vector<int32_t>{2, 0, 1}));
        // For version 7 the window size, flags and display name are fixed values instead of the
        // ones written above, while the project name and the room order still come from the file.
        if (version == 7) {
            EXPECT_EQ(state.windowWidth, 800u);
            EXPECT_EQ(state.windowHeight, 480u);
            EXPECT_EQ(state.windowFlags, 2u);
            EXPECT_STREQ(state.displayName, "Made with Kestrune");
            EXPECT_FALSE(Options_State().steam);
        } else {
            EXPECT_EQ(state.windowWidth, 1280u);
            // 0x1001 is kept whole in the state; its 0x1000 part also turns on the steam option.
            EXPECT_EQ(state.windowFlags, 0x1001u);
            EXPECT_STREQ(state.displayName, "Shown");
            EXPECT_TRUE(Options_State().steam) << "header flag 0x1000 acts as -steam";
            EXPECT_EQ(state.gameSpeed, 50.0);
        }
    }
}

TEST_F(GameDataTest, InAWindowClearsTheHeadersFullScreenBit)
{
    // The option has to be set before the load, because the header's flags are adjusted while it
    // is read. Full screen is bit 1, so 3 becomes 3 & ~1 = 2 and the other bit survives.
    Options_State().inAWindow = true;
    const std::vector<uint8_t> bytes = Build([](GameDataWriter& writer) {
        gamedata::GeneralHeader header;
        header.windowFlags = 3;
        gamedata::AddGeneralHeaderChunk(writer, header);
    });
    ASSERT_TRUE(GameData_LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(GameData_State().windowFlags, 2u);
}

// Lists must keep the order of the file: {4, 1} would come back as {1, 4} if it were sorted.
TEST_F(GameDataTest, CodeListsAndFeaturesAreKept)
{
    const std::vector<uint8_t> bytes = Build([](GameDataWriter& writer) {
        const int32_t global[] = {4, 1};
        const int32_t end[] = {9};
        const std::string features[] = {"physics", "audio"};
        gamedata::AddGlobalCodeChunk(writer, global);
        gamedata::AddGameEndCodeChunk(writer, end);
        gamedata::AddFeatureChunk(writer, features);
    });
    ASSERT_TRUE(GameData_LoadFromMemory(bytes.data(), bytes.size())) << GameData_FailureText();
    const GameDataState& state = GameData_State();
    EXPECT_EQ(state.globalCode, (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(state.gameEndCode, (std::vector<int32_t>{9}));
    ASSERT_EQ(state.features.size(), 2u);
    EXPECT_STREQ(state.features[1], "audio");
    EXPECT_GT(state.stringCount, 0u);
}

}  // namespace

namespace {

TEST_F(GameDataTest, TextureGroupsAndEmbeddedImagesAreKeptAndOtherVersionsRefused)
{
    // Only the two version numbers vary, so one builder serves the accepted file and the refused
    // ones.
    auto build = [](uint32_t groupVersion, uint32_t imageVersion) {
        return Build([=](GameDataWriter& writer) {
            const gamedata::TexturePageEntry entry{};
            // An embedded image refers to a texture page entry by its record handle, so the entry
            // chunk has to be added first.
            const std::vector<gamedata::RecordHandle> entries = gamedata::AddTexturePageEntryChunk(writer, {&entry, 1});
            const gamedata::TextureGroup groups[]
                = {{"Default", "", "", 0, {0}, {}, {}, {}}, {"__WZ__ui", "pages", ".tex", 1, {1, 2}, {3}, {}, {}}};
            gamedata::AddTextureGroupChunk(writer, groupVersion, groups);
            const gamedata::EmbeddedImage images[] = {{"shape", entries[0]}, {"the fallbacktexture", entries[0]}};
            gamedata::AddEmbeddedImageChunk(writer, imageVersion, images);
        });
    };
    const std::vector<uint8_t> good = build(1, 1);
    ASSERT_TRUE(GameData_LoadFromMemory(good.data(), good.size())) << GameData_FailureText();
    const GameDataState& state = GameData_State();
    ASSERT_EQ(state.textureGroups.size(), 2u);
    EXPECT_STREQ(state.textureGroups[1].name, "__WZ__ui");
    EXPECT_STREQ(state.textureGroups[1].folder, "pages");
    EXPECT_STREQ(state.textureGroups[1].suffix, ".tex");
    EXPECT_EQ(state.textureGroups[1].loadType, 1u);
    EXPECT_EQ(state.textureGroups[1].pages, (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(state.embeddedImages.size(), 2u);
    EXPECT_STREQ(state.embeddedImages[1].name, "the fallbacktexture");

    struct Case {
        uint32_t groupVersion, imageVersion;
        const char* reason;
    };
    // Each case changes one version and leaves the other at the accepted 1, so the reason can only
    // come from that chunk. For images both neighbours of 1 are tried, which rules out a check for
    // a mere minimum or maximum.
    for (const Case& c : {Case{2, 1, "texture groups of version 2"}, Case{1, 0, "embedded images of version 0"},
             Case{1, 2, "embedded images of version 2"}})
        ExpectRefused(build(c.groupVersion, c.imageVersion), c.reason);
}

}  // namespace
