// Single instructions as tables: each case assembles its operands, runs the instruction and returns
// the result as a value of its kind (or checks the report).

#include <cmath>
#include <limits>

#include "Files/VM/VM_Fixture_test.h"
#include "Files/Value/String.h"

using vm_test::Assembler;

namespace {

// Gives the tests below one fixed string table, so that a case can name a text operand by its
// index.
class VMOperators : public vm_test::VMTest {
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        // The order is fixed by the index constants below and by the cases that write a bare 6 for
        // "abc". Inserting a text in the middle would silently change what they push; add new ones
        // at the end.
        VM_SetStringTable({"ab", "cd", "2.25", "2.9", "10", "9", "abc", nullptr});
    }
};

// Indexes into the table of SetUp. S_NULL names the entry without text, which checks that joining
// treats it as empty.
constexpr int32_t S_AB = 0, S_CD = 1, S_225 = 2, S_29 = 3, S_10 = 4, S_9 = 5, S_NULL = 7;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The kind decides which other field is compared: integer for int32 and int64, text for strings,
// and real for everything else, bools included.
struct Expect {
    uint32_t kind;
    double real = 0;
    int64_t integer = 0;
    const char* text = nullptr;
};

Expect Real(double value) { return {VALUE_REAL, value}; }
Expect Int(int32_t value) { return {VALUE_INT32, 0, value}; }
Expect Long(int64_t value) { return {VALUE_INT64, 0, value}; }
// Bool values carry their state as a real in val, so the expectation is 1.0 or 0.0 and goes
// through the real comparison.
Expect Bool(bool value) { return {VALUE_BOOL, value ? 1.0 : 0.0}; }
Expect Text(const char* value) { return {VALUE_STRING, 0, 0, value}; }

void ExpectValue(const RValue& value, const Expect& expect, const std::string& name)
{
    // A wrong kind ends this helper at once, so no payload field of another kind is read. It
    // returns from the helper alone, and the calling loop goes on with its next case.
    ASSERT_EQ(value.Kind(), expect.kind) << name;
    switch (expect.kind) {
    case VALUE_INT32:
        EXPECT_EQ(value.v32, expect.integer) << name;
        break;
    case VALUE_INT64:
        EXPECT_EQ(value.v64, expect.integer) << name;
        break;
    case VALUE_STRING:
        EXPECT_STREQ(RValue::GetText(&value), expect.text) << name;
        break;
    default:
        // Accepts equal infinities and tiny rounding differences, but a NaN would never match, so
        // a NaN result cannot be expected through this helper.
        EXPECT_DOUBLE_EQ(value.val, expect.real) << name;
    }
}

// Pushes a value of a type: ".v" values are made with "conv" from the raw type.
struct Push {
    // The raw type that is pushed first, even when the operand ends up as a value.
    uint32_t type;
    double real = 0;
    int64_t integer = 0;
    int32_t string = -1;
    bool asValue = false;

    void Emit(Assembler& code) const
    {
        switch (type) {
        case VM_DOUBLE:
            code.PushD(real);
            break;
        case VM_INT:
            code.PushInt(static_cast<int32_t>(integer));
            break;
        case VM_LONG:
            code.PushLong(integer);
            break;
        case VM_BOOL:
            code.PushBool(integer != 0);
            break;
        // Every type not listed above is pushed as a string, so a case with VM_FLOAT would need
        // its own branch here.
        default:
            code.PushString(string);
            break;
        }
        if (asValue)
            code.Conv(type, VM_VAR);
    }
    // The type of what is really on the stack after Emit. Instruction words must name this one,
    // because slot sizes follow from it: D(3.0) fills 8 bytes, V(D(3.0)) fills 16.
    uint32_t Declared() const { return asValue ? VM_VAR : type; }
};

Push D(double value) { return {VM_DOUBLE, value}; }
Push I(int32_t value) { return {VM_INT, 0, value}; }
Push L(int64_t value) { return {VM_LONG, 0, value}; }
Push S(int32_t index) { return {VM_STRING, 0, 0, index}; }
// Works on its own copy, so wrapping an operand leaves the one passed in unchanged.
Push V(Push push)
{
    push.asValue = true;
    return push;
}

struct BinaryCase {
    const char* name;
    uint32_t slot;
    Push left;
    Push right;
    Expect expect;
    // Extra bits for the instruction word; the shr case uses them to set bit 15.
    uint32_t extraBits = 0;
};

