#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameDataFile.h"
#include "Files/GameData/GameData_TestFiles.h"

namespace {

using gamedata::GameDataWriter;
using gamedata::RecordHandle;
using gamedata_test::Build;
using gamedata_test::ChunkBody;
using gamedata_test::WriteWord;

constexpr uint32_t SCRIPT_WORD = 0x5EED;

// Index table {0, 1, 2, 1}; offset table {the "SCPT" entry, 0}: index 2 names no slot and index 1 a
// zero offset.
std::vector<uint8_t> DebugFile()
{
    return Build([](GameDataWriter& writer) {
        const RecordHandle tables = writer.AddRecord(writer.AddChunk("DBGI"));
        const RecordHandle scripts = writer.AddRecord(writer.AddChunk("SCPT"));
        writer.Edit(scripts).U32(1).U32(SCRIPT_WORD);
        writer.Edit(tables).U32(4).U32(0).U32(1).U32(2).U32(1).U32(2).Offset(scripts, 4).U32(0);
    });
}

class GameDataDebug : public ::testing::Test {
protected:
    void TearDown() override { GameData_KeepDebugInformation({}); }

    ConsoleRecorder consoles;
};

TEST_F(GameDataDebug, EntriesOfTheIndexTableOnly)
{
    ASSERT_TRUE(GameData_KeepDebugInformation(DebugFile()));
    const uint8_t* entry = Code_GetEntry(0);
    ASSERT_NE(entry, nullptr);
    uint32_t word = 0;
    std::memcpy(&word, entry, 4);
    EXPECT_EQ(word, SCRIPT_WORD);
    for (const int index : {-1, 1, 2, 3, 4, INT32_MAX})
        EXPECT_EQ(Code_GetEntry(index), nullptr) << index;
}

TEST_F(GameDataDebug, DamagedFilesKeepNothing)
{
    std::vector<uint8_t> wrongLength = DebugFile();
    WriteWord(wrongLength, 4, static_cast<uint32_t>(wrongLength.size()));
    std::vector<uint8_t> indexPastEnd = DebugFile();
    WriteWord(indexPastEnd, ChunkBody(indexPastEnd, "DBGI"), 0x40000000u);
    std::vector<uint8_t> offsetsPastEnd = DebugFile();
    WriteWord(offsetsPastEnd, ChunkBody(offsetsPastEnd, "DBGI") + 20, 0x40000000u);
    const std::vector<uint8_t> cases[] = {{}, {'F', 'O', 'R', 'M'}, wrongLength, indexPastEnd, offsetsPastEnd};
    for (const std::vector<uint8_t>& bytes : cases) {
        ASSERT_TRUE(GameData_KeepDebugInformation(DebugFile()));
        EXPECT_FALSE(GameData_KeepDebugInformation(bytes)) << bytes.size();
        EXPECT_EQ(Code_GetEntry(0), nullptr) << bytes.size();
    }
}

}  // namespace
