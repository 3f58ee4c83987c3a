/*
 * Checks the set by the exact list it holds after adding and taking: two tables of cases, and one
 * run past the limit of ranges. A case's name is printed when it fails, which tells the row.
 */
#include "platform/gpu/byte_ranges.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::gpu {
namespace {

using Ranges = std::vector<ByteRange>;

TEST(ByteRangesTest, AddedRangesJoinWhereTheyOverlapOrTouch)
{
    struct Case {
        const char* name;
        Ranges added;
        Ranges kept;
    };
    const Case cases[] = {
        {"apart, added out of order", {{20, 30}, {0, 10}}, {{0, 10}, {20, 30}}},
        {"touching", {{0, 10}, {10, 20}}, {{0, 20}}},
        {"one across two", {{0, 10}, {20, 30}, {5, 25}}, {{0, 30}}},
        {"inside another", {{0, 30}, {10, 20}}, {{0, 30}}},
        {"empty", {{5, 5}, {9, 3}}, {}},
    };
    for (const Case& test : cases) {
        ByteRanges ranges;
        for (const ByteRange& range : test.added)
            ranges.Add(range);
        EXPECT_EQ(ranges.Ranges(), test.kept) << test.name;
    }
}

TEST(ByteRangesTest, PastTheMostRangesTheNearestTwoBecomeOneThatHoldsBoth)
{
    ByteRanges ranges;
    // Fills the set to its limit with 0 to 10, 100 to 110 and so on up to 700 to 710, so that one
    // more range must force a join.
    for (uint32_t at = 0; at < ByteRanges::MOST_RANGES; ++at)
        ranges.Add({at * 100, at * 100 + 10});
    const uint32_t last = (ByteRanges::MOST_RANGES - 1) * 100;
    ranges.Add({last + 15, last + 20});  // 5 bytes past the last, the others 90 apart
    ASSERT_EQ(ranges.Ranges().size(), ByteRanges::MOST_RANGES);
    // 715 to 720 was joined with 700 to 710, the bytes 710 to 715 between them now included.
    EXPECT_EQ(ranges.Ranges().back(), (ByteRange{last, last + 20}));
    // Nothing added is lost: taking all gives back every byte added.
    Ranges taken;
    // 2000 lies past the last end, 720, so this takes the whole set.
    ranges.Take({0, 2000}, &taken);
    EXPECT_TRUE(ranges.Empty());
    EXPECT_EQ(taken.front().begin, 0u);
    EXPECT_EQ(taken.back().end, last + 20);
}

TEST(ByteRangesTest, TakingLeavesWhatLiesOutsideAndGivesWhatLayWithin)
{
    struct Case {
        const char* name;
        ByteRange take;
        Ranges taken;
        Ranges left;
    };
    // Held: 10 to 20 and 30 to 40.
    const Case cases[] = {
        {"the middle of one", {12, 15}, {{12, 15}}, {{10, 12}, {15, 20}, {30, 40}}},
        {"across both", {15, 35}, {{15, 20}, {30, 35}}, {{10, 15}, {35, 40}}},
        {"all", {0, 100}, {{10, 20}, {30, 40}}, {}},
        {"between", {20, 30}, {}, {{10, 20}, {30, 40}}},
        {"nothing", {15, 15}, {}, {{10, 20}, {30, 40}}},
    };
    for (const Case& test : cases) {
        // Take changes the set, so a new one is filled for each case.
        ByteRanges ranges;
        ranges.Add({10, 20});
        ranges.Add({30, 40});
        Ranges taken;
        ranges.Take(test.take, &taken);
        EXPECT_EQ(taken, test.taken) << test.name;
        EXPECT_EQ(ranges.Ranges(), test.left) << test.name;
    }
}

}  // namespace
}  // namespace platform::gpu
