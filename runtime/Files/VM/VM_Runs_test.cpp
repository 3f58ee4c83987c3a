// Whole runs: script calls and returns, deep recursion, arguments, try blocks and the call stack.

#include <pthread.h>

#include <cstdlib>
#include <string>

#include "Files/Code/StackTrace.h"
#include "Files/Debug/ErrorReport.h"
#include "Files/VM/VM_Builtins.h"
#include "Files/VM/VM_Fixture_test.h"
#include "Files/Value/Error.h"
#include "Files/VariableNames/VariableBuiltIn.h"
#include "Files/VariableNames/VariableNames.h"

using vm_test::Assembler;
using vm_test::Label;

namespace {

class VMRuns : public vm_test::VMTest { };

// Added to a script's position in the list given to MakeScripts to form a call operand: SCRIPT + 1
// calls the second script of that list.
constexpr int32_t SCRIPT = 100000;

TEST_F(VMRuns, CalledScriptsGiveZeroWhenTheyEndAndUndefinedOnExit)
{
    Assembler fallsOff;
    // The pushed value is popped again and no Ret follows, so the script runs off its end with
    // nothing to return and the caller must see the real 0.
    fallsOff.PushI(1).Popz(VM_INT);
    Assembler exits;
    exits.Exit();
    Assembler returns;
    returns.PushD(4.5).Conv(VM_DOUBLE, VM_VAR).Ret();
    // The second list holds the number of arguments that each script declares, in the order of the
    // scripts.
    MakeScripts({fallsOff, exits, returns}, {0, 0, 0});
    const struct {
        int32_t script;
        uint32_t kind;
        double real;
    } cases[] = {{0, VALUE_REAL, 0.0}, {1, VALUE_UNDEFINED, 0.0}, {2, VALUE_REAL, 4.5}};
    for (const auto& c : cases) {
        Assembler code;
        code.Call(SCRIPT + c.script, 0).Ret();
        const RValue result = Run(code);
        EXPECT_EQ(result.Kind(), c.kind) << c.script;
        // The real is compared for real results only. The 0.0 in the undefined row merely fills
        // the field.
        if (c.kind == VALUE_REAL) {
            EXPECT_DOUBLE_EQ(result.val, c.real) << c.script;
        }
    }
    EXPECT_TRUE(Reports().empty());
}

// sum(n): n <= 0 ? 0 : sum(n - 1) + n, with the argument read as argument0 (again after the call
// returns: the stack may have moved under the caller's arguments meanwhile).
Assembler RecursiveSum()
{
    // Arguments are addressed by variable slot: the count of built-in instance variables plus 2 is
    // argument0, and plus 3 is argument1.
    const int argument0 = Variable_BuiltIn_InstanceCount() + 2;
    Assembler code;
    Label recurse;
    // Comparison 2 is "less or equal". Bf jumps when it is false, so n > 0 goes on to recurse and
    // n <= 0 falls through to return 0.
    code.PushVar(-15, argument0).PushD(0.0).Set(2, VM_VAR, VM_DOUBLE).Bf(recurse);
    code.PushD(0.0).Conv(VM_DOUBLE, VM_VAR).Ret();
    code.Mark(recurse);
    code.PushVar(-15, argument0).PushD(1.0).Op(VM_SUB, VM_VAR, VM_DOUBLE).Call(SCRIPT, 1);
    // The call has left sum(n - 1) on the stack. For n = 3 that is 3, and adding argument0 gives
    // 6.
    code.PushVar(-15, argument0).Op(VM_ADD, VM_VAR, VM_VAR).Ret();
    return code;
}

TEST_F(VMRuns, DeepRecursionGrowsTheStackInsteadOfTheNativeOne)
{
    MakeScripts({RecursiveSum()}, {1});
    Assembler code;
    // The sum of 1 to 10000 is 10000 * 10001 / 2 = 50005000. It takes 10001 script frames to be
    // open at once, because the addition waits for the inner call.
    code.PushD(10000.0).Conv(VM_DOUBLE, VM_VAR).Call(SCRIPT, 1).Ret();
    // Taken before the run, so that the last check shows that each chunk added for the recursion
    // was given back when the calls returned.
    const int inUse = VM_StackChunksInUse();
    const RValue result = Run(code);
    // The streamed message is evaluated only when the check fails, so Reports()[0] is not read
    // while the list is empty.
    EXPECT_TRUE(Reports().empty()) << Reports()[0];
    ASSERT_EQ(result.Kind(), static_cast<uint32_t>(VALUE_REAL));
    EXPECT_DOUBLE_EQ(result.val, 50005000.0);
    EXPECT_EQ(VM_StackChunksInUse(), inUse);
}

// fib(n): n <= 1 ? n : fib(n - 1) + fib(n - 2); the first call's value waits on the stack while the
// second call runs.
Assembler Fibonacci()
{
    const int argument0 = Variable_BuiltIn_InstanceCount() + 2;
    Assembler code;
    Label recurse;
    // The values 0 and 1 are their own result, so the recursion ends there without a call.
    code.PushVar(-15, argument0).PushD(1.0).Set(2, VM_VAR, VM_DOUBLE).Bf(recurse);
    code.PushVar(-15, argument0).Ret();
    code.Mark(recurse);
    code.PushVar(-15, argument0).PushD(1.0).Op(VM_SUB, VM_VAR, VM_DOUBLE).Call(SCRIPT, 1);
    // fib(n - 1) lies under this call's argument and must survive the call. For n = 2 the stack
    // holds 1, the call adds 0, and the addition below gives 1.
    code.PushVar(-15, argument0).PushD(2.0).Op(VM_SUB, VM_VAR, VM_DOUBLE).Call(SCRIPT, 1);
    code.Op(VM_ADD, VM_VAR, VM_VAR).Ret();
    return code;
}

// Script-to-script calls open their frames in the call handler; the cases that it hands to the
// general call (too few arguments, a value that is no real) must give the same results.
TEST_F(VMRuns, DirectScriptCallsGiveTheGeneralCallsResults)
{
    const int argument0 = Variable_BuiltIn_InstanceCount() + 2;
    Assembler echo;
    echo.PushVar(-15, argument0).Ret();
    MakeScripts({Fibonacci(), echo}, {1, 1});
    const struct {
        double n;
        // 0 and 1 take the base case alone, while 2 is the first value to make calls. fib(20)
        // makes 21891 script calls in all, so a frame left behind or a lost stack value would
        // show.
        double fib;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {10, 55}, {20, 6765}};
    for (const auto& c : cases) {
        Assembler code;
        code.PushD(c.n).Conv(VM_DOUBLE, VM_VAR).Call(SCRIPT, 1).Ret();
        const RValue result = Run(code);
        ASSERT_EQ(result.Kind(), static_cast<uint32_t>(VALUE_REAL)) << c.n;
        EXPECT_DOUBLE_EQ(result.val, c.fib) << c.n;
    }
    // A string goes through the direct call and return as a value of its own.
    VM_SetStringTable({"kept"});
    Assembler passesText;
    passesText.PushString(0).Conv(VM_STRING, VM_VAR).Call(SCRIPT + 1, 1).Ret();
    const RValue text = Run(passesText);
    ASSERT_EQ(text.Kind(), static_cast<uint32_t>(VALUE_STRING));
    EXPECT_STREQ(RValue::GetText(&text), "kept");
    // No argument for a script that declares one: the general call fills it with undefined.
    Assembler noArgument;
    // The argument count of 0 is below the one declared, which is the case that the direct path
    // leaves to the general call.
    noArgument.Call(SCRIPT + 1, 0).Ret();
    EXPECT_EQ(Run(noArgument).Kind(), static_cast<uint32_t>(VALUE_UNDEFINED));
    EXPECT_TRUE(Reports().empty()) << Reports()[0];
}

// A built-in that runs the code it was called from again: nested runs without end.
VMBuffer* g_nestedCode = nullptr;
// Each pass puts another VM_ExecBuffer on the native stack, unlike a script call, which grows the
// VM's own stack. g_nestedCode must point to live code before this is called.
void RunsItsCallerAgain(RValue& result, CInstance* self, CInstance* other, int, RValue*)
{
    VM_ExecBuffer(g_nestedCode, "nested", self, other, &result, 0, nullptr);
}

// Thread entry for the first run. It returns only if the nesting ends by itself, and then the
// process exits with 0 and the expected code of 1 is missed.
void* RunNested(void* self)
{
    RValue result;
    VM_ExecBuffer(g_nestedCode, "nested", static_cast<CInstance*>(self), nullptr, &result, 0, nullptr);
    return nullptr;
}

// GoogleTest runs suites whose names end in DeathTest before the others, which keeps the forking
// tests ahead of tests that may start threads.
class VMRunsDeathTest : public vm_test::VMTest { };

TEST_F(VMRunsDeathTest, NestedRunsEndTheProcessBeforeTheNativeStackRunsOut)
{
    // A negative index means that the name is not registered yet. The check keeps a repeated run
    // in one process from adding it twice.
    if (Function_FindBuiltin("test_runs_its_caller_again") < 0)
        Function_Add("test_runs_its_caller_again", RunsItsCallerAgain, 0, 0);
    Assembler code;
    code.Call(Function_FindBuiltin("test_runs_its_caller_again"), 0).Ret();
    VMBuffer buffer(code.bytes.data(), static_cast<int32_t>(code.bytes.size()), 0, 0, false);
    // Set before EXPECT_EXIT, because its statement runs in a child process that has to find the
    // pointer in place.
    g_nestedCode = &buffer;
    // On a 1 MiB thread stack the guard's reserve is reached after a few hundred nested runs; the
    // guard's text goes to standard output, so the exit code is what shows it acted.
    EXPECT_EXIT(
        {
            pthread_attr_t attributes;
            pthread_attr_init(&attributes);
            pthread_attr_setstacksize(&attributes, 1u << 20);
            pthread_t thread;
            pthread_create(&thread, &attributes, RunNested, self);
            pthread_join(thread, nullptr);
            std::exit(0);
        },
        testing::ExitedWithCode(1), "");
    // The buffer is a local of this test, so the global pointer would dangle once the test
    // returns.
    g_nestedCode = nullptr;
}

TEST_F(VMRuns, MissingArgumentsReadAsUndefined)
{
    // One slot past argument0, while the run below passes a single argument. The read must give
    // undefined without a report.
    const int argument1 = Variable_BuiltIn_InstanceCount() + 3;
    Assembler code;
    code.PushVar(-15, argument1).Ret();
    RValue one[1] = {RValue(1.0)};
    const RValue result = Run(code, 1, one);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(result.Kind(), static_cast<uint32_t>(VALUE_UNDEFINED));
}

TEST_F(VMRuns, AnArgumentAssignedInBytecodeReachesTheCaller)
{
    const int argument0 = Variable_BuiltIn_InstanceCount() + 2;
    Assembler code;
    // The store goes to the argument's slot and there is no Ret, so the new value can reach the
    // caller only through the args array.
    code.PushD(42.0).Conv(VM_DOUBLE, VM_VAR).Pop(-15, argument0);
    RValue args[1] = {RValue(1.0)};
    Run(code, 1, args);
    EXPECT_TRUE(Reports().empty());
    ASSERT_EQ(args[0].Kind(), static_cast<uint32_t>(VALUE_REAL));
    EXPECT_DOUBLE_EQ(args[0].val, 42.0);
}

TEST_F(VMRuns, LocalsSelfVariablesAndUnsetReads)
{
    Assembler code;
    // Scope -7 is the locals and -1 is self. Local 0 becomes 3, and 3 * 4 = 12 is stored in self's
    // hp and read back from there, so the result and the instance must agree.
    code.PushD(3.0).Conv(VM_DOUBLE, VM_VAR).Pop(-7, 0);
    code.PushLocal(0).PushD(4.0).Op(VM_MUL, VM_VAR, VM_DOUBLE).Pop(-1, hp);
    code.PushVar(-1, hp).Ret();
    const RValue result = Run(code);
    EXPECT_TRUE(Reports().empty());
    EXPECT_DOUBLE_EQ(result.val, 12.0);
    EXPECT_DOUBLE_EQ(Hp(self), 12.0);

    Reports().clear();
    Assembler unset;
    // Local 1 is never assigned in this code, and reading it must be reported instead of giving a
    // value.
    unset.PushLocal(1).Ret();
    Run(unset);
    ASSERT_FALSE(Reports().empty());
    EXPECT_NE(Reports()[0].find("local variable"), std::string::npos) << Reports()[0];
    EXPECT_NE(Reports()[0].find("not set before reading it."), std::string::npos) << Reports()[0];
}

// counter: "isstaticok" skips the initialisation (counter = 5, "setstatic") once it ran; then
// counter += 1 and the script returns it.
Assembler CountsInItsStatics(int32_t counter)
{
    Assembler code;
    Label ready;
    // Break(-6) is "isstaticok" and Break(-7) is "setstatic". The first call finds 0 and falls
    // into the initialisation, while later calls jump over it.
    code.Break(-6).Bt(ready);
    // The mark is set after the store. Without it each call would start from 5 again and return 6.
    code.PushD(5.0).Conv(VM_DOUBLE, VM_VAR).Pop(-16, counter).Break(-7);
    code.Mark(ready).PushVar(-16, counter).PushD(1.0).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-16, counter);
    code.PushVar(-16, counter).Ret();
    return code;
}

