// Definitions made with the macros: what they register, and what their bodies see while they run.

#include "AppLayer/Define.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppLayer/BuiltinWrappers.h"
#include "AppLayer/Call.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Code/StackTrace.h"
#include "Files/Value/ErrorRecorder_test.h"

namespace {

// What the bodies saw.
struct Seen {
    std::vector<uint32_t> kinds;
    double writtenBack = 0;
    std::string name;
    int lineAtEntry = 0;
    int lineAfterSetLine = 0;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    // The frames are gone once an exception has passed: what the innermost saw of the one before.
    std::string outerName;
    int outerLine = 0;
    StackTraceFrame* outerPrevious = nullptr;
    ArrayOwnerToken owner = 0;
    int builtinLine = 0;
    std::vector<double> builtinArguments;
};
// The bodies are plain functions that cannot hand their findings to a test, so they leave them
// here; SetUp clears it before each test.
Seen s_seen;

// Written by the bodies as they run and, unlike s_seen, not cleared by SetUp, so each is valid
// only after its body has run in the same test.
unsigned s_definitionLine = 0;
unsigned s_callLine = 0;
unsigned s_scriptCallLine = 0;

}  // namespace

// ---- Definitions ----

// Keeps the line a definition is written on, for the tests to compare with its frame's line.
#define WITH_LINE(variable, definition)                                                                                \
    const unsigned variable = __LINE__;                                                                                \
    definition

KRL_SCRIPT(LayerArguments)
{
    // The kinds are taken before the writes below, which would otherwise turn the undefined third
    // argument into a real.
    s_seen.kinds = {arg(0).Raw().Kind(), arg(1).Raw().Kind(), arg(2).Raw().Kind()};
    arg(2) = 7;
    // Argument holds a reference, so this goes through its own copy assignment: the value 7 is
    // stored in slot 0, and the slot is not rebound.
    arg(0) = arg(2);
    // Each arg() call builds a new Argument from the script's arguments, so reading 7 here proves
    // the store reached them and not just a temporary.
    s_seen.writtenBack = arg(0).Real();
    result = arg(1);
}

KRL_SCRIPT(LayerEchoes) { result = arg(0); }

// Both parts of WITH_LINE expand on one line, so the constant equals the __LINE__ that KRL_SCRIPT
// passes to the frame.
WITH_LINE(s_layerTraceLine, KRL_SCRIPT(LayerTrace))
{
    s_seen.name = g_StackTraceHead->name;
    s_seen.lineAtEntry = g_StackTraceHead->line;
    // Moves the line of the innermost frame, so the line at entry has to be read first.
    krl::SetLine(42);
    s_seen.lineAfterSetLine = g_StackTraceHead->line;
    s_seen.self = krl::CurrentSelf();
    s_seen.other = krl::CurrentOther();
    // The event's frame is a local that unwinding destroys, so its name and line are copied now;
    // only the address of the frame before it is kept, for comparison.
    s_seen.outerName = g_StackTraceHead->previous->name;
    s_seen.outerLine = g_StackTraceHead->previous->line;
    s_seen.outerPrevious = g_StackTraceHead->previous->previous;
    s_seen.owner = g_CurrentArrayOwner;
    throw std::runtime_error("script error");
}

WITH_LINE(s_layerStepLine, KRL_EVENT(layer, Step_0))
{
    // Read before the call, which moves this frame's line on to its own.
    s_definitionLine = static_cast<unsigned>(g_StackTraceHead->line);
    // The call must stay on the very next line, or the expected number no longer matches the one
    // the frame records.
    s_scriptCallLine = __LINE__ + 1;
    krl::CallScript(LayerTrace, 1.0);
}

// Empty bodies are enough here: the definition alone puts the function in the program's list.
KRL_ROOM_CODE(layer, Create) { }
KRL_GAME_END_CODE(layer) { }

// The tests register a stand-in under the name of the built-in "max", which its wrapper reaches.
KRL_SCRIPT(LayerCallsBuiltin)
{
    // As in the event above, nothing may come between this line and the call it counts to.
    s_callLine = __LINE__ + 1;
    result = krl::max(arg(0), 2.5, true);
}

