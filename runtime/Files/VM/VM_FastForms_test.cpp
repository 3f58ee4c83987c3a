// The decoder's fast forms and superinstructions against the general handlers: every program runs
// twice, pre-decoded and word by word through the general handlers (the debugger's loop), and both
// runs must give the same value and the same reports.

#include <cmath>
#include <limits>
#include <string>

#include "Files/VM/VM_Fast.h"
#include "Files/VM/VM_Fixture_test.h"
#include "Files/VM/VM_Handlers.h"
#include "Files/VariableNames/VariableBuiltIn.h"

using vm_test::Assembler;
using vm_test::Label;

namespace {

// Its argument joined to itself as text: a result that owns a string.
void Doubled(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string text = std::string(RValue::GetText(&args[0])) + RValue::GetText(&args[0]);
    RValue::SetString(&result, text.c_str());
}

class VMFastForms : public vm_test::VMTest {
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        VM_SetStringTable({"ab"});
        if (Function_FindBuiltin("vm_test_doubled") < 0)
            Function_Add("vm_test_doubled", Doubled, 1, 0);
    }

    struct Outcome {
        RValue value;
        std::vector<std::string> reports;
    };

    Outcome RunAs(bool general, const Assembler& code, std::vector<RValue> args)
    {
        Reports().clear();
        g_VMDebuggerConnected = general;
        Outcome outcome;
        outcome.value = Run(code, static_cast<int>(args.size()), args.data());
        g_VMDebuggerConnected = false;
        outcome.reports = Reports();
        return outcome;
    }
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

RValue Int64Value(int64_t number)
{
    RValue value;
    value = number;
    return value;
}

// local 0 = value (a real).
Assembler& SetLocal(Assembler& code, int32_t id, double value)
{
    return code.PushD(value).Conv(VM_DOUBLE, VM_VAR).Pop(-7, id);
}

// s = 0; i = 0; while (i < 100) { s = s + i; i = i + 1 } return s
Assembler SumLoop()
{
    Assembler code;
    SetLocal(code, 0, 0);
    SetLocal(code, 1, 0);
    Label test;
    Label done;
    code.Mark(test).PushLocal(1).PushD(100).Set(1, VM_VAR, VM_DOUBLE).Bf(done);
    code.PushLocal(0).PushLocal(1).Op(VM_ADD, VM_VAR, VM_VAR).Pop(-7, 0);
    code.PushLocal(1).PushD(1).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-7, 1).B(test);
    code.Mark(done).PushLocal(0).Ret();
    return code;
}

// A string local: the fused add and store fall back to the general handlers ("ab" + "ab").
Assembler StringOperands()
{
    Assembler code;
    code.PushString(0).Conv(VM_STRING, VM_VAR).Pop(-7, 0);
    code.PushLocal(0).PushLocal(0).Op(VM_ADD, VM_VAR, VM_VAR).Pop(-7, 1).PushLocal(1).Ret();
    return code;
}

// A local never set: the general handler reports it.
Assembler UnsetLocal()
{
    Assembler code;
    code.PushLocal(3).PushD(1).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-7, 0).PushLocal(0).Ret();
    return code;
}

// Lone reads of locals and drops of values: a string goes through the general read and drop, reals
// through the fast ones; local 1 = 2.5 is returned.
Assembler LoneReadsAndDrops()
{
    Assembler code;
    code.PushString(0).Conv(VM_STRING, VM_VAR).Pop(-7, 0);
    SetLocal(code, 1, 2.5);
    code.PushLocal(0).Popz(VM_VAR).PushLocal(1).Popz(VM_VAR).PushLocal(1).Ret();
    return code;
}

// A lone read of a local never set: the general read reports it.
Assembler UnsetLocalAlone()
{
    Assembler code;
    code.PushLocal(3).Ret();
    return code;
}

// Built-in calls on a pushed local, their results dropped at once or returned: a string result goes
// through the general drop; a call of an index past the registry is reported.
Assembler BuiltinCalls(int32_t function)
{
    Assembler code;
    code.PushString(0).Conv(VM_STRING, VM_VAR).Pop(-7, 0);
    code.PushLocal(0).Call(function, 1).Popz(VM_VAR);
    code.PushLocal(0).Call(function, 1).Ret();
    return code;
}