TEST_F(VMOperators, BinaryOperatorsByPair)
{
    // Some results worked out: 7.9 / 2.1 is about 3.76, so rem gives 3. A shift count of 65 modulo
    // 64 is 1, so 1 becomes 2. Shifting -8 right by one with a cleared sign bit gives 2^63 - 4,
    // which is INT64_MAX - 3. An int32 plus the text "2.9" adds just 2, as the text is read as an
    // integer.
    const BinaryCase cases[] = {
        {"int32 add wraps", VM_ADD, I(2147483647), I(1), Int(INT32_MIN)},
        {"int64 add wraps", VM_ADD, L(INT64_MAX), L(1), Long(INT64_MIN)},
        {"int32 and an int64 value give a value", VM_ADD, I(2), V(L(3)), Long(5)},
        {"int32 mixed with int64 is widened", VM_ADD, I(-2), L(5), Long(3)},
        {"real and text", VM_ADD, D(1.5), S(S_225), Real(3.75)},
        {"int32 and text stop at the point", VM_ADD, I(2), S(S_29), Int(4)},
        {"texts join", VM_ADD, S(S_AB), S(S_CD), Text("abcd")},
        {"a null record joins as empty", VM_ADD, S(S_NULL), S(S_CD), Text("cd")},
        {"int32 divides truncating", VM_DIV, I(7), I(-2), Int(-3)},
        {"real division by zero is infinity", VM_DIV, D(1.0), D(0.0), Real(INFINITY)},
        {"rem of reals is a truncated quotient", VM_REM, D(7.9), D(2.1), Real(3.0)},
        {"mod keeps the left's sign", VM_MOD, I(-7), I(3), Int(-1)},
        {"mod of reals", VM_MOD, D(5.5), D(2.0), Real(1.5)},
        {"int32 min divided by -1 wraps", VM_DIV, I(INT32_MIN), I(-1), Int(INT32_MIN)},
        {"shl of int64 counts modulo 64", VM_SHL, L(1), L(65), Long(2)},
        {"shl of an int32 by a real count gives a real", VM_SHL, I(3), D(2.0), Real(12.0)},
        {"shr with bit 15 clears the sign bit", VM_SHR, L(-8), L(1), Long(INT64_MAX - 3), 0x8000},
        {"shr of reals is arithmetic", VM_SHR, D(-8.0), D(1.0), Real(-4.0)},
        {"text repeated", VM_MUL, V(D(3.0)), V(S(S_AB)), Text("ababab")},
        {"text repeated no times", VM_MUL, V(D(-1.0)), V(S(S_AB)), Text("")},
        {"sub of a text operand parses it", VM_SUB, D(5.0), S(S_225), Real(2.75)},
        {"and of reals goes through int64", VM_AND, D(6.0), D(3.0), Real(2.0)},
        {"xor of int32", VM_XOR, I(6), I(3), Int(5)},
        {"mul of int32 wraps", VM_MUL, I(65536), I(65536), Int(0)},
    };
    for (const BinaryCase& c : cases) {
        Reports().clear();
        Assembler code;
        // The left operand goes first so that the right one ends on top, where the word's first
        // type describes it.
        c.left.Emit(code);
        c.right.Emit(code);
        code.Raw(Assembler::Word(c.slot, c.right.Declared(), c.left.Declared(), c.extraBits));
        // With two raw operands the result is a raw slot of its own type; one value among them
        // makes it a 16-byte value. The return instruction must name the matching type or it would
        // read a slot of the wrong size.
        const bool raw = c.left.Declared() != VM_VAR && c.right.Declared() != VM_VAR;
        const uint32_t resultType = c.expect.kind == VALUE_INT32 ? VM_INT
            : c.expect.kind == VALUE_INT64                       ? VM_LONG
            : c.expect.kind == VALUE_STRING                      ? VM_STRING
                                                                 : VM_DOUBLE;
        code.Ret(raw ? resultType : VM_VAR);
        const RValue result = Run(code);
        // The table holds successful cases, so a report fails the case even when the result
        // happens to match.
        EXPECT_TRUE(Reports().empty()) << c.name << ": " << (Reports().empty() ? "" : Reports()[0]);
        ExpectValue(result, c.expect, c.name);
    }
}

struct ReportCase {
    const char* name;
    uint32_t slot;
    Push left;
    Push right;
    const char* report;
};

