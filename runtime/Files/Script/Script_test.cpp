/*
 * Checks the script table and the code units beneath it by running small native functions through
 * them. Each compiled function here appends its tag to one shared list, so a test proves what ran,
 * and in which order, by comparing that list. A test first links the registered functions, through
 * Link or by filling the link itself, and then loads hand-built chunk bytes, calls scripts or
 * executes code units. Globals changed on the way are put back when the test is torn down.
 */
#include "Files/Script/Script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Compiled/LinkedProgram_test.h"
#include "Compiled/ScriptArguments.h"
#include "Compiled/ScriptFrame.h"
#include "Files/AssetFunction/Function_Resource.h"
#include "Files/Code/BuiltinCalls_test.h"
#include "Files/Code/CompiledCode.h"
#include "Files/Script/Code.h"
#include "Files/Services/CodeServices.h"
#include "Files/Value/Struct.h"

namespace {

// Tags of the functions that ran, in call order; SetUp empties it, so an empty list at the end of
// a test means nothing ran.
std::vector<std::string> s_ran;
// Both are captured inside the call, because the current arguments are restored once it returns.
// SetUp does not reset them, so they mean something only after First ran in the same test.
RValue* s_currentArgsSeen = nullptr;
int s_currentCountSeen = -1;

RValue& ScriptFirstArgument(CInstance* self, CInstance*, RValue& result, int argc, RValue** argv)
{
    ScriptFrame frame("krl_Script_First", self, result);
    ScriptArguments args(argc, argv);
    s_ran.push_back("First");
    s_currentArgsSeen = g_CurrentArgs;
    s_currentCountSeen = g_CurrentArgCount;
    result = args.Get(0);
    return result;
}

RValue& ScriptSeven(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_Seven", self, result);
    s_ran.push_back("Seven");
    result = 7.0;
    return result;
}

void EventCreate(CInstance* self, CInstance*)
{
    ScriptFrame frame("krl_Object_thing_Create_0", self);
    s_ran.push_back("Create");
}

void GlobalInitA(CInstance* self, CInstance*)
{
    ScriptFrame frame("krl_GlobalInit_A", self);
    s_ran.push_back("InitA");
}

// Polled through the gameEndRequested service in the global initialisation test, and raised from
// inside a running initialiser.
bool s_endRequested = false;
void GlobalInitEndsTheGame(CInstance* self, CInstance*)
{
    ScriptFrame frame("krl_GlobalInit_End", self);
    s_ran.push_back("InitEnd");
    s_endRequested = true;
}

class ScriptTableTest : public LinkedProgram {
protected:
    void SetUp() override
    {
        LinkedProgram::SetUp();
        s_ran.clear();
        s_endRequested = false;
        // Five functions make code indices 0 to 4, and tests below use 5 as the first index past
        // the table. Registering a sixth function here would make that index valid and break them.
        builder.InstanceSlots(4)
            .Script("First", ScriptFirstArgument)
            .Script("Seven", ScriptSeven)
            .Event("krl_Object_thing_Create_0", EventCreate)
            .Event("krl_GlobalInit_A", GlobalInitA)
            .Event("krl_GlobalInit_End", GlobalInitEndsTheGame);
    }
    // The code switch and the services are process-wide, so a value left behind would reach the
    // next test.
    void TearDown() override
    {
        g_CodeEnabled = true;
        g_CodeServices = CodeServices{};
        LinkedProgram::TearDown();
    }

