// Breakpoints, conditions, stepping and poll pacing under a test-side debugger link.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "Files/Buffer/IBuffer.h"
#include "Files/Script/Code.h"
#include "Files/Services/DebuggerServices.h"
#include "Files/VM/VM_Debug.h"
#include "Files/VM/VM_Fixture_test.h"
#include "Files/VM/VM_Internal.h"
#include "Files/Value/Error.h"
#include "Host/Timing.h"

using vm_test::Assembler;

namespace {

// Added to a script's index to form the call operand: SCRIPT + 1 calls the second script.
constexpr int32_t SCRIPT = 100000;

// Where a pause happened. Code run straight from a buffer has no code unit and shows up with debug
// id -1.
struct Place {
    int32_t debugId;
    int32_t offset;
    bool operator==(const Place&) const = default;
};

// The test's debugger link: a code unit's debug id is its code index, lines come from a table per
// debug id, every pause is recorded, and the first pause may choose a step mode from where it is.
struct TestLink {
    // The service hooks are plain function pointers and can't carry an object, so what the link
    // records is static and Install resets it for each use.
    static inline std::vector<Place> pauses;
    static inline int polls = 0;
    static inline int32_t stepOnFirstPause = VM_STEP_NONE;
    // debug id -> {instruction offset, line}, ascending offsets
    static inline std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> lines;

    static int32_t DebugId(const CCode* code) { return code != nullptr ? code->index : -1; }

    static int32_t Line(const CCode* code, int32_t offset)
    {
        int32_t line = -1;
        for (const auto& [start, number] : lines[DebugId(code)]) {
            if (start <= offset)
                line = number;
        }
        return line;
    }

    static int Pause()
    {
        const VMExec* run = g_VMCurrentRun;
        const int32_t debugId = DebugId(run->code);
        pauses.push_back({debugId, VM_Executing(run)});
        // A step is started from the first pause alone. Later pauses leave the mode at none, so a
        // stepping test ends with exactly the breakpoint and one stop.
        if (pauses.size() > 1 || stepOnFirstPause == VM_STEP_NONE)
            return 0;
        g_VMDebug.stepMode = stepOnFirstPause;
        // The origin must be taken from the same hooks StepStops asks, or its comparison of debug
        // id, line and depth would not match.
        g_VMDebug.stepDebugId = debugId;
        g_VMDebug.stepLine = Line(run->code, VM_Executing(run));
        g_VMDebug.stepDepth = VM_TotalDepth();
        return 1;
    }

    // The condition is bytecode, read through a fixed buffer over its bytes and run as code of its
    // own with errors suppressed, as the link runs the expressions it compiles.
    static void Evaluate(RValue* result, const uint8_t* condition, int32_t length)
    {
        Buffer_Standard bytes(const_cast<uint8_t*>(condition), length, buffer_fixed, 1, false);
        VMBuffer code(bytes.data, bytes.size, 0, 0, false);
        VM_ExecBuffer(&code, "condition", nullptr, nullptr, result, 0, nullptr);
    }

    static void Install()
    {
        pauses.clear();
        polls = 0;
        stepOnFirstPause = VM_STEP_NONE;
        lines.clear();
        g_DebuggerServices.poll = [] { ++polls; };
        g_DebuggerServices.pausedLoop = Pause;
        g_DebuggerServices.debugId = DebugId;
        g_DebuggerServices.lineForOffset = Line;
        g_DebuggerServices.evaluateCondition = Evaluate;
    }
};

// Gives each test an empty breakpoint table, fresh step state and the recording link, and takes
// them away again afterwards.
class VMDebug : public vm_test::VMTest {
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        VM_Init();
        g_VMDebug = VMDebugState{};
        // Any version from 2 up makes breakpoints read their conditions; the test of old game data
        // lowers it itself.
        VM_SetGameDataVersion(17);
        TestLink::Install();
        // VM_Breakpoint calls the pause hook only while a debugger is connected, so without this
        // no pause would be recorded.
        g_VMDebuggerConnected = true;
    }

    void TearDown() override
    {
        g_VMDebuggerConnected = false;
        // The entries still point into code the finished test has destroyed. VM_Init drops them
        // without writing to those addresses.
        VM_Init();
        g_VMDebug = VMDebugState{};
        VM_SetGameDataVersion(0);
        g_DebuggerServices = DebuggerServices{};
        VMTest::TearDown();
    }

