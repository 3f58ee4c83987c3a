/*
 * Checks block copies and region fills on fixed, growing and wrapping buffers by comparing the
 * stored bytes, size, used size and position after each call. Small buffers are filled through
 * WriteBytes or directly through data, copied or filled once, and then compared byte for byte.
 * Writing through data leaves the used size alone, which the tests on unwritten sources and on
 * fills rely on.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Files/Buffer/IBuffer.h"

namespace {

void WriteBytes(IBuffer* buffer, const char* bytes)
{
    // strlen leaves the terminating 0 out, and the position ends just after the text. A fixed or
    // wrap buffer refuses a text longer than its size, so the text has to fit.
    buffer->WriteRaw(buffer_u8, bytes, static_cast<int>(std::strlen(bytes)));
}

std::vector<uint8_t> Contents(const IBuffer& buffer)
{
    return std::vector<uint8_t>(buffer.data, buffer.data + buffer.size);
}

}  // namespace

TEST(BufferCopy, GrowBufferGrowsToExactlyTheEndOfTheCopy)
{
    Buffer_Standard source(8, buffer_fixed, 1);
    WriteBytes(&source, "abcdefgh");
    Buffer_Standard destination(2, buffer_grow, 1);
    // The end of the copy is 3 + 5 = 8, and the size becomes just that, whatever room the
    // allocation has beyond it.
    source.Copy(2, 5, &destination, 3);
    EXPECT_EQ(destination.size, 8);
    EXPECT_EQ(std::memcmp(destination.data + 3, "cdefg", 5), 0);
    EXPECT_EQ(destination.usedSize, 8);
    EXPECT_EQ(destination.position, 0);
}

TEST(BufferCopy, GrowingMovesNoPositionAndMarksOnlyTheWrittenBytesUsed)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>("abcdef");
    // Positions below the old end, between the ends, and past the new end all stay where they are.
    for (const int position : {1, 5, 8, 200}) {
        Buffer_Standard destination(2, buffer_grow, 1);
        // A seek from the start is bounded only below, so 200 is accepted in a buffer of two
        // bytes.
        destination.Seek(buffer_seek_start, position);
        IBuffer_CopyMemory(&destination, bytes, 6, 0, 6, 2, true, false, false);
        EXPECT_EQ(destination.size, 8) << position;
        EXPECT_EQ(destination.position, position);
        EXPECT_EQ(destination.usedSize, 8) << position;
        EXPECT_EQ(std::memcmp(destination.data + 2, "abcdef", 6), 0) << position;
    }
    // Growing to reach an offset without a byte to write: larger, but nothing more is used.
    Buffer_Standard destination(2, buffer_grow, 1);
    destination.Seek(buffer_seek_start, 5);
    IBuffer_CopyMemory(&destination, bytes, 6, 0, 0, 10, true, false, false);
    EXPECT_EQ(destination.size, 10);
    EXPECT_EQ(destination.position, 5);
    // Offset 10 equals the new size, so the call returns -1 after growing and marks nothing.
    // Resize alone would have raised the used size to the position, 5; the copy puts back the 0 it
    // saved.
    EXPECT_EQ(destination.usedSize, 0);
}

TEST(BufferCopy, UnwrittenSourceCopiesOnlyForANegativeCount)
{
    Buffer_Standard source(4, buffer_fixed, 1);
    source.data[0] = 9;
    Buffer_Standard destination(0, buffer_grow, 1);
    // The used size is still 0, so the smaller of 4 and 0 is 0 and Copy returns at once. With -1
    // the smaller is -1, which passes that test and then becomes the whole source size, 4.
    source.Copy(0, 4, &destination, 0);
    EXPECT_EQ(destination.size, 0);
    source.Copy(0, -1, &destination, 0);
    EXPECT_EQ(destination.size, 4);
    EXPECT_EQ(destination.data[0], 9);
}

TEST(BufferCopy, WrappingOnBothSides)
{
    Buffer_Standard source(4, buffer_wrap, 1);
    WriteBytes(&source, "abcd");
    Buffer_Standard destination(5, buffer_wrap, 1);
    source.Copy(3, 6, &destination, 4);
    // Source d a b c d a into destination offsets 4 0 1 2 3 4.
    EXPECT_EQ(std::memcmp(destination.data, "abcda", 5), 0);
    // The first piece ends at offset 5, and the highest end counts, not the last one.
    EXPECT_EQ(destination.usedSize, 5);

    Buffer_Standard fixed(3, buffer_fixed, 1);
    // Only two bytes fit from offset 1, so the count of 4 is cut to 2 and the copy ends at 3.
    // Offset 3 leaves no room at all and gives -1.
    EXPECT_EQ(IBuffer_CopyMemory(&fixed, source.data, 4, 0, 4, 1, false, false, false), 3);
    EXPECT_EQ(std::memcmp(fixed.data, "\0ab", 3), 0);
    EXPECT_EQ(IBuffer_CopyMemory(&fixed, source.data, 4, 0, 4, 3, false, false, false), -1);
}

TEST(BufferCopy, OntoItselfWhileGrowing)
{
    Buffer_Standard buffer(4, buffer_grow, 1);
    WriteBytes(&buffer, "wxyz");
    // The count becomes the source length passed in before the growth, 4, so the buffer grows to 4
    // + 4 = 8. The old bytes are set aside first, because growing frees the block they are read
    // from.
    buffer.Copy(0, -1, &buffer, 4);
    EXPECT_EQ(buffer.size, 8);
    EXPECT_EQ(std::memcmp(buffer.data, "wxyzwxyz", 8), 0);
}

TEST(BufferCopy, CopyOutOfABuffer)
{
    const uint8_t source[] = {1, 2, 3, 4};
    uint8_t destination[3] = {};
    EXPECT_EQ(IBuffer_CopyOut(destination, 3, source, 4, 2, 4, 0, true, true), 1);
    // 3 4 1 2 land at 0 1 2 0.
    EXPECT_EQ(destination[0], 2);
    EXPECT_EQ(destination[1], 4);
    EXPECT_EQ(destination[2], 1);
    EXPECT_EQ(IBuffer_CopyOut(destination, 3, source, 4, 0, 2, 3, false, false), -1);
}

TEST(BufferFill, AlignedValuesAndGaps)
{
    struct Case {
        int size;
        int alignment;
        int offset;
        int count;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        // Alignment 1: values at 0 and 4; the last two bytes cannot hold a whole value.
        {10, 1, 0, 10, {7, 0, 0, 0, 7, 0, 0, 0, 0xEE, 0xEE}},
        // Alignment 8: values at 0 and 8, zeroed gaps after each.
        {16, 8, 0, 16, {7, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}},
        // An unaligned start begins with a gap.
        {12, 4, 2, 10, {0xEE, 0xEE, 0, 0, 7, 0, 0, 0, 7, 0, 0, 0}},
    };
    for (const Case& entry : cases) {
        Buffer_Standard buffer(entry.size, buffer_fixed, entry.alignment);
        // A filler other than 0 tells bytes that were never written from gaps that were zeroed.
        std::memset(buffer.data, 0xEE, static_cast<size_t>(entry.size));
        // A stride of -1 selects the aligned mode, where the buffer's alignment places the values.
        buffer.Fill(entry.offset, entry.count, buffer_u32, RValue(7), -1, true);
        EXPECT_EQ(Contents(buffer), entry.expected) << entry.size << " " << entry.alignment;
        EXPECT_EQ(buffer.position, 0);
    }
}

TEST(BufferFill, StrideWrapAndUsedSize)
{
    Buffer_Standard strided(8, buffer_fixed, 1);
    strided.Fill(0, 7, buffer_u16, RValue(0x0201), 3, true);
    // Values at 0 and 3; one at 6 would pass the region's end.
    EXPECT_EQ(Contents(strided), (std::vector<uint8_t>{1, 2, 0, 1, 2, 0, 0, 0}));
    // The second value ends at 5 and its one-byte gap at 6, and gaps count as used.
    EXPECT_EQ(strided.usedSize, 6);

    Buffer_Standard wrap(6, buffer_wrap, 1);
    wrap.Fill(4, 4, buffer_u16, RValue(0x0201), -1, false);
    EXPECT_EQ(Contents(wrap), (std::vector<uint8_t>{1, 2, 0, 0, 1, 2}));
    EXPECT_EQ(wrap.usedSize, 6);

    Buffer_Standard untouched(4, buffer_fixed, 1);
    // Offset 4 is already past the last byte, and type 14 forms no bytes, so both calls return
    // before marking anything.
    untouched.Fill(4, 1, buffer_u8, RValue(1), -1, true);
    untouched.Fill(0, 4, 14, RValue(1), -1, true);
    EXPECT_EQ(untouched.usedSize, 0);
}
