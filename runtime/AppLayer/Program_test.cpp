/*
 * Builds small definition lists and checks what comes out of them, first in the link record and
 * the JSON alone, then through the code that consumes them: the code-list parser, the packer and
 * the runtime's loaders. Each list is local to its test or case, and the link record points into
 * it, so the list has to live until the loaded names and functions have been compared. The
 * runtime's tables of globals and scripts are shared by the whole process, so the cases that load
 * them also clear them.
 */
#include "AppLayer/Program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodeList.h"
#include "Compiled/LinkedProgram_test.h"
#include "Files/Base/GC.h"
#include "Files/Code/StackTrace.h"
#include "Files/GameData/GameDataGlobals.h"
#include "Files/VariableNames/VariableNames.h"
#include "Manifest.h"
#include "Pack.h"
#include "TestReader.h"

namespace {

// These functions are never called here; the tests only compare their addresses.
RValue& ScriptOpen(CInstance*, CInstance*, RValue& result, int, RValue**) { return result; }
RValue& ScriptSave(CInstance*, CInstance*, RValue& result, int, RValue**) { return result; }
RValue& ScriptClose(CInstance*, CInstance*, RValue& result, int, RValue**) { return result; }
void CtrlCreate(CInstance*, CInstance*) { }

// Gives the names in table order, so a comparison with a vector checks the code indexes as well.
std::vector<std::string> NamesOf(const CompiledLink& link)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < link.compiledFunctionCount; ++i)
        names.push_back(link.functions[i].name);
    return names;
}

// ---- The link record ----

TEST(Program, TheLinkRecordListsEveryDefinitionInNameOrderWithTheNameRecordsAndTheRuntimeHead)
{
    NameRecord builtin{"string_upper", -1, 0};
    NameRecord variable{"hp", -1, 0};
    krl::Program program;
    // Registered as Save, Room, Open, Object; sorted by name they become Object 0, Room 1, Open 2,
    // Save 3, the indexes used below.
    program.InstanceSlots(4)
        .Script("Save", ScriptSave)
        .Event("krl_Room_main_Create", CtrlCreate)
        .Script("Open", ScriptOpen)
        .Event("krl_Object_ctrl_Create_0", CtrlCreate)
        .FunctionName(builtin)
        .VariableName(variable);
    CompiledLink link{};
    program.Fill(&link);

    EXPECT_EQ(NamesOf(link),
        (std::vector<std::string>{
            "krl_Object_ctrl_Create_0", "krl_Room_main_Create", "krl_Script_Open", "krl_Script_Save"}));
    EXPECT_EQ(program.CodeIndexOf("krl_Script_Open"), 2);
    // Shut would sort after Save, so the search runs off the end of the list and must give -1.
    EXPECT_EQ(program.CodeIndexOf("krl_Script_Shut"), -1);
    EXPECT_EQ(link.functions[2].function, reinterpret_cast<CompiledFunctionPointer>(ScriptOpen));
    EXPECT_EQ(link.functions[3].nameRecord->name, std::string("krl_Script_Save"));
    // Fill leaves the id at -1; no loader has run on this record.
    EXPECT_EQ(link.functions[3].nameRecord->id, -1);
    EXPECT_TRUE(CompiledLink_IsScriptName(link.functions[3].name));
    // Entry 1 is the room's creation code, which lacks the script prefix.
    EXPECT_FALSE(CompiledLink_IsScriptName(link.functions[1].name));
    EXPECT_EQ(link.globalVariableSlotCount, 0);
    EXPECT_EQ(link.instanceVariableSlotCount, 4);
    EXPECT_EQ(link.functionNames[0], &builtin);
    // The terminator has to stay behind the last record, as a reader has no count to stop at.
    EXPECT_EQ(link.functionNames[1], nullptr);
    EXPECT_EQ(link.variableNames[0], &variable);
    EXPECT_EQ(link.variableNames[1], nullptr);
    EXPECT_EQ(link.stackTraceHead, &g_StackTraceHead);
    EXPECT_EQ(link.embeddedGameData, nullptr);
}

TEST(Program, TheCodeListNamesTheCodeInCodeIndexOrderAndTheScriptsByTheirOwnNames)
{
    krl::Program program;
    // The event moves to the front because G sorts before S in the internal names.
    program.Script("Save", ScriptSave).Event("krl_GameEnd_log", CtrlCreate).Script("Open", ScriptOpen);
    const gamedata::CodeListResult read = gamedata::ParseCodeList(program.CodeListJson());
    // Stops the test here on a parse error, since the lines below dereference the result.
    ASSERT_TRUE(read.codeList) << read.error;

    EXPECT_EQ(read.codeList->code, (std::vector<std::string>{"krl_GameEnd_log", "krl_Script_Open", "krl_Script_Save"}));
    ASSERT_EQ(read.codeList->scripts.size(), 2u);
    EXPECT_EQ(read.codeList->scripts[0].name, "Open");
    EXPECT_EQ(read.codeList->scripts[0].code, "krl_Script_Open");
    EXPECT_EQ(read.codeList->scripts[1].name, "Save");
    EXPECT_EQ(read.codeList->scripts[1].code, "krl_Script_Save");
}

