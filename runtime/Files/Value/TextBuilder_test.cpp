/*
 * Checks the block growth, the room kept for the NUL and the joined value texts, each test on a
 * fresh builder.
 */
#include "Files/Value/TextBuilder.h"

#include <gtest/gtest.h>

#include "Files/Value/Value.h"
#include "Files/Value/ValueTestArrays_test.h"

TEST(TextBuilder, StartsEmpty)
{
    TextBuilder builder;
    EXPECT_STREQ(builder.Text(), "");
    EXPECT_EQ(builder.capacity, 0);
}

// The expected capacities are one and a half times used + n, rounded down: 10 gives 15, 14 + 1
// gives 22, 14 + 100 gives 171.
TEST(TextBuilder, ReserveGrowsByHalfOrToTheNeed)
{
    TextBuilder builder;
    builder.Reserve(10);
    EXPECT_EQ(builder.capacity, 15);
    builder.used = 14;
    // With 14 bytes used the NUL takes the fifteenth, so asking for 0 more still fits.
    builder.Reserve(0);
    EXPECT_EQ(builder.capacity, 15);
    builder.Reserve(1);
    EXPECT_EQ(builder.capacity, 22);
    builder.Reserve(100);
    EXPECT_EQ(builder.capacity, 171);
}

TEST(TextBuilder, ASingleByteStillLeavesRoomForTheTerminator)
{
    TextBuilder builder;
    char* write = builder.Reserve(1);
    EXPECT_GE(builder.capacity, 2);
    write[0] = 'x';
    write[1] = 0;
}

TEST(TextBuilder, AppendValueJoinsValueTexts)
{
    TextBuilder builder;
    builder.AppendValue(RValue(1.5));
    builder.AppendValue(MakeString(" and "));
    builder.AppendValue(MakeArray({RValue(2.0), MakeString("b")}));
    EXPECT_STREQ(builder.Text(), "1.50 and [ 2,\"b\" ]");
    // The count leaves out the NUL: 4 + 5 + 9 bytes.
    EXPECT_EQ(builder.used, 18);
}

TEST(TextBuilder, AppendValueOfAVeryLongTextGrowsPastTheTemporaryBlock)
{
    std::string longText(1000, 'q');
    TextBuilder builder;
    builder.AppendValue(MakeString(longText.c_str()));
    EXPECT_EQ(std::string(builder.Text()), longText);
}
