/*
 * Exercises the random built-ins through the script-call helpers of MathCalls and, in places,
 * through the C++ helpers directly. Every test shares the one process-wide generator, so the
 * fixture saves its state, seeds it with a fixed number and puts the old state back afterwards.
 * Draw counts are not read from the generator but found by rewinding it and stepping until the
 * states match. Exact results are checked the same way: take the raw outputs, rewind, then call
 * the function under test.
 */
#include "Files/Function/Function_Random.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include "Files/Function/Function_MathCalls_test.h"
#include "Files/Support/Support_Random.h"

namespace {

// Compares raw bytes, so the seed and every other field count at once, as would any padding; the
// states passed in start out value-initialised.
bool SameState(const RandomState& left, const RandomState& right)
{
    return std::memcmp(&left, &right, sizeof left) == 0;
}

class RandomTest : public MathCalls {
protected:
    void SetUp() override
    {
        MathCalls::SetUp();
        // Saved before the seeding below, so that TearDown brings back the state from before the
        // test and not the one seeded with 12345.
        Random_GetState(&m_saved);
        Random_SeedLock = false;
        // A fixed seed makes the sampling tests repeatable: their loops see the same values on
        // every run.
        Random_SetSeed(12345);
    }
    void TearDown() override
    {
        // The read-only seed test ends with the lock set; clearing it here keeps it from reaching
        // later tests.
        Random_SeedLock = false;
        Random_SetState(&m_saved);
        MathCalls::TearDown();
    }