TEST(Program, ANameDefinedTwiceStopsThePacking)
{
    krl::Program program;
    // The list accepts both definitions and keeps them side by side, so the parser meets the
    // second one at index 1 and refuses the whole code list. The functions differ, which shows
    // that the name alone counts.
    program.Script("Save", ScriptSave).Script("Save", ScriptOpen);
    const gamedata::CodeListResult read = gamedata::ParseCodeList(program.CodeListJson());
    EXPECT_FALSE(read.codeList);
    EXPECT_EQ(read.error, "code[1]: duplicate code name \"krl_Script_Save\"");
}

// ---- Global variables ----

std::vector<std::string> VariableNamesOf(const CompiledLink& link)
{
    std::vector<std::string> names;
    // Relies on the terminating null: the link record carries the number of globals but not the
    // length of the whole array.
    for (NameRecord** record = link.variableNames; *record != nullptr; ++record)
        names.push_back((*record)->name);
    return names;
}

// The loader takes the first `global slot count` variable records for the global names.
class ProgramGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The collector's switch is process-wide, so its value is kept for TearDown to put back.
        m_collectorWasEnabled = g_GCEnabled;
        g_GCEnabled = false;
    }
    void TearDown() override
    {
        // Clearing comes before the switch is restored, so it runs with the collector off, as it
        // does within the test.
        ForgetGlobals();
        g_GCEnabled = m_collectorWasEnabled;
    }

    // The global names the loader files from the link record on a first load.
    static std::vector<std::string> GlobalsTheLoaderFiles(CompiledLink& link)
    {
        // Without this, names filed by the previous case would still be in the table and be
        // counted again.
        ForgetGlobals();
        GameData_PrepareGlobals(&link, false);
        std::vector<std::string> names;
        // Reads by slot, so the order of the globals is checked along with their names.
        for (int slot = 0; slot < Variable_GlobalNameCount(); ++slot)
            names.push_back(Variable_GlobalName(slot));
        return names;
    }

private:
    // As before a first load: no global object, no variable names.
    static void ForgetGlobals()
    {
        GC_Shutdown();
        GC_Collect(4);
        GC_Reset();
        GC_FreeObjectPools();
        Variable_FreeNameTables();
    }

    bool m_collectorWasEnabled = false;
};

