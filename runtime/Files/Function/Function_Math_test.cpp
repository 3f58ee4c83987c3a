/*
 * Pins down results, edge cases and error texts of the maths built-ins by calling them directly,
 * without going through the registry. EXPECT_EQ on doubles is exact, so a change in the last bit
 * can fail a test. Errors gather in the fixture and are read back through Reports(), which also
 * tells an ordinary 0 from the 0 of a refused argument. Tests that change the comparison epsilon
 * use a fixture that restores it, since it is a global.
 */
#include "Files/Function/Function_Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Files/Function/Function_MathCalls_test.h"

namespace {

// NaN is unequal even to itself, so NaN results are checked with std::isnan instead of sitting in
// the tables of expected values.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

struct UnaryCase {
    double input;
    double expected;
};

class MathTest : public MathCalls { };

TEST_F(MathTest, RoundTiesToEvenThroughASixtyFourBitInteger)
{
    // The two entries of magnitude 2^63 mark the edges of the integer range: the positive one is
    // just outside and gives 0, the negative one is the smallest int64_t and survives. Infinities
    // return before the range test.
    const UnaryCase cases[] = {
        {0.5, 0.0},
        {1.5, 2.0},
        {2.5, 2.0},
        {3.5, 4.0},
        {-2.5, -2.0},
        {-1.5, -2.0},
        {2.4999, 2.0},
        {2.5001, 3.0},
        {1e300, 0.0},
        {-1e300, 0.0},
        {9223372036854775808.0, 0.0},
        {-9223372036854775808.0, -9223372036854775808.0},
        {Infinity, Infinity},
        {-Infinity, -Infinity},
    };
    for (const UnaryCase& c : cases)
        EXPECT_EQ(RealOf(F_Math_Round, {c.input}), c.expected) << c.input;

    const double negativeHalf = RealOf(F_Math_Round, {-0.5});
    EXPECT_EQ(negativeHalf, 0.0);
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so only the sign bit shows which zero came back.
    EXPECT_FALSE(std::signbit(negativeHalf)) << "a negative value rounding to zero gives +0";
    EXPECT_TRUE(std::isnan(RealOf(F_Math_Round, {NaN})));
}

TEST_F(MathTest, SignAndFraction)
{
    const UnaryCase signs[] = {{5.0, 1.0}, {-0.001, -1.0}, {0.0, 0.0}, {-0.0, 0.0}, {NaN, -1.0}, {-Infinity, -1.0}};
    for (const UnaryCase& c : signs) {
        EXPECT_EQ(RealOf(F_Math_Sign, {c.input}), c.expected) << c.input;
        // Compiled code calls the helper directly, so it has to agree with the built-in for every
        // case.
        EXPECT_EQ(Math_Sign(c.input), c.expected) << c.input;
    }
    // Both inputs and their fractions are exact in binary, which allows an exact comparison.
    EXPECT_EQ(RealOf(F_Math_Frac, {-1.25}), -0.25);
    EXPECT_EQ(RealOf(F_Math_Frac, {3.75}), 0.75);
}

TEST_F(MathTest, SquareRootRefusesNegativesAndNaNWithZero)
{
    EXPECT_EQ(RealOf(F_Math_Sqrt, {9.0}), 3.0);
    EXPECT_TRUE(Reports().empty());

    EXPECT_EQ(RealOf(F_Math_Sqrt, {-4.0}), 0.0);
    EXPECT_EQ(RealOf(F_Math_Sqrt, {NaN}), 0.0);
    // The texts are listed in the order of the calls: first -4, then NaN.
    EXPECT_EQ(
        Reports(), (std::vector<std::string>{"Cannot apply sqrt to negative number.", "Cannot apply sqrt to NaN"}));

    // Suppression must not change the outcome: the result is still 0 and g_ErrorHappened is set.
    // The switch is global, so it is turned off again before the last check.
    g_ErrorsSuppressed = true;
    EXPECT_EQ(RealOf(F_Math_Sqrt, {-1.0}), 0.0);
    g_ErrorsSuppressed = false;
    EXPECT_TRUE(g_ErrorHappened);
}

TEST_F(MathTest, LogarithmsFollowTheirDefinitions)
{
    // The expected value repeats the quotient, because a rounded quotient need not be a whole
    // number.
    EXPECT_EQ(RealOf(F_Math_Log2, {8.0}), std::log(8.0) / std::log(2.0));
    EXPECT_EQ(RealOf(F_Math_LogN, {3.0, 81.0}), std::log(81.0) / std::log(3.0));
    EXPECT_EQ(RealOf(F_Math_Ln, {0.0}), -Infinity);
    // The logarithm of 1 is 0, so this divides log(5) by zero.
    EXPECT_TRUE(std::isinf(RealOf(F_Math_LogN, {1.0, 5.0})));
    EXPECT_TRUE(Reports().empty()) << "domain problems of the logarithms are not errors";
}

TEST_F(MathTest, ArcFunctionsTolerateTheEpsilonAndRefuseBeyondIt)
{
    // 1.000001 lies within the starting epsilon of 1e-05 and is clamped to 1. A refusal would also
    // give 0, so the empty report list below is what proves acceptance.
    EXPECT_EQ(RealOf(F_Math_ArcCos, {1.000001}), 0.0);
    EXPECT_EQ(RealOf(F_Math_DArcSin, {-1.000001}), -90.0);
    EXPECT_NEAR(RealOf(F_Math_ArcSin, {0.5}), std::asin(static_cast<double>(0.5f)), 0.0);
    EXPECT_TRUE(Reports().empty());

    EXPECT_EQ(RealOf(F_Math_ArcCos, {1.1}), 0.0);
    EXPECT_EQ(RealOf(F_Math_ArcSin, {-1.1}), 0.0);
    EXPECT_EQ(RealOf(F_Math_DArcSin, {2.0}), 0.0);
    EXPECT_EQ(RealOf(F_Math_DArcCos, {NaN}), 0.0);
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{"Error in function arccos().", "Error in function arcsin().",
            "Error in function arcsin().", "Error in function arccos()."}));
}

