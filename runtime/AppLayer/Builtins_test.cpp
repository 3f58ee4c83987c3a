// The generated built-in wrappers: each reaches the registry entry of its name through the name
// record the loader fills, with the running definition's self, other and the line of the call.

#include <gtest/gtest.h>

#include "AppLayer/BuiltinWrappers.h"
#include "AppLayer/Define.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Variable/VariableWorld_test.h"

namespace {

unsigned s_lineOfCall = 0;
int s_lineAfterCall = 0;

}  // namespace

KRL_SCRIPT(LayerSetsAlarm)
{
    s_lineOfCall = __LINE__ + 1;
    krl::alarm_set(0, 25);
    s_lineAfterCall = g_StackTraceHead->line;
}

KRL_SCRIPT(LayerTakesTheLargest)
{
    s_lineOfCall = __LINE__ + 1;
    result = krl::max(arg(0), 5.5, 3);
    s_lineAfterCall = g_StackTraceHead->line;
}

namespace {

class BuiltinWrappers : public variable_test::VariableWorldTest {
protected:
    void SetUp() override
    {
        VariableWorldTest::SetUp();
        Function_FreeAll();
        Builtins_RegisterAll();
        Resolve();
    }
    void TearDown() override
    {
        Function_FreeAll();
        VariableWorldTest::TearDown();
    }

    // The loader's step for the program's built-in names.
    static void Resolve()
    {
        CompiledLink link{};
        krl::Program::Default().Fill(&link);
        CompiledLink_ResolveFunctions(&link);
    }

    static std::string TextOf(const krl::Value& value)
    {
        EXPECT_EQ(value.Raw().Kind(), VALUE_STRING);
        return value.Text();
    }

    ConsoleRecorder consoles;
};

}  // namespace

TEST_F(BuiltinWrappers, EachCallsTheBuiltinOfItsName)
{
    EXPECT_EQ(krl::abs(-3).Real(), 3.0);
    EXPECT_EQ(TextOf(krl::string_upper("vornalt")), "VORNALT");
    EXPECT_EQ(TextOf(krl::string_copy("vornalt", 2, 3)), "orn");
    // A keyword's wrapper has a trailing underscore; the built-in is still "bool".
    EXPECT_EQ(krl::bool_(1).Raw().Kind(), VALUE_BOOL);
    // Any number of arguments, of any type a Value takes.
    EXPECT_EQ(krl::max(1, 5.5, 3).Real(), 5.5);
    EXPECT_EQ(TextOf(krl::string_concat("a", 1, std::string("b"), krl::Value("c"))), "a1bc");
    EXPECT_TRUE(Reports().empty());
}

TEST_F(BuiltinWrappers, ArgumentsKeepTheirValues)
{
    const krl::Value name("chr");
    const krl::Value upper = krl::string_upper(name);
    EXPECT_EQ(TextOf(upper), "CHR");
    EXPECT_EQ(TextOf(name), "chr");
    EXPECT_NE(upper.Raw().pRefString, name.Raw().pRefString);
}

TEST_F(BuiltinWrappers, ACallHasTheRunningDefinitionsSelfAndTheLineOfTheCall)
{
    CInstance* controller = Create(variable_test::OBJ_BASE);
    RValue result;
    LayerSetsAlarm(controller, controller, result, 0, nullptr);
    EXPECT_EQ(controller->alarm[0], 25);
    EXPECT_EQ(s_lineAfterCall, static_cast<int>(s_lineOfCall));

    // With any number of arguments the first one carries the line.
    RValue first(2.0);
    RValue* arguments[] = {&first};
    LayerTakesTheLargest(controller, controller, result, 1, arguments);
    EXPECT_EQ(result.val, 5.5);
    EXPECT_EQ(s_lineAfterCall, static_cast<int>(s_lineOfCall));
    EXPECT_TRUE(Reports().empty());
}

namespace {
void FortyTwo(RValue& result, CInstance*, CInstance*, int, RValue*) { result = 42.0; }
}  // namespace

TEST_F(BuiltinWrappers, ACallAfterTheRegistryChangesReachesTheNewEntry)
{
    EXPECT_EQ(krl::abs(-3).Real(), 3.0);
    Function_Replace("abs", FortyTwo);
    EXPECT_EQ(krl::abs(-3).Real(), 42.0);

    // Registered again from nothing, the same index holds the real abs again.
    Function_FreeAll();
    Builtins_RegisterAll();
    Resolve();
    EXPECT_EQ(krl::abs(-3).Real(), 3.0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(BuiltinWrappers, AnArgumentErrorNamesTheBuiltinAndTheNameIsTheCallersAgainAfter)
{
    const char* const callers = g_CurrentBuiltinName;
    RValue pointer;
    pointer.kind = VALUE_PTR;
    EXPECT_EQ(TextOf(krl::string_upper(krl::Value::From(pointer))), "");
    EXPECT_EQ(
        Reports(), std::vector<std::string>{"string_upper argument 1 incorrect type (ptr) expecting a String (WZGS)"});
    EXPECT_EQ(g_CurrentBuiltinName, callers);
}

TEST_F(BuiltinWrappers, ANameTheRegistryDoesNotHaveIsReportedAndGivesUndefined)
{
    // A program whose registry lacks the built-in: its record resolves to -1 at load.
    Function_FreeAll();
    Resolve();
    EXPECT_EQ(krl::string_upper("chr").Raw().Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Reports(), std::vector<std::string>{"unknown built-in function index -1"});
}
