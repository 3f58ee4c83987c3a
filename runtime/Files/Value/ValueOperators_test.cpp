/*
 * Drives the value operators through small tables and single cases, comparing the resulting kind
 * and value as well as the exact texts reported. A table row is applied in place to its left
 * operand, so a refused operation is checked by expecting that operand back unchanged beside its
 * message. The reports come from the shared recorder of the fixture and pile up until cleared, so
 * a test that checks several steps clears them in between. Later tests cover constants on the
 * right, two-operand forms, stepping by one, and the string record and length limits.
 */
#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Files/Value/ErrorRecorder_test.h"
#include "Files/Value/ValueMakers_test.h"

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The numeric order matters: OpName uses the enumerator as an index, so a new operator needs its
// text at the same place in that table.
enum class Op { Add, Subtract, Multiply, Divide, Modulo };

const char* OpName(Op op)
{
    static const char* names[] = {"+=", "-=", "*=", "/=", "%="};
    return names[static_cast<int>(op)];
}

// Turns an operator held as data into the real compound assignment, which lets one loop run rows
// of different operators. The left operand is changed in place.
void Apply(RValue& left, Op op, const RValue& right)
{
    switch (op) {
    case Op::Add:
        left += right;
        break;
    case Op::Subtract:
        left -= right;
        break;
    case Op::Multiply:
        left *= right;
        break;
    case Op::Divide:
        left /= right;
        break;
    case Op::Modulo:
        left %= right;
        break;
    }
}

// One row: after the operation left must equal expected, and reports must match the recorded
// messages in number, order and wording. An empty list demands that nothing was reported.
struct OperatorCase {
    RValue left;
    Op op;
    RValue right;
    RValue expected;
    std::vector<std::string> reports;
};

class ValueOperatorsTest : public ErrorRecorder { };

