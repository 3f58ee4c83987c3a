/*
 * Checks TextOfBytes against a table of byte lists and their exact UTF-8, with the empty list,
 * lone zeros and both sides of the step from one byte to two.
 */
#include "shell/kernels/ByteText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qor::shell::TextOfBytes;

TEST(TextOfBytes, EachByteIsTheCharacterOfItsCodePointAndZeroAddsNothing)
{
    const struct {
        std::vector<uint8_t> bytes;
        std::string text;
    } cases[] = {
        {{}, ""},
        {{'A', 'b', '7'}, "Ab7"},
        {{0, 'a', 0, 0}, "a"},
        {{0x7F, 0x80}, "\x7F\xC2\x80"},
        {{0xE9, 0xFF}, "\xC3\xA9\xC3\xBF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextOfBytes(c.bytes), c.text);
}

}  // namespace
