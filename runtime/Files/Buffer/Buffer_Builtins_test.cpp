/*
 * Calls the built-ins directly, as a script would, and checks results, buffer contents, raised
 * errors and console lines. Each test starts with an empty table, so ids count up from 0 and
 * literal ids such as 0, 4 or 40 can stand for a known or a missing buffer. Errors gather in the
 * order raised and are compared as whole lists, so an extra message fails a test as surely as a
 * missing one. The last test goes through the registry to show that names lead to the same
 * functions.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Files/Buffer/Buffer_BuiltinCalls_test.h"
#include "Files/Buffer/Buffer_InflateBomb_test.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Code/Function_RegistryEntry_test.h"

using BufferBuiltins = BufferBuiltinCalls;

namespace {

// An argument of a kind that cannot name a buffer, unlike text or a number that merely fails to
// match one.
RValue Undefined()
{
    RValue value;
    value.kind = VALUE_UNDEFINED;
    return value;
}

}  // namespace

// ---- Creation, deletion and queries ----

TEST_F(BufferBuiltins, CreateChecksSizeAndAlignment)
{
    struct Case {
        int size, kind, alignment;
        const char* error;
    };
    // The sizes and alignments sit just outside the accepted ranges: -1 below 0, and 0 and 1025
    // around 1 to 1024. Kind 9 passes both checks of the built-in and is refused by the creation
    // itself.
    const Case cases[] = {
        {-1, buffer_grow, 1, "buffer_create: Illegal size -1"},
        {16, buffer_fixed, 0, "buffer_create: Illegal alignment size 0"},
        {16, buffer_fixed, 1025, "buffer_create: Illegal alignment size 1025"},
        {16, 9, 1,
            "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
            "buffer_vbuffer"},
    };
    for (const Case& c : cases) {
        Errors().clear();
        const RValue id = Call(F_BUFFER_Create, {c.size, c.kind, c.alignment});
        EXPECT_EQ(id.val, -1.0) << c.error;
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    }
    int lastId = 0;
    int capacity = 0;
    // The refused calls must leave no entry behind, or the ids expected below would not start at
    // 0.
    EXPECT_EQ(Buffer_Count(&lastId, &capacity), 0);

    // Size 0 is legal, and the first id is 0, so a script has to test an id against -1 and not for
    // truth.
    const RValue empty = Call(F_BUFFER_Create, {0, buffer_grow, 1});
    EXPECT_EQ(empty.Kind(), VALUE_REAL);
    EXPECT_EQ(empty.val, 0.0);
    EXPECT_EQ(Call(F_BUFFER_Create, {16, buffer_wrap, 1024}).val, 1.0);
    EXPECT_EQ(Call(F_BUFFER_Get_Alignment, {1}).val, 1024.0);
}

TEST_F(BufferBuiltins, QueriesOfMissingBuffersAnswerWithoutErrors)
{
    BufferOf("abc");
    EXPECT_EQ(Call(F_BUFFER_Exists, {0}).Kind(), VALUE_BOOL);
    EXPECT_TRUE(Call(F_BUFFER_Exists, {0}).val);
    // Text holding a number converts to an id.
    EXPECT_TRUE(Call(F_BUFFER_Exists, {Text("0")}).val);
    // "abc" names no buffer even though buffer 0 exists.
    for (const RValue& argument : {Text("abc"), Undefined(), RValue(1), RValue(-1)}) {
        EXPECT_FALSE(Call(F_BUFFER_Exists, {argument}).val);
        EXPECT_EQ(Call(F_BUFFER_Get_Type, {argument}).val, -1.0);
        EXPECT_EQ(Call(F_BUFFER_Get_Alignment, {argument}).val, -1.0);
    }
    EXPECT_TRUE(Errors().empty());
    // The conversion of "abc" fails inside the query, yet the flag is back to its earlier value
    // afterwards.
    EXPECT_FALSE(g_ErrorHappened);
    EXPECT_EQ(Call(F_BUFFER_Get_Type, {0}).val, static_cast<double>(buffer_fixed));

    // Deleting a missing buffer is silent too; the other built-ins name the id.
    Call(F_BUFFER_Delete, {4});
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Call(F_BUFFER_Get_Size, {4}).val, -1.0);
    EXPECT_EQ(Call(F_BUFFER_Tell, {4}).val, -1.0);
    EXPECT_EQ(Call(F_BUFFER_Write, {4, buffer_u8, 1}).val, -1.0);
    EXPECT_EQ(Call(F_BUFFER_Peek, {4, 0, buffer_u8}).Kind(), VALUE_UNDEFINED);
    // One message each from size, tell, write and peek; the delete before them adds none.
    EXPECT_EQ(Errors(), std::vector<std::string>(4, "Illegal Buffer Index 4"));
}

TEST_F(BufferBuiltins, DeleteRefusesABufferInUse)
{
    const int id = BufferOf("abc");
    // Set by hand to play the part of another holder of the buffer.
    Buffer_Get(id)->useCount = 1;
    Call(F_BUFFER_Delete, {id});
    EXPECT_EQ(Errors(), std::vector<std::string>{"Cannot delete buffer, it's in use by 1 others"});
    // Stops the test here if the buffer is gone, since the next line dereferences it.
    ASSERT_NE(Buffer_Get(id), nullptr);
    Buffer_Get(id)->useCount = 0;
    Call(F_BUFFER_Delete, {id});
    EXPECT_EQ(Buffer_Get(id), nullptr);
}

TEST_F(BufferBuiltins, SizesPositionsAndAddress)
{
    const int id = Call(F_BUFFER_Create, {10, buffer_fixed, 1}).val;
    EXPECT_EQ(Call(F_BUFFER_Get_Size, {id}).val, 10.0);
    // Seeking from the end counts backwards: 10 - 3 = 7.
    EXPECT_EQ(Call(F_BUFFER_Seek, {id, buffer_seek_end, 3}).val, 7.0);
    EXPECT_EQ(Call(F_BUFFER_Tell, {id}).val, 7.0);
    const RValue address = Call(F_BUFFER_Get_Address, {id});
    EXPECT_EQ(address.Kind(), VALUE_PTR);
    EXPECT_EQ(address.ptr, Buffer_Get(id)->data);

    Call(F_BUFFER_Resize, {id, 4});
    EXPECT_EQ(Buffer_Get(id)->size, 4);
    // Position 7 lies outside the 4 bytes that remain, and it goes back to the start, not to the
    // new end.
    EXPECT_EQ(Buffer_Get(id)->position, 0);
    EXPECT_EQ(Call(F_BUFFER_Sizeof, {buffer_f64}).val, 8.0);
    // A string has no fixed size, so its type answers 0.
    EXPECT_EQ(Call(F_BUFFER_Sizeof, {buffer_string}).val, 0.0);
}

TEST_F(BufferBuiltins, UsedSizeOnlyEverRises)
{
    const int id = BufferOf("abcdef");
    // Lowered by hand, because BufferOf has already written all 6 bytes and nothing would be left
    // to raise.
    Buffer_Get(id)->usedSize = 3;
    Call(F_BUFFER_Set_Used_Size, {id, 2});
    EXPECT_EQ(Buffer_Get(id)->usedSize, 3);
    Call(F_BUFFER_Set_Used_Size, {id, 5});
    EXPECT_EQ(Buffer_Get(id)->usedSize, 5);
    Call(F_BUFFER_Set_Used_Size, {id, 50});
    // 50 is past the end, so the mark stops at the size of 6.
    EXPECT_EQ(Buffer_Get(id)->usedSize, 6);
    Call(F_BUFFER_Set_Used_Size, {id, -1});
    EXPECT_EQ(Errors(), std::vector<std::string>{"Illegal size passed to buffer_set_used_size -1"});
}

// ---- Typed access ----

TEST_F(BufferBuiltins, WriteReadPeekAndPoke)
{
    // With alignment 4 the u8 goes to offset 0 and the s32 skips to 4 and ends at 8. The buffer is
    // then full, so the third write finds no room and gives -2.
    const int id = Call(F_BUFFER_Create, {8, buffer_fixed, 4}).val;
    // An unknown type is refused without moving the position: the 200 written next is read back
    // from offset 0.
    EXPECT_EQ(Call(F_BUFFER_Write, {id, 99, 1}).val, -1.0);
    EXPECT_EQ(Call(F_BUFFER_Write, {id, buffer_u8, 200}).val, 0.0);
    EXPECT_EQ(Call(F_BUFFER_Write, {id, buffer_s32, -5}).val, 0.0);
    EXPECT_EQ(Call(F_BUFFER_Write, {id, buffer_u8, 1}).val, -2.0);
    // Offset 1 is in the gap left by alignment. Poke uses the offset as given, and the peek below
    // finds the byte there.
    Call(F_BUFFER_Poke, {id, 1, buffer_u8, 0x41});

    Call(F_BUFFER_Seek, {id, buffer_seek_start, 0});
    EXPECT_EQ(Call(F_BUFFER_Read, {id, buffer_u8}).v32, 200);
    const RValue s32 = Call(F_BUFFER_Read, {id, buffer_s32});
    EXPECT_EQ(s32.Kind(), VALUE_INT32);
    EXPECT_EQ(s32.v32, -5);
    EXPECT_EQ(Call(F_BUFFER_Peek, {id, 1, buffer_u8}).v32, 0x41);
    // Peeking past the end leaves the result undefined.
    EXPECT_EQ(Call(F_BUFFER_Peek, {id, 7, buffer_s32}).Kind(), VALUE_UNDEFINED);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BufferBuiltins, ReadingPastTheEndRaisesOnlyForStandardBuffers)
{
    // Both buffers hold one byte, so position 1 is exactly at the end and the next read has
    // nothing to take.
    const int fixed = BufferOf("a");
    const int fast = BufferOf("a", buffer_fast);
    Call(F_BUFFER_Seek, {fixed, buffer_seek_start, 1});
    Call(F_BUFFER_Seek, {fast, buffer_seek_start, 1});

    const RValue past = Call(F_BUFFER_Read, {fixed, buffer_u8});
    EXPECT_EQ(past.Kind(), VALUE_REAL);
    EXPECT_EQ(past.val, 0.0);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Attempting to read from outside the buffer, returning 0"});

    Errors().clear();
    // A fast buffer gives the same 0 but raises nothing.
    EXPECT_EQ(Call(F_BUFFER_Read, {fast, buffer_u8}).val, 0.0);
    // An unknown type reads the real 0 without a message.
    Call(F_BUFFER_Seek, {fixed, buffer_seek_start, 0});
    EXPECT_EQ(Call(F_BUFFER_Read, {fixed, 42}).val, 0.0);
    EXPECT_TRUE(Errors().empty());
}

// ---- Whole-region built-ins ----

TEST_F(BufferBuiltins, Crc32OfAbc)
{
    const int id = BufferOf("abc");
    const RValue crc = Call(F_BUFFER_CRC32, {id, 0, -1});
    EXPECT_EQ(crc.Kind(), VALUE_REAL);
    // This is 0xCADBBE3D, the bitwise complement of the usual CRC-32 of "abc", 0x352441C2: the
    // customary final inversion is not applied. It is also above the signed 32-bit range, so it
    // has to come back as a real to stay positive.
    EXPECT_EQ(crc.val, 3403398717.0);
    // The digests are the well-known ones for "abc", in lower-case hexadecimal. Length 3 names the
    // whole buffer explicitly, where the CRC call used -1.
    EXPECT_EQ(TextOf(Call(F_BUFFER_MD5, {id, 0, 3})), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(TextOf(Call(F_BUFFER_SHA1, {id, 0, 3})), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(BufferBuiltins, CopyGrowsAGrowBufferToExactlyTheEndOfTheCopy)
{
    const int source = BufferOf("0123456789");
    const int destination = Call(F_BUFFER_Create, {4, buffer_grow, 1}).val;
    // Five bytes from source offset 2, "23456", land at offset 6, so the 4-byte buffer must grow
    // to 6 + 5 = 11. The bytes before the copy read as zero.
    EXPECT_EQ(Call(F_BUFFER_Copy, {source, 2, 5, destination, 6}).val, 0.0);
    EXPECT_EQ(Buffer_Get(destination)->size, 11);
    EXPECT_EQ(BytesOf(destination),
        std::string("\0\0\0\0\0\0"
                    "23456",
            11));
    EXPECT_EQ(Buffer_Get(destination)->usedSize, 11);
    // A copy raises the used size but does not move the destination's stream position.
    EXPECT_EQ(Buffer_Get(destination)->position, 0);
}

TEST_F(BufferBuiltins, CopyNamesTheBadSide)
{
    const int id = BufferOf("abc");
    // Undefined, not -1, marks a copy that was refused.
    EXPECT_EQ(Call(F_BUFFER_Copy, {7, 0, -1, id, 0}).Kind(), VALUE_UNDEFINED);
    Call(F_BUFFER_Copy, {id, 0, -1, 8, 0});
    // The same buffer on both sides is refused whatever the offsets, and the bytes must be
    // untouched afterwards.
    Call(F_BUFFER_Copy, {id, 0, -1, id, 1});
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{"Illegal Source Buffer Index 7", "Illegal Destination Buffer Index 8",
            "Source and Destination buffers can't be the same"}));
    EXPECT_EQ(BytesOf(id), "abc");
}

TEST_F(BufferBuiltins, FillZeroesTheGapsBetweenAlignedValues)
{
    const int id = BufferOf(std::string(16, 'x'), buffer_fixed, 8);
    // Each u32 takes 4 bytes, low byte first, and alignment 8 puts the next one 8 further on, so
    // 16 bytes hold two values. The 'x' bytes between them must turn to zero and not survive.
    Call(F_BUFFER_Fill, {id, 0, buffer_u32, 0x04030201, 16});
    EXPECT_EQ(BytesOf(id), std::string("\x01\x02\x03\x04\0\0\0\0\x01\x02\x03\x04\0\0\0\0", 16));
}

TEST_F(BufferBuiltins, Base64DecodeMakesABufferOfExactlyTheDecodedBytes)
{
    const int encoded = BufferOf("Vornalt");
    // Seven bytes are two groups of three and one left over, hence 12 characters ending in "==".
    EXPECT_EQ(TextOf(Call(F_BUFFER_Base64_Encode, {encoded, 0, -1})), "Vm9ybmFsdA==");

    const int decoded = Call(F_BUFFER_Base64_Decode, {Text("Vm9ybmFsdA==")}).val;
    EXPECT_EQ(Buffer_Get(decoded)->kind, buffer_grow);
    EXPECT_EQ(BytesOf(decoded), "Vornalt");
    // Data ended early by '=' gives only the bytes before it.
    const int early = Call(F_BUFFER_Base64_Decode, {Text("Zg==Zm9vYmFy")}).val;
    EXPECT_EQ(BytesOf(early), "f");

    int lastId = 0;
    int capacity = 0;
    // Counted just before the failing call, to show that a decode without result leaves no buffer
    // in the table.
    const int before = Buffer_Count(&lastId, &capacity);
    EXPECT_EQ(Call(F_BUFFER_Base64_Decode, {Text("!")}).val, -1.0);
    EXPECT_EQ(Buffer_Count(&lastId, &capacity), before);

    const int into = BufferOf("........");
    // "Zm9v" decodes to "foo", but from offset 6 a fixed buffer of 8 bytes has room for two, so
    // the last byte is dropped.
    Call(F_BUFFER_Base64_Decode_Ext, {into, Text("Zm9v"), 6});
    EXPECT_EQ(BytesOf(into), "......fo");
}

TEST_F(BufferBuiltins, CompressAndDecompressKeepKindAndAlignment)
{
    for (int kind : {buffer_grow, buffer_fast}) {
        const std::string bytes(300, 'N');
        // Alignment 4 on the grow buffer shows that the value is carried over and does not fall
        // back to 1.
        const int source = BufferOf(bytes, kind, kind == buffer_fast ? 1 : 4);
        const int compressed = Call(F_BUFFER_Compress, {source, 0, -1}).val;
        // Checked with ASSERT because the id is used to fetch the buffer right after; -1 would
        // give a null pointer.
        ASSERT_GE(compressed, 0);
        EXPECT_EQ(Buffer_Get(compressed)->kind, kind);
        EXPECT_LT(Buffer_Get(compressed)->size, 300);
        const int inflated = Call(F_BUFFER_Decompress, {compressed}).val;
        ASSERT_GE(inflated, 0);
        EXPECT_EQ(Buffer_Get(inflated)->kind, kind);
        EXPECT_EQ(Buffer_Get(inflated)->alignment, Buffer_Get(source)->alignment);
        EXPECT_EQ(BytesOf(inflated), bytes);
    }

    const int garbage = BufferOf("not zlib");
    EXPECT_EQ(Call(F_BUFFER_Decompress, {garbage}).val, -1.0);
    ASSERT_EQ(LogLines().size(), 1u);
    // -3 is zlib's data error, given because the text has no valid zlib header. Just the start of
    // the line is compared, as the rest may vary.
    EXPECT_EQ(LogLines()[0].rfind("inflate failed with error:-3 ", 0), 0u) << LogLines()[0];
    // The buffer has a size of 8 but nothing was written to it, so there is nothing to compress.
    const int empty = Call(F_BUFFER_Create, {8, buffer_grow, 1}).val;
    EXPECT_EQ(Call(F_BUFFER_Compress, {empty, 0, -1}).val, -1.0);

    Call(F_BUFFER_Compress, {40, 0, -1});
    Call(F_BUFFER_Decompress, {40});
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{
            "Error in buffer_compress(): Illegal Buffer Index", "Error in buffer_decompress(): Illegal Buffer Index"}));
}

// A stream one byte past what buffer_decompress takes: refused when it passes the limit, the memory
// taken never more than the limit.
TEST_F(BufferBuiltins, DecompressRefusesAStreamAsSoonAsItPassesItsLimit)
{
    // 268435456 zeros and one more pack into a small stream, so the source itself costs little
    // memory.
    const std::vector<uint8_t> packed = ZlibStreamOfZeros(static_cast<size_t>(BUFFER_DECOMPRESS_LIMIT) + 1);
    const int source = BufferOf(std::string(packed.begin(), packed.end()));
    // Taken after the source is built, so that its own memory is part of the baseline and not
    // counted against the call.
    const int64_t before = MemoryStat("totalUsed") + MemoryStat("free");
    const int64_t peakBefore = MemoryStat("peakUsage");
    EXPECT_EQ(Call(F_BUFFER_Decompress, {source}).val, -1.0);
    // The peak covers the whole run, so an earlier test may already have pushed it higher; the
    // larger of that peak and the allowed growth is the bound.
    EXPECT_LE(MemoryStat("peakUsage"), std::max(peakBefore, before + BUFFER_DECOMPRESS_LIMIT + INFLATE_SLACK));
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines()[0], "inflate refused: the data inflates past 268435456 bytes\n");
}

// ---- Files ----

TEST_F(BufferBuiltins, SaveWritesExactlyTheBytesUpToTheHighestWrittenPosition)
{
    const int id = Call(F_BUFFER_Create, {64, buffer_fixed, 1}).val;
    // A poke raises the used size to 6 but leaves the position at 0, so the u16 below goes to the
    // first two bytes. The file then has 6 bytes, not 64: "BB", three zeros and "A".
    Call(F_BUFFER_Poke, {id, 5, buffer_u8, 0x41});
    Call(F_BUFFER_Write, {id, buffer_u16, 0x4242});
    EXPECT_EQ(Call(F_BUFFER_Save, {id, Text("page.bin")}).val, 0.0);
    EXPECT_EQ(ReadFile(root + "/save/page.bin"), std::string("BB\0\0\0A", 6));

    // Offset 1 and count 3 take the second 'B' and two of the zeros.
    EXPECT_EQ(Call(F_BUFFER_Save_Ext, {id, Text("part.bin"), 1, 3}).val, 0.0);
    EXPECT_EQ(ReadFile(root + "/save/part.bin"), std::string("B\0\0", 3));

    // A path the sandbox refuses is reported, not taken for a save.
    EXPECT_EQ(Call(F_BUFFER_Save, {id, Text((root + "/outside/page.bin").c_str())}).val, -1.0);
    EXPECT_FALSE(std::filesystem::exists(root + "/outside/page.bin"));
}

TEST_F(BufferBuiltins, LoadMakesAGrowBufferOrLogsTheMissingFile)
{
    // The file is placed in the program area and found by its bare name, while saves go to the
    // save area.
    WriteFile(root + "/program/nes.chr", "CHRDATA");
    const int id = Call(F_BUFFER_Load, {Text("nes.chr")}).val;
    ASSERT_GE(id, 0);
    EXPECT_EQ(Buffer_Get(id)->kind, buffer_grow);
    EXPECT_EQ(BytesOf(id), "CHRDATA");
    EXPECT_EQ(Buffer_Get(id)->usedSize, 7);

    EXPECT_EQ(Call(F_BUFFER_Load, {Text("missing.chr")}).val, -1.0);
    // A missing file is a console line and a -1, not a raised error, so a script can try a file
    // and carry on.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"ERROR!!! :: Failed to open file: missing.chr for buffer_load()\n"});
    EXPECT_TRUE(Errors().empty());

    const int target = BufferOf("........");
    // From offset 4 there is room for 4 of the 7 bytes; the fixed buffer keeps its size and the
    // rest is cut off.
    Call(F_BUFFER_Load_Ext, {target, Text("nes.chr"), 4});
    EXPECT_EQ(BytesOf(target), "....CHRD");
    // Two bytes from file offset 3, "DA", go to buffer offset 0, and what follows them stays as it
    // was.
    Call(F_BUFFER_Load_Partial, {target, Text("nes.chr"), 3, 2, 0});
    EXPECT_EQ(BytesOf(target), "DA..CHRD");
}

// ---- Registration ----

TEST_F(BufferBuiltins, RegisteredBuiltinsGiveTheDirectCallsResults)
{
    Buffer_InitFunctions();
    ASSERT_NE(g_pBufferMutex, nullptr);
    const int id = BufferOf("abc");

    struct Case {
        const char* name;
        BuiltinFunction direct;
        int argumentCount;
        std::vector<RValue> args;
    };
    // The sample covers different result kinds and argument counts, down to a call with no
    // arguments that raises an error.
    const Case cases[] = {
        {"buffer_crc32", F_BUFFER_CRC32, 3, {id, 0, -1}},
        {"buffer_base64_encode", F_BUFFER_Base64_Encode, 3, {id, 1, 2}},
        {"buffer_peek", F_BUFFER_Peek, 3, {id, 2, buffer_u8}},
        {"buffer_sizeof", F_BUFFER_Sizeof, 1, {buffer_u64}},
        {"buffer_async_group_end", F_BUFFER_Async_Group_End, 0, {}},
    };
    for (const Case& c : cases) {
        const RegisteredBuiltin entry = Function_Registered(c.name);
        // The index is passed to the call below, so an unregistered name must end the test here.
        ASSERT_GE(entry.index, 0) << c.name;
        EXPECT_EQ(entry.function, c.direct) << c.name;
        EXPECT_EQ(entry.argumentCount, c.argumentCount) << c.name;

        // The registry call takes pointers to its arguments, where the direct call is given
        // values. They point into a copy of the case's list, which must not grow after the
        // pointers are taken.
        std::vector<RValue> args = c.args;
        std::vector<RValue*> pointers;
        for (RValue& argument : args)
            pointers.push_back(&argument);
        RValue registered;
        Function_CallBuiltin(
            nullptr, nullptr, registered, static_cast<int>(pointers.size()), entry.index, pointers.data());
        const RValue direct = Call(c.direct, c.args);
        EXPECT_EQ(registered.Kind(), direct.Kind()) << c.name;
        // Kinds are compared separately above, so that two values which merely compare equal do
        // not pass for the same result.
        EXPECT_EQ(RValue::Compare(&registered, &direct, 0.0, false), 0) << c.name;
    }
    // Both calls of the group end without a group raised the same error.
    EXPECT_EQ(Errors(), std::vector<std::string>(2, "no matching buffer_group_begin"));
}
