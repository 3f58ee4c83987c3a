/*
 * Checks the generator through its public calls: a fixed sequence, replay from a saved state, and
 * the ranges of the derived draws. The tests share the one global state, so each seeds it first.
 * Saving the state and putting it back lets two runs see the same draws.
 */
#include "Files/Support/Support_Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint32_t> Draw(int count)
{
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random_Next());
    return values;
}

}  // namespace

TEST(Random, SeedGivesKnownWell512Sequence)
{
    EXPECT_EQ(Random_SetSeed(12345), 12345u);
    // Worked out separately from the WELL512a recurrence and the seeding generator.
    const std::vector<uint32_t> expected = {0x9F2E1BC8, 0xEA6D9B00, 0x3610B680, 0x57740F7F, 0x855F164B};
    EXPECT_EQ(Draw(5), expected);

    Random_SetSeed(12345);
    EXPECT_EQ(Draw(5), expected);
}

TEST(Random, RestoringStateRepeatsTheNumbers)
{
    Random_SetSeed(777);
    // Each draw steps the index back by one, so twenty draws take it from 0 round to 12.
    Draw(20);  // move the index away from 0 so it must be restored too
    RandomState saved;
    Random_GetState(&saved);
    EXPECT_EQ(saved.seed, 777u);

    const std::vector<uint32_t> first = Draw(40);
    Random_SetState(&saved);
    EXPECT_EQ(Draw(40), first);
}

TEST(Random, BelowUsesMagnitudeOfRange)
{
    Random_SetSeed(5);
    RandomState saved;
    Random_GetState(&saved);
    std::vector<uint32_t> positive;
    for (int i = 0; i < 100; ++i) {
        positive.push_back(Random_Below(6));
        EXPECT_LT(positive.back(), 6u);
    }
    // With the same draws replayed, the sign of the range is the only thing that differs.
    Random_SetState(&saved);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Random_Below(-6), positive[i]);

    EXPECT_EQ(Random_Below(0), 0u);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_LT(Random_Below(-2147483647 - 1), 0x80000000u);
}

TEST(Random, RealStaysInRangeAndScales)
{
    Random_SetSeed(99);
    RandomState saved;
    Random_GetState(&saved);
    const double unit = Random_Real(1.0);
    EXPECT_GE(unit, 0.0);
    EXPECT_LT(unit, 1.0);
    // Rewinds the single draw taken above, so both scales work from the same number.
    Random_SetState(&saved);
    EXPECT_DOUBLE_EQ(Random_Real(10.0), unit * 10.0);
    for (int i = 0; i < 1000; ++i) {
        const double value = Random_Real(3.0);
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 3.0);
    }
}

TEST(Random, DamagedStateIndexStaysInsideState)
{
    Random_SetSeed(1);
    RandomState damaged;
    Random_GetState(&damaged);
    // Restoring masks this to 1000 & 15 = 8.
    damaged.index = 1000;
    Random_SetState(&damaged);
    RandomState read;
    Random_GetState(&read);
    EXPECT_LT(read.index, 16u);
    Random_Next();
}
