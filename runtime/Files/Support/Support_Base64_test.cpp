/*
 * Checks encoding and decoding against a shared table of byte strings and their texts, then the
 * edge cases of each direction. The fixture swaps in an error reporter that collects messages, so
 * a raised error can be compared as text. Buffers are filled with a known character beforehand,
 * which makes untouched bytes visible.
 */
#include "Files/Support/Support_Base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Files/Value/Error.h"

namespace {

// Global because the reporter is a plain function with no access to the fixture; SetUp empties it
// for each test.
std::vector<std::string> g_Errors;
void RecordError(const char* text) { g_Errors.emplace_back(text); }

class Base64 : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Errors.clear();
        m_previous = Error_SetReporter(RecordError);
    }
    void TearDown() override { Error_SetReporter(m_previous); }

    // Decodes into a '#'-filled heap block of exactly size bytes (one byte, left alone, for size 0),
    // so a write past the buffer is caught; returns the whole block.
    static std::string Decode(const char* text, size_t size, bool terminate)
    {
        // For size 0 the decoder is still told 0, and the one byte allocated shows whether it
        // wrote anyway.
        const size_t blockSize = size ? size : 1;
        auto block = std::make_unique<unsigned char[]>(blockSize);
        std::memset(block.get(), '#', blockSize);
        Base64_DecodeToBuffer(text, size, block.get(), terminate);
        return std::string(reinterpret_cast<char*>(block.get()), blockSize);
    }

private:
    ErrorReporter m_previous = nullptr;
};

struct EncodeCase {
    // A std::string with its own length, since the data may contain NUL bytes.
    std::string bytes;
    const char* encoded;
};

// The lengths cover all three padding forms, and the last entry yields both '+' and '/', the two
// symbols outside letters and digits.
const EncodeCase g_EncodeCases[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foobar", "Zm9vYmFy"},
    {std::string("\0\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10), "AAECAwQFBgcICQ=="},
    {"\xFB\xFF", "+/8="},
};

}  // namespace

TEST_F(Base64, EncodesWithPaddingAndNul)
{
    for (const EncodeCase& c : g_EncodeCases) {
        // Exactly the text and its NUL, so the encoder must accept a buffer with nothing to spare.
        const size_t size = std::strlen(c.encoded) + 1;
        auto buffer = std::make_unique<char[]>(size);
        Base64_EncodeToBuffer(c.bytes.data(), static_cast<int>(c.bytes.size()), buffer.get(), size);
        EXPECT_STREQ(buffer.get(), c.encoded);
    }
    EXPECT_TRUE(g_Errors.empty());
}

TEST_F(Base64, EncodeIntoTooSmallBufferWritesNothingAndRaises)
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // The four characters of the text would fit, but the NUL makes it five.
    Base64_EncodeToBuffer("foo", 3, buffer, 4);
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(8, 'x'));
    ASSERT_EQ(g_Errors.size(), 1u);
    EXPECT_EQ(g_Errors[0],
        "base64_encode:: error too small a buffer passed in to base64_encode, encoded size 5, "
        "buffer size 4\n");
}

TEST_F(Base64, DecodedLengthIsWhatDecodingGives)
{
    // "Z" counts 0 because one character is less than a byte, and "Zm9vYg" counts 3 for the full
    // group plus 1 for the last two characters.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"Zg==", 1},
        {"Zm8=", 2},
        {"Zm9v", 3},
        {"Zm9vYmFy", 6},
        {"Zm9", 2},
        {"Z", 0},
        {"Zm9vYg", 4},
        {"Zm9vY!==", 3},
        // An early '=' or foreign character ends the data: the length is what decoding gives.
        {"Zg==Zm9vYmFy", 1},
        {"Zm9v\nYmFy", 3},
        {"Zm8=Zm9v", 2},
        {"=Zm9v", 0},
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(Base64_DecodedLength(text), length) << text;
}

TEST_F(Base64, DecodesWhatEncodes)
{
    for (const EncodeCase& c : g_EncodeCases) {
        const int length = Base64_DecodedLength(c.encoded);
        ASSERT_EQ(length, static_cast<int>(c.bytes.size())) << c.encoded;
        EXPECT_EQ(Decode(c.encoded, c.bytes.size() + 1, true), c.bytes + '\0') << c.encoded;
    }
}

TEST_F(Base64, DecodingStopsAtPaddingOrForeignCharacter)
{
    // The buffer has more room than the data needs, so the '#' left over shows where decoding
    // stopped.
    EXPECT_EQ(Decode("Zg==Zm9v", 4, false), "f###");
    EXPECT_EQ(Decode("Zm9v!Zm9v", 4, false), "foo#");
    EXPECT_EQ(Decode("Zm9", 3, false), "fo#");
}

TEST_F(Base64, DecodingDropsWhatDoesNotFit)
{
    EXPECT_EQ(Decode("Zm9vYmFy", 2, false), "fo");
    // One of the three places is kept for the NUL, so only two of the six bytes get through.
    EXPECT_EQ(Decode("Zm9vYmFy", 3, true), std::string("fo\0", 3));
    EXPECT_EQ(Decode("Zm9vYmFy", 1, true), std::string(1, '\0'));
    // With no room at all, not even the NUL may be written.
    EXPECT_EQ(Decode("Zm9vYmFy", 0, true), "#");
    EXPECT_EQ(Decode("Zm9vYmFy", 0, false), "#");
}

TEST_F(Base64, TerminatedDecodeOfExactSizeEndsInNul)
{
    // The size a caller computes: decoded length plus one for the NUL.
    EXPECT_EQ(Decode("Zm9vYmFy", 7, true), std::string("foobar\0", 7));
}
