// Bytecode of the code chunk: verified at load, handed to the interpreter when sound, and a
// malformed block ends the load with a clear reason. A game packed from a manifest with bytecode runs
// it at start-up, and the disassembler prints it.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CodeChunks.h"
#include "Files/Base/GCThread.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Option/Option_Main.h"
#include "Files/Script/Code.h"
#include "Files/Script/Script.h"
#include "Files/VM/VM_CodeSource.h"
#include "Files/VM/VM_Disassemble.h"
#include "HeaderChunk.h"
#include "Pack.h"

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
            {"krl_Script_fine", Words({0x84020001u, 0x9E020000u}), 2, 1},
            {"krl_Script_under_test", bytecode, 0, 0},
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
        Script_Free();
        GameData_ClearChunkLoaders();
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
    // Reports name a bytecode unit as the game data does.
    EXPECT_STREQ(fine->name, "krl_Script_fine");
    const CCode unit(0, 0);
    EXPECT_STREQ(unit.name, "krl_Script_fine");
    ASSERT_NE(VM_CodeRecord(1), nullptr);
    EXPECT_EQ(VM_CodeRecord(2), nullptr);
}

// The next game data replaces the bytes the code records view: none of them is left to read, even
// when the next load fails before its own code.
TEST_F(GameDataBytecode, TheNextGameDataLeavesNoCodeOfTheLastOne)
{
    const std::vector<uint8_t> bytes = GameWithCode(Words({0x84020005u, 0x9C020000u}));
    ASSERT_TRUE(GameData_LoadFromMemory(bytes.data(), bytes.size())) << GameData_FailureText();
    ASSERT_NE(VM_CodeRecord(0), nullptr);
    const std::vector<uint8_t> broken(16, 0xEE);
    EXPECT_FALSE(GameData_LoadFromMemory(broken.data(), broken.size()));
    EXPECT_EQ(VM_CodeRecord(0), nullptr);
    EXPECT_EQ(VM_StringCount(), 0);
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

// The manifest's "words": each as "0x" and 8 hex digits, in a JSON list.
std::string WordsJson(const std::vector<uint32_t>& words)
{
    std::string list;
    for (uint32_t word : words) {
        char text[16];
        std::snprintf(text, sizeof text, "\"0x%08X\"", word);
        list += (list.empty() ? "" : ", ") + std::string(text);
    }
    return "[" + list + "]";
}

std::vector<double> s_marks;
void Mark(RValue&, CInstance*, CInstance*, int argc, RValue* args) { s_marks.push_back(argc > 0 ? args[0].val : -1); }

TEST_F(GameDataBytecode, APackedGamesBytecodeRunsAtStartUpAndDisassembles)
{
    if (Function_FindBuiltin("test_mark") < 0)
        Function_Add("test_mark", Mark, 1, 0);
    const auto mark = static_cast<uint32_t>(Function_FindBuiltin("test_mark"));
    // The global code marks 2.5 ("push.d", "conv.d.v", "call.i" with 1 argument, "popz.v"), then calls
    // script 0 (function 100000); the script marks 7 and returns. The object event has no bytecode.
    const std::vector<uint32_t> global = {0xC0000000u, 0x00000000u, 0x40040000u, 0x07500000u, 0xD9020001u, mark,
        0x9E050000u, 0xD9020000u, 100000u, 0x9E050000u};
    const std::vector<uint32_t> script = {0x84020007u, 0x07520000u, 0xD9020001u, mark, 0x9C050000u};
    const std::string manifestText = R"({"code": ["krl_GlobalCode_marks", "krl_Object_o_Create_0", "krl_Script_seven"],
        "scripts": [{"name": "seven", "code": "krl_Script_seven"}],
        "global_code": ["krl_GlobalCode_marks"],
        "bytecode": [{"code": "krl_GlobalCode_marks", "words": )"
        + WordsJson(global) + R"(}, {"code": "krl_Script_seven", "locals": 1, "words": )" + WordsJson(script) + "}]}";
    const gamedata::ManifestResult manifest = gamedata::ParseManifest(manifestText);
    ASSERT_TRUE(manifest.manifest) << manifest.error;
    const std::optional<gamedata::GameDataImage> image = gamedata::PackGame(*manifest.manifest);
    ASSERT_TRUE(image);

    GameData_RegisterChunkLoader("SCPT", [](const GameDataView&, const GameDataChunk& chunk) {
        const std::vector<uint8_t>& bytes = GameData_State().bytes;
        return Script_Load(bytes.data(), static_cast<uint32_t>(bytes.size()), chunk.body, chunk.length);
    });
    ASSERT_TRUE(GameData_LoadFromMemory(image->bytes.data(), image->bytes.size())) << GameData_FailureText();
    EXPECT_EQ(VM_CodeRecord(1), nullptr);
    const VMCodeRecord* seven = VM_CodeRecord(2);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->localsCount, 1);
    // The start-up's preparation binds the scripts and runs the global code.
    s_marks.clear();
    EXPECT_TRUE(Script_Prepare(GameData_State().globalCode));
    EXPECT_EQ(s_marks, (std::vector<double>{2.5, 7}));

    // "call.i" names the built-in its operand calls; the lines without their address column.
    std::string text = VM_Disassemble(seven->block, seven->size);
    for (size_t line = 0; line < text.size(); line = text.find('\n', line) + 1)
        text.erase(line, 11);
    char call[80];
    std::snprintf(call, sizeof call, "00000008 : 010002d9%02x%02x%02x%02x         call.i    test_mark\n", mark & 0xFF,
        (mark >> 8) & 0xFF, (mark >> 16) & 0xFF, (mark >> 24) & 0xFF);
    EXPECT_EQ(text,
        "00000000 : 07000284                 push.i.i  7\n"
        "00000004 : 00005207                 conv.i.v  \n"
            + std::string(call) + "00000010 : 0000059c                 ret.v     \n");
}

}  // namespace
