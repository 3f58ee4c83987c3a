// Each length of UTF-8 sequence starts and ends where the code points' ranges do.

#include "base/kernels/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, EachRangeTakesItsLengthOfBytes)
{
    const struct {
        char32_t code;
        std::string bytes;
    } cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x30A2, "\xE3\x82\xA2"},  // a katakana of the kana font
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        std::string text = "x";
        qor::AppendUtf8(text, c.code);
        EXPECT_EQ(text, "x" + c.bytes) << std::hex << static_cast<uint32_t>(c.code);
    }
}

}  // namespace