    // Runs a buffer the test keeps, so the run meets the breakpoints patched into it and the test
    // can inspect its bytes afterwards.
    RValue RunBuffer(VMBuffer& buffer)
    {
        RValue result;
        VM_ExecBuffer(&buffer, "test", self, self, &result, 0, nullptr);
        return result;
    }

    // The buffer works on the assembler's own bytes, so a patch can be seen here.
    static uint32_t WordAt(const Assembler& code, int32_t offset)
    {
        return VM_Read<uint32_t>(code.bytes.data() + offset);
    }

    static bool AllFree()
    {
        for (int i = 0; i < VM_BREAKPOINT_COUNT; ++i) {
            const VMBreakpoint& entry = VM_BreakpointEntry(i);
            // The saved word and the condition are checked too: an entry with a free address but a
            // leftover condition would be a leak.
            if (entry.address != VM_BreakpointFree() || entry.savedWord != 0 || entry.condition != nullptr)
                return false;
        }
        return true;
    }
};

// 2 + 3 with the "add" at offset 24.
constexpr int32_t ADD_AT = 24;
// Each PushD takes 12 bytes, a word and an 8-byte double, which puts the add at 24, the conversion
// at 28 and the return at 32, 36 bytes in all.
Assembler Sum()
{
    Assembler code;
    code.PushD(2.0).PushD(3.0).Op(VM_ADD, VM_DOUBLE, VM_DOUBLE).Conv(VM_DOUBLE, VM_VAR).Ret();
    return code;
}

// Bytecode for a condition that evaluates to the given number.
Assembler Condition(double value)
{
    Assembler code;
    code.PushD(value).Conv(VM_DOUBLE, VM_VAR).Ret();
    return code;
}

// ---- Breakpoints ----

