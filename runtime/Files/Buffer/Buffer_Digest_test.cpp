/*
 * Checks the buffer's digests, CRC and base64 against outside referees and known values. Random
 * bytes fill a buffer, a region is digested, and the same region, copied out by Bytes, is given to
 * md5sum, sha1sum or python3 through a temporary file. The comparisons therefore need those
 * programs and a writable /tmp. Wrapping, clipped and empty regions are covered as well.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "Files/Buffer/IBuffer.h"

namespace {

std::string TextOf(const RValue& value)
{
    // A result of another kind becomes a marker that no digest equals, so the comparison fails
    // with a readable message.
    return value.Kind() == VALUE_STRING ? RValue::GetText(&value) : "<not a string>";
}

// The first word of a coreutils digest program's output for the bytes.
std::string CoreutilsDigest(const char* program, const std::string& bytes)
{
    // mkstemp replaces the X's in place, so the path has to be a writable array.
    char path[] = "/tmp/vornalt_buffer_digest_XXXXXX";
    const int descriptor = mkstemp(path);
    FILE* file = fdopen(descriptor, "wb");
    fwrite(bytes.data(), 1, bytes.size(), file);
    // Closing flushes the bytes before the program opens the path, and closes the descriptor too,
    // as fdopen handed it to the stream.
    fclose(file);
    FILE* pipe = popen((std::string(program) + " " + path).c_str(), "r");
    char line[256] = {};
    EXPECT_NE(fgets(line, sizeof line, pipe), nullptr);
    pclose(pipe);
    std::remove(path);
    const std::string text(line);
    return text.substr(0, text.find(' '));
}

// zlib.crc32 of the bytes, computed by python3.
uint32_t PythonCrc32(const std::string& bytes)
{
    char path[] = "/tmp/vornalt_buffer_crc_XXXXXX";
    const int descriptor = mkstemp(path);
    FILE* file = fdopen(descriptor, "wb");
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    FILE* pipe
        = popen((std::string("python3 -c 'import sys,zlib;print(zlib.crc32(open(sys.argv[1],\"rb\").read()))' ") + path)
                    .c_str(),
            "r");
    char line[64] = {};
    EXPECT_NE(fgets(line, sizeof line, pipe), nullptr);
    pclose(pipe);
    std::remove(path);
    // A CRC can reach 4294967295, past a signed 32-bit integer, so it is parsed as unsigned.
    return static_cast<uint32_t>(std::strtoul(line, nullptr, 10));
}

// Fill writes straight into data without moving the position or the used size, which suits digests
// because they cover the whole size. Bytes is the plain model of a wrapping region: it takes the
// index modulo the size, so its offset must not be negative.
class RandomBuffer : public ::testing::Test {
protected:
    void Fill(IBuffer* buffer)
    {
        std::mt19937 generator(99);
        for (int index = 0; index < buffer->size; ++index)
            buffer->data[index] = static_cast<uint8_t>(generator());
    }
    std::string Bytes(const IBuffer& buffer, int offset, int count)
    {
        std::string bytes;
        for (int index = 0; index < count; ++index)
            bytes += static_cast<char>(buffer.data[(offset + index) % buffer.size]);
        return bytes;
    }
};

}  // namespace

TEST(BufferChecksum, Crc32OfAbcIsTheRegisterBeforeInversion)
{
    Buffer_Standard buffer(3, buffer_fixed, 1);
    buffer.WriteRaw(buffer_u8, "abc", 3);
    RValue crc;
    buffer.CRC32(&crc, 0, -1);
    EXPECT_EQ(crc.Kind(), VALUE_REAL);
    EXPECT_EQ(crc.val, 3403398717.0);

    // Starting at offset 1, "cab" is read as a, b and then c from the front, so the result equals
    // that of "abc".
    Buffer_Standard wrap(3, buffer_wrap, 1);
    wrap.WriteRaw(buffer_u8, "cab", 3);
    wrap.CRC32(&crc, 1, 3);
    EXPECT_EQ(crc.val, 3403398717.0);

    Buffer_Standard empty(0, buffer_grow, 1);
    empty.CRC32(&crc, 0, -1);
    // With no bytes the register keeps its starting value, all 32 bits set.
    EXPECT_EQ(crc.val, 4294967295.0);
}

using BufferDigests = RandomBuffer;

TEST_F(BufferDigests, AgreeWithCoreutils)
{
    Buffer_Standard buffer(5000, buffer_fixed, 1);
    Fill(&buffer);
    RValue md5, sha1;
    buffer.MD5(&md5, 100, 3000);
    buffer.SHA1(&sha1, 100, 3000);
    const std::string region = Bytes(buffer, 100, 3000);
    EXPECT_EQ(TextOf(md5), CoreutilsDigest("md5sum", region));
    EXPECT_EQ(TextOf(sha1), CoreutilsDigest("sha1sum", region));

    // A count past the end of a fixed buffer is cut at the end.
    buffer.MD5(&md5, 4990, 100);
    // From 4990 to the end at 5000 there are 10 bytes.
    EXPECT_EQ(TextOf(md5), CoreutilsDigest("md5sum", Bytes(buffer, 4990, 10)));
}

TEST_F(BufferDigests, GoRoundAWrapBuffer)
{
    Buffer_Standard wrap(1000, buffer_wrap, 1);
    Fill(&wrap);
    RValue md5, sha1;
    // Offset -300 is offset 700; 2500 bytes go round more than twice.
    wrap.MD5(&md5, -300, 2500);
    wrap.SHA1(&sha1, -300, 2500);
    // The region is the 300 bytes from 700 to the end, two full turns, and the first 200 bytes.
    const std::string region = Bytes(wrap, 700, 2500);
    EXPECT_EQ(TextOf(md5), CoreutilsDigest("md5sum", region));
    EXPECT_EQ(TextOf(sha1), CoreutilsDigest("sha1sum", region));

    // The register runs on over the pieces; python's zlib referees (its value is the inversion).
    RValue crc;
    wrap.CRC32(&crc, -300, 2500);
    // CRC32 leaves out the final inversion that zlib applies, so flipping all the bits makes the
    // two comparable.
    EXPECT_EQ(static_cast<uint32_t>(crc.val) ^ 0xFFFFFFFFu, PythonCrc32(region));
}

TEST(BufferDigestEdges, EmptyRegionsAndEmptyBuffers)
{
    Buffer_Standard buffer(8, buffer_fixed, 1);
    RValue md5;
    buffer.MD5(&md5, 0, 0);
    // The MD5 of no bytes: a zero count on a buffer that has a size still gives a digest.
    EXPECT_EQ(TextOf(md5), "d41d8cd98f00b204e9800998ecf8427e");

    Buffer_Standard empty(0, buffer_grow, 1);
    RValue untouched(5.0);
    empty.MD5(&untouched, 0, -1);
    // MD5 returns early on a buffer of size 0, so the real passed in keeps its kind.
    EXPECT_EQ(untouched.Kind(), VALUE_REAL);
    RValue sha1;
    empty.SHA1(&sha1, 0, -1);
    EXPECT_EQ(TextOf(sha1), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(BufferBase64, EncodesTheUsedPartAndDecodesIntoPlace)
{
    Buffer_Standard buffer(16, buffer_fixed, 1);
    buffer.WriteRaw(buffer_u8, "Vornalt", 7);
    RValue text;
    buffer.Base64Encode(&text, 0, -1);
    EXPECT_EQ(TextOf(text), "Vm9ybmFsdA==");
    buffer.Base64Encode(&text, 3, 2);
    // Offset 3 for 2 bytes is "na", and the single = pads the two bytes to a full group.
    EXPECT_EQ(TextOf(text), "bmE=");

    Buffer_Standard grow;
    EXPECT_TRUE(grow.Base64Decode("Vm9ybmFsdA==", 2, -1));
    // Two bytes before the destination offset and 7 decoded ones make 9.
    EXPECT_EQ(grow.size, 9);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(grow.data) + 2, 7), "Vornalt");
    EXPECT_FALSE(grow.Base64Decode("", 0, -1));
    EXPECT_FALSE(grow.Base64Decode(nullptr, 0, -1));
}