    // The whole vector serves as both file and chunk body. Offsets in the chunk count from the
    // start of the file, so the body must start at 0 for the hand-built offsets to hold.
    static bool Load(const std::vector<uint8_t>& bytes)
    {
        return Script_Load(bytes.data(), static_cast<uint32_t>(bytes.size()), 0, static_cast<uint32_t>(bytes.size()));
    }
};

// ---- Loading and look-ups ----

TEST_F(ScriptTableTest, NamesAndIdsAreFoundFromTheLastEntryDown)
{
    Link({});
    ASSERT_TRUE(Load(ScriptChunkOf({{"krl_Script_Jump", 0}, {std::nullopt, 0}, {"Jump", 1}, {"krl_Script_Run", 1}})));
    ASSERT_EQ(Script_Count(), 4);
    // Slot 1 has no name and so no entry. Id 100001 reduces to that empty slot and 100003 to slot
    // 3, while 0 is taken as a plain index and 4 equals the count, one past the end.
    EXPECT_EQ(Script_Get(1), nullptr);
    EXPECT_FALSE(Script_Exists(100001));
    EXPECT_TRUE(Script_Exists(100003));
    EXPECT_TRUE(Script_Exists(0));
    EXPECT_FALSE(Script_Exists(4));

    EXPECT_EQ(Script_FindIndex("Jump"), 100002);  // the plain name at 2 beats the prefixed one at 0
    EXPECT_EQ(Script_FindIndex("Run"), 100003);
    EXPECT_EQ(Script_FindIndex("Walk"), -1);
    // The exact look-up returns an index, 0 here, not the id 100000, and it does not add the
    // prefix: "Run" misses although slot 3 holds "krl_Script_Run".
    EXPECT_EQ(Script_FindByName("krl_Script_Jump"), 0);
    EXPECT_EQ(Script_FindByName("Run"), -1);

    EXPECT_STREQ(Script_GetName(100000), "Jump");
    EXPECT_STREQ(Script_GetName(3), "Run");
    EXPECT_STREQ(Script_GetName(2), "Jump");
    EXPECT_STREQ(Script_GetName(-1), "<undefined>");
    EXPECT_STREQ(Script_GetName(100001), "<undefined>");
}

TEST_F(ScriptTableTest, ABadChunkIsReportedAndLeavesAnEmptyTable)
{
    Link({});
    // 54 bytes: 4 for the count, 8 for two offsets, 16 for two entries and 13 for each name with
    // its NUL. Each case below damages one part of a copy.
    const std::vector<uint8_t> good = ScriptChunkOfNames({"krl_Script_A", "krl_Script_B"});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        std::vector<uint8_t> bytes = good;
        // 200 slots would need 804 bytes for the count and offsets alone.
        bytes[0] = 200;  // count beyond the chunk
        cases.push_back({"count", bytes});
    }
    {
        std::vector<uint8_t> bytes = good;
        // Overwrites the low two bytes of the first slot's offset, turning 12 into 0xFFF0, or
        // 65520.
        bytes[4] = 0xF0;  // entry offset past the file
        bytes[5] = 0xFF;
        cases.push_back({"entry", bytes});
    }
    {
        std::vector<uint8_t> bytes = good;
        bytes.pop_back();  // the last name loses its NUL
        cases.push_back({"name", bytes});
    }
    cases.push_back({"short body", {1, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the single report expected below belongs to this load.
        Reports().clear();
        EXPECT_FALSE(Load(c.bytes));
        EXPECT_EQ(Script_Count(), 0);
        ASSERT_EQ(Reports().size(), 1u);
        EXPECT_EQ(Reports()[0].rfind("Bad script chunk: ", 0), 0u);
    }
    // The bytes are good but the stated range is not: a body of 54 bytes starting at 8 would end
    // at 62 in a 54-byte file.
    EXPECT_FALSE(Script_Load(good.data(), static_cast<uint32_t>(good.size()), 8, static_cast<uint32_t>(good.size())));
}

// ---- Calls ----

TEST_F(ScriptTableTest, ScriptCallRunsTheCompiledFunctionWithTheHoldersArguments)
{
    Link({"First", "Seven"});
    RValue argument(5.0);
    RValue* args[] = {&argument};
    ArgArray holder;
    ArgArray_Build(&holder, 1, 0, args);
    RValue* outerArgs = g_CurrentArgs;

    RValue result;
    EXPECT_TRUE(Script_Call(100000, nullptr, nullptr, 1, &result, &holder));
    EXPECT_DOUBLE_EQ(result.val, 5.0);
    // Compares addresses, not values: the script must see the holder's own argument array, not a
    // copy of it.
    EXPECT_EQ(s_currentArgsSeen, ArgArray_Values(&holder));
    EXPECT_EQ(s_currentCountSeen, 1);
    // The call has to put the caller's current arguments back, or the outer script would go on
    // reading this one's.
    EXPECT_EQ(g_CurrentArgs, outerArgs);
    ArgArray_Free(&holder);

    // A plain index works as well as an id, and a null holder is accepted when the argument count
    // is 0.
    EXPECT_TRUE(Script_Call(1, nullptr, nullptr, 0, &result, nullptr));
    EXPECT_DOUBLE_EQ(result.val, 7.0);
    EXPECT_FALSE(Script_Call(100002, nullptr, nullptr, 0, &result, nullptr));
    EXPECT_FALSE(Script_Call(-1, nullptr, nullptr, 0, &result, nullptr));
}

TEST_F(ScriptTableTest, AScriptWhoseCodeIndexIsPastTheTableHasNoCodeAndRunsNothing)
{
    // Fills the link directly, since the chunk with the out-of-range code indices has to be loaded
    // before Script_Prepare binds it.
    builder.Fill(&link);
    g_CompiledLink = &link;
    // 5 is just past the table. 0x7FFFFFFF is the largest index with the flag bit clear, so it
    // tests the bound and not the flag.
    ASSERT_TRUE(Load(ScriptChunkOf({{"krl_Script_Ghost", 5}, {"krl_Script_Far", 0x7FFFFFFF}})));
    ASSERT_TRUE(Script_Prepare({}));
    EXPECT_EQ(Script_Get(0)->compiledEntry, nullptr);
    EXPECT_EQ(Script_Get(1)->compiledEntry, nullptr);
    RValue result(3.0);
    // True says that the entry exists, not that code ran; the result keeps the 3.0 it came in
    // with.
    EXPECT_TRUE(Script_Call(0, nullptr, nullptr, 0, &result, nullptr));
    EXPECT_DOUBLE_EQ(result.val, 3.0);
    EXPECT_TRUE(s_ran.empty());
}

TEST_F(ScriptTableTest, ScriptsAreFoundByFunctionAndByCodeIndex)
{
    Link({"First", "Seven"});
    const int32_t first = builder.CodeIndexOf("krl_Script_First");
    const int32_t seven = builder.CodeIndexOf("krl_Script_Seven");
    EXPECT_EQ(Script_FindByFunction(ScriptSeven), Script_Get(1));
    EXPECT_EQ(Script_FindByFunction(nullptr), nullptr);
    EXPECT_EQ(Script_FindByCodeIndex(first), Script_Get(0));
    // The top bit is a flag and not part of the index, so the look-up must ignore it.
    EXPECT_EQ(Script_FindByCodeIndex(static_cast<int32_t>(0x80000000u) | seven), Script_Get(1));
    EXPECT_EQ(Script_FindByCodeIndex(builder.CodeIndexOf("krl_Object_thing_Create_0")), nullptr);
}

TEST_F(ScriptTableTest, AMethodIsNamedByTheScriptItWraps)
{
    Link({"First", "Seven"});
    RValue method;
    Method_Create(&method, ScriptSeven, nullptr);
    EXPECT_EQ(builtin_calls::TextOf(builtin_calls::Call(F_Script_Get_Name, {method})), "Seven");
    // A method of no script sets no result.
    RValue native;
    native.kind = VALUE_OBJECT;
    native.flags = 0;
    native.pObj = Method_CreateNative(F_Script_Get_Name, 1, false);
    EXPECT_TRUE(builtin_calls::IsUndefined(builtin_calls::Call(F_Script_Get_Name, {native})));
}

// ---- Global initialisation ----

TEST_F(ScriptTableTest, GlobalInitialisationRunsInOrderAndStopsAtAGameEnd)
{
    builder.Fill(&link);
    g_CompiledLink = &link;
    g_CodeServices.gameEndRequested = [] { return s_endRequested; };
    const int32_t init = builder.CodeIndexOf("krl_GlobalInit_A");
    const int32_t end = builder.CodeIndexOf("krl_GlobalInit_End");
    // The first initialiser is listed again after the one that ends the game; a third tag in the
    // list would show that the loop did not stop.
    const int32_t codes[] = {init, end, init};
    // Stopping early for a game end still counts as success.
    EXPECT_TRUE(Script_Prepare(codes));
    EXPECT_EQ(s_ran, (std::vector<std::string>{"InitA", "InitEnd"}));
}

// ---- Code units ----

TEST_F(ScriptTableTest, CodeUnitsBindTheirCompiledFunctionAndItsSignature)
{
    Link({});
    const int event = Code_Add(builder.CodeIndexOf("krl_Object_thing_Create_0"), 0);
    const int script = Code_Add(builder.CodeIndexOf("krl_Script_Seven"), 1);
    // A code index of -1 leads to no unit at all, whereas 5 makes a real unit that merely has no
    // function and no name.
    const int none = Code_Add(-1, 0);
    const int past = Code_Add(5, 0);

    EXPECT_EQ(Code_Get(none), nullptr);
    EXPECT_EQ(Code_Get(past + 1), nullptr);
    EXPECT_EQ(Code_Get(-1), nullptr);
    EXPECT_EQ(Code_Get(event)->scriptFlag, 0);
    EXPECT_EQ(Code_Get(script)->scriptFlag, 1);
    EXPECT_STREQ(Code_Get(event)->name, "krl_Object_thing_Create_0");
    EXPECT_EQ(Code_Get(past)->compiledEntry, nullptr);
    EXPECT_EQ(Code_Get(past)->name, nullptr);

    RValue result;
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, Code_Get(event), &result, 0));
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, Code_Get(script), &result, 0));
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, Code_Get(past), &result, 0));
    EXPECT_EQ(s_ran, (std::vector<std::string>{"Create", "Seven"}));
    // The unit without a function ran last and left the result alone, so the 7.0 from Seven is
    // still there.
    EXPECT_DOUBLE_EQ(result.val, 7.0);
}

