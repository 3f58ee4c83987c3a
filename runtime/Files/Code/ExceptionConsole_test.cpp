#include "Files/Code/ExceptionConsole.h"

#include <gtest/gtest.h>

#include <string>

TEST(ErrorStreamConsole, AppendsPiecesAndAnswersTheLengthAppended)
{
    TErrStreamConsole console;
    EXPECT_STREQ(console.Text(), "");
    console.Output("%s", "#####\n");
    EXPECT_EQ(console.Output("line %d\n", 7), 7);
    EXPECT_STREQ(console.Text(), "#####\nline 7\n");
}

TEST(ErrorStreamConsole, GrowsPastItsFirstCapacityAndCutsLongPieces)
{
    TErrStreamConsole console;
    const std::string piece(20000, 'x');
    std::string expected;
    for (int i = 0; i < 8; ++i) {
        console.Output("%s|", piece.c_str());
        // Each formatted piece keeps at most 16383 characters.
        expected += std::string(16383, 'x');
    }
    console.Output("end");
    expected += "end";
    EXPECT_EQ(std::string(console.Text()), expected);
}
