/*
 * Checks the buffer's compression against zlib itself: what Compress gives is inflated by
 * uncompress, and what compress gives is inflated by Decompress. Generated bytes go into a buffer
 * and are compared after the round trip. Further tests cover the limit on inflated size, measured
 * through the memory manager's counters, and streams that are malformed or cut short. Blocks
 * returned by the buffer calls are released here with MEM_FREE.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_InflateBomb_test.h"
#include "Files/Buffer/IBuffer.h"

namespace {

// Text-like bytes with repeats, so compression has something to find.
std::vector<uint8_t> SampleBytes(size_t length)
{
    // The fixed seed gives the same letters, a to f, on every run, so a failure can be repeated.
    std::mt19937 generator(7);
    std::vector<uint8_t> bytes(length);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>('a' + generator() % 6);
    return bytes;
}

// A grow buffer holding the zlib stream of the bytes.
void FillCompressed(Buffer_Standard& buffer, const std::vector<uint8_t>& bytes)
{
    uLongf compressedLength = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> compressed(compressedLength);
    // A fatal assertion returns from the function it is in, so this helper has to be void and
    // fills the buffer by reference.
    ASSERT_EQ(compress(compressed.data(), &compressedLength, bytes.data(), static_cast<uLong>(bytes.size())), Z_OK);
    buffer.WriteRaw(buffer_u8, compressed.data(), static_cast<int>(compressedLength));
}

}  // namespace

TEST(BufferCompress, OutputInflatesWithZlib)
{
    for (int length : {1, 10, 99, 4096, 100000}) {
        const std::vector<uint8_t> bytes = SampleBytes(static_cast<size_t>(length));
        Buffer_Standard buffer(length, buffer_fixed, 1);
        buffer.WriteRaw(buffer_u8, bytes.data(), length);
        int compressedLength = 0;
        uint8_t* compressed = buffer.Compress(0, -1, &compressedLength);
        ASSERT_NE(compressed, nullptr) << length;
        std::vector<uint8_t> inflated(static_cast<size_t>(length));
        uLongf inflatedLength = static_cast<uLongf>(length);
        // The room offered is exactly the original length, so a stream that inflated to more would
        // fail here instead of being cut.
        EXPECT_EQ(uncompress(inflated.data(), &inflatedLength, compressed, static_cast<uLong>(compressedLength)), Z_OK);
        EXPECT_EQ(inflated, bytes) << length;
        MEM_FREE(compressed);
    }
    // Nothing is written to these 8 bytes, so the used part is empty and there is no region to
    // compress.
    Buffer_Standard unused(8, buffer_fixed, 1);
    int length = -1;
    EXPECT_EQ(unused.Compress(0, -1, &length), nullptr);
}

TEST(BufferCompress, ZlibStreamsDecompress)
{
    // Text-like bytes, and zeros that inflate a thousandfold.
    for (const std::vector<uint8_t>& bytes : {SampleBytes(50000), std::vector<uint8_t>(4 << 20)}) {
        Buffer_Standard buffer(0, buffer_grow, 1);
        FillCompressed(buffer, bytes);
        int length = 0;
        // The zeros' stream is a few KiB, so the first block is about 8 KiB and has to be enlarged
        // repeatedly on the way to 4 MiB.
        uint8_t* inflated = buffer.Decompress(&length);
        ASSERT_NE(inflated, nullptr);
        ASSERT_EQ(length, static_cast<int>(bytes.size()));
        EXPECT_EQ(std::memcmp(inflated, bytes.data(), bytes.size()), 0);
        MEM_FREE(inflated);
    }
}

// 64 MiB of zeros, a 64 KiB stream: a limit below what it inflates to refuses it before the block
// grows past the limit (the refusals first, while the peak is below the stream's size), a limit it
// just fills takes it.
TEST(BufferCompress, AStreamPastTheLimitIsRefusedBeforeItsMemoryIsTaken)
{
    constexpr int64_t INFLATED = int64_t{64} << 20;
    Buffer_Standard buffer(0, buffer_grow, 1);
    FillCompressed(buffer, std::vector<uint8_t>(static_cast<size_t>(INFLATED)));
    struct Case {
        int64_t limit;
        bool taken;
    };
    // Decompress allows itself one byte more than the limit and refuses once that byte is filled.
    // With INFLATED - 1 the last zero fills it; with INFLATED it stays unused and the stream is
    // taken.
    for (const Case c : {Case{0, false}, Case{1 << 20, false}, Case{INFLATED - 1, false}, Case{INFLATED, true}}) {
        const int64_t before = MemoryStat("totalUsed") + MemoryStat("free");
        const int64_t peakBefore = MemoryStat("peakUsage");
        int length = -1;
        uint8_t* inflated = buffer.Decompress(&length, c.limit);
        EXPECT_EQ(inflated != nullptr, c.taken) << c.limit;
        if (inflated != nullptr) {
            EXPECT_EQ(length, INFLATED);
            MEM_FREE(inflated);
        }
        // The peak may already be higher from earlier work, hence the max; otherwise the block may
        // add at most the limit and its one extra byte.
        EXPECT_LE(MemoryStat("peakUsage"), std::max(peakBefore, before + c.limit + 1)) << c.limit;
    }
}

TEST(BufferCompress, BadAndTruncatedStreamsGiveNothing)
{
    Buffer_Standard garbage(16, buffer_fixed, 1);
    garbage.WriteRaw(buffer_u8, "not a zlib strm", 15);
    int length = -1;
    EXPECT_EQ(garbage.Decompress(&length), nullptr);

    const std::vector<uint8_t> bytes = SampleBytes(1000);
    uLongf compressedLength = compressBound(1000);
    std::vector<uint8_t> compressed(compressedLength);
    compress(compressed.data(), &compressedLength, bytes.data(), 1000);
    Buffer_Standard truncated(0, buffer_grow, 1);
    // A zlib stream ends in a 4-byte checksum, so cutting 6 bytes also removes the last 2 of the
    // compressed data.
    truncated.WriteRaw(buffer_u8, compressed.data(), static_cast<int>(compressedLength) - 6);
    EXPECT_EQ(truncated.Decompress(&length), nullptr);
    // The length is written on success alone, so it still holds -1 after both failures.
    EXPECT_EQ(length, -1);
}