// An int64 local plus a real: not the real pair, so the general add decides the kind.
Assembler Int64Local()
{
    Assembler code;
    code.PushLong(40).Conv(VM_LONG, VM_VAR).Pop(-7, 0);
    code.PushLocal(0).PushD(2).Op(VM_ADD, VM_VAR, VM_DOUBLE).Ret();
    return code;
}

// A store over a local that holds a string releases it through the general store.
Assembler StoreOverString()
{
    Assembler code;
    code.PushString(0).Conv(VM_STRING, VM_VAR).Pop(-7, 0);
    SetLocal(code, 1, 2.5);
    code.PushLocal(1).PushLocal(1).Op(VM_MUL, VM_VAR, VM_VAR).Pop(-7, 0).PushLocal(0).Ret();
    return code;
}

// argument0 * 2 - 1, left on the stack for "ret".
Assembler ArgumentArithmetic()
{
    const int argument0 = Variable_BuiltIn_InstanceCount() + 2;
    Assembler code;
    code.PushVar(-15, argument0).PushD(2).Op(VM_MUL, VM_VAR, VM_DOUBLE);
    code.PushD(1).Op(VM_SUB, VM_VAR, VM_DOUBLE).Ret();
    return code;
}

// NaN != NaN branches; NaN > 1 does not.
Assembler NaNBranches()
{
    Assembler code;
    Label unequal;
    Label greater;
    code.PushD(NaN).PushD(NaN).Set(4, VM_DOUBLE, VM_DOUBLE).Bt(unequal);
    code.PushD(100).Conv(VM_DOUBLE, VM_VAR).Ret();
    code.Mark(unequal).PushD(NaN).PushD(1).Set(6, VM_DOUBLE, VM_DOUBLE).Bt(greater);
    code.PushD(7).Conv(VM_DOUBLE, VM_VAR).Ret();
    code.Mark(greater).PushD(200).Conv(VM_DOUBLE, VM_VAR).Ret();
    return code;
}

// A branch into the middle of a fused sequence runs the rest of it: local 1 = 1 + 5.
Assembler BranchIntoSequence()
{
    Assembler code;
    Label middle;
    SetLocal(code, 0, 1);
    code.PushLocal(0).B(middle);
    code.PushLocal(0).Mark(middle).PushD(5).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-7, 1);
    code.PushLocal(1).Ret();
    return code;
}

// Every comparison kind of a fused compare-and-branch against 1, 2 and 3 with local 0 = 2: each true
// comparison ("bf" past the add; with "bt", each false one) adds its bit (kind k against c: bit
// 3 * (k - 1) + c - 1) to local 1, which is returned.
Assembler ComparisonKinds(bool branchOnTrue)
{
    Assembler code;
    SetLocal(code, 0, 2);
    SetLocal(code, 1, 0);
    for (uint32_t kind = 1; kind <= 6; ++kind) {
        for (int c = 1; c <= 3; ++c) {
            Label skip;
            code.PushLocal(0).PushD(c).Set(kind, VM_VAR, VM_DOUBLE);
            if (branchOnTrue)
                code.Bt(skip);
            else
                code.Bf(skip);
            code.PushLocal(1).PushD(std::ldexp(1.0, static_cast<int>(3 * (kind - 1)) + c - 1));
            code.Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-7, 1).Mark(skip);
        }
    }
    code.PushLocal(1).Ret();
    return code;
}

// A branch whose target is another branch.
Assembler BranchToBranch()
{
    Assembler code;
    Label second;
    Label end;
    code.B(second).Mark(end).PushD(9).Conv(VM_DOUBLE, VM_VAR).Ret();
    code.Mark(second).B(end);
    return code;
}

// Two constants give a raw real.
Assembler ConstantPair()
{
    Assembler code;
    code.PushD(1.5).PushD(2).Op(VM_MUL, VM_DOUBLE, VM_DOUBLE).Conv(VM_DOUBLE, VM_VAR).Ret();
    return code;
}

