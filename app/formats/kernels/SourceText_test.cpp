// The ca65 and cc65 texts of small runs, and the identifier a file name becomes.

#include "formats/kernels/SourceText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor::formats;
using Bytes = std::vector<uint8_t>;

TEST(Ca65Text, FullLinesEndALastShortOneDoesNot)
{
    // Five values at two to a line leave a short last line; the two values in the next check fill
    // theirs exactly, so that text ends in a line end.
    const Bytes bytes{0x00, 0x0A, 0xFF, 0x10, 0x7E};
    EXPECT_EQ(Ca65Text("pal", bytes, 2), "pal:\r\n  .byte $00,$0A\r\n  .byte $FF,$10\r\n  .byte $7E");
    EXPECT_EQ(Ca65Text("p", Bytes{1, 2}, 2), "p:\r\n  .byte $01,$02\r\n");
    EXPECT_EQ(Ca65Text("e", Bytes{}, 4), "e:\r\n");
}

TEST(Cc65Text, SixteenToALineAndTheCloseAfterAFullOne)
{
    // Sixteen values are the one-line case where the two closes differ. The seventeenth below
    // moves the end to a short line, where "};" follows the value directly.
    Bytes sixteen(16, 0xAB);
    std::string values;
    for (int i = 0; i < 16; ++i)
        values += i == 0 ? "0xAB" : ",0xAB";
    EXPECT_EQ(Cc65Text("n", sixteen, Cc65Close::CommaKept), "const unsigned char n[16]={\r\n" + values + ",\r\n};");
    EXPECT_EQ(Cc65Text("n", sixteen, Cc65Close::CommaDropped), "const unsigned char n[16]={\r\n" + values + "\r\n};");
    Bytes seventeen = sixteen;
    seventeen.push_back(1);
    EXPECT_EQ(
        Cc65Text("n", seventeen, Cc65Close::CommaKept), "const unsigned char n[17]={\r\n" + values + ",\r\n0x01};");
    EXPECT_EQ(Cc65Text("x", Bytes{}, Cc65Close::CommaKept), "const unsigned char x[0]={\r\n};");
}

TEST(SourceIdentifier, NamesBecomeIdentifiersBothToolsTake)
{
    // "caf\xC3\xA9" is "é" in two UTF-8 bytes and must give a single "_". "ldax" and "_ok" guard
    // against too wide a rule: a mnemonic as a mere prefix and a single leading "_" both stay
    // unchanged.
    const struct {
        const char* name;
        const char* identifier;
    } cases[] = {{"level_1", "level_1"}, {"my level-2", "my_level_2"}, {"caf\xC3\xA9", "caf_"}, {"2nd", "_2nd"},
        {"", "_"}, {"LDA", "_LDA"}, {"x", "_x"}, {"while", "_while"}, {"__hidden", "___hidden"}, {"_ok", "_ok"},
        {"ldax", "ldax"}};
    for (const auto& c : cases)
        EXPECT_EQ(SourceIdentifier(c.name), c.identifier) << c.name;
}

}  // namespace