TEST_F(VMRuns, StaticVariablesInitialiseOnceAndKeepTheirValuesAcrossCalls)
{
    const int32_t counter = Variable_FindOrAddSlot(nullptr, "counter");
    MakeScripts({CountsInItsStatics(counter)}, {0});
    Assembler calls;
    calls.Call(SCRIPT, 0).Ret();
    // The first call gives 5 + 1 = 6. The next ones skip the initialisation and go on from the
    // kept value, although each Run is a run of its own.
    for (double expected : {6.0, 7.0, 8.0}) {
        const RValue result = Run(calls);
        ASSERT_EQ(result.Kind(), static_cast<uint32_t>(VALUE_REAL));
        EXPECT_DOUBLE_EQ(result.val, expected);
    }
    EXPECT_TRUE(Reports().empty()) << Reports()[0];
}

TEST_F(VMRuns, CodeOfNoCodeUnitHasNoStatics)
{
    const int32_t counter = Variable_FindOrAddSlot(nullptr, "counter");
    // "setstatic" does nothing, so "isstaticok" still answers 0.
    Assembler marks;
    // The order matters: the mark is attempted first, so a 0 afterwards shows that it had no
    // effect.
    marks.Break(-7).Break(-6).Conv(VM_INT, VM_VAR).Ret();
    const RValue marked = Run(marks);
    EXPECT_EQ(marked.ToInt32(), 0);
    EXPECT_TRUE(Reports().empty()) << Reports()[0];
    // A store goes nowhere and a read fails.
    Assembler reads;
    // The code goes on after the store, so the single report checked below comes from the read.
    reads.PushD(1.0).Conv(VM_DOUBLE, VM_VAR).Pop(-16, counter).PushVar(-16, counter).Ret();
    Run(reads);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("Variable Get -16.counter("), std::string::npos) << Reports()[0];
}

