/*
 * Checks the typed byte buffers and the half-float conversions through GoogleTest, comparing
 * return codes, raw bytes, position, size and used size. Stream tests mostly write at the cursor,
 * seek back to the start and read again, because writing and reading share one position. Raw bytes
 * are compared directly where the layout itself matters, such as byte order or the passage over
 * the end of a wrap buffer. Tests build their own buffers and share no state, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Half.h"
#include "Files/Buffer/IBuffer.h"

namespace {

RValue Text(const char* text)
{
    RValue value;
    RValue::SetString(&value, text);
    return value;
}

// A value of another kind yields a marker text, so a failed read shows up as a readable mismatch
// and GetText is called only on strings.
std::string TextOf(const RValue& value)
{
    return value.Kind() == VALUE_STRING ? RValue::GetText(&value) : "<not a string>";
}

}  // namespace

// ---- Typed values ----

TEST(IBufferValues, EveryTypeReadsBackInItsKind)
{
    struct Case {
        int type;
        RValue written;
        uint32_t kind;
        double expected;
    };
    // Out-of-range integers keep their low bits: 300 - 256 = 44 for u8, and 3e9 - 4294967296 =
    // -1294967296 for s32. A u32 comes back as int64 because its upper half does not fit an int32.
    // Bools written from 0.7 and 0.3 fall on either side of the cut between 1 and 0.
    const Case cases[] = {
        {buffer_u8, RValue(300), VALUE_INT32, 44},
        {buffer_s8, RValue(-128), VALUE_INT32, -128},
        {buffer_u16, RValue(65535), VALUE_INT32, 65535},
        {buffer_s16, RValue(-32768), VALUE_INT32, -32768},
        {buffer_u32, RValue(4294967295.0), VALUE_INT64, 4294967295.0},
        {buffer_u32, RValue(-1), VALUE_INT64, 4294967295.0},
        {buffer_s32, RValue(3e9), VALUE_INT32, -1294967296.0},
        {buffer_f16, RValue(1.5), VALUE_REAL, 1.5},
        {buffer_f32, RValue(0.1), VALUE_REAL, static_cast<double>(0.1f)},
        {buffer_f64, RValue(0.1), VALUE_REAL, 0.1},
        {buffer_bool, RValue(0.7), VALUE_INT32, 1},
        {buffer_bool, RValue(0.3), VALUE_INT32, 0},
        {buffer_u64, RValue(12345678901.0), VALUE_INT64, 12345678901.0},
    };
    for (const Case& entry : cases) {
        // A new buffer for each case starts at position 0 with alignment 1, so the position after
        // the write equals the size of the type, with no padding.
        Buffer_Standard buffer(16, buffer_fixed, 1);
        ASSERT_EQ(buffer.Write(entry.type, entry.written), BUFFER_OK) << entry.type;
        EXPECT_EQ(buffer.position, IBuffer_TypeSize(entry.type));
        buffer.Seek(buffer_seek_start, 0);
        RValue read;
        ASSERT_EQ(buffer.Read(entry.type, &read), BUFFER_OK);
        EXPECT_EQ(read.Kind(), entry.kind) << entry.type;
        // The kind decides which member holds the number; all three are brought to double so that
        // one expected column serves every case.
        const double number = read.Kind() == VALUE_INT32 ? read.v32
            : read.Kind() == VALUE_INT64                 ? static_cast<double>(read.v64)
                                                         : read.val;
        EXPECT_EQ(number, entry.expected) << entry.type;
    }
}

TEST(IBufferValues, BytesAreLittleEndian)
{
    Buffer_Standard buffer(8, buffer_fixed, 1);
    buffer.Write(buffer_u32, RValue(0x11223344));
    buffer.Write(buffer_s16, RValue(-2));
    // The low byte comes first: 0x11223344 is stored as 44 33 22 11, and -2 as a 16-bit value is
    // 0xFFFE, stored as FE FF.
    const uint8_t expected[] = {0x44, 0x33, 0x22, 0x11, 0xFE, 0xFF};
    EXPECT_EQ(std::memcmp(buffer.data, expected, sizeof expected), 0);
    EXPECT_EQ(buffer.usedSize, 6);
}

TEST(IBufferValues, TextsAndTheirTerminators)
{
    Buffer_Standard buffer(16, buffer_fixed, 1);
    ASSERT_EQ(buffer.Write(buffer_string, Text("ab")), BUFFER_OK);
    // Two characters and the terminator make 3; the text write below adds only its two characters
    // and ends at 5.
    EXPECT_EQ(buffer.position, 3);
    ASSERT_EQ(buffer.Write(buffer_text, Text("cd")), BUFFER_OK);
    EXPECT_EQ(buffer.position, 5);

    buffer.Seek(buffer_seek_start, 0);
    RValue read;
    buffer.Read(buffer_string, &read);
    EXPECT_EQ(TextOf(read), "ab");
    // The text type wrote no terminator, yet reading it still steps over one.
    buffer.Read(buffer_text, &read);
    EXPECT_EQ(TextOf(read), "cd");
    EXPECT_EQ(buffer.position, 6);
}

TEST(IBufferValues, TextRunningToTheEndOfTheBuffer)
{
    Buffer_Standard buffer(3, buffer_fixed, 1);
    buffer.Write(buffer_text, Text("xyz"));
    buffer.Seek(buffer_seek_start, 0);
    RValue read;
    EXPECT_EQ(buffer.Read(buffer_string, &read), BUFFER_OK);
    EXPECT_EQ(TextOf(read), "xyz");
    // The step over the terminator is counted even though the buffer ends before one, so the
    // position lands at 4, one past the size of 3.
    EXPECT_EQ(buffer.position, 4);
}

TEST(IBufferValues, NativeStringHelpers)
{
    Buffer_Standard buffer(0, buffer_grow, 1);
    EXPECT_EQ(buffer.WriteString("level"), BUFFER_OK);
    EXPECT_EQ(buffer.WriteString(nullptr), BUFFER_OK);
    // WriteString must not leave its text behind in the buffer's scratch value.
    EXPECT_EQ(buffer.scratch.Kind(), VALUE_UNDEFINED);
    buffer.Seek(buffer_seek_start, 0);
    char* first = buffer.ReadString();
    char* second = buffer.ReadString();
    EXPECT_STREQ(first, "level");
    // A null text is not stored as an empty string: it reads back as the single byte 0x04.
    EXPECT_STREQ(second, "\x04");
    MEM_FREE(first);
    MEM_FREE(second);
}

TEST(IBufferValues, UnknownTypes)
{
    Buffer_Standard buffer(8, buffer_fixed, 1);
    // 14 is one past the highest type code, and 0 below is one before the lowest.
    EXPECT_EQ(buffer.Write(14, RValue(1)), BUFFER_UNKNOWN_TYPE);
    RValue read(5.0);
    EXPECT_EQ(buffer.Read(0, &read), BUFFER_UNKNOWN_TYPE);
    // A read of an unknown type still overwrites its output: the earlier 5.0 becomes a real 0.0.
    EXPECT_EQ(read.Kind(), VALUE_REAL);
    EXPECT_EQ(read.val, 0.0);
    EXPECT_EQ(IBuffer_TypeSize(buffer_string), 0);
    EXPECT_EQ(IBuffer_TypeSize(buffer_text), 0);
    EXPECT_EQ(IBuffer_TypeSize(99), 0);
}

// ---- Half floats ----

TEST(HalfFloat, FromFloat)
{
    struct Case {
        float value;
        uint16_t half;
    };
    const Case cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {65504.0f, 0x7BFF},
        {65520.0f, 0x7C00},  // rounds up into infinity
        {-70000.0f, 0xFC00},
        {INFINITY, 0x7C00},
        {NAN, 0x7E00},
        {1.0f + 1.0f / 2048, 0x3C01},  // a tie rounds away from zero
        {std::ldexp(1.0f, -14), 0x0400},
        {std::ldexp(1.0f, -24), 0x0001},
        {std::ldexp(1.5f, -24), 0x0001},  // subnormals truncate
        {std::ldexp(1.0f, -30), 0x0000},
        {-std::ldexp(1.0f, -30), 0x8000},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(Half_FromFloat(entry.value), entry.half) << entry.value;
}

TEST(HalfFloat, ToFloatIsExact)
{
    EXPECT_EQ(Half_ToFloat(0x3C00), 1.0f);
    EXPECT_EQ(Half_ToFloat(0x0001), std::ldexp(1.0f, -24));
    EXPECT_EQ(Half_ToFloat(0x03FF), std::ldexp(1023.0f, -24));
    EXPECT_EQ(Half_ToFloat(0x7BFF), 65504.0f);
    EXPECT_EQ(Half_ToFloat(0xFC00), -INFINITY);
    EXPECT_TRUE(std::isnan(Half_ToFloat(0x7E00)));
    EXPECT_TRUE(std::signbit(Half_ToFloat(0x8000)));
    // Every finite half survives the round trip.
    for (uint32_t half = 0; half < 0x10000; ++half) {
        // An exponent of all ones marks infinities and NaNs, which are left out here.
        if ((half & 0x7C00) != 0x7C00) {
            EXPECT_EQ(Half_FromFloat(Half_ToFloat(static_cast<uint16_t>(half))), half);
        }
    }
}

// ---- Kinds, alignment and positions ----

TEST(IBufferStream, FixedBufferAlignsAndRefusesWhatDoesNotFit)
{
    Buffer_Standard buffer(4, buffer_fixed, 4);
    EXPECT_EQ(buffer.Write(buffer_u8, RValue(1)), BUFFER_OK);
    // The byte leaves the position at 1, alignment moves it to 4, and no room is left there. The
    // refused write does not undo that move, so the position stays at 4.
    EXPECT_EQ(buffer.Write(buffer_s32, RValue(2)), BUFFER_NO_ROOM);
    EXPECT_EQ(buffer.position, 4);
    RValue read;
    // Running past the end returns the same code as an unknown type; the output tells them apart,
    // -3 here against 0 for an unknown type.
    EXPECT_EQ(buffer.Read(buffer_u8, &read), BUFFER_UNKNOWN_TYPE);
    EXPECT_EQ(read.val, BUFFER_READ_PAST_END);
}

TEST(IBufferStream, WrapBufferKeepsItsAlignmentAcrossTheEnd)
{
    Buffer_Standard buffer(6, buffer_wrap, 4);
    ASSERT_EQ(buffer.Write(buffer_s32, RValue(0x04030201)), BUFFER_OK);
    ASSERT_EQ(buffer.Write(buffer_s32, RValue(0x08070605)), BUFFER_OK);
    // The second value starts at offset 4, puts 05 06 at the end and 07 08 at offsets 0 and 1. One
    // pass over the end gives 6 mod 4 = 2.
    EXPECT_EQ(buffer.wrapPhase, 2);
    EXPECT_EQ(buffer.position, 2);
    const uint8_t afterTwo[] = {0x07, 0x08, 0x03, 0x04, 0x05, 0x06};
    EXPECT_EQ(std::memcmp(buffer.data, afterTwo, 6), 0);

    // Stream offset 8: buffer offsets 2-5.
    ASSERT_EQ(buffer.Write(buffer_s32, RValue(0x0C0B0A09)), BUFFER_OK);
    const uint8_t afterThree[] = {0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C};
    EXPECT_EQ(std::memcmp(buffer.data, afterThree, 6), 0);
    EXPECT_EQ(buffer.position, 0);
    // The third value ends exactly at 6, which counts as a second pass: 2 x 6 = 12, and 12 mod 4 =
    // 0.
    EXPECT_EQ(buffer.wrapPhase, 0);
    EXPECT_EQ(buffer.usedSize, 6);

    // Reading follows the same stream.
    buffer.Seek(buffer_seek_start, 4);
    RValue read;
    ASSERT_EQ(buffer.Read(buffer_u16, &read), BUFFER_OK);
    EXPECT_EQ(read.v32, 0x0C0B);
    // Stream offset 6 aligns to 8, which is buffer offset 2 after the wrap.
    ASSERT_EQ(buffer.Read(buffer_s32, &read), BUFFER_OK);
    EXPECT_EQ(read.v32, 0x0C0B0A09);
    EXPECT_EQ(buffer.position, 0);
}

TEST(IBufferStream, GrowBufferDoublesUntilTheValueFits)
{
    Buffer_Standard buffer(0, buffer_grow, 1);
    ASSERT_EQ(buffer.Write(buffer_u8, RValue(7)), BUFFER_OK);
    EXPECT_EQ(buffer.size, 4);
    buffer.Seek(buffer_seek_start, 4);
    ASSERT_EQ(buffer.Write(buffer_text, Text("abcde")), BUFFER_OK);
    // The text needs 4 + 5 = 9 bytes, so the size doubles from 4 to 8 to 16, while the used size
    // stops at 9.
    EXPECT_EQ(buffer.size, 16);
    EXPECT_EQ(buffer.data[0], 7);
    EXPECT_EQ(std::memcmp(buffer.data + 4, "abcde", 5), 0);
    EXPECT_EQ(buffer.usedSize, 9);
}

TEST(IBufferStream, SeekBases)
{
    Buffer_Standard buffer(10, buffer_fixed, 1);
    // An end seek subtracts its offset: 10 - 3 = 7. With 50 the result would be -40 and is held at
    // 0.
    EXPECT_EQ(buffer.Seek(buffer_seek_end, 3), 7);
    EXPECT_EQ(buffer.Seek(buffer_seek_start, -5), 0);
    EXPECT_EQ(buffer.Seek(buffer_seek_relative, -3), 0);
    EXPECT_EQ(buffer.Seek(buffer_seek_relative, 25), 25);
    // An unknown base leaves the position where it was.
    EXPECT_EQ(buffer.Seek(7, 1), 25);
    EXPECT_EQ(buffer.Seek(buffer_seek_end, 50), 0);

    Buffer_Standard wrap(6, buffer_wrap, 4);
    // 8 passes the end of 6 once, giving position 2 and phase 6 mod 4 = 2. Seeking back by 8 must
    // undo both, or later values would align differently.
    EXPECT_EQ(wrap.Seek(buffer_seek_relative, 8), 2);
    EXPECT_EQ(wrap.wrapPhase, 2);
    EXPECT_EQ(wrap.Seek(buffer_seek_relative, -8), 0);
    EXPECT_EQ(wrap.wrapPhase, 0);
}

TEST(IBufferStream, ResizeBelowThePositionRestartsTheStream)
{
    Buffer_Standard buffer(8, buffer_fixed, 1);
    buffer.Write(buffer_f64, RValue(1.0));
    EXPECT_EQ(buffer.Resize(4), 4);
    EXPECT_EQ(buffer.position, 0);
    EXPECT_EQ(buffer.usedSize, 4);
    // Resize returns the bytes kept, the smaller of the old and new sizes: 4 here, although the
    // new size is 16.
    EXPECT_EQ(buffer.Resize(16), 4);
    for (int offset = 4; offset < 16; ++offset)
        EXPECT_EQ(buffer.data[offset], 0);
}

TEST(IBufferStream, GrowBufferWrittenALittleAtATimeKeepsItsExactSizeAndMovesSeldom)
{
    Buffer_Standard buffer(0, buffer_grow, 1);
    // Collects the distinct block addresses; doubling the room from 10 to 10240 bytes takes about
    // ten moves, whereas growing by one line at a time could take a thousand.
    std::set<const uint8_t*> blocks;
    for (int line = 0; line < 1000; ++line) {
        ASSERT_EQ(buffer.WriteBytes("0123456789", 1, 10), 10);
        ASSERT_EQ(buffer.size, (line + 1) * 10) << "the size is what was written";
        blocks.insert(buffer.data);
    }
    EXPECT_LT(blocks.size(), 20u) << "the bytes move a logarithmic number of times";
    EXPECT_EQ(std::memcmp(buffer.data + 9990, "0123456789", 10), 0);

    // The room doubled up to 10240 bytes; whatever lies in it must not show once the size takes it in.
    std::memset(buffer.data + 10000, 0xAB, 5);
    EXPECT_EQ(buffer.Resize(10005), 10000);
    for (int offset = 10000; offset < 10005; ++offset)
        EXPECT_EQ(buffer.data[offset], 0) << "room taken into the size reads as zero";
    EXPECT_EQ(buffer.Resize(5), 5);
    EXPECT_EQ(std::memcmp(buffer.data, "01234", 5), 0);
}

TEST(IBufferStream, WriteRaw)
{
    Buffer_Standard wrap(4, buffer_wrap, 1);
    // s8 is as wide as u8, yet the raw write refuses it.
    EXPECT_EQ(wrap.WriteRaw(buffer_s8, "ab", 2), BUFFER_TYPE_NOT_ALLOWED);
    // Five bytes would overwrite their own start in a wrap buffer of 4, so the block is refused as
    // a whole.
    EXPECT_EQ(wrap.WriteRaw(buffer_u8, "abcde", 5), BUFFER_NO_ROOM);

    Buffer_Standard grow(4, buffer_grow, 1);
    EXPECT_EQ(grow.WriteRaw(buffer_u8, "abcdefghijk", 11), BUFFER_OK);
    // A raw write grows to exactly 11 bytes, unlike the doubling of a typed Write.
    EXPECT_EQ(grow.size, 11);
    EXPECT_EQ(grow.position, 11);
}

TEST(IBufferStream, PeekAndPokeLeaveThePosition)
{
    Buffer_Standard wrap(4, buffer_wrap, 1);
    // The low byte AA goes to offset 3 and BB wraps to offset 0. Peek at 7 finds the same value,
    // since 7 mod 4 = 3.
    wrap.Poke(3, buffer_u16, RValue(0xBBAA));
    EXPECT_EQ(wrap.data[3], 0xAA);
    EXPECT_EQ(wrap.data[0], 0xBB);
    EXPECT_EQ(wrap.usedSize, 4);
    RValue read;
    wrap.Peek(7, buffer_u16, &read);
    EXPECT_EQ(read.v32, 0xBBAA);
    EXPECT_EQ(wrap.position, 0);

    Buffer_Standard grow(4, buffer_grow, 1);
    // A u16 at offset 3 needs 5 bytes. Poke does not grow even a grow buffer, so size and used
    // size stay as they were.
    grow.Poke(3, buffer_u16, RValue(1));
    EXPECT_EQ(grow.size, 4);
    EXPECT_EQ(grow.usedSize, 0);
    // Unlike Read, Peek outside the buffer leaves the output alone, so a caller sees whatever it
    // held before.
    RValue untouched(9.0);
    grow.Peek(3, buffer_u16, &untouched);
    grow.Peek(-1, buffer_u8, &untouched);
    EXPECT_EQ(untouched.val, 9.0);
}

TEST(IBufferStream, FastBufferMovesBytesOnly)
{
    Buffer_Fast buffer(2, buffer_fast, 1);
    EXPECT_EQ(buffer.Write(buffer_u16, RValue(1)), BUFFER_TYPE_NOT_ALLOWED);
    EXPECT_EQ(buffer.Write(buffer_u8, RValue(200)), BUFFER_OK);
    EXPECT_EQ(buffer.Write(buffer_u8, RValue(201)), BUFFER_OK);
    EXPECT_EQ(buffer.Write(buffer_u8, RValue(202)), BUFFER_NO_ROOM);
    buffer.Seek(buffer_seek_start, 0);
    RValue read;
    ASSERT_EQ(buffer.Read(buffer_u8, &read), BUFFER_OK);
    // The fast kind reads a u8 as a real, where the standard kind gives an int32.
    EXPECT_EQ(read.Kind(), VALUE_REAL);
    EXPECT_EQ(read.val, 200.0);
    buffer.Peek(1, buffer_u8, &read);
    EXPECT_EQ(read.val, 201.0);
}

TEST(IBufferStream, BlockHelpersContinueRoundAWrapBuffer)
{
    Buffer_Standard wrap(4, buffer_wrap, 1);
    wrap.Seek(buffer_seek_start, 3);
    EXPECT_EQ(wrap.WriteBytes("abcdef", 1, 6), 6);
    // From offset 3, a lands at 3, b to e at 0 to 3, and f at 0 again, so later bytes replace a
    // and b.
    EXPECT_EQ(std::memcmp(wrap.data, "fcde", 4), 0);
    EXPECT_EQ(wrap.position, 1);
    char out[6];
    wrap.Seek(buffer_seek_start, 2);
    // The result counts bytes, not elements: 3 elements of 2 bytes give 6.
    EXPECT_EQ(wrap.ReadBytes(out, 2, 3), 6);
    EXPECT_EQ(std::memcmp(out, "defcde", 6), 0);

    Buffer_Standard fixed(4, buffer_fixed, 1);
    fixed.Seek(buffer_seek_start, 2);
    // A fixed buffer takes the part that fits, 4 - 2 = 2 bytes, and reports it. The position is
    // then at the end, so the next read returns 0.
    EXPECT_EQ(fixed.WriteBytes("abcdef", 1, 6), 2);
    EXPECT_EQ(fixed.ReadBytes(out, 1, 1), 0);

    Buffer_Standard grow(0, buffer_grow, 1);
    grow.Seek(buffer_seek_start, 3);
    EXPECT_EQ(grow.WriteBytes("xy", 1, 2), 2);
    // The seek went past the size of 0, and the write grows the buffer to exactly 3 + 2 = 5.
    EXPECT_EQ(grow.size, 5);
}

TEST(IBufferConstruction, AlignmentAndAdoptedMemory)
{
    Buffer_Standard buffer(10, buffer_fixed, 5);
    EXPECT_EQ(buffer.alignment, 8);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.data) % 8, 0u);
    Buffer_Standard huge(1, buffer_fixed, 5000);
    EXPECT_EQ(huge.alignment, 1024);

    uint8_t block[4] = {1, 2, 3, 4};
    // The block lives on the stack, so owns must be false or the destructor would free it. It is
    // declared before the buffer and therefore outlives it.
    Buffer_Standard adopted(block, 4, buffer_fixed, 1, false);
    RValue read;
    adopted.Peek(2, buffer_u8, &read);
    EXPECT_EQ(read.v32, 3);

    Buffer_Standard empty;
    EXPECT_EQ(empty.kind, buffer_grow);
    EXPECT_EQ(empty.size, 0);
}
