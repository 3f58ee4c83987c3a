/*
 * Checks bytecode on its way from raw words to run-ready tables and to text. Blocks are put
 * together with Assembler and wrapped in a VMBuffer; the decoding tests then read the handlers,
 * index and follows tables, the count of cached decodes, and the fault and offset that VM_Verify
 * reports for malformed code. The disassembler tests compare whole lines of text, so padding
 * counts as much as the words do. Offsets passed to or returned by the verifier are bytes, while
 * the index table is addressed by 4-byte words.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Files/VM/VM_Assembler_test.h"
#include "Files/VM/VM_Buffer.h"
#include "Files/VM/VM_Disassemble.h"
#include "Files/VM/VM_Handlers.h"

using vm_test::Assembler;
using vm_test::Label;

namespace {

// Passes the assembler's own bytes, so two calls with one Assembler name the same block, which the
// sharing test depends on. Callers declare the Assembler before the buffer, so the bytes outlive
// it.
VMBuffer Over(const Assembler& code)
{
    return VMBuffer(code.bytes.data(), static_cast<int32_t>(code.bytes.size()), 0, 0, false);
}

TEST(VMDecode, AnEmptyBlockDecodesToTheSpareEntryAlone)
{
    const uint8_t nothing[4] = {};
    // The pointer is valid and the size is zero, so the size alone makes the block empty.
    VMBuffer buffer(nothing, 0, 0, 0, false);
    ASSERT_TRUE(buffer.Decode());
    EXPECT_EQ(buffer.instructionCount, 0);
    EXPECT_NE(buffer.handlers, nullptr);
}

TEST(VMDecode, BuffersOverOneBlockShareTablesUntilTheLastLetsGo)
{
    Assembler code;
    code.PushI(1).PushI(2).Op(VM_ADD, VM_INT, VM_INT);
    VMBuffer first = Over(code);
    VMBuffer second = Over(code);
    // The baseline is read before the first Decode, so entries already in the cache do not disturb
    // the check: two decodes of one block add one entry.
    const int cached = VM_DecodeCacheCount();
    ASSERT_TRUE(first.Decode());
    ASSERT_TRUE(second.Decode());
    EXPECT_EQ(first.handlers, second.handlers);
    EXPECT_EQ(first.index, second.index);
    EXPECT_EQ(VM_DecodeCacheCount(), cached + 1);

    first.FreeDecoded();
    EXPECT_EQ(first.handlers, nullptr);
    // The sharer's tables are still whole.
    EXPECT_EQ(second.index[0], 0);
    // Handlers are counted by instruction: entries 0 and 1 are the pushes, entry 2 is the add.
    EXPECT_EQ(second.handlers[2], DoAdd);
    // This is the last holder, so the entry leaves the cache and the count returns to the
    // baseline.
    second.FreeDecoded();
    EXPECT_EQ(VM_DecodeCacheCount(), cached);
}

TEST(VMDecode, IndexTableNamesInstructionStartsOnly)
{
    Assembler code;
    code.PushD(1.0).PushI(3).PushInt(7);
    VMBuffer buffer = Over(code);
    ASSERT_TRUE(buffer.Decode());
    // The push of a double fills words 0 to 2, the immediate push word 3, the int32 push words 4
    // and 5. Operand words hold -1, and word 6, just past the code, maps to entry 3, the spare
    // one, so a jump to the end has somewhere to land.
    const int32_t expected[] = {0, -1, -1, 1, 2, -1, 3};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(buffer.index[i], expected[i]) << "word " << i;
}

TEST(VMDecode, FastHandlersByFunctionIndex)
{
    struct Case {
        int32_t function;
        VMHandler handler;
    };
    // The values sit on both sides of each change of handler, for example 99999 and 100000, so a
    // bound that is off by one fails here.
    const Case cases[] = {
        {0, DoCallBuiltinFast},
        {99999, DoCallBuiltinFast},
        {100000, DoCallScriptFast},
        {499998, DoCallScriptFast},
        {499999, DoCall},
        {500000, DoCallScriptFast},
        {500001, DoCall},
    };
    for (const Case& c : cases) {
        Assembler code;
        code.Call(c.function, 0);
        VMBuffer buffer = Over(code);
        ASSERT_TRUE(buffer.Decode());
        EXPECT_EQ(buffer.handlers[0], c.handler) << c.function;
        // A direct script call goes on at the callee's first instruction, any other at the next one.
        EXPECT_EQ(buffer.follows[0], c.handler == DoCallScriptFast ? 0 : 1) << c.function;
    }
}

TEST(VMDecode, LocalStoresAndIntToValueConversionsDecodeToTheirFastForms)
{
    Assembler code;
    // Five instructions: the conversion at 1 and the local store at 2 get fast handlers. The
    // conversion at 4 differs from the one at 1 only by the extra 0x100, and that keeps it on the
    // general DoConv.
    code.PushI(1).Conv(VM_INT, VM_VAR).Pop(-7, 0).PushI(1).Conv(VM_INT, VM_VAR, 0x100);
    VMBuffer buffer = Over(code);
    ASSERT_TRUE(buffer.Decode());
    EXPECT_EQ(buffer.handlers[1], DoConvIntToVar);
    EXPECT_EQ(buffer.handlers[2], DoPopLocalFast);
    EXPECT_EQ(buffer.handlers[4], DoConv);
}

TEST(VMDecode, BranchOffsetFieldIsSignedWords)
{
    // The offset is the low 23 bits with bit 22 as the sign: 0x7FFFFF is -1 word, or -4 bytes.
    EXPECT_EQ(VM_BranchOffset(0xB67FFFFFu), -4);
    EXPECT_EQ(VM_BranchOffset(0xB6000002u), 8);
    // Only the sign bit is set, which gives the most negative offset the field can hold.
    EXPECT_EQ(VM_BranchOffset(0xB6400000u), -0x400000 * 4);
    // The previous word is a fine target.
    Assembler code;
    // The branch stands at byte 4 and goes back 4, to the push at byte 0.
    code.PushI(0).Raw(0xB67FFFFFu);
    EXPECT_EQ(VM_Verify(code.bytes.data(), static_cast<int32_t>(code.bytes.size()), {}), nullptr);
}

// Blocks from the game data or the debugger are checked before anything reads them.
TEST(VMDecode, VerificationRefusesMalformedBlocks)
{
    struct Case {
        const char* name;
        Assembler code;
        int32_t size;  // -1: the assembled size
        VMLimits limits;
        const char* fault;
        // Byte offset of the instruction at fault, not of its operand or of the branch target.
        int32_t at;
    };
    Assembler pastEnd;
    // The push at byte 4 needs eight bytes of operand, and only four follow.
    pastEnd.PushI(1).Raw(Assembler::Word(VM_PUSH, VM_DOUBLE, 0, 0, true)).Raw(0);
    // Words whose handlers read an operand the word does not announce, at the end of the code.
    Assembler unannouncedDouble;
    unannouncedDouble.PushI(1).Raw(Assembler::Word(VM_PUSH, VM_DOUBLE, 0, 0, false));
    Assembler unannouncedLocal;
    unannouncedLocal.PushI(1).Raw(Assembler::Word(VM_PUSH_LOCAL, VM_VAR, 0, 0, false));
    Assembler unannouncedCall;
    unannouncedCall.PushI(1).Raw(Assembler::Word(VM_CALL, VM_INT, 0, 0, false));
    Assembler outside;
    // 0x10 words from byte 4 is byte 68, in a block of 8 bytes.
    outside.PushI(1).Raw(0xB6000010u);
    Assembler backwards;
    backwards.Raw(0xB67FFFF0u);
    Assembler intoOperand;
    // The branch at byte 12 goes back to byte 8, the second half of the double pushed at byte 0.
    intoOperand.PushD(2.0).Raw(0xB67FFFFFu);
    Assembler string;
    // With a limit of 5 strings the valid indexes are 0 to 4, so 5 is the first one refused.
    string.PushString(5);
    Assembler withBlock;
    withBlock.PushI(-1).Raw(0xBA000100u);
    Assembler sound;
    Label end;
    // The label is marked after the last instruction, so the branch target equals the code size.
    // That is accepted, as is string 1 under a limit of 2.
    sound.PushString(1).Popz(VM_STRING).B(end).Mark(end);
    const Case cases[] = {
        {"operand past the end", pastEnd, -1, {}, "operand past the end of the code", 4},
        {"push.d without its operand", unannouncedDouble, -1, {}, "instruction without the operand it reads", 4},
        {"push.l without its operand", unannouncedLocal, -1, {}, "instruction without the operand it reads", 4},
        {"call.i without its operand", unannouncedCall, -1, {}, "instruction without the operand it reads", 4},
        {"branch past the end", outside, -1, {}, "branch target outside the code or inside an instruction", 4},
        {"branch before the start", backwards, -1, {}, "branch target outside the code or inside an instruction", 0},
        {"branch into an operand", intoOperand, -1, {}, "branch target outside the code or inside an instruction", 12},
        {"string index", string, -1, {5, -1}, "string index out of range", 0},
        {"with target", withBlock, -1, {}, "branch target outside the code or inside an instruction", 4},
        {"size not in words", sound, 6, {}, "code size is not a whole number of words", 0},
        {"sound", sound, -1, {2, -1}, nullptr, 0},
    };
    for (const Case& c : cases) {
        const int32_t size = c.size >= 0 ? c.size : static_cast<int32_t>(c.code.bytes.size());
        int32_t at = -1;
        const char* fault = VM_Verify(c.code.bytes.data(), size, c.limits, &at);
        if (c.fault == nullptr) {
            EXPECT_EQ(fault, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(fault, nullptr) << c.name;
        EXPECT_STREQ(fault, c.fault) << c.name;
        EXPECT_EQ(at, c.at) << c.name;
        // Decode must refuse the same block under the same limits and give the same reason as the
        // verifier did.
        VMBuffer buffer(c.code.bytes.data(), size, 0, 0, false);
        const char* reason = nullptr;
        EXPECT_FALSE(buffer.Decode(c.limits, &reason)) << c.name;
        EXPECT_STREQ(reason, c.fault) << c.name;
    }
}

}  // namespace

namespace {

// The lines without their first column, the instruction's address.
std::vector<std::string> Lines(const Assembler& code)
{
    const std::string text = VM_Disassemble(code.bytes.data(), static_cast<int32_t>(code.bytes.size()));
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        EXPECT_EQ(text[start], '[');
        // The address column is '[', eight hex digits, ']' and a space, 11 characters. It is
        // dropped because it changes with where the block lies in memory.
        lines.push_back(text.substr(start + 11, end - start - 11));
        start = end + 1;
    }
    return lines;
}

TEST(VMDisassemble, OneLinePerInstructionWithItsBytesMnemonicAndOperand)
{
    // The bytes are shown in memory order, low byte first, so the word 0x8402FFFE reads feff0284.
    // In the "unknown" case the name and suffixes take 11 columns, over the 10 reserved, so no
    // padding follows.
    const struct {
        const char* name;
        std::function<void(Assembler&)> write;
        const char* line;
    } cases[] = {
        {"immediate", [](Assembler& code) { code.PushI(-2); }, "00000000 : feff0284                 push.i.i  -2"},
        {"double", [](Assembler& code) { code.PushD(2.5); }, "00000000 : 000000c00000000000000440 push.d    2.500000"},
        {"bool", [](Assembler& code) { code.PushBool(true); }, "00000000 : 000004c001000000         push.b    true"},
        {"branch back", [](Assembler& code) { code.Raw(0xB67FFFFFu); }, "00000000 : ffff7fb6                 b         0xfffffffc"},
        {"two types", [](Assembler& code) { code.Op(VM_ADD, VM_DOUBLE, VM_INT); }, "00000000 : 0000020c                 add.i.d   "},
        {"sub-code", [](Assembler& code) { code.Break(-1); }, "00000000 : ffff0fff                 chkindex  -1"},
        {"breakpoint", [](Assembler& code) { code.Raw(0xFFFF0000u); }, "00000000 : 0000ffff                 break     0"},
        {"unknown", [](Assembler& code) { code.Raw(0x01000000u); }, "00000000 : 00000001                 unknown.d.d"},
        {"script call", [](Assembler& code) { code.Call(100005, 2); }, "00000000 : 020002d9a5860100         call.i    100005"},
        {"cut short", [](Assembler& code) { code.Raw(Assembler::Word(VM_PUSH, VM_LONG, 0, 0, true)); },
            "00000000 : 000003c0                 push.l    "},
    };
    for (const auto& c : cases) {
        Assembler code;
        c.write(code);
        const std::vector<std::string> lines = Lines(code);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0], c.line) << c.name;
    }
}

TEST(VMDisassemble, ABranchTargetIsOffsetByWholeWords)
{
    Assembler code;
    for (int i = 0; i < 25; ++i)
        code.PushI(0);
    // 25 one-word pushes put the branch at byte 100, 0x64, and one word back is 0x60.
    code.Raw(0xB67FFFFFu);
    const std::vector<std::string> lines = Lines(code);
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[25], "00000064 : ffff7fb6                 b         0x00000060");
}

}  // namespace