TEST_F(VMRuns, ArraysThroughElementAccessors)
{
    // local0[0][2] = 7 with "pushac" and "popaf"; read back with "pushaf".
    Assembler code;
    // The value is pushed before the index. local0[0] holds the real 0 at first, so the nested
    // store below has to turn that element into an array.
    code.PushD(0.0).Conv(VM_DOUBLE, VM_VAR).PushI(0).PopElement(-7, 0);
    // The 7 stays at the bottom of the stack while the container and its indices are worked out
    // above it, until Break(-3) stores it.
    code.PushD(7.0).Conv(VM_DOUBLE, VM_VAR);
    code.PushVar(-7, 0).Raw(Assembler::Word(VM_PUSH_I, VM_INT, 0, 0));
    code.Break(-4);
    code.Raw(Assembler::Word(VM_PUSH_I, VM_INT, 0, 2)).Break(-3);
    // Reads one level at a time: the first Break(-2) replaces local0 and index 0 by the inner
    // array, the second replaces that and index 2 by the 7.
    code.PushLocal(0).Raw(Assembler::Word(VM_PUSH_I, VM_INT, 0, 0)).Break(-2);
    code.Raw(Assembler::Word(VM_PUSH_I, VM_INT, 0, 2)).Break(-2).Ret();
    const RValue result = Run(code);
    EXPECT_TRUE(Reports().empty()) << (Reports().empty() ? "" : Reports()[0]);
    ASSERT_EQ(result.Kind(), static_cast<uint32_t>(VALUE_REAL));
    EXPECT_DOUBLE_EQ(result.val, 7.0);
}