TEST_F(ValueOperatorsTest, CompoundFormsFollowTheKindTable)
{
    // 2^40 does not fit in 32 bits, so a result such as -1 + 2^40 = 2^40 - 1 proves that the mixed
    // case is computed in 64 bits.
    const int64_t big = int64_t{1} << 40;
    // Integer overflow is expected to wrap: 0x10000 * 0x10000 is 2^32, whose low 32 bits are 0.
    // Division truncates toward zero, so -7 / 2 gives -3 and -7 % 3 gives -1. The smallest integer
    // divided by -1 has no representable quotient and a plain C++ division would be undefined, so
    // those rows pin the result to the dividend, and the remainder to 0. Real division by zero
    // yields infinity, while integer division by zero reports and keeps the left side.
    std::vector<OperatorCase> cases = {
        // +=
        {RValue(1.5), Op::Add, RValue(2.0), RValue(3.5), {}},
        {RValue(true), Op::Add, RValue(1.0), BoolHolding(2.0), {}},
        {RValue(1.0), Op::Add, Text("2"), RValue(3.0), {}},
        {Text("ab"), Op::Add, Text("cd"), Text("abcd"), {}},
        {MissingText(), Op::Add, Text("cd"), Text("cd"), {}},
        {Text("ab"), Op::Add, RValue(1.0), Text("ab"), {"unable to add a number to string"}},
        {Int32(5), Op::Add, RValue(2.5), RValue(7.5), {}},
        {Int32(INT_MAX), Op::Add, Int32(1), Int32(INT_MIN), {}},
        {Int32(-1), Op::Add, Int64(big), Int64(big - 1), {}},
        {Int32(5), Op::Add, Text("abc"), Int32(5), {"unable to convert string \"abc\" to integer"}},
        {Int64(INT64_MAX), Op::Add, Int32(1), Int64(INT64_MIN), {}},
        {Int64(2), Op::Add, RValue(0.5), RValue(2.5), {}},
        {Undefined(), Op::Add, RValue(1.0), Undefined(),
            {"invalid type for += lhs=undefined (type=5), rhs=1 (type=0)"}},
        // -=
        {BoolHolding(1.0), Op::Subtract, RValue(3.0), BoolHolding(-2.0), {}},
        {Text("3"), Op::Subtract, RValue(1.0), RValue(2.0), {}},
        {Int32(INT_MIN), Op::Subtract, Int32(1), Int32(INT_MAX), {}},
        {Int32(1), Op::Subtract, Int64(big), Int64(1 - big), {}},
        {Int64(10), Op::Subtract, RValue(0.5), RValue(9.5), {}},
        {Pointer(nullptr), Op::Subtract, RValue(1.0), Pointer(nullptr),
            {"invalid type for -= lhs=null (type=3), rhs=1 (type=0)"}},
        // *=
        {RValue(3.0), Op::Multiply, Text("ab"), Text("ababab"), {}},
        {RValue(-1.0), Op::Multiply, Text("ab"), Text(""), {}},
        {Int64(2), Op::Multiply, Text("xy"), Text("xyxy"), {}},
        {Text("ab"), Op::Multiply, RValue(3.0), Text("ab"), {"invalid type for *= lhs=ab (type=1), rhs=3 (type=0)"}},
        {Int32(0x10000), Op::Multiply, Int32(0x10000), Int32(0), {}},
        {Int32(-2), Op::Multiply, Int64(big), Int64(-2 * big), {}},
        {Int32(3), Op::Multiply, RValue(0.5), RValue(1.5), {}},
        {Int64(big), Op::Multiply, Int32(-1), Int64(-big), {}},
        {BoolHolding(1.0), Op::Multiply, RValue(4.0), BoolHolding(4.0), {}},
        // /=
        {RValue(1.0), Op::Divide, RValue(0.0), RValue(std::numeric_limits<double>::infinity()), {}},
        {RValue(2.0), Op::Divide, Pointer(nullptr), RValue(2.0),
            {"invalid type for /= lhs=2 (type=0), rhs=null (type=3)"}},
        {Text("9"), Op::Divide, RValue(2.0), RValue(4.5), {}},
        {Int32(-7), Op::Divide, Int32(2), Int32(-3), {}},
        {Int32(7), Op::Divide, Int32(0), Int32(7), {"divide by zero"}},
        {Int32(INT_MIN), Op::Divide, Int32(-1), Int32(INT_MIN), {}},
        {Int32(7), Op::Divide, Int64(2), Int64(3), {}},
        {Int32(7), Op::Divide, RValue(2.0), RValue(3.5), {}},
        {Int64(-9), Op::Divide, Int32(2), Int64(-4), {}},
        {Int64(9), Op::Divide, Int64(0), Int64(9), {"divide by zero"}},
        {Int64(INT64_MIN), Op::Divide, Int64(-1), Int64(INT64_MIN), {}},
        // %=
        {RValue(-7.5), Op::Modulo, RValue(2.0), RValue(-1.5), {}},
        {RValue(7.0), Op::Modulo, RValue(0.0), RValue(7.0), {"unable to mod by 0"}},
        {RValue(7.0), Op::Modulo, RValue(NOT_A_NUMBER), RValue(7.0), {"unable to mod by 0"}},
        {BoolHolding(1.0), Op::Modulo, RValue(0.75), BoolHolding(0.25), {}},
        {Text("7"), Op::Modulo, RValue(4.0), RValue(3.0), {}},
        {Int32(-7), Op::Modulo, Int32(3), Int32(-1), {}},
        {Int32(7), Op::Modulo, Int32(0), Int32(7), {"unable to mod by 0"}},
        {Int32(INT_MIN), Op::Modulo, Int32(-1), Int32(0), {}},
        {Int32(-7), Op::Modulo, Int64(3), Int64(-1), {}},
        {Int32(7), Op::Modulo, RValue(2.5), RValue(2.0), {}},
        {Int64(7), Op::Modulo, Int64(0), Int64(7), {"unable to mod by 0"}},
        {Int64(7), Op::Modulo, Pointer(nullptr), Int64(7), {"invalid type for %= lhs=7 (type=10), rhs=null (type=3)"}},
        {Undefined(), Op::Modulo, RValue(2.0), Undefined(),
            {"invalid type for %= lhs=undefined (type=5), rhs=2 (type=0)"}},
    };

    // The reference is not const because Apply overwrites test.left. The traced number is the
    // row's index from 0 over the whole table, not within its operator.
    for (OperatorCase& test : cases) {
        SCOPED_TRACE(testing::Message() << OpName(test.op) << " case " << (&test - cases.data()));
        // Without this, messages of an earlier row would be compared with this row's list.
        Reports().clear();
        Apply(test.left, test.op, test.right);
        ExpectSameValue(test.left, test.expected);
        EXPECT_EQ(Reports(), test.reports);
    }
}

// With a constant on the right, an extra high bit in the kind word is enough to refuse the
// operation, although the message still prints the kind as type=0.
TEST_F(ValueOperatorsTest, ConstantFormsTestTheWholeKindWord)
{
    RValue flagged = OfKind(VALUE_REAL | 0x01000000);
    flagged.val = 1.0;
    flagged += 2;
    EXPECT_EQ(Reports(), std::vector<std::string>{"invalid type for += lhs=1 (type=0), rhs=2 (type=0)"});

    Reports().clear();
    RValue text = Text("s");
    text += 1.5;
    EXPECT_EQ(Reports(), std::vector<std::string>{"unable to add a number to string"});

    // The constant's type decides the outcome: adding 0.5 turns the 32-bit integer into the real
    // 1.5, while adding the integer 2 leaves the 64-bit value in its kind.
    RValue integer = Int32(1);
    integer += 0.5;
    ExpectSameValue(integer, RValue(1.5));
    RValue wide = Int64(1);
    wide += 2;
    ExpectSameValue(wide, Int64(3));
}

