/*
 * Checks the general comparison first through a table of kind pairs, then through the operators
 * built on it. The table calls RValue::Compare directly with a fixed epsilon and checks both the
 * result and the errors raised. The later tests go through the operators, which read
 * g_CompareEpsilon and take the inline path for two reals. Errors gather in the fixture's
 * Reports(), so a test that expects none checks that the list is empty.
 */
#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/ValueMakers_test.h"

namespace {

// Subtracting INF from itself gives NaN, the case that the both-infinite test has to rescue.
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// One row of the table: two operands, the ordering switch, and what Compare must answer and
// report.
struct CompareCase {
    const char* name;
    RValue left;
    RValue right;
    // Decides whether a failed conversion or an array against a number is reported; the result
    // stays the same.
    bool ordering;
    int expected;
    // The exact list of messages, in order; an empty list requires silence.
    std::vector<std::string> reports;
};

class ValueCompareTest : public ErrorRecorder { };

TEST_F(ValueCompareTest, GeneralComparisonFollowsTheRuleOfEachPairOfKinds)
{
    RValue shared = NewArray();
    // The copy shares the record of the first value, which is what makes the two arrays equal.
    RValue sharedCopy = shared;
    // Two elements of one array have a defined address order, so the pointer rows can rely on
    // &cells[0] being the lower.
    int cells[2];

    // The real rows sit on both sides of 1e-05: 1.00002 differs from 1.0 by 0.00002 and is
    // unequal, while 1.000001 against true differs by 0.000001 and is equal. The ref constants
    // carry high bits on purpose: 0x7FF8000000000007 must equal 7.0 by its low half. Several pairs
    // appear in both orders because the result need not flip with the operands.
    std::vector<CompareCase> cases = {
        {"reals within the epsilon", RValue(0.1 + 0.2), RValue(0.3), true, 0, {}},
        {"reals beyond the epsilon, less", RValue(1.0), RValue(1.00002), true, -1, {}},
        {"reals beyond the epsilon, greater", RValue(1.00002), RValue(1.0), true, 1, {}},
        {"NaN against itself is unequal", RValue(NOT_A_NUMBER), RValue(NOT_A_NUMBER), false, 1, {}},
        {"two infinities are equal", RValue(INF), RValue(INF), true, 0, {}},
        {"bool against real uses the epsilon", RValue(true), RValue(1.000001), true, 0, {}},
        {"real against int32 in single precision", RValue(16777217.0), Int32(16777216), true, 0, {}},
        {"int32 against real in single precision", Int32(2), RValue(2.5), true, -1, {}},
        {"real against ref uses its low 32 bits", RValue(7.0), Ref(0x7FF8000000000007LL), true, 0, {}},
        {"real against int64 in double precision", RValue(3.5), Int64(3), true, 1, {}},
        {"bool is truncated against an integer", BoolHolding(1.7), Int32(1), true, 0, {}},
        {"integer against a truncated bool", Int64(2), BoolHolding(1.7), true, 1, {}},
        {"int32 ordering does not overflow", Int32(INT_MIN), Int32(1), true, -1, {}},
        {"int32 against int64", Int32(-1), Int64(5), true, -1, {}},
        {"int32 against ref is always unequal", Int32(3), Ref(3), false, 1, {}},
        {"ref against int32 is always unequal", Ref(3), Int32(3), false, 1, {}},
        {"refs compare all 64 bits", Ref(0x100000003LL), Ref(3), true, 1, {}},
        {"ref against int64 uses its low 32 bits", Ref(0x7FF8000000000003LL), Int64(3), true, 0, {}},
        {"numeric string against a smaller real", Text("10"), RValue(9.0), true, 1, {}},
        {"real against a larger numeric string", RValue(9.0), Text("10"), true, -1, {}},
        {"string against real has no epsilon", Text("1.000001"), RValue(1.0), true, 1, {}},
        {"string after ref prefix", Text("ref 5"), RValue(5.0), true, 0, {}},
        {"letters against real, ordering", Text("abc"), RValue(1.0), true, 1,
            {"unable to convert string \"abc\" to float"}},
        {"letters against real, equality", Text("abc"), RValue(1.0), false, 1, {}},
        {"real against letters, ordering", RValue(1.0), Text("abc"), true, 1,
            {"unable to convert string \"abc\" to float"}},
        {"string against int32 in 32 bits", Text("4294967308"), Int32(12), true, 0, {}},
        {"string against int64 in 64 bits", Text("4294967308"), Int64(12), true, 1, {}},
        {"letters against int64", Text("x"), Int64(1), true, 1, {"unable to convert string \"x\" to int64"}},
        {"letters against ref", Text("x"), Ref(1), true, 1, {"unable to convert string \"x\" to int64"}},
        {"string against bool", Text("TRUE"), RValue(true), true, 0, {}},
        {"unconvertible string against bool", Text("maybe"), RValue(false), true, 1,
            {"unable to convert string \"maybe\" to bool"}},
        {"strings byte-wise, less", Text("abc"), Text("abd"), true, -1, {}},
        {"strings byte-wise, greater", Text("b"), Text("a"), true, 1, {}},
        {"missing text equals empty", MissingText(), Text(""), true, 0, {}},
        {"missing text against text", MissingText(), Text("a"), true, 1, {}},
        {"text against missing text", Text("a"), MissingText(), true, 1, {}},
        {"same array record", shared, sharedCopy, true, 0, {}},
        {"different arrays", NewArray(), NewArray(), false, 1, {}},
        {"arrays without records", OfKind(VALUE_ARRAY), OfKind(VALUE_ARRAY), false, 1, {}},
        {"array without record against undefined", OfKind(VALUE_ARRAY), Undefined(), false, 0, {}},
        {"array against undefined", NewArray(), Undefined(), false, 1, {}},
        {"array ordered against a number", NewArray(), RValue(1.0), true, 1, {"Illegal array use"}},
        {"number ordered against an array", Int32(1), NewArray(), true, 1, {"Illegal array use"}},
        {"array equal to a number", NewArray(), RValue(1.0), false, 1, {}},
        {"undefined against undefined", Undefined(), Undefined(), true, 0, {}},
        {"undefined against a number", Undefined(), RValue(0.0), true, -2, {}},
        {"a number against undefined", Int64(0), Undefined(), false, -2, {}},
        {"same pointer", Pointer(&cells[0]), Pointer(&cells[0]), true, 0, {}},
        {"lower pointer on the left", Pointer(&cells[0]), Pointer(&cells[1]), true, 1, {}},
        {"higher pointer on the left", Pointer(&cells[1]), Pointer(&cells[0]), true, -1, {}},
        {"unset against a number", RValue(), RValue(1.0), false, 0, {"Cannot compare unset variables"}},
        {"array against unset", NewArray(), RValue(), true, 0, {"Cannot compare unset variables"}},
        {"unset against unset", RValue(), RValue(), true, 0, {"Cannot compare unset variables"}},
        {"other pair with a real on the left", RValue(1.0), Pointer(nullptr), true, -1, {}},
        {"other pair without a real on the left", Text("a"), Undefined(), true, 1, {}},
    };

    for (const CompareCase& test : cases) {
        // Names the failing row, since every row fails at the same two lines.
        SCOPED_TRACE(test.name);
        // Reports of the previous row would otherwise be counted against this one.
        Reports().clear();
        // Calling Compare instead of an operator shows the -2 and the sign, which a bool would
        // hide, and sends two reals through CompareNumbers, not the inline path.
        EXPECT_EQ(RValue::Compare(&test.left, &test.right, 1e-05, test.ordering), test.expected);
        EXPECT_EQ(Reports(), test.reports);
    }
}

TEST_F(ValueCompareTest, TheEpsilonIsTheGlobalOneAndChangesTheOperators)
{
    // In doubles the sum misses 0.3 by about 5.6e-17, far inside 1e-05 and far outside 1e-20.
    RValue sum = RValue(0.1) + RValue(0.2);
    EXPECT_TRUE(sum == 0.3);
    EXPECT_FALSE(sum < 0.3);
    EXPECT_TRUE(sum >= 0.3);

    // The epsilon is process-wide, so it must be put back or later tests would compare with 1e-20.
    // The EXPECT checks do not leave the function on failure, so the restore is reached.
    double saved = g_CompareEpsilon;
    g_CompareEpsilon = 1e-20;
    EXPECT_TRUE(sum != 0.3);
    // The sum lies above 0.3, so with the tiny epsilon the difference decides the order.
    EXPECT_TRUE(sum > 0.3);
    g_CompareEpsilon = saved;
}

TEST_F(ValueCompareTest, UndefinedIsNeitherEqualNorOrderedAgainstANumber)
{
    RValue undefined = Undefined();
    EXPECT_FALSE(undefined == 0);
    EXPECT_FALSE(undefined < 0);
    // <= and >= are the telling checks: written as negations of > and < they would answer true for
    // -2.
    EXPECT_FALSE(undefined <= 0);
    EXPECT_FALSE(undefined > 0);
    EXPECT_FALSE(undefined >= 0);
    EXPECT_TRUE(undefined != 0);
    // Being incomparable is a result, not an error, even for the ordered operators.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ValueCompareTest, ArrayAgainstNumberReportsOnlyWhenOrdered)
{
    RValue array = NewArray();
    EXPECT_FALSE(array == 1);
    EXPECT_TRUE(array != 1);
    // Both checks above pass ordering as false, so nothing may have been reported yet.
    EXPECT_TRUE(Reports().empty());

    // Compare reports the array and answers 1, which makes < false; the list then holds exactly
    // one message.
    EXPECT_FALSE(array < 1);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Illegal array use"});
}

// Each row gives the expected answer of all six operators for one pair, covering less, equal and
// greater.
TEST_F(ValueCompareTest, OperatorsMapTheComparisonResult)
{
    struct OperatorCase {
        RValue left;
        RValue right;
        bool equal, unequal, less, lessOrEqual, greater, greaterOrEqual;
    };
    // The two rows of reals take the inline path, the int32 and string rows go through
    // RValue::Compare, so both routes must map alike.
    std::vector<OperatorCase> cases = {
        {RValue(1.0), RValue(2.0), false, true, true, true, false, false},
        {RValue(2.0), RValue(2.0), true, false, false, true, false, true},
        {Int32(3), Int32(2), false, true, false, false, true, true},
        {Text("a"), Text("a"), true, false, false, true, false, true},
    };
    for (const OperatorCase& test : cases) {
        SCOPED_TRACE(RValue::GetText(&test.left));
        EXPECT_EQ(test.left == test.right, test.equal);
        EXPECT_EQ(test.left != test.right, test.unequal);
        EXPECT_EQ(test.left < test.right, test.less);
        EXPECT_EQ(test.left <= test.right, test.lessOrEqual);
        EXPECT_EQ(test.left > test.right, test.greater);
        EXPECT_EQ(test.left >= test.right, test.greaterOrEqual);
    }
    // Needs the double form of <: narrowed to an int, 2.5 would become 2 and the test would be
    // false.
    EXPECT_TRUE(Int32(2) < 2.5);
    // The int form turns 2 into a real, so equality within the epsilon satisfies <=.
    EXPECT_TRUE(RValue(2.0) <= 2);
}

}  // namespace