TEST_F(VMRuns, WithVisitsEveryInstanceOfAnObject)
{
    CInstance* a = WithHp(variable_test::OBJ_OTHER, 1.0);
    CInstance* b = WithHp(variable_test::OBJ_OTHER, 2.0);
    Assembler code;
    Label block;
    Label next;
    // PushEnv is given the PopEnv as its target for when there is nothing to visit, and PopEnv
    // goes back to the block while instances remain.
    code.PushI(variable_test::OBJ_OTHER).PushEnv(next).Mark(block);
    code.PushVar(-1, hp).PushD(10.0).Op(VM_ADD, VM_VAR, VM_DOUBLE).Pop(-1, hp);
    code.Mark(next).PopEnv(block);
    Label none;
    Label noneNext;
    // -4 is noone, so the block must be skipped entirely and its 99 must not be stored anywhere.
    code.PushI(-4).PushEnv(noneNext);
    code.Mark(none).PushD(99.0).Conv(VM_DOUBLE, VM_VAR).Pop(-1, hp);
    code.Mark(noneNext).PopEnv(none);
    Run(code);
    EXPECT_TRUE(Reports().empty()) << (Reports().empty() ? "" : Reports()[0]);
    EXPECT_DOUBLE_EQ(Hp(a), 11.0);
    EXPECT_DOUBLE_EQ(Hp(b), 12.0);
    // A 99 here would mean that the block for noone had run on self.
    EXPECT_DOUBLE_EQ(Hp(self), -1.0);
}