namespace {

// Never runs: its name is listed all the same.
[[maybe_unused]] void NeverCalled() { krl::FunctionName<"layer_unused">(); }

void LayerRecord(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    // This function pushes no frame of its own, so the head is still the calling script's, set to
    // the line of the call.
    s_seen.builtinLine = g_StackTraceHead->line;
    s_seen.self = self;
    s_seen.other = other;
    s_seen.builtinArguments.clear();
    for (int i = 0; i < argc; ++i)
        s_seen.builtinArguments.push_back(WZGR(args, i));
    result = 9.0;
}

// Gives distinct addresses, such as 0x3000 for 3, with no instance behind them: they may be passed
// on and compared, but not dereferenced.
CInstance* FakeInstance(int number) { return reinterpret_cast<CInstance*>(static_cast<uintptr_t>(0x1000 * number)); }

class DefineTest : public ErrorRecorder {
protected:
    void SetUp() override
    {
        ErrorRecorder::SetUp();
        s_seen = Seen{};
        // The function must be registered before the link is resolved, since resolving is what
        // gives the listed name "max" its id.
        Function_Add("max", LayerRecord, -1, 0);
        CompiledLink_Init(&m_link);
        CompiledLink_ResolveFunctions(&m_link);
    }
    void TearDown() override
    {
        Function_FreeAll();
        ErrorRecorder::TearDown();
    }