// A value turned to an int and back, as an array index is: a constant, and argument0.
Assembler ThroughInt(double value)
{
    Assembler code;
    code.PushD(value).Conv(VM_DOUBLE, VM_VAR).Conv(VM_VAR, VM_INT).Conv(VM_INT, VM_VAR).Ret();
    return code;
}

Assembler ArgumentThroughInt()
{
    Assembler code;
    code.PushVar(-15, Variable_BuiltIn_InstanceCount() + 2).Conv(VM_VAR, VM_INT).Conv(VM_INT, VM_VAR).Ret();
    return code;
}

// Local 0 = [?, ?, 7], then element `index` of it (or of local 1, a real, when notArray is set).
Assembler LocalElement(int16_t index, bool notArray = false)
{
    Assembler code;
    code.PushD(7).Conv(VM_DOUBLE, VM_VAR).PushI(2).PopElement(-7, 0);
    SetLocal(code, 1, 3);
    code.PushI(index).PushElement(-7, notArray ? 1 : 0).Ret();
    return code;
}

// Local 0 = [0, 2, 4, ... 18] stored by the index in local 1 (the first store makes the array, later
// ones go past its end), then the sum of its elements read by that index, plus 100 for each element
// equal to 6 (a comparison that is not fused, then "bt"). With a string, element 3 is first a string
// that the store of a real replaces.
Assembler ElementsByLocalIndex(bool stringFirst = false)
{
    Assembler code;
    if (stringFirst)
        code.PushString(0).Conv(VM_STRING, VM_VAR).PushI(3).PopElement(-7, 0);
    SetLocal(code, 2, 0);
    for (const bool read : {false, true}) {
        SetLocal(code, 1, 0);
        Label test;
        Label done;
        code.Mark(test).PushLocal(1).PushD(10).Set(1, VM_VAR, VM_DOUBLE).Bf(done);
        if (read) {
            Label notSix;
            code.PushLocal(2).PushLocal(1).Conv(VM_VAR, VM_INT).PushElement(-7, 0).Op(VM_ADD, VM_VAR, VM_VAR);
            code.Pop(-7, 2);
            code.PushLocal(1).Conv(VM_VAR, VM_INT).PushElement(-7, 0).PushD(6).Set(4, VM_VAR, VM_DOUBLE).Bt(notSix);
            code.PushLocal(2).PushD(100).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-7, 2).Mark(notSix);
        } else {
            code.PushLocal(1).PushD(2).Op(VM_MUL, VM_VAR, VM_DOUBLE).PushLocal(1).Conv(VM_VAR, VM_INT).PopElement(-7, 0);
        }
        code.PushLocal(1).PushD(1).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-7, 1).B(test).Mark(done);
    }
    code.PushLocal(2).Ret();
    return code;
}

// Rows of a grid (local 0, two rows of three) read into local 1 by the index in local 2, each row's
// element 1 set to 5 through local 1, then grid[1][1] * 10 + grid[0][1] read back: 55 when the stores
// went into the grid's own rows, as arrays of this code are written in place. With selfReplace, local
// 0 then becomes its own row 1 (the grid's last count held by the local it replaces) and the answer
// is that row's element 1, 5.
Assembler RowsOfAGrid(bool selfReplace = false)
{
    Assembler code;
    for (int16_t y = 0; y < 2; ++y) {
        for (int16_t x = 0; x < 3; ++x)
            code.PushD(x).Conv(VM_DOUBLE, VM_VAR).PushI(x).PopElement(-7, 1);
        code.PushLocal(1).PushI(y).PopElement(-7, 0);
        code.PushD(0).Conv(VM_DOUBLE, VM_VAR).Pop(-7, 1);
    }
    for (const double y : {0.0, 1.0}) {
        SetLocal(code, 2, y);
        code.PushLocal(2).Conv(VM_VAR, VM_INT).PushElement(-7, 0).Pop(-7, 1);
        code.PushD(5).Conv(VM_DOUBLE, VM_VAR).PushI(1).PopElement(-7, 1);
    }
    if (selfReplace) {
        code.PushLocal(2).Conv(VM_VAR, VM_INT).PushElement(-7, 0).Pop(-7, 0);
        code.PushI(1).PushElement(-7, 0).Ret();
        return code;
    }
    SetLocal(code, 2, 1);
    code.PushLocal(2).Conv(VM_VAR, VM_INT).PushElement(-7, 0).Pop(-7, 1);
    code.PushI(1).PushElement(-7, 1).PushD(10).Op(VM_MUL, VM_VAR, VM_DOUBLE);
    SetLocal(code, 2, 0);
    code.PushLocal(2).Conv(VM_VAR, VM_INT).PushElement(-7, 0).Pop(-7, 1);
    code.PushI(1).PushElement(-7, 1).Op(VM_ADD, VM_VAR, VM_VAR).Ret();
    return code;
}

