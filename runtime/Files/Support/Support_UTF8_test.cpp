#include "Files/Support/Support_UTF8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

struct DecodeCase {
    const char* text;
    uint32_t codePoint;
    int length;
};

TEST(UTF8GetChar, DecodesEachSequenceLength)
{
    const DecodeCase cases[] = {
        {"A", 0x41, 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xE2\x82", 0x82 | (0x2 << 6), 2},  // cut short by the terminator: stops there
        {"\xF0", 0x0, 1},
    };
    for (const DecodeCase& c : cases) {
        const char* cursor = c.text;
        EXPECT_EQ(UTF8_GetChar(&cursor), c.codePoint) << c.text;
        EXPECT_EQ(cursor - c.text, c.length) << c.text;
    }
}

TEST(UTF8FindLastOf, FindsLastOfEitherCodePoint)
{
    const char* path = "C:\\games/\xE2\x82\xAC\\sub/file.txt";
    EXPECT_EQ(UTF8_FindLastOf(path, '\\', '/'), path + 16);
    EXPECT_EQ(UTF8_FindLastOf(path, '\\', '\\'), path + 12);
    EXPECT_EQ(UTF8_FindLastOf(path, 0x20AC, 0x20AC), path + 9);
    EXPECT_EQ(UTF8_FindLastOf("file.txt", '\\', '/'), nullptr);
}

TEST(UTF8GetChar, MalformedLeadBytesFollowTheLeadByteRule)
{
    const DecodeCase cases[] = {
        {"\x80x", 0x38, 2},                 // a stray continuation byte leads a two-byte step
        {"\xA0xy", 0x39 | (0x38 << 6), 3},  // bit 0x20 set: three bytes
        {"\xF8\x80\x80", 0x8 << 12, 3},     // 0xF8 is no four-byte lead: bit 0x20 decides
        {"\xC3", 0x3, 1},                   // cut short at once
        {"\xF0\x9F\x98", 0x1F618 >> 6, 3},
        {"", 0, 1},
    };
    for (const DecodeCase& c : cases) {
        const char* cursor = c.text;
        EXPECT_EQ(UTF8_GetChar(&cursor), c.codePoint) << c.length;
        EXPECT_EQ(cursor - c.text, c.length);
    }
}

TEST(UTF8PutChar, EncodesOneToFourBytes)
{
    struct Case {
        uint32_t codePoint;
        const char* bytes;
        int length;
    };
    const Case cases[] = {
        {0x41, "A", 1},
        {0xE9, "\xC3\xA9", 2},
        {0x20AC, "\xE2\x82\xAC", 3},
        {0x1F600, "\xF0\x9F\x98\x80", 4},
        {0, "", 1},
        {0xD800, "\xED\xA0\x80", 3},
    };
    for (const Case& c : cases) {
        char out[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
        char* cursor = out;
        UTF8_PutChar(&cursor, c.codePoint);
        ASSERT_EQ(cursor - out, c.length) << c.codePoint;
        EXPECT_EQ(memcmp(out, c.bytes, c.length), 0) << c.codePoint;
        const char* back = out;
        EXPECT_EQ(UTF8_GetChar(&back), c.codePoint);
    }
}

TEST(UTF8Length, CountsCodePointsAcrossWordBoundaries)
{
    EXPECT_EQ(UTF8_Length(""), 0);
    EXPECT_EQ(UTF8_Length("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 4);
    // Every start alignment and lengths past several words.
    alignas(8) char buffer[64];
    const char* pattern = "x\xC3\xA9";  // 2 code points in 3 bytes
    for (int start = 0; start < 8; ++start) {
        char* text = buffer + start;
        int bytes = 0;
        for (int repeat = 0; repeat < 15; ++repeat, bytes += 3)
            memcpy(text + bytes, pattern, 3);
        text[bytes] = '\0';
        EXPECT_EQ(UTF8_Length(text), 30) << start;
    }
}

TEST(UTF8Compare, BoundedAndCaseless)
{
    EXPECT_EQ(UTF8_CompareN("abcdef", "abcxyz", 3), 0);
    EXPECT_EQ(UTF8_CompareN("abcdef", "abcxyz", 4), 'd' - 'x');
    EXPECT_EQ(UTF8_CompareN("", "", 5), 0);
    EXPECT_EQ(UTF8_CompareN("ab", "ab", 9), 0);
    EXPECT_EQ(UTF8_CompareN("\xE2\x82\xAC", "\xC3\xA9", 1), 0x20AC - 0xE9);
    EXPECT_EQ(UTF8_CompareNoCase("Abc", "aBC"), 0);
    EXPECT_EQ(UTF8_CompareNoCase("abc", "abd"), -1);
    EXPECT_EQ(UTF8_CompareNoCase("ab", "abc"), -99);
    EXPECT_EQ(UTF8_CompareNoCase("", ""), 0);
    EXPECT_EQ(UTF8_CompareNoCase("\xC3\x80", "\xC3\xA0"), 0);  // À and à
}

// Each text sits in a buffer with bytes after its terminator, so a comparison that walked past the end
// would meet them and answer from them.
TEST(UTF8Compare, StopsAtTheEndOfEitherText)
{
    struct Case {
        const char* a;
        const char* b;
        int n;
        int compareN;
        int noCase;
    };
    const Case cases[] = {
        {"", "\xF0\x90\x80\x80", 4, -0x10000, -1},  // U+10000 lowers like NUL through its low 16 bits
        {"", "\xC0", 4, -1, -1},                    // a lead byte cut short decodes to 0
        {"\xC0", "", 4, 1, 1},
        {"ab", "ab\xC0\x80", 9, -1, -1},  // an overlong NUL
        {"ab", "ab", 9, 0, 0},
        {"", "", 3, 0, 0},
        {"a", "A", 1, 'a' - 'A', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.a << "\" \"" << c.b << '"');
        std::string a = std::string(c.a) + '\0' + "ZZZZZZZZ";
        std::string b = std::string(c.b) + '\0' + "zzzzzzzz";
        EXPECT_EQ(UTF8_CompareN(a.data(), b.data(), c.n), c.compareN);
        EXPECT_EQ(UTF8_CompareNoCase(a.data(), b.data()), c.noCase);
    }
}

TEST(UTF8FindLastOf, WalksBackOverMultiByteCharacters)
{
    const char* path = "dir/sub\\file";
    EXPECT_EQ(UTF8_FindLastOf(path, '/', '\\'), path + 7);
    const char* euro = "\xE2\x82\xAC/\xE2\x82\xAC";
    EXPECT_EQ(UTF8_FindLastOf(euro, 0x20AC, 0x20AC), euro + 4);
    EXPECT_EQ(UTF8_FindLastOf("", '/', '\\'), nullptr);
}

TEST(UTF8StepBack, StopsAtTheStart)
{
    const char* text = "\xF0\x9F\x98\x80"
                       "a";
    EXPECT_EQ(UTF8_StepBack(text, text + 5), text + 4);
    EXPECT_EQ(UTF8_StepBack(text, text + 4), text);
    EXPECT_EQ(UTF8_StepBack(text, text), text);
    const char* stray = "\x80\x80";
    EXPECT_EQ(UTF8_StepBack(stray, stray + 2), stray);
}

TEST(UTF8IsWhitespace, TheTrimSet)
{
    struct Case {
        const char* text;
        bool whitespace;
    };
    const Case cases[] = {
        {" ", true},
        {"\t", true},
        {"\r", true},
        {"\xC2\xA0", true},
        {"\xE3\x80\x80", true},
        {"\xE2\x80\x8B", true},
        {"\xEF\xBB\xBF", true},
        {"\xC2\x85", true},
        {"", false},
        {"a", false},
        {"\xE2\x80\x8E", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UTF8_IsWhitespace(c.text), c.whitespace) << c.text;
}

TEST(UTF8MapCase, MapsTheBasicPlaneOnly)
{
    EXPECT_EQ(UTF8_MapCase(0xC0, UTF8Case::Lower), 0xE0u);
    EXPECT_EQ(UTF8_MapCase('a', UTF8Case::Upper), uint32_t{'A'});
    EXPECT_EQ(UTF8_MapCase('A', UTF8Case::Upper), uint32_t{'A'});
    EXPECT_EQ(UTF8_MapCase(0x3B1, UTF8Case::Upper), 0x391u);
    EXPECT_EQ(UTF8_MapCase(0x10428, UTF8Case::Upper), 0x10428u);  // Deseret small letter: above the plane
}

// Received text is held to the standard's forms: each kind of fault at its edge, beside the
// characters just inside it.
TEST(UTF8IsValid, TakesWellFormedTextAndRefusesEachFault)
{
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {std::string("a\0b", 3), true},
        {"\xC2\x80 \xDF\xBF", true},
        {"\xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 \xEF\xBF\xBF", true},
        {"\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF", true},
        {"\x80", false},              // a continuation with no lead
        {"\xC0\xAF", false},          // overlong '/'
        {"\xC1\xBF", false},          // overlong U+007F
        {"\xE0\x9F\xBF", false},      // overlong U+07FF
        {"\xF0\x8F\xBF\xBF", false},  // overlong U+FFFF
        {"\xED\xA0\x80", false},      // the first surrogate
        {"\xED\xBF\xBF", false},      // the last surrogate
        {"\xF4\x90\x80\x80", false},  // U+110000
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"\xE2\x82", false},          // cut short at the end
        {"\xE2\x82 ", false},         // cut short by a character
        {"\xF0\x9F\x98", false},
        {"\xC3\xA9\xE2\x82\xAC\x41\xF0\x9F\x98\x80", true},
        // Long runs of ASCII, read a word at a time, with a character or a fault among them.
        {std::string(16, 'a') + "\xE2\x82\xAC" + std::string(9, 'b'), true},
        {std::string(13, 'a') + "\xC0\xAF" + std::string(8, 'b'), false},
        {"abcdefg\x80", false},
        {std::string(24, 'a') + "\xF0\x9F\x98", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UTF8_IsValid(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.valid)
            << testing::PrintToString(c.bytes);
    }
}
