/*
 * Checks the conversions, text form, arithmetic and comparisons of krl::Value, mostly as tables of
 * rows run in a loop. ExpectSame judges a result by kind, text and, for numbers, the stored
 * double. RunBinaryCases clears the recorded reports before a row and compares them after it, so a
 * row states its error report along with its result. Small named functions wrap the operators so
 * that they fit in the same tables as krl::Div and krl::Mod. The comparison epsilon is a global
 * that one test changes, so the fixture saves and restores it.
 */
#include "AppLayer/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <limits>
#include <string>
#include <vector>

#include "Files/Function/Function_Math.h"
#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/String.h"

namespace {

using krl::Value;

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

// Same kind, same text form, and for reals the same double (sign of zero and NaN included).
void ExpectSame(const Value& actual, const Value& expected)
{
    // The numbers below are comparable only when the kinds agree. A failure here leaves this
    // function alone; the calling test goes on with its next row.
    ASSERT_EQ(actual.Raw().Kind(), expected.Raw().Kind()) << actual.Text() << " vs " << expected.Text();
    EXPECT_EQ(actual.Text(), expected.Text());
    // Bools are included because they store a double too, which may be 2 or 0.4 and not just 0 or
    // 1.
    if (expected.Raw().Kind() == VALUE_REAL || expected.Raw().Kind() == VALUE_BOOL) {
        double a = actual.Raw().val;
        double e = expected.Raw().val;
        // NaN is unequal to itself, so a pair of them needs its own test. The sign bit tells 0
        // from -0.0, which == holds equal.
        EXPECT_TRUE((std::isnan(a) && std::isnan(e)) || (a == e && std::signbit(a) == std::signbit(e)))
            << a << " vs " << e;
    }
}

Value Undefined() { return Value(); }

// Makes a real and then changes just its kind, which gives a bool with a number the bool
// constructor cannot produce. Arithmetic does produce such bools: true + true holds 2.
Value BoolHolding(double number)
{
    RValue value(number);
    value.kind = VALUE_BOOL;
    return Value::Adopt(std::move(value));
}

using Binary = Value (*)(const Value&, const Value&);

struct BinaryCase {
    const char* name;
    Binary operation;
    Value left;
    Value right;
    Value expected;
    const char* report;  // the one report expected, or null for none
};

class ValueTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        // Read before any test body runs, because F_Math_SetEpsilon changes this value for the
        // whole process.
        m_epsilon = g_CompareEpsilon;
    }
    void TearDown() override
    {
        g_CompareEpsilon = m_epsilon;
        ErrorRecorder::TearDown();
    }

    // The reports since the last call, which it clears.
    static std::vector<std::string> TakeReports()
    {
        std::vector<std::string> reports = Reports();
        Reports().clear();
        return reports;
    }

    static void RunBinaryCases(const std::vector<BinaryCase>& cases)
    {
        for (const BinaryCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Drops what an earlier row reported, so one failing row does not make the next ones
            // fail.
            Reports().clear();
            ExpectSame(c.operation(c.left, c.right), c.expected);
            std::vector<std::string> expectedReports;
            if (c.report != nullptr)
                expectedReports.emplace_back(c.report);
            // The whole list is compared, so a second report or an unexpected one fails just as a
            // missing one does.
            EXPECT_EQ(Reports(), expectedReports);
        }
    }

private:
    double m_epsilon = 0;
};

// These give the operators the Binary signature. Both operands arrive as Values, so the forms that
// take a plain number on one side are not reached from here; a later test covers those.
Value Add(const Value& l, const Value& r) { return l + r; }
Value Subtract(const Value& l, const Value& r) { return l - r; }
Value Multiply(const Value& l, const Value& r) { return l * r; }
Value Divide(const Value& l, const Value& r) { return l / r; }
Value And(const Value& l, const Value& r) { return l & r; }
Value Or(const Value& l, const Value& r) { return l | r; }
Value Xor(const Value& l, const Value& r) { return l ^ r; }
Value ShiftLeft(const Value& l, const Value& r) { return l << r; }
Value ShiftRight(const Value& l, const Value& r) { return l >> r; }