TEST_F(MathTest, DegreeFormsUseThePiOfDoublePrecision)
{
    EXPECT_EQ(RealOf(F_Math_DegToRad, {180.0}), 3.141592653589793);
    EXPECT_EQ(RealOf(F_Math_RadToDeg, {3.141592653589793}), 180.0);
    EXPECT_EQ(RealOf(F_Math_DCos, {60.0}), std::cos(60.0 * 3.141592653589793 / 180.0));
    EXPECT_EQ(RealOf(F_Math_DArcTan2, {1.0, -1.0}), 135.0);
    EXPECT_EQ(Math_DegToRad(90.0), RealOf(F_Math_DegToRad, {90.0}));
}

// ---- Aggregates ----

TEST_F(MathTest, MedianTakesTheUpperMiddleAndMeanTheAverage)
{
    // Sorted, the values are 1, 2, 4, 5, and index 4 / 2 = 2 holds 4.
    EXPECT_EQ(RealOf(F_Math_Median, {5.0, 1.0, 4.0, 2.0}), 4.0);
    EXPECT_EQ(RealOf(F_Math_Median, {1.0, 2.0, 3.0, 4.0}), 3.0);
    EXPECT_EQ(RealOf(F_Math_Median, {7.0, -3.0, 2.0}), 2.0);
    // The text is read as the number 10. RealOf gives NaN for anything but a real, so this also
    // shows that median returns a number where max would return the text.
    EXPECT_EQ(RealOf(F_Math_Median, {Text("10"), 9.0}), 10.0);
    EXPECT_EQ(RealOf(F_Math_Median), 0.0);
    EXPECT_EQ(RealOf(F_Math_Mean), 0.0);
    EXPECT_EQ(RealOf(F_Math_Mean, {1.0, 2.0, 6.0}), 3.0);
}

TEST_F(MathTest, MedianWithNaNAmongTheValuesStillPicksANumberPosition)
{
    // NaN sorts after the numbers, so the middle of three is the larger number.
    EXPECT_EQ(RealOf(F_Math_Median, {NaN, 1.0, 3.0}), 3.0);
}

