/*
 * Checks the geometry built-ins against worked results and, for directions and length components,
 * against the C++ functions behind them. A second fixture rebuilds the function registry around
 * each of its tests and checks the argument counts, the order and the shared functions of the
 * registered names.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Files/Code/Function_Registry.h"
#include "Files/Code/Function_RegistryEntry_test.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_MathCalls_test.h"
#include "Files/WorldFunction/Function_MathRegister.h"

namespace {

class MathGeometryTest : public MathCalls { };

TEST_F(MathGeometryTest, PointDirectionGrowsCounterClockwiseWithYDown)
{
    struct Case {
        float x1, y1, x2, y2;
        double expected;
    };
    // With y growing downwards, a step of (0, 1) points down and reads 270. Two equal points have
    // no direction and give 0. The last case moves by (-1, 1), left and down, which is 225.
    const Case cases[] = {
        {0, 0, 1, 0, 0.0},
        {0, 0, 0, 1, 270.0},
        {0, 0, 0, -1, 90.0},
        {0, 0, -1, 0, 180.0},
        {0, 0, 1, -1, 45.0},
        {0, 0, 1, 1, 315.0},
        {5, 5, 5, 5, 0.0},
        {10, 10, 9, 11, 225.0},
    };
    for (const Case& c : cases) {
        const double direction = RealOf(F_Math_PointDirection, {c.x1, c.y1, c.x2, c.y2});
        // A tolerance is used against the ideal angle, but the next check is exact: the built-in
        // may add no rounding of its own to the function's result.
        EXPECT_NEAR(direction, c.expected, 1e-4) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_EQ(direction, static_cast<double>(Math_PointDirection(c.x1, c.y1, c.x2, c.y2)));
    }
}

TEST_F(MathGeometryTest, LengthDirSnapsOnlyJustBeyondAnInteger)
{
    struct Case {
        float length, direction;
        double expectedX, expectedY;
    };
    // At 90 degrees the vector points up, so its y component is -10.
    const Case cases[] = {
        {10, 90, 0.0, -10.0},
        {3, 0, 3.0, 0.0},
        {2, 180, -2.0, 0.0},
        {10, 270, 0.0, 10.0},
    };
    for (const Case& c : cases) {
        const double x = RealOf(F_Math_LengthDirX, {c.length, c.direction});
        const double y = RealOf(F_Math_LengthDirY, {c.length, c.direction});
        // This comparison treats 0.0 and -0.0 as equal, so the sign of the zero needs its own
        // check further down.
        EXPECT_EQ(x, c.expectedX) << c.length << " at " << c.direction;
        EXPECT_EQ(y, c.expectedY) << c.length << " at " << c.direction;
        EXPECT_EQ(x, static_cast<double>(Math_LengthDirX(c.length, c.direction)));
        EXPECT_EQ(y, static_cast<double>(Math_LengthDirY(c.length, c.direction)));
    }
    // The single-precision product at 90 degrees is about -4.4e-7 and snaps to a negative zero.
    EXPECT_TRUE(std::signbit(RealOf(F_Math_LengthDirX, {10.0, 90.0})));

    // 2.00005 snaps to 2; 1.99995 stays, since only values just beyond the integer snap.
    EXPECT_EQ(RealOf(F_Math_LengthDirX, {2.00005, 0.0}), 2.0);
    // 1.99995 has no exact single-precision form, so the expected value is rounded to float first;
    // the double 1.99995 would not compare equal.
    EXPECT_EQ(RealOf(F_Math_LengthDirX, {1.99995, 0.0}), static_cast<double>(1.99995f));
    // Beyond means away from zero, so -2.00005 snaps to -2 just as 2.00005 snaps to 2.
    EXPECT_EQ(RealOf(F_Math_LengthDirX, {-2.00005, 0.0}), -2.0);
}

TEST_F(MathGeometryTest, AngleDifferenceIsTheSignedTurnFromTheSecondToTheFirst)
{
    struct Case {
        float a, b;
        double expected;
    };
    // 10 - 350 is -340, which is the same turn as 20. A half turn reads -180 whichever angle comes
    // first, and 720 against 0 is two whole turns, so 0.
    const Case cases[] = {
        {10, 350, 20.0},
        {350, 10, -20.0},
        {0, 180, -180.0},
        {180, 0, -180.0},
        {90, 0, 90.0},
        {720, 0, 0.0},
        {-30, 30, -60.0},
        {45.5, 45.5, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RealOf(F_Math_AngleDifference, {c.a, c.b}), c.expected) << c.a << " - " << c.b;
}

TEST_F(MathGeometryTest, DistancesAndDotProducts)
{
    // The offsets are 3 and 4, giving 5; in three dimensions below, 4 + 9 + 36 = 49 gives 7.
    EXPECT_EQ(RealOf(F_Math_PointDistance, {1, 1, 4, 5}), 5.0);
    EXPECT_EQ(RealOf(F_Math_PointDistance3D, {0, 0, 0, 2, 3, 6}), 7.0);
    // 1 * 3 + 2 * 4 = 11, so the arguments are two whole vectors one after the other, not
    // interleaved components.
    EXPECT_EQ(RealOf(F_Math_DotProduct, {1, 2, 3, 4}), 11.0);
    EXPECT_EQ(RealOf(F_Math_DotProduct3D, {1, 2, 3, 4, 5, 6}), 32.0);
    EXPECT_EQ(RealOf(F_Math_DotProductNormalised, {2, 0, 0, 5}), 0.0);
    // Opposite directions give -1 whatever their lengths, here 3 and 7.
    EXPECT_EQ(RealOf(F_Math_DotProductNormalised, {3, 0, -7, 0}), -1.0);
    // The plain product is 1 and the lengths are the square root of 2 and 1, so the result is
    // about 0.7071.
    EXPECT_NEAR(RealOf(F_Math_DotProduct3DNormalised, {1, 1, 0, 1, 0, 0}), std::sqrt(0.5), 1e-6);
    EXPECT_TRUE(std::isnan(RealOf(F_Math_DotProductNormalised, {0, 0, 1, 1}))) << "a zero vector divides by zero";
}

// The registry is emptied before the family is registered, so the indexes tested come from this
// family alone, and emptied again afterwards so that no entry reaches another test.
class MathRegistrationTest : public MathCalls {
protected:
    void SetUp() override
    {
        MathCalls::SetUp();
        Function_FreeAll();
        Math_InitFunctions();
    }
    void TearDown() override
    {
        Function_FreeAll();
        MathCalls::TearDown();
    }

    static int RegisteredArgumentCount(const char* name) { return Function_Registered(name).argumentCount; }

    static BuiltinFunction RegisteredFunction(const char* name) { return Function_Registered(name).function; }
};

TEST_F(MathRegistrationTest, EveryNameIsRegisteredWithTheCountItReads)
{
    EXPECT_EQ(RegisteredArgumentCount("angle_difference"), 2);
    EXPECT_EQ(RegisteredArgumentCount("max"), -1);
    EXPECT_EQ(RegisteredArgumentCount("choose"), -1);
    EXPECT_EQ(RegisteredArgumentCount("clamp"), 3);
    EXPECT_EQ(RegisteredArgumentCount("math_get_epsilon"), 0);
    EXPECT_EQ(RegisteredArgumentCount("is_instanceof"), 2);
    EXPECT_EQ(RegisteredArgumentCount("dot_product_3d_normalized"), 6);
}

TEST_F(MathRegistrationTest, ConversionsKeepTheirFamilyOrder)
{
    const char* order[] = {"real", "bool", "string", "int64", "ptr"};
    // Starts at 1 to compare each name with the one before it. The difference of exactly 1 means
    // that nothing may be registered between these five.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(Function_FindBuiltin(order[i - 1]) + 1, Function_FindBuiltin(order[i])) << order[i];
    // These checks fix only which name comes first, so built-ins may be added in between.
    EXPECT_LT(Function_FindBuiltin("is_bool"), Function_FindBuiltin("random"));
    EXPECT_LT(Function_FindBuiltin("randomise"), Function_FindBuiltin("abs"));
    EXPECT_LT(Function_FindBuiltin("string_foreach"), Function_FindBuiltin("dot_product"));
}

TEST_F(MathRegistrationTest, TwinNamesShareOneFunctionAndFollowEachOther)
{
    const char* twins[][2] = {{"randomize", "randomise"}, {"dot_product_normalised", "dot_product_normalized"},
        {"dot_product_3d_normalised", "dot_product_3d_normalized"}};
    for (const auto& twin : twins) {
        // Both spellings must lead to the same function pointer, not to two functions that behave
        // alike.
        EXPECT_EQ(RegisteredFunction(twin[0]), RegisteredFunction(twin[1])) << twin[0];
        EXPECT_EQ(Function_FindBuiltin(twin[0]) + 1, Function_FindBuiltin(twin[1])) << twin[0];
    }
}

}  // namespace