// ---- Construction and conversions ----

TEST_F(ValueTest, ConstructorsMakeTheScriptKinds)
{
    EXPECT_EQ(Value().Raw().Kind(), VALUE_UNDEFINED);
    // Whole numbers have no kind of their own here: an int becomes a real, as 2.5 does.
    EXPECT_EQ(Value(2).Raw().Kind(), VALUE_REAL);
    EXPECT_EQ(Value(2.5).Raw().Kind(), VALUE_REAL);
    EXPECT_EQ(Value(true).Raw().Kind(), VALUE_BOOL);
    EXPECT_EQ(Value("ab").Text(), "ab");
    EXPECT_EQ(Value(std::string("cd")).Text(), "cd");
    // Script strings end at their first NUL; a view without one is still read to its end only.
    EXPECT_EQ(Value(std::string_view("ef\0gh", 5)).Text(), "ef");
    EXPECT_EQ(Value(std::string_view("ijk", 2)).Text(), "ij");
    // A null pointer makes an empty string, not an undefined value.
    const char* missing = nullptr;
    EXPECT_EQ(Value(missing).Raw().Kind(), VALUE_STRING);
    EXPECT_EQ(Value(missing).Text(), "");
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ValueTest, FromCopiesWithTheRuntimesCounts)
{
    RValue text;
    RValue::InitString(&text, "shared");
    {
        // The copy shares the string record and adds a count, and the inner scope ends its life so
        // that the count can be seen to fall back to 1.
        Value copy = Value::From(text);
        EXPECT_EQ(copy.Raw().pRefString, text.pRefString);
        EXPECT_EQ(text.pRefString->refCount, 2);
    }
    EXPECT_EQ(text.pRefString->refCount, 1);
}

TEST_F(ValueTest, IntegerConversionTruncatesAsTheRuntimeDoes)
{
    struct Case {
        Value value;
        int32_t expected;
    };
    // The fraction is cut toward zero before the range matters: 2147483647.9 becomes 2147483647
    // and fits. 2147483648.0 does not fit and gives INT32_MIN, as do 3e9 and NaN, so a large
    // positive number can come out negative.
    const Case cases[] = {
        {3.7, 3},
        {-3.7, -3},
        {2147483647.9, INT32_MAX},
        {-2147483648.9, INT32_MIN},
        {2147483648.0, INT32_MIN},
        {3e9, INT32_MIN},
        {NOT_A_NUMBER, INT32_MIN},
        {true, 1},
        {"42", 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.Int(), c.expected) << c.value.Text();
    // The 64-bit conversion treats the extremes differently: infinity stops at the largest value,
    // and NaN gives 0 where Int gives INT32_MIN.
    EXPECT_EQ(Value(INFINITE).Int64(), INT64_MAX);
    EXPECT_EQ(Value(NOT_A_NUMBER).Int64(), 0);
    // Must come before the next conversion, which returns 0 but also reports.
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Value().Int(), 0);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"I32 argument is undefined"});
}

TEST_F(ValueTest, TruthIsAboveOneHalf)
{
    struct Case {
        Value value;
        bool expected;
    };
    // The limit itself is false, and so is -1, unlike in C++. A bool is judged by the number it
    // holds, so one holding 0.4 is false, and a text may be a truth word or a number.
    const Case cases[] = {
        {0.5, false},
        {0.5000001, true},
        {1, true},
        {-1, false},
        {NOT_A_NUMBER, false},
        {true, true},
        {BoolHolding(0.4), false},
        {"TRUE", true},
        {"0.6", true},
        {"0.5", false},
        {Undefined(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.Truthy(), c.expected) << c.value.Text();
        EXPECT_EQ(static_cast<bool>(c.value), c.expected) << c.value.Text();
    }
    EXPECT_TRUE(Reports().empty());
    // Text that converts to neither counts as false and is reported.
    EXPECT_FALSE(Value("yes").Truthy());
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"unable to convert string \"yes\" to bool"});
}

