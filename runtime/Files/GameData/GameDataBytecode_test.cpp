// Bytecode of the code chunk: verified at load, handed to the interpreter when sound, and a
// malformed block ends the load with a clear reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodeChunks.h"
#include "Files/Base/GCThread.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Option/Option_Main.h"
#include "Files/VM/VM_CodeSource.h"
#include "HeaderChunk.h"

namespace {

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> bytes;
    for (uint32_t word : words) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
    }
    return bytes;
}

std::vector<uint8_t> GameWithCode(const std::vector<uint8_t>& bytecode)
{
    return gamedata_test::Build([&](gamedata::GameDataWriter& writer) {
        gamedata::AddGeneralHeaderChunk(writer, gamedata::GeneralHeader{});
        const gamedata::CodeEntry entries[] = {
            {"gml_Script_fine", Words({0x84020001u, 0x9E020000u}), 2, 1},
            {"gml_Script_under_test", bytecode, 0, 0},
        };
        gamedata::AddCodeChunk(writer, entries, 15);
    });
}

class GameDataBytecode : public ::testing::Test {
protected:
    void SetUp() override { Options_Reset(); }
    void TearDown() override
    {
        GC_StopThread();
        VM_ClearCodeSource();
    }

private:
    ConsoleRecorder m_consoles;
};

TEST_F(GameDataBytecode, SoundBlocksReachTheInterpreter)
{
    const std::vector<uint8_t> bytes = GameWithCode(Words({0x84020005u, 0x9C020000u}));
    ASSERT_TRUE(GameData_LoadFromMemory(bytes.data(), bytes.size())) << GameData_FailureText();
    const VMCodeRecord* fine = VM_CodeRecord(0);
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(fine->size, 8);
    EXPECT_EQ(fine->localsCount, 2);
    EXPECT_EQ(fine->argumentWord, 1);
    ASSERT_NE(VM_CodeRecord(1), nullptr);
    EXPECT_EQ(VM_CodeRecord(2), nullptr);
}

TEST_F(GameDataBytecode, MalformedBlocksEndTheLoadWithTheirReason)
{
    const struct {
        const char* name;
        std::vector<uint8_t> bytecode;
        const char* reason;
    } cases[] = {
        {"operand past the end", Words({0x84020001u, 0xC0000000u}), "operand past the end of the code"},
        {"branch outside", Words({0xB6000010u}), "branch target outside the code or inside an instruction"},
        {"string index", Words({0xC0060000u, 3}), "string index out of range"},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = GameWithCode(c.bytecode);
        EXPECT_FALSE(GameData_LoadFromMemory(bytes.data(), bytes.size())) << c.name;
        const std::string& failure = GameData_FailureText();
        EXPECT_EQ(failure.rfind("Failed to load the game: the bytecode of code entry 1 is malformed", 0), 0u)
            << c.name << ": " << failure;
        EXPECT_NE(failure.find(c.reason), std::string::npos) << c.name << ": " << failure;
    }
}

}  // namespace
