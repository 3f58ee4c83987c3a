#include "Files/Support/Support_UTF8.h"

#include <gtest/gtest.h>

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
        {"\xE2\x82", 0x82 | (0x2 << 6), 2}, // cut short by the terminator: stops there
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