TEST_F(VMRuns, AReferenceErrorIsCaughtByABytecodeTryBlock)
{
    const int hook = ExceptionBuiltin("@@try_hook@@");
    Assembler code;
    Label handler;
    // "@@try_hook@@"(catch offset, finally offset): the finally offset is pushed first.
    code.PushI(-1).Conv(VM_INT, VM_VAR);
    // The handler's place is not known yet, so the position of this push is kept and its operand
    // is filled in after the handler is marked.
    const int32_t catchOperand = code.Here();
    code.PushI(0).Conv(VM_INT, VM_VAR).Call(hook, 2).Popz(VM_VAR);
    // unset + 1 in the primitive mode: "could not find variable before '+' operator".
    code.PushVar(-14, 0).PushD(1.0).Conv(VM_DOUBLE, VM_VAR).Op(VM_ADD, VM_VAR, VM_VAR, 1).Ret();
    // The handler starts with the caught value on the stack. It goes through local 1 before it is
    // returned.
    code.Mark(handler).Pop(-7, 1).PushLocal(1).Ret();
    // The catch offset is an operand of "push.i".
    code.bytes[static_cast<size_t>(catchOperand)] = static_cast<uint8_t>(handler.at);
    code.bytes[static_cast<size_t>(catchOperand) + 1] = static_cast<uint8_t>(handler.at >> 8);
    const RValue caught = Run(code);
    EXPECT_TRUE(Reports().empty()) << (Reports().empty() ? "" : Reports()[0]);
    ASSERT_EQ(caught.Kind(), static_cast<uint32_t>(VALUE_OBJECT));
    const RValue* name = caught.pObj->FindMember("name");
    // Fatal on purpose, because the following check reads through the pointer.
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(RValue::GetText(name), "ReferenceError");
    EXPECT_STREQ(RValue::GetText(caught.pObj->FindMember("message")), "could not find variable before '+' operator");
}