TEST_F(ScriptTableTest, AConstantCodeUnitGivesItsValueWithoutRunningAnything)
{
    Link({});
    // The code index names a function that could run, so the empty list at the end shows that the
    // constant wins over it.
    CCode constant(builder.CodeIndexOf("krl_Script_Seven"), CODE_KIND_CONSTANT - 1);
    constant.constant = 12.5;
    RValue result;
    // Raised beforehand to show that execution clears a stale error even when no function is
    // called.
    g_ErrorHappened = true;
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, &constant, &result, 0));
    EXPECT_DOUBLE_EQ(result.val, 12.5);
    EXPECT_FALSE(g_ErrorHappened);
    EXPECT_TRUE(s_ran.empty());
}

TEST_F(ScriptTableTest, AfterTheCodeSwitchIsOffExecutionReturnsAtOnce)
{
    Link({});
    CCode script(builder.CodeIndexOf("krl_Script_Seven"), 0);
    g_CodeEnabled = false;
    // Starts at 1.0 to show that the result is left untouched, though the call still reports
    // success.
    RValue result(1.0);
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, &script, &result, 0));
    EXPECT_DOUBLE_EQ(result.val, 1.0);
    EXPECT_TRUE(s_ran.empty());
}

TEST_F(ScriptTableTest, ListedCodeUnitsJoinAndLeaveTheGlobalList)
{
    Link({});
    // Compared with a starting count, as other units may already be on the list.
    const int before = g_TotalCodeBlocks;
    {
        CCode listed(0, 0);
        // The set top bit keeps this unit off the list and moves into flags, leaving index 0. The
        // list head therefore stays the unit made before it.
        CCode unlisted(static_cast<int32_t>(0x80000000u), 0);
        EXPECT_EQ(g_TotalCodeBlocks, before + 1);
        EXPECT_EQ(g_pFirstCode, &listed);
        EXPECT_EQ(unlisted.index, 0);
        EXPECT_EQ(unlisted.flags, 0x80000000u);
    }
    EXPECT_EQ(g_TotalCodeBlocks, before);
}

TEST_F(ScriptTableTest, CodeTableGrowsEvenWithoutAGameDataCount)
{
    Link({});
    Code_SetGameDataCount(0);
    // Twenty adds of the same code index give twenty slots, 0 to 19: duplicates are not merged.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Code_Add(0, 0), i);
    EXPECT_NE(Code_Get(19), nullptr);
}

TEST_F(ScriptTableTest, ACodeUnitsPrototypeIsMadeOnceAsAMethodObject)
{
    Link({});
    CCode code(0, 0);
    WZObjectBase* prototype = code.GetPrototype();
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(code.GetPrototype(), prototype);
    EXPECT_STREQ(prototype->classText, "[[Method]]");
}

}  // namespace