TEST_F(VMDebug, ABreakpointStopsThenRunsItsInstructionOnceAndIsSetAgain)
{
    Assembler code = Sum();
    // Read before the breakpoint is set, since afterwards the code holds the patch.
    const uint32_t add = WordAt(code, ADD_AT);
    VMBuffer buffer(code.bytes.data(), static_cast<int32_t>(code.bytes.size()), 0, 0, false);
    ASSERT_EQ(VM_SetBreakpoint(&buffer, ADD_AT, nullptr, 0), 0);
    EXPECT_EQ(WordAt(code, ADD_AT), VM_BREAKPOINT_WORD);
    EXPECT_EQ(VM_BreakpointEntry(0).savedWord, static_cast<int32_t>(add));

    const RValue result = RunBuffer(buffer);
    // The breakpoint runs the add itself and the loop goes on behind it. Skipping the add or
    // running it twice would not leave 5.
    EXPECT_DOUBLE_EQ(result.val, 5.0);
    EXPECT_EQ(TestLink::pauses, (std::vector<Place>{{-1, ADD_AT}}));
    EXPECT_EQ(WordAt(code, ADD_AT), VM_BREAKPOINT_WORD);

    // Asked to leave the code unpatched, the breakpoint puts the instruction back for good.
    g_VMDebug.leaveUnpatched = true;
    EXPECT_DOUBLE_EQ(RunBuffer(buffer).val, 5.0);
    EXPECT_EQ(TestLink::pauses.size(), 2u);
    EXPECT_EQ(WordAt(code, ADD_AT), add);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(VMDebug, ConditionsDecideAboveOneHalfUnlessTheGameDataIsOld)
{
    const struct {
        int version;
        double value;
        // The limit is strict: 0.5 lets the run pass and 0.6 stops it. With version 1 the
        // condition is not evaluated, so 0.4 stops as well.
        bool stops;
    } cases[] = {{17, 0.6, true}, {17, 0.5, false}, {17, 0.4, false}, {1, 0.4, true}};
    for (const auto& c : cases) {
        TestLink::pauses.clear();
        VM_SetGameDataVersion(c.version);
        Assembler code = Sum();
        const Assembler condition = Condition(c.value);
        VMBuffer buffer(code.bytes.data(), static_cast<int32_t>(code.bytes.size()), 0, 0, false);
        ASSERT_GE(
            VM_SetBreakpoint(&buffer, ADD_AT, condition.bytes.data(), static_cast<int32_t>(condition.bytes.size())), 0);
        EXPECT_DOUBLE_EQ(RunBuffer(buffer).val, 5.0) << c.value;
        EXPECT_EQ(TestLink::pauses.size(), c.stops ? 1u : 0u) << c.version << " " << c.value;
        // The code lives for one round of the loop, so its entry is removed while the address is
        // still valid.
        VM_ClearBreakpoint(code.bytes.data() + ADD_AT);
    }
}

TEST_F(VMDebug, AConditionThatRaisesAnErrorStopsAndLeavesNoErrorBehind)
{
    Assembler failing;
    // This bytecode raises an error while it is evaluated, which ConditionHolds counts as a reason
    // to stop.
    failing.PushI(-1).Break(-1).Conv(VM_INT, VM_VAR).Ret();
    // Starting with the flag both clear and set shows that the evaluation restores it rather than
    // just clearing it.
    for (const bool errorBefore : {false, true}) {
        TestLink::pauses.clear();
        g_ErrorHappened = errorBefore;
        Assembler code = Sum();
        VMBuffer buffer(code.bytes.data(), static_cast<int32_t>(code.bytes.size()), 0, 0, false);
        ASSERT_GE(
            VM_SetBreakpoint(&buffer, ADD_AT, failing.bytes.data(), static_cast<int32_t>(failing.bytes.size())), 0);
        EXPECT_DOUBLE_EQ(RunBuffer(buffer).val, 5.0);
        EXPECT_EQ(TestLink::pauses.size(), 1u);
        EXPECT_EQ(g_ErrorHappened, errorBefore);
        EXPECT_FALSE(g_ErrorsSuppressed);
        VM_ClearBreakpoint(code.bytes.data() + ADD_AT);
    }
    // The second round leaves the flag set, as it should, so it is cleared here for what runs
    // next.
    g_ErrorHappened = false;
    EXPECT_TRUE(Reports().empty());
}

TEST_F(VMDebug, ABreakWithNoBreakpointBehindItStopsOnceAndTheRunGoesOn)
{
    Assembler code;
    // The break is part of the code itself and no table entry keeps an instruction for it.
    // VM_Breakpoint pauses and returns without running the word again, which would recurse without
    // end.
    code.PushD(1.0).Break(0).Conv(VM_DOUBLE, VM_VAR).Ret();
    EXPECT_DOUBLE_EQ(Run(code).val, 1.0);
    EXPECT_EQ(TestLink::pauses, (std::vector<Place>{{-1, 12}}));
}

TEST_F(VMDebug, TheTableTakesOnlyInstructionsOfTheBlockAndKeepsTheirWords)
{
    Assembler code = Sum();
    // Comparing against this copy shows that refused calls wrote nothing to the code.
    const std::vector<uint8_t> original = code.bytes;
    VMBuffer buffer(code.bytes.data(), static_cast<int32_t>(code.bytes.size()), 0, 0, false);
    // Before the block, inside an operand, off the word grid, at and past the end.
    for (const int32_t offset : {-4, 4, 8, 2, 26, 36, 40, 1 << 20})
        EXPECT_EQ(VM_SetBreakpoint(&buffer, offset, nullptr, 0), -1) << offset;
    EXPECT_EQ(VM_SetBreakpoint(nullptr, 0, nullptr, 0), -1);
    Assembler damaged;
    damaged.Raw(0x45000000u);  // "pop" with an operand past the end
    VMBuffer unverified(damaged.bytes.data(), 4, 0, 0, false);
    // The buffer fails to decode, so no offset in it is known to be an instruction.
    EXPECT_EQ(VM_SetBreakpoint(&unverified, 0, nullptr, 0), -1);
    EXPECT_EQ(code.bytes, original);
    EXPECT_TRUE(AllFree());

    // Set twice, the entry keeps the instruction, not the patch; cleared, the code is whole again.
    const Assembler condition = Condition(1.0);
    const int entry = VM_SetBreakpoint(&buffer, ADD_AT, nullptr, 0);
    // The second call finds the entry by its address and replaces the condition alone. Saving the
    // word again would store the patch as the instruction, and clearing would then put the patch
    // back.
    EXPECT_EQ(
        VM_SetBreakpoint(&buffer, ADD_AT, condition.bytes.data(), static_cast<int32_t>(condition.bytes.size())), entry);
    EXPECT_EQ(VM_BreakpointEntry(entry).conditionLength, static_cast<int32_t>(condition.bytes.size()));
    // No breakpoint stands at this address, so the call must change nothing.
    VM_ClearBreakpoint(code.bytes.data() + 12);
    VM_ClearBreakpoint(code.bytes.data() + ADD_AT);
    EXPECT_EQ(code.bytes, original);
    EXPECT_TRUE(AllFree());
}

TEST_F(VMDebug, TheTableHoldsTwoHundredFiftySixBreakpoints)
{
    Assembler code;
    // One instruction more than the table has entries. Each PushI is a single 4-byte word, so
    // instruction i is at offset 4 * i.
    for (int i = 0; i <= VM_BREAKPOINT_COUNT; ++i)
        code.PushI(1);
    VMBuffer buffer(code.bytes.data(), static_cast<int32_t>(code.bytes.size()), 0, 0, false);
    for (int i = 0; i < VM_BREAKPOINT_COUNT; ++i)
        ASSERT_EQ(VM_SetBreakpoint(&buffer, 4 * i, nullptr, 0), i);
    EXPECT_EQ(VM_SetBreakpoint(&buffer, 4 * VM_BREAKPOINT_COUNT, nullptr, 0), -1);
    VM_UnpatchBreakpoints();
    // The last instruction never got a breakpoint, so it shows what the first one must look like
    // once unpatched.
    EXPECT_EQ(WordAt(code, 0), WordAt(code, 4 * VM_BREAKPOINT_COUNT));
    VM_PatchBreakpoints();
    EXPECT_EQ(WordAt(code, 4 * (VM_BREAKPOINT_COUNT - 1)), VM_BREAKPOINT_WORD);
}

TEST_F(VMDebug, InitFreesEveryEntryAndWritesNothingBack)
{
    Assembler code = Sum();
    VMBuffer buffer(code.bytes.data(), static_cast<int32_t>(code.bytes.size()), 0, 0, false);
    const Assembler condition = Condition(1.0);
    // One entry has a condition and one has none, so both ways of freeing an entry are covered.
    ASSERT_GE(VM_SetBreakpoint(&buffer, 0, condition.bytes.data(), static_cast<int32_t>(condition.bytes.size())), 0);
    ASSERT_GE(VM_SetBreakpoint(&buffer, ADD_AT, nullptr, 0), 0);
    // Any nonzero count will do; it makes the reset visible.
    g_VMDebug.instructionCount = 1234;
    VM_Init();
    EXPECT_TRUE(AllFree());
    EXPECT_EQ(g_VMDebug.instructionCount, 0);
    // The code an entry pointed into may be gone by then.
    EXPECT_EQ(WordAt(code, ADD_AT), VM_BREAKPOINT_WORD);
}

// ---- Stepping ----

TEST_F(VMDebug, ABreakRequestStopsAtTheNextInstruction)
{
    g_VMDebug.breakRequested = true;
    // The break word runs in place of the first instruction, and VM_Breakpoint then runs the
    // instruction found in the code. The sum is right only if that first push was not lost.
    EXPECT_DOUBLE_EQ(Run(Sum()).val, 5.0);
    EXPECT_EQ(TestLink::pauses, (std::vector<Place>{{-1, 0}}));
    EXPECT_FALSE(g_VMDebug.breakRequested);
}

// script 1 (code 101): lines 5 (the call of script 0), 6, 7; script 0 (code 100): lines 1, 2.
TEST_F(VMDebug, StepsIntoOverAndOutOfACall)
{
    Assembler callee;
    callee.PushI(1).Popz(VM_INT).PushI(2).Popz(VM_INT);
    Assembler caller;
    // The call sits at 8 and takes 8 bytes with its operand, so the run comes back at 16. The
    // final 9 shows that the caller ran to its end.
    caller.PushI(7).Popz(VM_INT).Call(SCRIPT, 0).Popz(VM_VAR).PushD(9.0).Conv(VM_DOUBLE, VM_VAR).Ret();
    constexpr int32_t CALL_AT = 8, AFTER_CALL = 16;
    const struct {
        const char* name;
        int32_t mode;
        Place breakpoint;
        Place stop;
    } cases[] = {
        {"into", VM_STEP_INTO, {101, CALL_AT}, {100, 0}},
        {"over", VM_STEP_OVER, {101, CALL_AT}, {101, AFTER_CALL}},
        {"over inside the callee", VM_STEP_OVER, {100, 0}, {100, 8}},
        {"out", VM_STEP_OUT, {100, 0}, {101, AFTER_CALL}},
    };
    for (const auto& c : cases) {
        MakeScripts({callee, caller}, {0, 0});
        // Clears the pauses and line tables of the previous case, so it must come before this case
        // fills them in.
        TestLink::Install();
        TestLink::lines[100] = {{0, 1}, {8, 2}};
        TestLink::lines[101] = {{0, 5}, {AFTER_CALL, 6}, {20, 7}};
        TestLink::stepOnFirstPause = c.mode;
        // The scripts' debug ids start at 100, so subtracting 100 gives the script index.
        CCode* code = Script_Get(c.breakpoint.debugId - 100)->code;
        ASSERT_GE(VM_SetBreakpoint(code->vmBuffer, c.breakpoint.offset, nullptr, 0), 0);
        Assembler outer;
        // The outer code has no code unit, and StepStops never stops in such a run.
        outer.Call(SCRIPT + 1, 0).Ret();
        EXPECT_DOUBLE_EQ(Run(outer).val, 9.0) << c.name;
        EXPECT_EQ(TestLink::pauses, (std::vector<Place>{c.breakpoint, c.stop})) << c.name;
        EXPECT_EQ(g_VMDebug.stepMode, VM_STEP_NONE);
        // The table is emptied before the scripts are freed, so no entry outlives the code it
        // points into.
        VM_Init();
        Script_Free();
    }
}

// ---- Poll pacing ----

int64_t s_FakeNow = 0;

TEST_F(VMDebug, TheLinkIsPolledPastTwentyThousandInstructionsAndHalfASecond)
{
    // Replaces the clock so that the test sets the time, in microseconds, instead of waiting for
    // it.
    const TimingClock fake{[] { return s_FakeNow; }, [](int64_t) {}};
    s_FakeNow = 0;
    Timing_SetClock(&fake);
    Assembler code;
    code.PushI(1).Popz(VM_INT).PushI(2).Popz(VM_INT);
    constexpr int32_t RUN = 4;  // instructions
    // Starting at 19997, the fourth instruction makes the count 20001, which passes the limit and
    // resets it; starting at 19996 ends at exactly 20000 and does not. At 500000 microseconds the
    // count is reset without a poll, because the interval must be exceeded. While the game isn't
    // running nothing is counted.
    const struct {
        bool running;
        int32_t countBefore;
        int64_t now;
        int polls;
        int32_t countAfter;
    } cases[] = {
        {true, VM_POLL_INSTRUCTIONS - RUN + 1, 500001, 1, 0},
        {true, VM_POLL_INSTRUCTIONS - RUN, 500001, 0, VM_POLL_INSTRUCTIONS},
        {true, VM_POLL_INSTRUCTIONS - RUN + 1, 500000, 0, 0},
        {false, VM_POLL_INSTRUCTIONS - RUN + 1, 500001, 0, VM_POLL_INSTRUCTIONS - RUN + 1},
    };
    for (const auto& c : cases) {
        // Static, so that the hook below can read it without a capture and still convert to a
        // function pointer.
        static bool running;
        running = c.running;
        g_CodeServices.gameRunning = [] { return running; };
        TestLink::polls = 0;
        g_VMDebug.instructionCount = c.countBefore;
        g_VMDebug.lastPollTime = 0;
        s_FakeNow = c.now;
        Run(code);
        EXPECT_EQ(TestLink::polls, c.polls) << c.countBefore << " " << c.now;
        EXPECT_EQ(g_VMDebug.instructionCount, c.countAfter) << c.countBefore << " " << c.now;
        // The time of the last poll moves only with a real poll. A count reset without one leaves
        // it alone, so the interval keeps growing.
        EXPECT_EQ(g_VMDebug.lastPollTime, c.polls > 0 ? c.now : 0);
    }
    // The fake clock is a local of this test, so it must be taken out before the test returns.
    Timing_SetClock(nullptr);
}

}  // namespace
