/*
 * Compares the CRC functions with known values, then checks empty input and input fed in pieces.
 */
#include "Files/Support/Support_CRC32.h"

#include <gtest/gtest.h>

// Reference values: zlib's CRC-32 with its final inversion undone.
TEST(CRC32, MatchesStandardCrcWithoutFinalInversion)
{
    CRC32_InitTable();
    EXPECT_EQ(CRC32_String("abc"), 0xCADBBE3Du);
    EXPECT_EQ(CRC32_String("123456789"), 0x340BC6D9u);
    EXPECT_EQ(CRC32_Bytes("abc", 3), CRC32_String("abc"));
}

TEST(CRC32, BytesIncludeNulAndHighBytes)
{
    // The embedded NUL shows that the length, not a terminator, ends the data, and 0xFF would
    // expose a sign-extended byte.
    const unsigned char bytes[] = {'a', 0, 'b', 0xFF};
    EXPECT_EQ(CRC32_Bytes(bytes, 4), 0x27E8562Du);
}

TEST(CRC32, EmptyInputsGiveStartValue)
{
    EXPECT_EQ(CRC32_String(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_String(""), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_Bytes("abc", 0), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_Bytes("abc", -5), 0xFFFFFFFFu);
}

TEST(CRC32, RunningFormOverPiecesEqualsOneCall)
{
    const char text[] = "123456789";
    // Splits 0 and 9 leave one piece empty, which must not disturb the register.
    for (int split = 0; split <= 9; ++split) {
        const uint32_t first = CRC32_Update(0xFFFFFFFFu, text, split);
        EXPECT_EQ(CRC32_Update(first, text + split, 9 - split), 0x340BC6D9u) << split;
    }
    // An arbitrary register tells "returned unchanged" apart from "reset to the start value".
    EXPECT_EQ(CRC32_Update(0x12345678u, text, 0), 0x12345678u);
    EXPECT_EQ(CRC32_Update(0x12345678u, text, -1), 0x12345678u);
}