TEST_F(MathTest, MaxAndMinReturnTheWinningArgumentWithItsKind)
{
    // The two differ by 1e-07, less than the starting epsilon, so a tolerant comparison would keep
    // 3.0.
    EXPECT_EQ(RealOf(F_Math_Max, {3.0, 3.0000001}), 3.0000001) << "strict comparison, no epsilon";
    EXPECT_EQ(TextOf(Call(F_Math_Max, {Text("10"), 9.0})), "10");
    EXPECT_EQ(TextOf(Call(F_Math_Max, {1.0, Text("5")})), "5");
    EXPECT_EQ(RealOf(F_Math_Min, {4.0, -2.0, -2.0, 8.0}), -2.0);
    EXPECT_EQ(RealOf(F_Math_Max), 0.0);

    EXPECT_EQ(RealOf(F_Math_Max, {1.0, NaN, 2.0}), 2.0) << "a NaN never replaces the best";
    EXPECT_TRUE(std::isnan(RealOf(F_Math_Min, {NaN, 1.0}))) << "a NaN first stays the result";

    // Both arguments read as 1, so only the kind of the result shows which one was chosen.
    const RValue tie = Call(F_Math_Max, {RValue(true), 1.0});
    EXPECT_EQ(tie.Kind(), VALUE_BOOL) << "ties keep the earliest argument";
}

TEST_F(MathTest, MaxHelperCopiesIntoAResultThatIsOneOfItsArguments)
{
    RValue winner = Text("7");  // its only reference: releasing it before the copy would lose the text
    RValue other = 1.0;
    RValue* args[] = {&winner, &other};

    Math_Max(winner, 2, args);
    EXPECT_EQ(TextOf(winner), "7");

    RValue smaller;
    // The text still reads as 7 after the call above, so 1.0 is the smaller.
    EXPECT_EQ(Math_Min(smaller, 2, args).val, 1.0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MathTest, ClampAndLerp)
{
    // 5 is first raised to 10 and then cut to 0; capping before raising would give 10.
    EXPECT_EQ(RealOf(F_Math_Clamp, {5.0, 10.0, 0.0}), 0.0) << "low above high gives high";
    EXPECT_EQ(RealOf(F_Math_Clamp, {-3.0, 0.0, 10.0}), 0.0);
    EXPECT_EQ(RealOf(F_Math_Clamp, {30.0, 0.0, 10.0}), 10.0);
    EXPECT_EQ(RealOf(F_Math_Lerp, {10.0, 20.0, 1.5}), 25.0) << "t is not limited";
}

// ---- The comparison epsilon ----

class EpsilonTest : public MathCalls {
protected:
    void SetUp() override
    {
        MathCalls::SetUp();
        m_saved = g_CompareEpsilon;
    }
    void TearDown() override
    {
        // gtest runs TearDown even after a failed assertion, so the changed epsilon does not reach
        // later tests.
        g_CompareEpsilon = m_saved;
        MathCalls::TearDown();
    }

private:
    double m_saved = 0.0;
};

TEST_F(EpsilonTest, SetEpsilonKeepsValuesInZeroToOneAndReplacesZero)
{
    EXPECT_EQ(RealOf(F_Math_GetEpsilon), 1e-05) << "the epsilon at start";

    struct Case {
        double requested;
        double expected;
    };
    // The order matters: 0.001 is stored first, and the three refused values after it must leave
    // it in place.
    const Case cases[] = {{0.001, 0.001}, {1.0, 0.001}, {-0.1, 0.001}, {NaN, 0.001}, {0.0, 1e-11}, {0.999, 0.999}};
    for (const Case& c : cases) {
        // The result arrives undefined and the setter never writes it, even when it accepts the
        // value.
        EXPECT_EQ(Call(F_Math_SetEpsilon, {c.requested}).Kind(), VALUE_UNDEFINED);
        EXPECT_EQ(RealOf(F_Math_GetEpsilon), c.expected) << c.requested;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(EpsilonTest, TheEpsilonDecidesValueComparisonsAndTheArcDomain)
{
    // The values differ by about 0.001, which is above the starting epsilon and below the 0.01 set
    // next.
    const RValue a = 1.0;
    const RValue b = 1.001;
    EXPECT_FALSE(a == b);
    Call(F_Math_SetEpsilon, {0.01});
    EXPECT_TRUE(a == b);
    EXPECT_EQ(RealOf(F_Math_ArcCos, {1.005}), 0.0);
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