// Local 0 = [3, 7, argument0]; for each index i in local 1: + 10 when a[i] == local 3 (7, "bf"),
// + 1 when a[i] < 6 ("bt"); the sum in local 2. With argument0 an int64 5: 1 + 10 + 1 = 12.
Assembler ElementComparisons()
{
    Assembler code;
    code.PushD(3).Conv(VM_DOUBLE, VM_VAR).PushI(0).PopElement(-7, 0);
    code.PushD(7).Conv(VM_DOUBLE, VM_VAR).PushI(1).PopElement(-7, 0);
    code.PushVar(-15, Variable_BuiltIn_InstanceCount() + 2).PushI(2).PopElement(-7, 0);
    SetLocal(code, 2, 0);
    SetLocal(code, 3, 7);
    for (const double i : {0.0, 1.0, 2.0}) {
        Label notEqual;
        Label notBelow;
        Label below;
        SetLocal(code, 1, i);
        code.PushLocal(1).Conv(VM_VAR, VM_INT).PushElement(-7, 0).PushLocal(3).Set(3, VM_VAR, VM_VAR).Bf(notEqual);
        code.PushLocal(2).PushD(10).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-7, 2).Mark(notEqual);
        code.PushLocal(1).Conv(VM_VAR, VM_INT).PushElement(-7, 0).PushD(6).Set(1, VM_VAR, VM_DOUBLE).Bt(below);
        code.B(notBelow).Mark(below);
        code.PushLocal(2).PushD(1).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-7, 2).Mark(notBelow);
    }
    code.PushLocal(2).Ret();
    return code;
}

// An element read by an index local that holds an int64 (argument0): the general read's.
Assembler ElementByInt64Index()
{
    Assembler code;
    code.PushD(7).Conv(VM_DOUBLE, VM_VAR).PushI(1).PopElement(-7, 0);
    code.PushVar(-15, Variable_BuiltIn_InstanceCount() + 2).Pop(-7, 1);
    code.PushLocal(1).Conv(VM_VAR, VM_INT).PushElement(-7, 0).Ret();
    return code;
}