TEST_F(ValueOperatorsTest, TwoOperandFormsLeaveTheLeftUnchanged)
{
    RValue left = Text("ab");
    ExpectSameValue(left + Text("c"), Text("abc"));
    ExpectSameValue(left, Text("ab"));

    RValue seven = Int32(7);
    // Result kinds differ by operator here: subtracting or multiplying by a plain 2 gives a real,
    // while adding a plain 1 stays a 32-bit integer. The closing check on seven shows that none of
    // these touched the operand.
    ExpectSameValue(seven - 2, RValue(5.0));
    ExpectSameValue(seven * 2, RValue(14.0));
    ExpectSameValue(seven / 2.0, RValue(3.5));
    ExpectSameValue(seven % Int32(4), Int32(3));
    ExpectSameValue(seven + 1, Int32(8));
    ExpectSameValue(seven, Int32(7));

    ExpectSameValue(3 * Text("ab"), Text("ababab"));
    ExpectSameValue(2.0 * Text("ab"), Text("abab"));
    // A plain number on the left gives a real result, even though the right operand is a 64-bit
    // integer.
    ExpectSameValue(1 + Int64(1), RValue(2.0));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ValueOperatorsTest, IncrementAndDecrementByKind)
{
    struct StepCase {
        RValue start;
        RValue incremented;
        RValue decremented;
    };
    // The bool row is not symmetric: incrementing true gives the real 2, decrementing it keeps the
    // bool kind with 0 inside. Integers wrap at both ends of their range.
    std::vector<StepCase> cases = {
        {RValue(1.5), RValue(2.5), RValue(0.5)},
        {RValue(true), RValue(2.0), BoolHolding(0.0)},
        {Text("4"), RValue(5.0), RValue(3.0)},
        {Int32(INT_MAX), Int32(INT_MIN), Int32(INT_MAX - 1)},
        {Int64(INT64_MIN), Int64(INT64_MIN + 1), Int64(INT64_MAX)},
    };
    for (const StepCase& test : cases) {
        SCOPED_TRACE(&test - cases.data());
        RValue up = test.start;
        // The postfix form must hand back the value from before the step, so old is compared with
        // the start and up with the stepped result.
        RValue old = up++;
        ExpectSameValue(old, test.start);
        ExpectSameValue(up, test.incremented);
        RValue down = test.start;
        ExpectSameValue(--down, test.decremented);
    }

    // A step has no right operand, so the message shows the same value on both sides.
    RValue undefined = Undefined();
    ++undefined;
    undefined--;
    EXPECT_EQ(Reports(),
        (std::vector<std::string>{
            "invalid type for ++ lhs=undefined (type=5), rhs=undefined (type=5)",
            "invalid type for -- lhs=undefined (type=5), rhs=undefined (type=5)",
        }));
}

TEST_F(ValueOperatorsTest, StringBecomingANumberReleasesItsRecord)
{
    // Two values share one record. The first keeps it alive, so its count can still be read after
    // the second has become the number 3 - 1 = 2.
    RValue three = Text("3");
    RValue holder = three;
    RefCountedString* record = three.pRefString;
    ASSERT_EQ(record->refCount, 2);

    holder -= RValue(1.0);
    ExpectSameValue(holder, RValue(2.0));
    EXPECT_EQ(record->refCount, 1);
}

TEST_F(ValueOperatorsTest, RepetitionGrowsPastManyBlocks)
{
    RValue count(1000);
    count *= Text("abc");
    std::string expected;
    for (int i = 0; i < 1000; i++)
        expected += "abc";
    EXPECT_EQ(RValue::GetText(&count), expected);
}

// 2,000,000,000 copies of four characters need 8,000,000,000 bytes, beyond what a 32-bit length
// can hold. The count must survive as the left value.
TEST_F(ValueOperatorsTest, RepetitionTooLongForOneTextIsRefused)
{
    RValue count(2000000000);
    count *= Text("abcd");
    ExpectSameValue(count, RValue(2000000000.0));
    ASSERT_EQ(Reports().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(Reports()[0].rfind("Memory allocation failed", 0), 0u);
}

}  // namespace
