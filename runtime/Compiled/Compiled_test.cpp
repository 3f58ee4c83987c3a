// The layer hand-written compiled code stands on, exercised by compiled functions written with it.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Compiled/BuiltinCall.h"
#include "Compiled/LinkedProgram_test.h"
#include "Compiled/ScriptArguments.h"
#include "Compiled/ScriptFrame.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/StackTrace.h"
#include "Files/Value/ValueMakers_test.h"

namespace {

// ---- Compiled functions ----

std::vector<uint32_t> s_argumentKinds;
// Holds what the script read back from its third argument after assigning to it, for the test to
// compare.
double s_writtenBack = 0;

// Reads three arguments, then assigns to the third.
RValue& ScriptThreeArguments(CInstance* self, CInstance*, RValue& result, int argc, RValue** argv)
{
    ScriptFrame frame("krl_Script_ThreeArguments", self, result);
    ScriptArguments args(argc, argv);
    frame.Line(1);
    // The kinds are taken before any write, so they show the arguments as the caller passed them.
    s_argumentKinds = {args.Get(0).Kind(), args.Get(1).Kind(), args.Get(2).Kind()};
    frame.Line(2);
    args.Set(2, RValue(7.0));
    // Argument 0 is one the caller really passed, so this write shows whether the caller's own
    // value stays untouched.
    args.Set(0, RValue(8.0));
    // With writes present, Get goes through Find, which returns the stored copy: 7.0 even when
    // argc is 1.
    s_writtenBack = args.Get(2).val;
    return result;
}

// The id stays -1 until CompiledLink_ResolveFunctions looks the name up, so the record must be
// resolved before ScriptCallsByName runs.
NameRecord g_fn_add_three{"add_three", -1, 0};

// Calls a built-in by the id its name record resolved to.
RValue& ScriptCallsByName(CInstance* self, CInstance* other, RValue& result, int argc, RValue** argv)
{
    ScriptFrame frame("krl_Script_CallsByName", self, result);
    ScriptArguments args(argc, argv);
    CallBuiltin(g_fn_add_three, self, other, result, args.Get(0));
    return result;
}

// What the innermost frame saw (the frames themselves are gone once the exception has passed).
struct Snapshot {
    // The names are copied into strings, while outer is kept only as an address to compare and is
    // not followed.
    std::string name;
    int line;
    std::string previousName;
    int previousLine;
    StackTraceFrame* outer;
    ArrayOwnerToken owner;
};
std::vector<Snapshot> s_innermost;

// Throws from two frames down; records what the innermost frame sees first.
RValue& ScriptThrows(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_Throws", self, result);
    frame.Line(12);
    // The token 5 replaces self as array owner, so the test can tell this setting from the one the
    // frame's constructor made.
    frame.SetArrayOwner(5);
    const StackTraceFrame* head = g_StackTraceHead;
    // Reading previous->previous needs at least two frames below this one: ScriptMiddle's and the
    // one the test pushes by hand.
    s_innermost.push_back({head->name, head->line, head->previous->name, head->previous->line, head->previous->previous,
        g_CurrentArrayOwner});
    // Declared after the frame, this local is destroyed before the frame is popped when the
    // exception unwinds.
    RValue local = RValue(1.0);
    throw std::runtime_error("script error");
}

RValue& ScriptMiddle(CInstance* self, CInstance* other, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_Middle", self, result);
    frame.Line(4);
    RValue inner;
    // Self and other change places, so the inner frame makes a different object the array owner
    // than this one did.
    ScriptThrows(other, self, inner, 0, nullptr);
    return result;
}

void AddThree(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // An argument of 4.0 gives 7.0; a call without arguments gives 3.0 and does not touch args.
    result = argc > 0 ? WZGR(args, 0) + 3.0 : 3.0;
}

class CompiledLayerTest : public LinkedProgram {
protected:
    void SetUp() override
    {
        LinkedProgram::SetUp();
        // Registered first, this entry takes index 0 and moves add_three to index 1, so a lookup
        // that merely returned the first entry would be noticed.
        Function_Add("some_builtin", AddThree, 1, 0);
        Function_Add("add_three", AddThree, 1, 0);
        builder.InstanceSlots(4)
            .Script("ThreeArguments", ScriptThreeArguments)
            .Script("CallsByName", ScriptCallsByName)
            .Script("Middle", ScriptMiddle)
            .Script("Throws", ScriptThrows)
            .FunctionName(g_fn_add_three);
    }
};

// One argument is passed where the script reads three and writes two, then the call is repeated
// with none.
TEST_F(CompiledLayerTest, MissingArgumentsReadUndefinedAndWritesNeverReachTheSharedUndefined)
{
    Link({"ThreeArguments"});
    RValue first(1.0);
    RValue* args[] = {&first};
    RValue result;
    ScriptThreeArguments(nullptr, nullptr, result, 1, args);

    EXPECT_EQ(s_argumentKinds, (std::vector<uint32_t>{VALUE_REAL, VALUE_UNDEFINED, VALUE_UNDEFINED}));
    EXPECT_DOUBLE_EQ(s_writtenBack, 7.0);
    EXPECT_EQ(g_UndefinedArgument.Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(g_UndefinedArgument.v64, 0);
    EXPECT_EQ(g_UndefinedArgument.flags, 0u);
    EXPECT_DOUBLE_EQ(first.val, 1.0);  // the caller's value is not the script's to change
    EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);

    // A null argv is allowed with argc 0, because no index lies below the count and the pointer is
    // not read.
    ScriptThreeArguments(nullptr, nullptr, result, 0, nullptr);
    EXPECT_EQ(s_argumentKinds, (std::vector<uint32_t>{VALUE_UNDEFINED, VALUE_UNDEFINED, VALUE_UNDEFINED}));
}

// The same built-in is called once through an index looked up directly and once through the
// resolved record; both add 3 to 4.0.
TEST_F(CompiledLayerTest, ABuiltinCalledByIndexAndByNameGivesTheSameResult)
{
    Link({"CallsByName"});
    CompiledLink_ResolveFunctions(&link);
    ASSERT_EQ(g_fn_add_three.id, 1);

    RValue argument(4.0);
    RValue* args[] = {&argument};
    RValue byIndex;
    Function_CallBuiltin(nullptr, nullptr, byIndex, 1, Function_FindBuiltin("add_three"), args);
    RValue byName;
    ScriptCallsByName(nullptr, nullptr, byName, 1, args);

    EXPECT_DOUBLE_EQ(byIndex.val, 7.0);
    EXPECT_DOUBLE_EQ(byName.val, byIndex.val);
}

// The owner goes from 77 to one object, then to the other, then to 5. Unwinding restores each
// frame's saved owner in reverse order, ending at 77 again.
TEST_F(CompiledLayerTest, ACppExceptionThroughNestedFramesLeavesTheHeadAndOwnerAsBefore)
{
    Link({"Middle", "Throws"});
    StackTraceFrame outer;
    StackTrace_Push(&outer, "test", 1);
    Array_SetCurrentOwner(77);
    WZObjectBase* selfObject = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    WZObjectBase* otherObject = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    // The list is static and outlives a test run, so old snapshots would break the size check
    // below.
    s_innermost.clear();

    RValue result;
    EXPECT_THROW(ScriptMiddle(Object_AsInstance(selfObject), Object_AsInstance(otherObject), result, 0, nullptr),
        std::runtime_error);

    ASSERT_EQ(s_innermost.size(), 1u);
    EXPECT_EQ(s_innermost[0].name, "krl_Script_Throws");
    EXPECT_EQ(s_innermost[0].line, 12);
    EXPECT_EQ(s_innermost[0].previousName, "krl_Script_Middle");
    EXPECT_EQ(s_innermost[0].previousLine, 4);
    EXPECT_EQ(s_innermost[0].outer, &outer);
    EXPECT_EQ(s_innermost[0].owner, 5);

    EXPECT_EQ(g_StackTraceHead, &outer);
    EXPECT_EQ(g_CurrentArrayOwner, 77);
    // This frame was pushed without a guard, so it must be popped by hand before it leaves the
    // stack.
    StackTrace_Pop(&outer);
    Array_SetCurrentOwner(0);
}

TEST_F(CompiledLayerTest, AFrameMakesItsSelfTheArrayOwnerAndTheResultUndefined)
{
    Link({});
    WZObjectBase* selfObject = WZObjectBase_Alloc(0, VALUE_UNSET, OBJECT_KIND_STRUCT, false);
    Array_SetCurrentOwner(3);
    // Starting from a text gives the frame's constructor an earlier value to release before it
    // sets undefined.
    RValue result = Text("previous");
    {
        ScriptFrame frame("krl_Script_Owner", Object_AsInstance(selfObject), result);
        EXPECT_EQ(g_CurrentArrayOwner, reinterpret_cast<ArrayOwnerToken>(selfObject));
        EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
        EXPECT_STREQ(g_StackTraceHead->name, "krl_Script_Owner");
    }
    EXPECT_EQ(g_CurrentArrayOwner, 3);
    EXPECT_EQ(g_StackTraceHead, nullptr);
    Array_SetCurrentOwner(0);
}

}  // namespace