TEST_F(VMFastForms, DecodedRunsMatchTheGeneralHandlers)
{
    const struct {
        const char* name;
        Assembler code;
        std::vector<RValue> args;
        uint32_t kind;
        double real;
        size_t reports;
    } cases[] = {
        {"sum loop", SumLoop(), {}, VALUE_REAL, 4950, 0},
        {"string operands", StringOperands(), {}, VALUE_STRING, 0, 0},
        {"unset local", UnsetLocal(), {}, VALUE_UNSET, 0, 1},
        {"lone reads and drops", LoneReadsAndDrops(), {}, VALUE_REAL, 2.5, 0},
        {"unset local alone", UnsetLocalAlone(), {}, VALUE_UNSET, 0, 1},
        {"int64 local", Int64Local(), {}, VALUE_REAL, 42, 0},
        {"built-in calls", BuiltinCalls(Function_FindBuiltin("vm_test_doubled")), {}, VALUE_STRING, 0, 0},
        {"call of no built-in", BuiltinCalls(Function_Count() + 10), {}, VALUE_UNSET, 0, 1},
        {"store over a string", StoreOverString(), {}, VALUE_REAL, 6.25, 0},
        {"argument arithmetic", ArgumentArithmetic(), {RValue(3.0)}, VALUE_REAL, 5, 0},
        {"argument not a real", ArgumentArithmetic(), {Int64Value(3)}, VALUE_REAL, 5, 0},
        {"NaN branches", NaNBranches(), {}, VALUE_REAL, 7, 0},
        {"branch into a sequence", BranchIntoSequence(), {}, VALUE_REAL, 6, 0},
        {"constant pair", ConstantPair(), {}, VALUE_REAL, 3, 0},
        {"branch to a branch", BranchToBranch(), {}, VALUE_REAL, 9, 0},
        {"a real through an int", ThroughInt(-3.7), {}, VALUE_REAL, -3, 0},
        {"NaN through an int", ThroughInt(NaN), {}, VALUE_REAL, INT32_MIN, 0},
        {"an int64 through an int", ArgumentThroughInt(), {Int64Value(5)}, VALUE_REAL, 5, 0},
        {"a local array's element", LocalElement(2), {}, VALUE_REAL, 7, 0},
        {"a local array's element past its end", LocalElement(3), {}, VALUE_REAL, 0, 1},
        {"an element of a local real", LocalElement(0, true), {}, VALUE_REAL, 0, 1},
        {"elements by a local index", ElementsByLocalIndex(), {}, VALUE_REAL, 190, 0},
        {"a real over a string element", ElementsByLocalIndex(true), {}, VALUE_REAL, 190, 0},
        {"an element by an int64 index", ElementByInt64Index(), {Int64Value(1)}, VALUE_REAL, 7, 0},
        {"rows of a grid", RowsOfAGrid(), {}, VALUE_REAL, 55, 0},
        {"elements compared", ElementComparisons(), {Int64Value(5)}, VALUE_REAL, 12, 0},
        {"an array replaced by its own row", RowsOfAGrid(true), {}, VALUE_REAL, 5, 0},
        {"an element by an index past the end", ElementByInt64Index(), {Int64Value(2)}, VALUE_REAL, 0, 1},
        // Kinds 6 down to 1: 2 > c for c = 1; >= for 1, 2; != for 1, 3; == for 2; <= for 2, 3; < for 3.
        {"comparison kinds", ComparisonKinds(false), {}, VALUE_REAL, 0b001'011'101'010'110'100 * 1.0, 0},
        {"comparison kinds, bt", ComparisonKinds(true), {}, VALUE_REAL, 0b110'100'010'101'001'011 * 1.0, 0},
    };
    for (const auto& c : cases) {
        const Outcome fast = RunAs(false, c.code, c.args);
        const Outcome general = RunAs(true, c.code, c.args);
        EXPECT_EQ(fast.reports, general.reports) << c.name;
        EXPECT_EQ(fast.reports.size(), c.reports) << c.name;
        EXPECT_EQ(fast.value.Kind(), general.value.Kind()) << c.name;
        if (c.reports > 0)
            continue;
        ASSERT_EQ(fast.value.Kind(), c.kind) << c.name;
        if (c.kind == VALUE_STRING) {
            EXPECT_STREQ(RValue::GetText(&fast.value), "abab") << c.name;
            EXPECT_STREQ(RValue::GetText(&general.value), "abab") << c.name;
        } else {
            EXPECT_DOUBLE_EQ(fast.value.val, c.real) << c.name;
            EXPECT_DOUBLE_EQ(general.value.val, c.real) << c.name;
        }
    }
}

// The grid and the rows that the fast reads and stores moved through locals end with the counts the
// general handlers leave, and with the stores in the grid's own rows.
TEST_F(VMFastForms, RowsReadThroughLocalsKeepTheirCounts)
{
    Assembler code = RowsOfAGrid();
    // In place of the answer's "ret": the grid itself.
    code.bytes.resize(code.bytes.size() - 4);
    code.Popz(VM_VAR).PushLocal(0).Ret();
    std::vector<int> counts[2];
    for (const bool general : {false, true}) {
        const Outcome outcome = RunAs(general, code, {});
        ASSERT_EQ(outcome.value.Kind(), VALUE_ARRAY) << general;
        const RefDynamicArrayOfRValue* grid = outcome.value.pRefArray;
        counts[general].push_back(grid->referenceCount);
        for (int y = 0; y < 2; ++y) {
            ASSERT_EQ(grid->items[y].Kind(), VALUE_ARRAY) << general;
            counts[general].push_back(grid->items[y].pRefArray->referenceCount);
            EXPECT_EQ(grid->items[y].pRefArray->items[1].val, 5) << general << " row " << y;
        }
    }
    EXPECT_EQ(counts[0], counts[1]);
}

TEST_F(VMFastForms, TheDecoderFusesOnlyWholeSequences)
{
    const Assembler code = BranchIntoSequence();
    VMBuffer buffer(code.bytes.data(), static_cast<int32_t>(code.bytes.size()), 4, 0, false);
    ASSERT_TRUE(buffer.Decode());
    // push.d, conv, pop, push.l, b, then the sequence push.l, push.d, add, pop.
    // The lone push.l has its own fast step, which falls back on the general read.
    EXPECT_EQ(buffer.handlers[3], DoPushLocal);
    EXPECT_NE(buffer.entries[3].step, VM_StepHandler);
    EXPECT_NE(buffer.entries[3].step, buffer.entries[5].step);
    // The fused step falls back on the first instruction's own handler.
    EXPECT_NE(buffer.entries[5].step, VM_StepHandler);
    EXPECT_EQ(buffer.handlers[5], DoPushLocal);
    EXPECT_EQ(buffer.handlers[8], DoPopLocalFast);
    // The loop goes on past a whole fused sequence, and one instruction on elsewhere.
    EXPECT_EQ(buffer.follows[5], 9);
    for (const int ordinal : {0, 3, 4, 6, 8})
        EXPECT_EQ(buffer.follows[ordinal], ordinal + 1) << ordinal;

    // A fused push whose value a script call takes goes on in the callee.
    Assembler feedsCall;
    feedsCall.PushLocal(0).PushD(1.0).Op(VM_SUB, VM_VAR, VM_DOUBLE).Call(100000, 1).Ret();
    VMBuffer feeding(feedsCall.bytes.data(), static_cast<int32_t>(feedsCall.bytes.size()), 4, 0, false);
    ASSERT_TRUE(feeding.Decode());
    EXPECT_EQ(feeding.follows[0], 0);
    EXPECT_EQ(feeding.follows[3], 0);
    // An element read by a local index that a script call takes goes on at the call.
    Assembler elementFeedsCall;
    elementFeedsCall.PushLocal(1).Conv(VM_VAR, VM_INT).PushElement(-7, 0).Call(100000, 1).Ret();
    VMBuffer elementFeeding(
        elementFeedsCall.bytes.data(), static_cast<int32_t>(elementFeedsCall.bytes.size()), 4, 0, false);
    ASSERT_TRUE(elementFeeding.Decode());
    EXPECT_EQ(elementFeeding.follows[0], 3);

    // The branch targets are known since decoding; a fused store that a "b" follows goes on at its
    // target. SumLoop: the locals 0-5, the test 6-9, s = s + i 10-13, i = i + 1 14-17, b 18, the end 19.
    const Assembler loop = SumLoop();
    VMBuffer looping(loop.bytes.data(), static_cast<int32_t>(loop.bytes.size()), 4, 0, false);
    ASSERT_TRUE(looping.Decode());
    EXPECT_EQ(looping.entries[6].jump, 19);
    EXPECT_EQ(looping.entries[10].jump, -1);
    EXPECT_EQ(looping.entries[14].jump, 6);
    EXPECT_EQ(looping.entries[18].jump, 6);

    const Assembler constants = ConstantPair();
    VMBuffer pair(constants.bytes.data(), static_cast<int32_t>(constants.bytes.size()), 4, 0, false);
    ASSERT_TRUE(pair.Decode());
    EXPECT_NE(pair.entries[0].step, VM_StepHandler);
}

}  // namespace