TEST_F(VMRuns, AReferenceErrorWithoutATryBlockIsARuntimeError)
{
    Assembler code;
    // The same failing addition as in the caught case but with no hook called, so the message must
    // arrive as the first report.
    code.PushVar(-14, 0).PushD(1.0).Conv(VM_DOUBLE, VM_VAR).Op(VM_ADD, VM_VAR, VM_VAR, 1).Ret();
    Run(code);
    ASSERT_FALSE(Reports().empty());
    EXPECT_EQ(Reports()[0], "could not find variable before '+' operator");
}

TEST_F(VMRuns, AThrownValueIsCaughtInACallingScript)
{
    const int hook = ExceptionBuiltin("@@try_hook@@");
    const int thrower = ExceptionBuiltin("@@throw@@");
    // script0 throws its argument.
    Assembler throws;
    // The argument is thrown as it is, a plain real and not an error struct. The Ret is not
    // reached.
    throws.PushVar(-15, Variable_BuiltIn_InstanceCount() + 2).Call(thrower, 1).Ret();
    MakeScripts({throws}, {1});
    Assembler code;
    Label handler;
    // "@@try_hook@@"(catch offset, finally offset): the finally offset is pushed first.
    code.PushI(-1).Conv(VM_INT, VM_VAR);
    const int32_t catchOperand = code.Here();
    code.PushI(0).Conv(VM_INT, VM_VAR).Call(hook, 2).Popz(VM_VAR);
    // The throw happens one script call deeper than the hook, so the script's frame has to be
    // dropped before the handler in this code runs.
    code.PushD(7.0).Conv(VM_DOUBLE, VM_VAR).Call(SCRIPT, 1).Ret();
    // The thrown 7 is on the stack when the handler starts, so adding 1 gives 8. A value left over
    // from the abandoned call would spoil the result.
    code.Mark(handler).PushD(1.0).Op(VM_ADD, VM_VAR, VM_DOUBLE).Ret();
    // Only the low byte is patched and the high byte keeps the 0 of PushI(0), so the handler has
    // to lie at an offset below 256.
    code.bytes[static_cast<size_t>(catchOperand)] = static_cast<uint8_t>(handler.at);
    const RValue caught = Run(code);
    EXPECT_TRUE(Reports().empty()) << (Reports().empty() ? "" : Reports()[0]);
    ASSERT_EQ(caught.Kind(), static_cast<uint32_t>(VALUE_REAL));
    EXPECT_DOUBLE_EQ(caught.val, 8.0);
}

TEST_F(VMRuns, CallstackListsTheTraceNewestFirstAndEndsInZero)
{
    StackTraceFrame frames[3];
    StackTraceFrame* const saved = g_StackTraceHead;
    // Line numbers are passed counting from 0 and listed counting from 1: 9 becomes "middle:10"
    // and 0 becomes "inner:1". With -1 the name stands alone.
    StackTrace_Push(&frames[0], "outer", -1);
    StackTrace_Push(&frames[1], "middle", 9);
    StackTrace_Push(&frames[2], "inner", 0);
    RValue result;
    VM_DebugGetCallstack(result, nullptr, nullptr, 0, nullptr);
    // Restored before the first ASSERT, which may leave the test early. The frames are locals, and
    // the global head must not keep pointing at them.
    g_StackTraceHead = saved;
    ASSERT_EQ(result.Kind(), static_cast<uint32_t>(VALUE_ARRAY));
    ASSERT_EQ(result.pRefArray->length, 4);
    EXPECT_STREQ(RValue::GetText(&result.pRefArray->items[0]), "inner:1");
    EXPECT_STREQ(RValue::GetText(&result.pRefArray->items[1]), "middle:10");
    EXPECT_STREQ(RValue::GetText(&result.pRefArray->items[2]), "outer");
    EXPECT_EQ(result.pRefArray->items[3].Kind(), static_cast<uint32_t>(VALUE_REAL));
    EXPECT_DOUBLE_EQ(result.pRefArray->items[3].val, 0.0);
}