TEST_F(VMOperators, UnsupportedPairsAndZeroDivisorsReport)
{
    // Adding the text "ab" to a number is refused outright, while sub tries to parse its text and
    // fails on the conversion. The mod case shows that a divisor as small as 1e-11 counts as zero.
    const ReportCase cases[] = {
        {"text and number", VM_ADD, S(S_AB), D(1.0), "DoAdd :: Execution Error"},
        {"int32 divided by 0", VM_DIV, I(7), I(0), "DoDiv :: Divide by zero"},
        {"int64 rem by 0", VM_REM, L(7), L(0), "DoRem :: Divide by zero"},
        {"mod by a tiny real", VM_MOD, D(5.5), D(1e-11), "DoMod :: Divide by zero"},
        {"text not a number", VM_SUB, D(1.0), S(6), "unable to convert string \"abc\" to float"},
    };
    for (const ReportCase& c : cases) {
        Reports().clear();
        Assembler code;
        c.left.Emit(code);
        c.right.Emit(code);
        code.Raw(Assembler::Word(c.slot, c.right.Declared(), c.left.Declared()));
        Run(code);
        ASSERT_FALSE(Reports().empty()) << c.name;
        // Compares the first report and ignores later ones: a failed text operand can be followed
        // by a second report with the operator's own text.
        EXPECT_EQ(Reports()[0], c.report) << c.name;
    }
}

TEST_F(VMOperators, AReportedDivisionStoresNothing)
{
    const int hp = Variable_FindOrAddSlot(nullptr, "hp");
    Assembler code;
    // Stores 5.0 first, so that a write after the failed division would be visible in the
    // variable.
    code.PushD(5.0).Conv(VM_DOUBLE, VM_VAR).Pop(-1, hp);
    code.PushInt(7).PushInt(0).Op(VM_DIV, VM_INT, VM_INT).Conv(VM_INT, VM_VAR).Pop(-1, hp);
    Run(code);
    // Exactly one report is allowed: the conversion and the store that follow the division must
    // not add another.
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "DoDiv :: Divide by zero");
    EXPECT_DOUBLE_EQ(Hp(self), 5.0);
}

struct CompareCase {
    const char* name;
    // Comparison kinds 1 to 6 stand for <, <=, ==, !=, >= and >.
    uint32_t kind;
    Push left;
    Push right;
    bool expect;
};

TEST_F(VMOperators, ComparisonsByKind)
{
    // Two NaNs are given a difference of twice the epsilon, which makes != and > true and ==
    // false. One NaN against 1 leaves the difference NaN, and every test on it is false, even !=.
    // Equal infinities are given a difference of 0. The text "10" sorts before "9" because its
    // first byte is smaller.
    const CompareCase cases[] = {
        {"0.1 + 0.2 == 0.3 within epsilon", 3, D(0.1 + 0.2), D(0.3), true},
        {"1 and 1.00002 differ", 3, D(1.0), D(1.00002), false},
        {"NaN == NaN", 3, D(NaN), D(NaN), false},
        {"NaN != NaN", 4, D(NaN), D(NaN), true},
        {"NaN > NaN", 6, D(NaN), D(NaN), true},
        {"NaN > 1", 6, D(NaN), D(1.0), false},
        {"NaN != 1", 4, D(NaN), D(1.0), false},
        {"infinity == infinity", 3, D(INFINITY), D(INFINITY), true},
        {"texts in byte order", 1, S(S_10), S(S_9), true},
        {"text against zero is unequal", 3, S(6), D(0.0), false},
        {"int32 with int64", 2, I(-1), L(0), true},
        {"int32 value with real", 5, V(I(3)), D(3.0), true},
    };
    for (const CompareCase& c : cases) {
        Reports().clear();
        Assembler code;
        c.left.Emit(code);
        c.right.Emit(code);
        // Set takes the left type before the right one, the reverse of Assembler::Word. The
        // outcome is a raw 32-bit 1 or 0, hence the int32 return.
        code.Set(c.kind, c.left.Declared(), c.right.Declared()).Ret(VM_INT);
        const RValue result = Run(code);
        EXPECT_TRUE(Reports().empty()) << c.name;
        ExpectValue(result, Int(c.expect ? 1 : 0), c.name);
    }
}

TEST_F(VMOperators, OrderingATextThatIsNoNumberReports)
{
    Assembler code;
    // Entry 6 is "abc". Testing the same text for equality with 0.0 gives false without a report,
    // but ordering needs a number and so reports the failed parse.
    code.PushString(6).PushD(0.0).Set(1, VM_STRING, VM_DOUBLE);
    Run(code);
    ASSERT_FALSE(Reports().empty());
    EXPECT_EQ(Reports()[0], "unable to convert string \"abc\" to float");
}

struct ConvCase {
    const char* name;
    Push source;
    uint32_t target;
    Expect expect;
};