TEST_F(ProgramGlobalsTest, OnlyTheGlobalRecordsAreFiledAsGlobalsInWhateverOrderTheyJoined)
{
    // The lambdas below capture nothing, which is what lets them convert to this plain function
    // pointer; the records are passed in instead.
    struct Case {
        const char* what;
        void (*define)(krl::Program& program, NameRecord* records);
        std::vector<std::string> listed;
        std::vector<std::string> globals;
    };
    const Case cases[] = {
        {"no globals",
            [](krl::Program& program, NameRecord* records) {
                program.InstanceSlots(4).VariableName(records[0]).VariableName(records[1]);
            },
            {"modified", "undoCount"}, {}},
        {"globals joining after the controller's records",
            [](krl::Program& program, NameRecord* records) {
                // The array grows as {modified}, {MouseCheckL, modified}, {MouseCheckL, modified,
                // undoCount}, then hexfont goes in at index 1, after the one global so far.
                program.InstanceSlots(4).VariableName(records[0]).GlobalName(records[2]);
                program.VariableName(records[1]).GlobalName(records[3]);
            },
            {"MouseCheckL", "hexfont", "modified", "undoCount"}, {"MouseCheckL", "hexfont"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // New records for each case, with ids back at -1. They are declared before the list that
        // points to them, so they outlive it.
        NameRecord records[] = {{"modified", -1, 0}, {"undoCount", -1, 0}, {"MouseCheckL", -1, 0}, {"hexfont", -1, 0}};
        krl::Program program;
        test.define(program, records);
        CompiledLink link{};
        program.Fill(&link);

        EXPECT_EQ(VariableNamesOf(link), test.listed);
        // This count is what separates the globals from the rest: 2 of the 4 records in the second
        // case, none in the first.
        EXPECT_EQ(link.globalVariableSlotCount, static_cast<int32_t>(test.globals.size()));
        EXPECT_EQ(GlobalsTheLoaderFiles(link), test.globals);
    }
}

// ---- One list for the link record and the game data ----

using NamedFunctions = std::vector<std::pair<std::string, CompiledFunctionPointer>>;

// Packs a game with a program's code list, then loads its script table with the runtime's loader
// and binds it to the program's link record, as a start does.
class DefinitionsListTest : public LinkedProgram {
protected:
    // The room's instance runs the event, so the game names it; the scripts come from the list alone.
    void PackAndLoad(krl::Program& program)
    {
        // The link record and the code list come from the same list of definitions, so an index
        // packed into the data means the same entry in the function table.
        program.Fill(&link);
        g_CompiledLink = &link;
        const gamedata::CodeListResult codeList = gamedata::ParseCodeList(program.CodeListJson());
        ASSERT_TRUE(codeList.codeList) << codeList.error;
        const gamedata::ManifestResult manifest = gamedata::ParseManifest(R"({
          "objects": [{"name": "ctrl", "events": [{"type": "create", "code": "krl_Object_ctrl_Create_0"}]}],
          "rooms": [{"name": "main", "instances": [{"object": "ctrl"}]}]
        })",
            &*codeList.codeList);
        ASSERT_TRUE(manifest.manifest) << manifest.error;
        // The manifest names the event's code by text; the parser turns it into an index through
        // the code list, and that index must be the one the function table uses.
        EXPECT_EQ(manifest.manifest->objects[0]->events[0].codeIndex, program.CodeIndexOf("krl_Object_ctrl_Create_0"));
        const std::optional<gamedata::GameDataImage> image = gamedata::PackGame(*manifest.manifest);
        ASSERT_TRUE(image);
        // Script_Load is given a pointer into these bytes, so they are held by the fixture and not
        // only by the local image.
        m_bytes = image->bytes;
        const gamedata::test::FileReader file(m_bytes);
        const gamedata::test::FileReader::Chunk scripts = file.Only("SCPT");
        ASSERT_TRUE(Script_Load(m_bytes.data(), static_cast<uint32_t>(m_bytes.size()), scripts.body, scripts.length));
        ASSERT_TRUE(Script_Prepare({}));
    }

    // The loaded scripts by name, each with the function the link record bound it to.
    static NamedFunctions LoadedScripts()
    {
        NamedFunctions scripts;
        for (int i = 0; i < Script_Count(); ++i) {
            const CompiledFunctionEntry* entry = Script_Get(i)->compiledEntry;
            // A script that was bound to no entry is listed with a null function, so it shows up
            // as a mismatch in the comparison.
            scripts.emplace_back(Script_GetName(i), entry != nullptr ? entry->function : nullptr);
        }
        return scripts;
    }

private:
    std::vector<uint8_t> m_bytes;
};

// Scripts and events have different signatures; the cast brings either to the one pointer type
// that the table stores, the same cast that registration makes.
template <typename Function>
CompiledFunctionPointer Pointer(Function function)
{
    return reinterpret_cast<CompiledFunctionPointer>(function);
}

TEST_F(DefinitionsListTest, AScriptLeftOutOfTheListIsGoneFromTheLinkRecordAndTheGameData)
{
    struct Case {
        const char* what;
        void (*define)(krl::Program& program);
        std::vector<std::string> linked;
        NamedFunctions scripts;
        // What Script_FindIndex must give for Save: an id while it is registered, -1 once it is
        // left out.
        int saveId;
    };
    const Case cases[] = {
        {"every script",
            [](krl::Program& program) {
                // The event takes code index 0, so the scripts Close, Open and Save have code
                // indexes 1 to 3 but positions 0 to 2 among the scripts.
                program.Script("Save", ScriptSave).Event("krl_Object_ctrl_Create_0", CtrlCreate);
                program.Script("Open", ScriptOpen).Script("Close", ScriptClose);
            },
            {"krl_Object_ctrl_Create_0", "krl_Script_Close", "krl_Script_Open", "krl_Script_Save"},
            {{"Close", Pointer(ScriptClose)}, {"Open", Pointer(ScriptOpen)}, {"Save", Pointer(ScriptSave)}}, 100002},
        {"the same minus Save, defined in another order",
            [](krl::Program& program) {
                // Close and Open were registered the other way round in the first case, yet the
                // expected order is the same, since only the names decide it.
                program.Script("Close", ScriptClose).Script("Open", ScriptOpen);
                program.Event("krl_Object_ctrl_Create_0", CtrlCreate);
            },
            {"krl_Object_ctrl_Create_0", "krl_Script_Close", "krl_Script_Open"},
            {{"Close", Pointer(ScriptClose)}, {"Open", Pointer(ScriptOpen)}}, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        krl::Program program;
        test.define(program);
        PackAndLoad(program);
        EXPECT_EQ(NamesOf(link), test.linked);
        // Compares names, order and bound functions at once, so a script tied to its neighbour's
        // function fails here even if the names are right.
        EXPECT_EQ(LoadedScripts(), test.scripts);
        EXPECT_EQ(Script_FindIndex("Save"), test.saveId);
        // Drops this case's scripts before the next case loads its own, and before the list they
        // were bound to goes away.
        Script_Free();
    }
}

}  // namespace