TEST_F(VMRuns, BuiltInVariablesThroughTheRegistry)
{
    Variable_BuiltIn_ClearTable();
    // The count is recorded while the table is empty, so "test_answer", added afterwards, is entry
    // 0.
    Variable_BuiltIn_RecordInstanceCount();
    Variable_BuiltIn_Add(
        "test_answer",
        [](CInstance*, int, RValue* out) {
            *out = 42.0;
            return true;
        },
        nullptr);
    Assembler code;
    code.PushBuiltin(0).Ret();
    const RValue result = Run(code);
    EXPECT_DOUBLE_EQ(result.val, 42.0);
    Assembler outside;
    // The table has one entry, so index 5 is outside it. The "max" in the message is the number of
    // entries, 1, not the highest index.
    outside.PushBuiltin(5).Ret();
    Run(outside);
    ASSERT_FALSE(Reports().empty());
    EXPECT_EQ(Reports()[0], "DoPushBuiltin :: variable index is out of range 5 max is 1");
    Variable_BuiltIn_ClearTable();
}

// Raised while bytecode runs, the script exception says where: the location line of the long
// message and the script member name the running code; it has no line table, so the line is 0.
TEST_F(VMRuns, AnErrorRaisedInBytecodeNamesTheRunningCode)
{
    Variable_BuiltIn_ClearTable();
    Variable_BuiltIn_RecordInstanceCount();
    // The fixture's recorder is set aside for this run, so that the error arrives as a thrown
    // value and not as an entry in Reports(). It is kept here to be put back.
    const ErrorReporter recorder = Error_SetReporter(nullptr);
    g_ObjectServices.reportError = Error_Report;
    Error_SetVariableTablesExist(true);
    Assembler outside;
    outside.PushBuiltin(5).Ret();
    RValue caught;
    Exception_TryCatch([&] { Run(outside); }, [&](const RValue& value) { caught = value; });
    // Both settings are put back before the first ASSERT, since a failing one returns at once and
    // would leave them changed for later tests.
    Error_SetVariableTablesExist(false);
    Error_SetReporter(recorder);

    ASSERT_TRUE(Exception_IsStruct(&caught));
    const auto member = [&](const char* name) { return caught.pObj->FindMember(name); };
    const std::string longMessage = RValue::GetText(member("longMessage"));
    EXPECT_NE(longMessage.find("DoPushBuiltin :: variable index is out of range 5"), std::string::npos);
    // "\nat test\n" is nine characters long, so the comparison also shows that the location line
    // comes last and has no line number.
    EXPECT_EQ(longMessage.substr(longMessage.size() - 9), "\nat test\n") << longMessage;
    EXPECT_STREQ(RValue::GetText(member("script")), "test");
    EXPECT_EQ(member("line")->val, 0.0);
    Variable_BuiltIn_ClearTable();
}

}  // namespace

namespace {

// Throws the C++ exception straight from a built-in, with no bytecode try block to stop it, so it
// has to pass through the whole run.
void ThrowsNatively(RValue&, CInstance*, CInstance*, int, RValue*) { throw WZKRLException(RValue(1.0)); }

TEST_F(VMRuns, AnExceptionLeavingTheRunHandsBackTheArgumentsAndTheStack)
{
    if (Function_FindBuiltin("vm_test_throws") < 0)
        Function_Add("vm_test_throws", ThrowsNatively, 0, 0);
    VM_SetStringTable({"new"});
    const int argument0 = Variable_BuiltIn_InstanceCount() + 2;
    Assembler code;
    // The argument is overwritten before the built-in throws. The caller must find "new" in its
    // array even though the run does not end normally.
    code.PushString(0).Pop(-15, argument0, VM_STRING).Call(Function_FindBuiltin("vm_test_throws"), 0).Ret();
    RValue args[1];
    RValue::SetString(&args[0], "old");
    const int inUse = VM_StackChunksInUse();
    // The current run and the chunk count are noted beforehand, because unwinding has to restore
    // both just as a normal return does.
    VMExec* const current = g_VMCurrentRun;
    EXPECT_THROW(Run(code, 1, args), WZKRLException);
    EXPECT_STREQ(RValue::GetText(&args[0]), "new");
    EXPECT_EQ(VM_StackChunksInUse(), inUse);
    EXPECT_EQ(g_VMCurrentRun, current);
}

}  // namespace