TEST_F(VMOperators, ConversionsByPair)
{
    // A number is true above 0.5, so 0.5 and -3 both give 0. The int64 0x100000005 loses its upper
    // half and leaves 5. Converting an int32 value to a value is no plain copy: 7 comes back as
    // the real 7.0.
    const ConvCase cases[] = {
        {"0.5 to bool", D(0.5), VM_BOOL, Int(0)},
        {"0.51 to bool", D(0.51), VM_BOOL, Int(1)},
        {"-3 to bool", I(-3), VM_BOOL, Int(0)},
        {"int32 value to value is a real", V(I(7)), VM_VAR, Real(7.0)},
        {"real to int32 truncates", D(-2.7), VM_INT, Int(-2)},
        {"int64 to int32 keeps the low bits", L(0x100000005), VM_INT, Int(5)},
        {"1e21 to text", D(1e21), VM_STRING, Text("1e+21")},
        {"text to real", S(S_225), VM_DOUBLE, Real(2.25)},
        {"text to int64", S(S_10), VM_LONG, Long(10)},
    };
    for (const ConvCase& c : cases) {
        Reports().clear();
        Assembler code;
        c.source.Emit(code);
        code.Conv(c.source.Declared(), c.target);
        // A raw bool is a 4-byte slot like an int32, so it is returned as one and compared with
        // Int(0) or Int(1).
        const uint32_t returned = c.target == VM_BOOL ? VM_INT : c.target;
        code.Ret(returned);
        const RValue result = Run(code);
        EXPECT_TRUE(Reports().empty()) << c.name;
        ExpectValue(result, c.expect, c.name);
    }
}

TEST_F(VMOperators, UnaryOperators)
{
    Assembler negated;
    // Negation keeps the bool kind and is not limited to 0 and 1, so true becomes a bool holding
    // -1.0.
    negated.PushBool(true).Conv(VM_BOOL, VM_VAR).Unary(VM_NEG, VM_VAR).Ret();
    const RValue negatedBool = Run(negated);
    EXPECT_EQ(negatedBool.Kind(), static_cast<uint32_t>(VALUE_BOOL));
    EXPECT_DOUBLE_EQ(negatedBool.val, -1.0);

    Assembler complement;
    complement.PushInt(5).Unary(VM_NOT, VM_INT).Ret(VM_INT);
    ExpectValue(Run(complement), Int(~5), "not int32");

    Assembler logical;
    // The last argument of 1 selects the logical form, which turns 0.0 into true; the case above
    // leaves it out and gets the bitwise complement, ~5 = -6.
    logical.PushD(0.0).Conv(VM_DOUBLE, VM_VAR).Unary(VM_NOT, VM_VAR, 1).Ret();
    ExpectValue(Run(logical), Bool(true), "logical not");
}

TEST_F(VMOperators, ArrayIndexCheckReportsFrom32000)
{
    // Tries the largest accepted index, the first one too large, and a negative one, which has a
    // text of its own.
    for (const int32_t index : {31999, 32000, -1}) {
        Reports().clear();
        Assembler code;
        // The check leaves the index on the stack, so it is popped as an int32 afterwards.
        code.PushInt(index).Break(-1).Popz(VM_INT);
        Run(code);
        if (index == 31999) {
            EXPECT_TRUE(Reports().empty());
        } else {
            ASSERT_EQ(Reports().size(), 1u) << index;
            EXPECT_EQ(Reports()[0], index < 0 ? "Array index must be positive" : "Array index must be < 32000");
        }
    }
}

TEST_F(VMOperators, DupAndSwap)
{
    Assembler duplicated;
    // The count is one less than the number of values copied, so 1 duplicates the top two.
    duplicated.PushD(1.0).Conv(VM_DOUBLE, VM_VAR).PushD(2.0).Conv(VM_DOUBLE, VM_VAR).Dup(VM_VAR, 1);
    duplicated.Op(VM_SUB, VM_VAR, VM_VAR).Op(VM_SUB, VM_VAR, VM_VAR).Op(VM_SUB, VM_VAR, VM_VAR).Ret();
    // 1 2 1 2 -> 1 - (2 - (1 - 2)) = -2
    ExpectValue(Run(duplicated), Real(-2.0), "dup of two values");

    Assembler swapped;
    // This operand makes dup exchange the two values instead of copying them. Two values remain,
    // so one subtraction uses them up; without the exchange it would give 1 - 2 = -1.
    swapped.PushD(1.0).Conv(VM_DOUBLE, VM_VAR).PushD(2.0).Conv(VM_DOUBLE, VM_VAR).Dup(VM_VAR, 0x8801);
    swapped.Op(VM_SUB, VM_VAR, VM_VAR).Ret();
    // After the swap 2 lies below 1: 2 - 1.
    ExpectValue(Run(swapped), Real(1.0), "swap");
}

}  // namespace