TEST_F(ValueTest, TextFormIsTheRuntimes)
{
    struct Case {
        Value value;
        const char* expected;
    };
    // A whole real prints without decimals and 0.5 prints with two. True prints as "1", the same
    // as the real 1, which is why ExpectSame compares kinds as well. Texts gain quotes only inside
    // an array.
    const Case cases[] = {
        {3, "3"},
        {0.5, "0.50"},
        {-2.25, "-2.25"},
        {true, "1"},
        {Undefined(), "undefined"},
        {"plain", "plain"},
        {Value::Array({1, "a"}), "[ 1,\"a\" ]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.Text(), c.expected);
}

// ---- Arithmetic ----

TEST_F(ValueTest, ArithmeticFollowsTheRuntimesOperators)
{
    // The left operand decides how mixed kinds behave: "a" + 1 keeps "a" and reports, while 1 +
    // "2.5" converts the text and gives 3.5. Likewise 3 * "ab" repeats the text, but "ab" * 3
    // reports and leaves the left operand as the result.
    RunBinaryCases({
        {"reals add", Add, 1, 2, 3, nullptr},
        {"reals add in double precision", Add, 0.1, 0.2, 0.30000000000000004, nullptr},
        {"texts join", Add, "ab", "cd", "abcd", nullptr},
        {"text plus number keeps the text", Add, "a", 1, "a", "unable to add a number to string"},
        {"number plus text converts the text", Add, 1, "2.5", 3.5, nullptr},
        {"bools add and stay bools", Add, true, true, BoolHolding(2), nullptr},
        {"undefined has no sum", Add, Undefined(), 1, Undefined(),
            "invalid type for += lhs=undefined (type=5), rhs=1 (type=0)"},
        {"reals subtract", Subtract, 7, 2.5, 4.5, nullptr},
        {"text minus number is a real", Subtract, "3", 1, 2, nullptr},
        {"reals multiply", Multiply, 1.5, 4, 6, nullptr},
        {"number times text repeats it", Multiply, 3, "ab", "ababab", nullptr},
        {"negative repetition is empty", Multiply, -1, "ab", "", nullptr},
        {"text times number is invalid", Multiply, "ab", 3, "ab",
            "invalid type for *= lhs=ab (type=1), rhs=3 (type=0)"},
        {"reals divide", Divide, 7, 2, 3.5, nullptr},
        {"division by zero is infinite", Divide, 1, 0, INFINITE, nullptr},
        {"negative zero divisor", Divide, 1, -0.0, -INFINITE, nullptr},
    });
}

TEST_F(ValueTest, NegationKeepsRealAndBoolKinds)
{
    ExpectSame(-Value(3), Value(-3));
    // Negating 0 must set the sign bit; a result computed as 0 - 0 would be plain 0 and fail here.
    ExpectSame(-Value(0), Value(-0.0));
    // The bool keeps its kind and holds -1, whereas the text below becomes a real.
    ExpectSame(-Value(true), BoolHolding(-1));
    ExpectSame(-Value("2"), Value(-2));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ValueTest, CompoundFormsChangeTheValueInPlace)
{
    Value number = 1;
    number += 2;
    number *= 4;
    number -= 2;
    number /= 4;
    // The steps run 1, 3, 12, 10 and then 2.5.
    ExpectSame(number, 2.5);
    Value text = "ab";
    text += "cd";
    ExpectSame(text, "abcd");
    Value counter = 1;
    ++counter;
    ExpectSame(counter, 2);
    --counter;
    --counter;
    ExpectSame(counter, 0);
    // As the runtime's ++: a bool becomes a real.
    Value truth = true;
    ++truth;
    // A bool holding 2, which is what true + true gives, would fail here on its kind.
    ExpectSame(truth, 2);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ValueTest, DivTruncatesBothOperandsAndTheQuotient)
{
    // The lowest 64-bit integer. Its quotient by -1 is one more than the highest one, so the row
    // below expects the dividend back.
    const double mostNegative = -9223372036854775808.0;
    // Both operands are cut before dividing: 7.9 and 2.1 become 7 and 2, whose quotient 3.5 is cut
    // to 3. For the same reason 5 by 0.5 counts as a division by zero, with a report and the
    // result 0, and not as 10.
    RunBinaryCases({
        {"positive", krl::Div, 7, 2, 3, nullptr},
        {"negative dividend", krl::Div, -7, 2, -3, nullptr},
        {"negative divisor", krl::Div, 7, -2, -3, nullptr},
        {"fractions are cut first", krl::Div, 7.9, 2.1, 3, nullptr},
        {"negative fraction", krl::Div, -7.9, 2, -3, nullptr},
        {"divisor of minus one", krl::Div, 5, -1, -5, nullptr},
        {"most negative by minus one wraps", krl::Div, mostNegative, -1, mostNegative, nullptr},
        {"NaN is 0", krl::Div, NOT_A_NUMBER, 3, 0, nullptr},
        {"text operands convert", krl::Div, "9", 2, 4, nullptr},
        {"zero divisor", krl::Div, 5, 0, 0, "Divide by zero"},
        {"divisor cut to zero", krl::Div, 5, 0.5, 0, "Divide by zero"},
    });
}

TEST_F(ValueTest, ModHasTheSignOfTheDividend)
{
    // Unlike Div, nothing is cut first: 5.5 mod 2 is 1.5. The result takes the dividend's sign
    // even when it is zero, so -4 mod 2 is -0.0. A NaN divisor is handled as zero is: it reports
    // and gives the dividend back.
    RunBinaryCases({
        {"positive", krl::Mod, 7, 3, 1, nullptr},
        {"negative dividend", krl::Mod, -7, 3, -1, nullptr},
        {"negative divisor", krl::Mod, 7, -3, 1, nullptr},
        {"both negative", krl::Mod, -7, -3, -1, nullptr},
        {"negative zero result", krl::Mod, -4, 2, -0.0, nullptr},
        {"fractions keep their part", krl::Mod, 5.5, 2, 1.5, nullptr},
        {"negative fraction", krl::Mod, -5.5, 2, -1.5, nullptr},
        {"beyond exact integers", krl::Mod, 1e300, 7, std::fmod(1e300, 7), nullptr},
        {"text dividend becomes a real", krl::Mod, "7", 3, 1, nullptr},
        {"zero divisor keeps the dividend", krl::Mod, 5, 0, 5, "unable to mod by 0"},
        {"NaN divisor", krl::Mod, 5, NOT_A_NUMBER, 5, "unable to mod by 0"},
    });
}

TEST_F(ValueTest, ModOfWholeRealsIsBitForBitFmod)
{
    // One below 2 to the 53rd, inside the range where a double holds whole numbers exactly.
    const double limit = 9007199254740991.0;
    // Negative dividends that divide evenly matter most: -12 mod 3 must be -0.0, a sign that
    // integer arithmetic would lose. The divisors leave out 0, where Mod gives the dividend back
    // and fmod gives NaN.
    const double dividends[] = {0, -0.0, 1, -1, 7, -7, 12, -12, 255, -256, 4096, limit, -limit};
    const double divisors[] = {1, -1, 2, -2, 3, -3, 7, 8, -8, 16, 255, limit};
    for (double dividend : dividends)
        for (double divisor : divisors) {
            SCOPED_TRACE(std::to_string(dividend) + " mod " + std::to_string(divisor));
            ExpectSame(krl::Mod(dividend, divisor), Value(std::fmod(dividend, divisor)));
        }
}

TEST_F(ValueTest, BitOperatorsWorkOnTheIntegerConversions)
{
    // Operands are cut to integers first, so 5.9 & 3 is 5 & 3, which is 1. Shift counts wrap at
    // 64: 65 acts as 1 and gives 2, and 70 acts as 6, which leaves -1 unchanged because the sign
    // bit is copied in.
    RunBinaryCases({
        {"and", And, 6, 3, 2, nullptr},
        {"or", Or, 6, 3, 7, nullptr},
        {"xor", Xor, 6, 3, 5, nullptr},
        {"fractions are cut", And, 5.9, 3, 1, nullptr},
        {"negative and", And, -1, 255, 255, nullptr},
        {"bools are 0 and 1", And, true, 3, 1, nullptr},
        {"shift left", ShiftLeft, 1, 4, 16, nullptr},
        {"shift count modulo 64", ShiftLeft, 1, 65, 2, nullptr},
        {"shift right is arithmetic", ShiftRight, -8, 1, -4, nullptr},
        {"large right shift keeps the sign", ShiftRight, -1, 70, -1, nullptr},
        {"text operands convert", Or, "8", 1, 9, nullptr},
    });
    ExpectSame(~Value(0), -1);
    ExpectSame(~Value(5), -6);
}

// ---- Comparisons ----

TEST_F(ValueTest, ComparisonsUseTheEpsilonAndTheRuntimesRules)
{
    struct Case {
        const char* name;
        Value left;
        Value right;
        bool equal, less, lessOrEqual, greater, greaterOrEqual;
    };
    // The epsilon in force lies between 0.000009 and 0.00002: 1 and 1.000009 are equal, so neither
    // is less, while 1.00002 is greater. NaN is greater even than itself, and undefined against 0
    // answers false to all but !=.
    const Case cases[] = {
        {"within the epsilon", Value(0.1) + Value(0.2), 0.3, true, false, true, false, true},
        {"just inside", 1, 1.000009, true, false, true, false, true},
        {"just outside", 1, 1.00002, false, true, true, false, false},
        {"greater", 3, 2, false, false, false, true, true},
        {"NaN is unequal and greater", NOT_A_NUMBER, NOT_A_NUMBER, false, false, false, true, true},
        {"infinities are equal", INFINITE, INFINITE, true, false, true, false, true},
        {"undefined is incomparable", Undefined(), 0, false, false, false, false, false},
        {"undefined equals undefined", Undefined(), Undefined(), true, false, true, false, true},
        {"texts byte-wise", "abc", "abd", false, true, true, false, false},
        {"text against real exactly", "10", 9, false, false, false, true, true},
        {"bool against real", true, 1, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left == c.right, c.equal);
        // Inequality is the exact opposite of equality in all rows. The ordering operators have no
        // such rule: undefined is neither less than 0 nor greater than or equal to it.
        EXPECT_EQ(c.left != c.right, !c.equal);
        EXPECT_EQ(c.left < c.right, c.less);
        EXPECT_EQ(c.left <= c.right, c.lessOrEqual);
        EXPECT_EQ(c.left > c.right, c.greater);
        EXPECT_EQ(c.left >= c.right, c.greaterOrEqual);
    }
    EXPECT_TRUE(Reports().empty());
}

// A number written in the code takes the inline real case without becoming a Value; on either side
// and against every kind it must answer, and report, as the Value it stands for would.
TEST_F(ValueTest, NumbersWrittenInTheCodeActAsTheValuesTheyStandFor)
{
    const Value others[] = {2, 0.5, 1.000009, NOT_A_NUMBER, INFINITE, "3", "ab", true, Undefined()};
    // Each operator with a Value on both sides, then with the number as it stands on one side.
    const auto expectSameBothWays = [](const Value& other, auto number) {
        // The same number as a Value; its results and reports are the reference for the forms that
        // take the number directly.
        const Value boxed(number);
        const auto same = [&](const char* name, auto byValues, auto withNumberRight, auto withNumberLeft) {
            SCOPED_TRACE(name);
            Reports().clear();
            // Reports are taken separately for the two orders so that neither run's list leaks
            // into the other. They are joined below, right form first, to match the order of the
            // direct calls.
            const auto expectedRight = byValues(other, boxed);
            const std::vector<std::string> reportsRight = TakeReports();
            const auto expectedLeft = byValues(boxed, other);
            const std::vector<std::string> reportsLeft = TakeReports();
            // Comparisons return a plain bool and arithmetic returns a Value. The type tested is
            // const bool because the variable is declared const.
            if constexpr (std::is_same_v<decltype(expectedRight), const bool>) {
                EXPECT_EQ(withNumberRight(other, number), expectedRight);
                EXPECT_EQ(withNumberLeft(number, other), expectedLeft);
            } else {
                ExpectSame(withNumberRight(other, number), expectedRight);
                ExpectSame(withNumberLeft(number, other), expectedLeft);
            }
            std::vector<std::string> reports = reportsRight;
            reports.insert(reports.end(), reportsLeft.begin(), reportsLeft.end());
            EXPECT_EQ(TakeReports(), reports);
        };
// An operator cannot be passed as an argument, so the macro writes three lambdas for it. The auto
// operands keep the number's own type; a const Value& there would turn it into a Value before the
// operator ran.
#define VORNALT_SAME_FORMS(op)                                                                      \
    same(#op, [](const Value& l, const Value& r) { return l op r; },                             \
        [](const Value& l, auto r) { return l op r; }, [](auto l, const Value& r) { return l op r; })
        VORNALT_SAME_FORMS(+);
        VORNALT_SAME_FORMS(-);
        VORNALT_SAME_FORMS(*);
        VORNALT_SAME_FORMS(/);
        VORNALT_SAME_FORMS(==);
        VORNALT_SAME_FORMS(!=);
        VORNALT_SAME_FORMS(<);
        VORNALT_SAME_FORMS(<=);
        VORNALT_SAME_FORMS(>);
        VORNALT_SAME_FORMS(>=);
#undef VORNALT_SAME_FORMS
    };
    for (const Value& other : others) {
        SCOPED_TRACE(other.Text());
        // An int and a double, so that both number types are tried against all the values.
        expectSameBothWays(other, 3);
        expectSameBothWays(other, 0.5);
    }
}

TEST_F(ValueTest, ComparisonsFollowMathSetEpsilon)
{
    // Calls the runtime's own function instead of assigning the global, so the lower limit that
    // function keeps applies here too.
    auto setEpsilon = [](double epsilon) {
        RValue result;
        RValue argument(epsilon);
        F_Math_SetEpsilon(result, nullptr, nullptr, 1, &argument);
    };
    setEpsilon(0.1);
    // 1 and 1.05 differ by 0.05, within 0.1, so they are equal. That also makes 1 <= 0.95 true and
    // 1 < 1.09 false.
    EXPECT_TRUE(Value(1) == Value(1.05));
    EXPECT_TRUE(Value(1) <= Value(0.95));
    EXPECT_FALSE(Value(1) < Value(1.09));
    // 0 keeps the smallest epsilon, 1e-11, so rounding noise still compares equal.
    setEpsilon(0);
    EXPECT_TRUE(Value(0.1) + Value(0.2) == Value(0.3));
    // The difference of 1e-10 is ten times the smallest epsilon, so these two are told apart.
    EXPECT_FALSE(Value(1) == Value(1 + 1e-10));
    EXPECT_TRUE(Value(1) < Value(1 + 1e-10));
}

TEST_F(ValueTest, OrderingReportsWhatEqualityDoesNot)
{
    const Value array = Value::Array({1});
    EXPECT_FALSE(array == Value(1));
    EXPECT_TRUE(Reports().empty());
    // Ordering an array against a number gives false and a report, where the equality above gave
    // false in silence.
    EXPECT_FALSE(array < Value(1));
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"Illegal array use"});
    // The text has to become a number to be ordered against one; "ab" cannot, so the answer is
    // false with a report.
    EXPECT_FALSE(Value("ab") < Value(1));
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"unable to convert string \"ab\" to float"});
}

}  // namespace