    // The generator outputs the action drew: replays the generator from the state before the action
    // until it reaches the state after it.
    static int DrawsMadeBy(const std::function<void()>& action)
    {
        RandomState before{};
        RandomState after{};
        Random_GetState(&before);
        action();
        Random_GetState(&after);
        Random_SetState(&before);
        int draws = 0;
        RandomState replayed = before;
        // The limit of 16 ends the search when the action reseeded the generator, since stepping
        // from the old state might then never reach the new one.
        while (!SameState(replayed, after) && draws < 16) {
            Random_Next();
            Random_GetState(&replayed);
            ++draws;
        }
        // Leaves the generator where the action left it, so measuring does not change what later
        // calls draw.
        Random_SetState(&after);
        return draws;
    }

private:
    RandomState m_saved{};
};

TEST_F(RandomTest, EachBuiltinDrawsItsFixedNumberOfOutputs)
{
    struct Case {
        const char* call;
        BuiltinFunction function;
        std::vector<RValue> args;
        int draws;
    };
    // Degenerate arguments are listed on purpose: irandom_range(4, 4) has one possible answer, a
    // draw modulo 1, yet still consumes two outputs.
    const Case cases[] = {
        {"random(0)", F_Random_Random, {0.0}, 1},
        {"random(10)", F_Random_Random, {10.0}, 1},
        {"random_range(10, 5)", F_Random_RandomRange, {10.0, 5.0}, 1},
        {"irandom(0)", F_Random_IRandom, {0.0}, 2},
        {"irandom(-3)", F_Random_IRandom, {-3.0}, 2},
        {"irandom_range(4, 4)", F_Random_IRandomRange, {4.0, 4.0}, 2},
        {"choose()", F_Random_Choose, {}, 0},
        {"choose(7)", F_Random_Choose, {7.0}, 1},
        {"choose(1, 2, 3)", F_Random_Choose, {1.0, 2.0, 3.0}, 1},
        {"random_get_seed()", F_Random_GetSeed, {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrawsMadeBy([&] { Call(c.function, c.args); }), c.draws) << c.call;
}

TEST_F(RandomTest, IRandomOfZeroIsZeroAfterTwoDraws)
{
    RValue result;
    EXPECT_EQ(DrawsMadeBy([&] { result = Call(F_Random_IRandom, {0.0}); }), 2);
    EXPECT_EQ(result.val, 0.0);
    // DrawBelow gets a range of 0 here and returns the draw undivided; Random_Int then replaces it
    // with 0.
    EXPECT_EQ(Random_Int(0), 0) << "an empty range gives 0 instead of dividing by zero";
}

TEST_F(RandomTest, RangesIncludeBothEndsAndFollowTheSign)
{
    std::set<double> negative;
    std::set<double> reversed;
    std::set<double> truncated;
    for (int i = 0; i < 400; ++i) {
        // For -3 the range is 3 + 1 = 4, so the remainders 0 to 3 become 0 to -3.
        negative.insert(RealOf(F_Random_IRandom, {-3.0}));
        truncated.insert(RealOf(F_Random_IRandom, {2.9}));
        // Reversed bounds are sorted first: low is 2 and the span is 5 - 2 + 1 = 4, giving 2 to 5.
        reversed.insert(RealOf(F_Random_IRandomRange, {5.0, 2.0}));
        const double real = RealOf(F_Random_RandomRange, {10.0, 5.0});
        EXPECT_TRUE(real >= 5.0 && real < 10.0) << real;
        const double below = RealOf(F_Random_Random, {-2.0});
        EXPECT_TRUE(below > -2.0 && below <= 0.0) << below;
    }
    EXPECT_EQ(negative, (std::set<double>{-3.0, -2.0, -1.0, 0.0}));
    EXPECT_EQ(reversed, (std::set<double>{2.0, 3.0, 4.0, 5.0}));
    EXPECT_EQ(truncated, (std::set<double>{0.0, 1.0, 2.0})) << "a real bound is truncated toward zero";
    EXPECT_EQ(RealOf(F_Random_IRandomRange, {4.0, 4.0}), 4.0);
    EXPECT_EQ(RealOf(F_Random_Random, {0.0}), 0.0);
}

TEST_F(RandomTest, RandomIntCombinesTwoDrawsLowWordFirst)
{
    // The expected value is built from the two raw outputs; each rewind to this state makes the
    // next call draw the same pair.
    RandomState start{};
    Random_GetState(&start);
    const uint64_t low = Random_Next();
    const uint64_t high = Random_Next();
    const int64_t v = static_cast<int64_t>(((high << 32) | low) & 0x7FFFFFFFFFFFFFFFull);
    Random_SetState(&start);

    EXPECT_EQ(Random_Int(1000003), v % 1000003);
    Random_SetState(&start);
    EXPECT_EQ(Random_Int(-1000003), -(v % 1000003));
    Random_SetState(&start);
    EXPECT_EQ(RealOf(F_Random_IRandomRange, {-10.0, 10.0}), static_cast<double>(-10 + v % 21));
}

TEST_F(RandomTest, ExtremeIntegerRangesDoNotOverflow)
{
    const double lowest = -9223372036854775808.0;
    for (int i = 0; i < 50; ++i) {
        // The span of the full range wraps to 0, so the 63-bit draw is added to INT64_MIN
        // undivided. The upper bound is tested against 2^63 because INT64_MAX as a double rounds
        // up to it.
        const double range = Math_IRandomRange(INT64_MIN, INT64_MAX);
        EXPECT_TRUE(range >= lowest && range <= -lowest) << range;
        const double below = Math_IRandom(INT64_MIN);
        EXPECT_TRUE(below >= lowest && below <= 0.0) << below;
        EXPECT_GE(Math_IRandom(INT64_MAX), 0.0);
    }
}

TEST_F(RandomTest, ChooseReturnsTheArgumentItself)
{
    RValue text = Text("picked");
    const RValue chosen = Call(F_Random_Choose, {text});
    EXPECT_EQ(chosen.Kind(), VALUE_STRING);
    EXPECT_EQ(chosen.pRefString, text.pRefString) << "shared by reference, not copied";
    EXPECT_EQ(RealOf(F_Random_Choose), 0.0);

    // The result and the only argument are the same object here, so the value must survive being
    // assigned to itself.
    RValue only = Text("kept");
    RValue* args[] = {&only};
    Math_Choose(only, 1, args);
    EXPECT_EQ(TextOf(only), "kept");
}

TEST_F(RandomTest, ASeededSequenceRepeats)
{
    auto sequence = [] {
        Call(F_Random_SetSeed, {42.0});
        std::vector<double> values;
        values.push_back(RealOf(F_Random_Random, {100.0}));
        values.push_back(RealOf(F_Random_IRandom, {1000.0}));
        values.push_back(RealOf(F_Random_Choose, {1.0, 2.0, 3.0, 4.0, 5.0}));
        values.push_back(RealOf(F_Random_IRandomRange, {-50.0, 50.0}));
        values.push_back(RealOf(F_Random_RandomRange, {3.0, 4.0}));
        values.push_back(RealOf(F_Random_GetSeed));
        return values;
    };
    const std::vector<double> first = sequence();
    // Another seed and one extra draw move the generator elsewhere, so the second run can match
    // only if seeding resets it fully.
    Call(F_Random_SetSeed, {7.0});
    RealOf(F_Random_Random, {1.0});
    EXPECT_EQ(sequence(), first);
    EXPECT_EQ(first.back(), 42.0);
}

TEST_F(RandomTest, SeedsWrapThroughThirtyTwoBitsAndRandomiseReportsItsSeed)
{
    // -1 wraps to 2^32 - 1, which is what random_get_seed then reports.
    EXPECT_EQ(RealOf(F_Random_SetSeed, {-1.0}), 0.0);
    EXPECT_EQ(RealOf(F_Random_GetSeed), 4294967295.0);

    const double seed = RealOf(F_Random_Randomise);
    EXPECT_GE(seed, 0.0);
    EXPECT_EQ(RealOf(F_Random_GetSeed), seed);
}

TEST_F(RandomTest, AReadOnlySeedIsReportedAndLeftAlone)
{
    Call(F_Random_SetSeed, {99.0});
    RandomState before{};
    Random_GetState(&before);
    Random_SeedLock = true;

    Call(F_Random_SetSeed, {5.0});
    Call(F_Random_Randomise);

    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "The random number seed is set to be read-only", "The random number seed is set to be read-only"}));
    RandomState after{};
    Random_GetState(&after);
    EXPECT_TRUE(SameState(before, after)) << "the generator keeps its sequence";
}

}  // namespace