    CompiledLink m_link{};
};

// ---- What is registered ----

TEST_F(DefineTest, EachDefinitionIsInTheProgramsLinkRecordUnderItsInternalName)
{
    struct Expected {
        const char* name;
        CompiledFunctionPointer function;
    };
    // Scripts and events differ in signature, so both are cast to the record's one pointer type,
    // here only to compare addresses.
    const Expected expected[] = {
        {"krl_Script_LayerArguments", reinterpret_cast<CompiledFunctionPointer>(LayerArguments)},
        {"krl_Object_layer_Step_0", reinterpret_cast<CompiledFunctionPointer>(krl_Object_layer_Step_0)},
        {"krl_Room_layer_Create", reinterpret_cast<CompiledFunctionPointer>(krl_Room_layer_Create)},
        {"krl_GameEnd_layer", reinterpret_cast<CompiledFunctionPointer>(krl_GameEnd_layer)},
    };
    for (const Expected& definition : expected) {
        SCOPED_TRACE(definition.name);
        const int32_t index = krl::Program::Default().CodeIndexOf(definition.name);
        // These two stop the test before a bad index is used on the array below.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, m_link.compiledFunctionCount);
        EXPECT_STREQ(m_link.functions[index].name, definition.name);
        EXPECT_EQ(m_link.functions[index].function, definition.function);
    }
}

TEST_F(DefineTest, BuiltinsAndVariablesAreListedWhereTheyAreUsedAndResolvedAtLoad)
{
    std::vector<std::string> functions;
    // The list ends with a null pointer and carries no count.
    for (NameRecord** record = m_link.functionNames; *record != nullptr; ++record)
        functions.push_back((*record)->name);
    EXPECT_NE(std::find(functions.begin(), functions.end(), "layer_unused"), functions.end());
    // The name is used both in LayerCallsBuiltin and in this test, yet it has a single record.
    EXPECT_EQ(std::count(functions.begin(), functions.end(), "max"), 1);
    EXPECT_EQ(krl::FunctionName<"max">().id, Function_FindBuiltin("max"));
    EXPECT_EQ(krl::FunctionName<"layer_missing">().id, -1);

    NameRecord& variable = krl::VariableName<"layer_hp">();
    EXPECT_STREQ(variable.name, "layer_hp");
    NameRecord** record = m_link.variableNames;
    // Compares addresses, not names: the record listed must be the very object that code using the
    // variable refers to. If it is absent, the walk ends on null and the check fails.
    while (*record != nullptr && *record != &variable)
        ++record;
    EXPECT_EQ(*record, &variable);
}

// ---- What a body sees ----

TEST_F(DefineTest, ArgumentsPastTheGivenReadUndefinedAndWritesStayInTheScript)
{
    RValue first(1.0);
    RValue second(2.0);
    RValue* args[] = {&first, &second};
    RValue result;
    LayerArguments(nullptr, nullptr, result, 2, args);

    EXPECT_EQ(s_seen.kinds, (std::vector<uint32_t>{VALUE_REAL, VALUE_REAL, VALUE_UNDEFINED}));
    EXPECT_DOUBLE_EQ(s_seen.writtenBack, 7.0);
    EXPECT_DOUBLE_EQ(first.val, 1.0);
    // The body assigned 7 to its missing third argument; the shared undefined value must not have
    // taken that write.
    EXPECT_EQ(g_UndefinedArgument.Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(g_UndefinedArgument.v64, 0);
    EXPECT_DOUBLE_EQ(result.val, 2.0);

    // The result still holds 2.0 from the first call, so undefined here shows that the body
    // overwrote it with its missing argument.
    LayerArguments(nullptr, nullptr, result, 0, nullptr);
    EXPECT_EQ(s_seen.kinds, (std::vector<uint32_t>{VALUE_UNDEFINED, VALUE_UNDEFINED, VALUE_UNDEFINED}));
    EXPECT_EQ(result.Kind(), VALUE_UNDEFINED);
}

TEST_F(DefineTest, AScriptCallPassesItsArgumentsAsValuesAndHandsBackTheResult)
{
    struct Case {
        const char* what;
        krl::Value result;
        krl::Value expected;
    };
    // The calls run while this table is built, before the loop. The third passes an extra 2 that
    // the body never reads.
    const Case cases[] = {
        {"a text", krl::CallScript(LayerEchoes, "chr"), krl::Value("chr")},
        {"a C++ string", krl::CallScript(LayerEchoes, std::string("nametable")), krl::Value("nametable")},
        {"a value", krl::CallScript(LayerEchoes, krl::Value("oam"), 2), krl::Value("oam")},
        {"a number", krl::CallScript(LayerEchoes, 7), krl::Value(7.0)},
        {"a bool", krl::CallScript(LayerEchoes, true), krl::Value(true)},
        {"nothing", krl::CallScript(LayerEchoes), krl::Value()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Text alone could not tell a number from a string that spells it.
        EXPECT_EQ(test.result.Raw().Kind(), test.expected.Raw().Kind());
        EXPECT_EQ(test.result.Text(), test.expected.Text());
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(DefineTest, NestedDefinitionsShowTheirLinesAndContextAndAnExceptionLeavesAllAsBefore)
{
    // A frame and an owner set by hand give the test known values to find again after the
    // exception.
    StackTraceFrame outer;
    StackTrace_Push(&outer, "test", 1);
    Array_SetCurrentOwner(77);

    EXPECT_THROW(krl_Object_layer_Step_0(FakeInstance(1), FakeInstance(2)), std::runtime_error);

    EXPECT_EQ(s_definitionLine, s_layerStepLine);
    EXPECT_EQ(s_seen.name, "krl_Script_LayerTrace");
    EXPECT_EQ(s_seen.lineAtEntry, static_cast<int>(s_layerTraceLine));
    EXPECT_EQ(s_seen.lineAfterSetLine, 42);
    EXPECT_EQ(s_seen.outerName, "krl_Object_layer_Step_0");
    EXPECT_EQ(s_seen.outerLine, static_cast<int>(s_scriptCallLine));
    // The chain is script, event, then the test's own frame, with nothing in between.
    EXPECT_EQ(s_seen.outerPrevious, &outer);
    // The script was called with the event's self and other, and took its self as the array owner.
    EXPECT_EQ(s_seen.self, FakeInstance(1));
    EXPECT_EQ(s_seen.other, FakeInstance(2));
    EXPECT_EQ(s_seen.owner, reinterpret_cast<ArrayOwnerToken>(FakeInstance(1)));

    // Unwinding destroyed both bodies, and with them their frames, which put back the stack head,
    // owner and context.
    EXPECT_EQ(g_StackTraceHead, &outer);
    EXPECT_EQ(g_CurrentArrayOwner, 77);
    EXPECT_EQ(krl::CurrentSelf(), nullptr);
    EXPECT_EQ(krl::CurrentOther(), nullptr);
    // Outside every definition a line goes nowhere: the frame pushed by hand keeps its own.
    krl::SetLine(99);
    EXPECT_EQ(outer.line, 1);
    // The frame is a local of this test, so it must leave the stack before the function returns.
    StackTrace_Pop(&outer);
    Array_SetCurrentOwner(0);
}

TEST_F(DefineTest, ABuiltinIsCalledWithTheContextAndTheLineOfTheCall)
{
    RValue first(4.0);
    RValue* args[] = {&first};
    RValue result;
    LayerCallsBuiltin(FakeInstance(3), FakeInstance(4), result, 1, args);

    // The script's argument 4.0 comes first, then the literals; true arrives as 1.0 because the
    // recorder reads every argument as a real.
    EXPECT_EQ(s_seen.builtinArguments, (std::vector<double>{4.0, 2.5, 1.0}));
    EXPECT_EQ(s_seen.self, FakeInstance(3));
    EXPECT_EQ(s_seen.other, FakeInstance(4));
    EXPECT_EQ(s_seen.builtinLine, static_cast<int>(s_callLine));
    EXPECT_DOUBLE_EQ(result.val, 9.0);
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
