/*
 * Builds a small game-data image in memory, loads it and checks how the names in it are tied to
 * ids. Build writes one code entry with operands for two variables and a function, while the
 * fixture publishes a compiled link record holding the same names, so one load has both bytecode
 * and records to fill in. Two of the refusal tests overwrite single words of a good image and look
 * for the matching failure text. Ids are compared with each other, with the registered index or
 * with a lower bound, not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CodeChunks.h"
#include "Files/Base/GCThread.h"
#include "Files/Code/CompiledLink.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataCodeLocals.h"
#include "Files/Option/Option_Main.h"
#include "Files/VariableNames/VariableNames.h"
#include "HeaderChunk.h"

namespace {

// An empty body is enough, because the tests compare the index it is registered under and do not
// run it.
void Builtin(RValue&, CInstance*, CInstance*, int, RValue*) { }

// Bytecode of one entry: four instructions with a 4-byte operand each (bit 30, type 2), then two
// bare instructions in the older numbering. Operands: "score" twice, "lives", then a function.
constexpr uint32_t PUSH = 0x40020000u;
constexpr uint32_t OLD_COMPARE = 0x11000000u;  // old opcode 17: comparison kind 1
// Old opcode 4 (a multiplication), which the current numbering reads as a push of its immediate:
// an instruction without an operand in both.
constexpr uint32_t OLD_OPCODE_FOUR = 0x04000000u;

struct LinkedFile {
    std::vector<uint8_t> bytes;
    size_t bytecode = 0;  // file offset of the entry's bytecode
    // The argument is a byte offset into the bytecode, not a word index: Word(20) is the sixth
    // word. The copy avoids an unaligned read from the byte vector.
    uint32_t Word(size_t at) const
    {
        uint32_t value = 0;
        memcpy(&value, bytes.data() + bytecode + at, 4);
        return value;
    }
};

// The ten words lie at fixed byte offsets: instructions at 0, 8, 16 and 24, their operands at 4,
// 12, 20 and 28, and the bare instructions at 32 and 36. The tests address the bytecode by these
// numbers, so changing the word list moves what they check.
LinkedFile Build(uint8_t version, const char* functionName)
{
    gamedata::GameDataWriter writer;
    gamedata::GeneralHeader header;
    header.formatVersion = version;
    gamedata::AddGeneralHeaderChunk(writer, header);
    gamedata::CodeEntry entry{"krl_Script_Test", {}, 0, 0};
    for (const uint32_t word : {PUSH, 0u, PUSH, 0u, PUSH, 0u, PUSH, 0u, OLD_COMPARE, OLD_OPCODE_FOUR})
        entry.bytecode.insert(
            entry.bytecode.end(), reinterpret_cast<const uint8_t*>(&word), reinterpret_cast<const uint8_t*>(&word) + 4);
    const gamedata::CodeChunk code = gamedata::AddCodeChunk(writer, std::span(&entry, 1), version);
    // A place is a code entry index and the byte offset of the instruction, not of its operand:
    // "score" at 0 and 8 owns the operands at 4 and 12, and "lives" at 16 owns the one at 20.
    gamedata::VariableTable variables;
    // A third name without places: a variable chunk under 32 bytes is not read at all.
    variables.variables = {{"score", -1, 0, {{0, 0}, {0, 8}}}, {"lives", -1, 0, {{0, 16}}}, {"unused", -1, 0, {}}};
    gamedata::AddVariableChunk(writer, code, variables, version);
    // Newer formats point at the operand itself, older ones at the instruction before it.
    const gamedata::FunctionLink function{functionName, {{0, version >= 15 ? 28u : 24u}}};
    // The second name has no code entry in this image and no locals, which covers an empty list
    // following a filled one.
    const gamedata::CodeLocals locals[] = {{"krl_Script_Test", {{0, "count"}, {1, "total"}}}, {"krl_Script_Other", {}}};
    gamedata::AddFunctionChunk(writer, code, std::span(&function, 1), locals, version);
    auto image = writer.Write();
    EXPECT_TRUE(image);
    // The record's position is known once the image has been written, so the bytecode's file
    // offset is worked out last.
    return {image->bytes, image->recordOffsets[code.entries[0].index] + code.bytecodeStart};
}

class GameDataLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Options_Reset();
        // The registration outlasts a single test, so it is made once and later tests find the
        // existing entry. The second lookup fetches the index the new entry was given.
        if (!Function_Find("show_debug_message", &functionIndex)) {
            Function_Add("show_debug_message", Builtin, 1, 0);
            Function_Find("show_debug_message", &functionIndex);
        }
        link = CompiledLink{};
        link.instanceVariableSlotCount = 2;
        link.variableNames = variableRecords;
        link.functionNames = functionRecords;
        g_CompiledLink = &link;
    }
    void TearDown() override
    {
        // The global points at a member of this fixture, so it must be cleared before the fixture
        // is destroyed.
        g_CompiledLink = nullptr;
        GC_StopThread();
    }

    int functionIndex = -1;
    NameRecord score{"score", -1, 0};
    NameRecord lives{"lives", -1, 0};
    NameRecord message{"show_debug_message", -1, 0};
    // The list ends with a null pointer, which has to stay last when a name is added.
    NameRecord* variableRecords[3] = {&score, &lives, nullptr};
    NameRecord* functionRecords[2] = {&message, nullptr};
    CompiledLink link{};
    ConsoleRecorder consoles;
};

TEST_F(GameDataLinksTest, NamesResolveToIdsInTheBytecodeAndTheLinkRecordAndStayValidAfterBothPasses)
{
    // 14 and 15 lie on either side of the format change: the function link moves from the
    // instruction to its operand, and the bytecode is no longer translated.
    for (const uint8_t version : {uint8_t{14}, uint8_t{15}}) {
        SCOPED_TRACE(int(version));
        // The records still hold the ids of the previous round; without the reset the checks could
        // pass on those.
        score.id = lives.id = message.id = -1;
        LinkedFile file = Build(version, "show_debug_message");
        ASSERT_TRUE(GameData_LoadFromMemory(file.bytes.data(), file.bytes.size())) << GameData_FailureText();
        // The loader patches its own copy, so the words must be read from there. The bytecode
        // offset from Build still fits, since the copy has the same layout.
        file.bytes = GameData_State().bytes;  // the kept copy, patched in place

        // The low 27 bits of a variable operand hold the id; the mask drops the bits above them
        // before the comparison.
        const int scoreId = static_cast<int>(file.Word(4) & 0x07FFFFFF);
        const int livesId = static_cast<int>(file.Word(20) & 0x07FFFFFF);
        EXPECT_GE(scoreId, VARIABLE_USER_SLOT_BASE);
        EXPECT_EQ(file.Word(12) & 0x07FFFFFF, static_cast<uint32_t>(scoreId)) << "every place of the chain";
        EXPECT_NE(scoreId, livesId);
        EXPECT_STREQ(Variable_GetName(scoreId), "score") << "the second pass keeps the pre-scan's names";
        // Unlike a variable operand, the function operand is compared as a whole word: nothing but
        // the index may remain in it.
        EXPECT_EQ(file.Word(28), static_cast<uint32_t>(functionIndex));
        EXPECT_EQ(message.id, functionIndex);
        if (version < 15) {
            EXPECT_EQ(score.id, scoreId) << "the compiled code and the bytecode agree";
            EXPECT_EQ(lives.id, livesId);
            // Old opcode 0x11 becomes 0x15, and its comparison kind 1 moves into the second-lowest
            // byte, giving 0x15000100.
            EXPECT_EQ(file.Word(32), 0x15000100u) << "comparison translated with its kind";
            EXPECT_EQ(file.Word(36), 0x08000000u);
            EXPECT_EQ(file.Word(0), PUSH);
        } else {
            // For the newer format the record's id is checked only against the lower bound, not
            // for equality with the id in the bytecode.
            EXPECT_GE(score.id, VARIABLE_USER_SLOT_BASE);
            EXPECT_EQ(file.Word(32), OLD_COMPARE) << "newer bytecode is not rewritten";
        }
    }
}

TEST_F(GameDataLinksTest, UnknownFunctionRefusesTheLoadWithItsName)
{
    const LinkedFile file = Build(15, "no_such_builtin");
    EXPECT_FALSE(GameData_LoadFromMemory(file.bytes.data(), file.bytes.size()));
    EXPECT_NE(GameData_FailureText().find("Unable to find function no_such_builtin"), std::string::npos)
        << GameData_FailureText();
}

TEST_F(GameDataLinksTest, ChainThatLeavesTheFileOrLoopsForeverIsRefused)
{
    for (const uint32_t occurrences : {3u, 0x7FFFFFFFu}) {
        SCOPED_TRACE(occurrences);
        LinkedFile file = Build(15, "show_debug_message");
        // "lives" has one place whose chain word holds no distance; ask for more places than exist.
        const size_t variables = [&] {
            // The walk starts behind the 8-byte container header. A chunk is a 4-byte id, a 4-byte
            // length and then the body, so a body cannot begin below 16 and 0 is free to mean "not
            // found".
            for (size_t at = 8; at + 8 <= file.bytes.size();) {
                uint32_t length = 0;
                memcpy(&length, file.bytes.data() + at + 4, 4);
                if (memcmp(file.bytes.data() + at, "VARI", 4) == 0)
                    return at + 8;
                at += 8 + length;
            }
            return size_t{0};
        }();
        ASSERT_NE(variables, 0u);
        // Skips the chunk's 12 leading bytes and the 20-byte "score" record, then 12 bytes into
        // the "lives" record: its occurrence count is 44 bytes into the body.
        const size_t livesOccurrences = variables + 12 + 20 + 12;
        memcpy(file.bytes.data() + livesOccurrences, &occurrences, 4);
        // A count above one makes the reader follow the distance in the operand at 20. This one
        // spans about 134 million bytes, far past the end of the small image.
        const uint32_t farDistance = 0x07FFFFF0u;
        memcpy(file.bytes.data() + file.bytecode + 20, &farDistance, 4);
        EXPECT_FALSE(GameData_LoadFromMemory(file.bytes.data(), file.bytes.size()));
        EXPECT_NE(GameData_FailureText().find("link chain"), std::string::npos) << GameData_FailureText();
    }
}

// The body of the file's chunk of that id; 0 when there is none.
size_t ChunkBodyOf(const std::vector<uint8_t>& bytes, const char* id)
{
    for (size_t at = 8; at + 8 <= bytes.size();) {
        uint32_t length = 0;
        memcpy(&length, bytes.data() + at + 4, 4);
        if (memcmp(bytes.data() + at, id, 4) == 0)
            return at + 8;
        at += 8 + length;
    }
    return 0;
}

// The locals follow the function links in the same chunk, so finding them also shows that the
// reader stopped the links at the right byte.
TEST_F(GameDataLinksTest, TheCodeLocalsAfterTheFunctionLinksAreKept)
{
    const LinkedFile file = Build(15, "show_debug_message");
    ASSERT_TRUE(GameData_LoadFromMemory(file.bytes.data(), file.bytes.size())) << GameData_FailureText();
    const CodeLocals* test = CodeLocals_Find("krl_Script_Test");
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->localNames, (std::vector<std::string>{"count", "total"}));
    const CodeLocals* other = CodeLocals_Find("krl_Script_Other");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->localNames.empty());
    EXPECT_EQ(CodeLocals_Find("krl_Script_None"), nullptr);
    // The locals are found by name alone, without reference to a load, so they are emptied here
    // instead of being left to the next test.
    CodeLocals_Clear();
}

TEST_F(GameDataLinksTest, CodeLocalsThatLeaveTheChunkRefuseTheLoad)
{
    // After the function count and its one 12-byte link: the code-locals count, then the first
    // entry's local count.
    for (const size_t word : {size_t{16}, size_t{20}}) {
        SCOPED_TRACE(word);
        LinkedFile file = Build(15, "show_debug_message");
        const size_t functions = ChunkBodyOf(file.bytes, "FUNC");
        ASSERT_NE(functions, 0u);
        const uint32_t huge = 0x7FFFFFFFu;
        memcpy(file.bytes.data() + functions + word, &huge, 4);
        EXPECT_FALSE(GameData_LoadFromMemory(file.bytes.data(), file.bytes.size()));
        EXPECT_NE(GameData_FailureText().find("code locals"), std::string::npos) << GameData_FailureText();
        // A refused load must not leave a partly read table behind, even when the damage comes
        // after the first count.
        EXPECT_EQ(CodeLocals_Find("krl_Script_Test"), nullptr);
    }
}

}  // namespace
