// The extension files' initialisation and finalisation functions: a script of the name wins over a
// library function, and a name that is neither stops with its error.

#include "Files/Extension/Extension_Initialize.h"

#include "Compiled/LinkedProgram_test.h"
#include "Compiled/ScriptFrame.h"
#include "ExtensionChunk.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Extension/Extension_Bind.h"
#include "Files/Extension/Extension_Dll.h"
#include "Files/GameData/GameData.h"
#include "Files/IO/Async_Request.h"
#include "Files/IO/Sandbox.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Room.h"

namespace {

using gamedata::ExtensionValueType;

// Counts the runs of ScriptOnEnd. SetUp sets it back to 0, so a test sees only its own runs.
int s_scriptRuns = 0;

RValue& ScriptOnEnd(CInstance* self, CInstance*, RValue& result, int, RValue**)
{
    ScriptFrame frame("krl_Script_on_end", self, result);
    ++s_scriptRuns;
    return result;
}

// The name and the external name are the same text. The index is what Count passes to
// Extension_CallByIndex, and the return type Number is why Count can read the result as a double.
gamedata::ExtensionFunction Function(const char* name, int32_t index)
{
    gamedata::ExtensionFunction function;
    function.name = name;
    function.externalName = name;
    function.index = index;
    function.returnType = ExtensionValueType::Number;
    return function;
}

class ExtensionInitializeTest : public LinkedProgram {
protected:
    void SetUp() override
    {
        LinkedProgram::SetUp();
        DS_InitLock();
        s_scriptRuns = 0;
        Sandbox_State().programFolder = KRL_TEST_LIBRARY_FOLDER;
        DLL_FreeAll();
        // Only on_end gets a script. on_start has none, so its call has to reach the library.
        builder.Script("on_end", ScriptOnEnd);
    }

    void TearDown() override
    {
        Async_ProcessRequests([](int) {});
        DLL_FreeAll();
        Extension_ResetBindings();
        GameData_State().extensions.clear();
        Sandbox_State().programFolder.clear();
        LinkedProgram::TearDown();
    }

    // Builds a game image with one package of one file, scans it and links the on_end script. The
    // finalisation function is on_end in every test; only the initialisation function varies. A
    // failed ASSERT here leaves Load but not the test that called it.
    void Load(const char* initialisation)
    {
        gamedata::ExtensionPackage package;
        package.name = "lifecycle";
        gamedata::ExtensionFile file;
        file.fileName = KRL_TEST_LIBRARY_FILE;
        file.initialisationFunction = initialisation;
        file.finalisationFunction = "on_end";
        file.functions
            = {Function("on_start", 0), Function("on_end", 1), Function("start_count", 2), Function("end_count", 3)};
        package.files.push_back(file);
        gamedata::GameDataWriter writer;
        gamedata::AddExtensionChunk(writer, std::vector<std::optional<gamedata::ExtensionPackage>>{package});
        const auto image = writer.Write();
        ASSERT_TRUE(image);
        GameData_SetFile(image->bytes.data(), image->bytes.size());
        ASSERT_TRUE(GameData_PreScan()) << GameData_FailureText();
        Link({"on_end"});
    }

    // Reads a counter of the test library through the normal call path: index 2 is start_count and
    // 3 is end_count, as numbered in Load.
    static double Count(int index)
    {
        RValue result;
        EXPECT_TRUE(Extension_CallByIndex(nullptr, nullptr, index, 0, nullptr, &result));
        return result.val;
    }
};

TEST_F(ExtensionInitializeTest, LibraryFunctionsRunUnlessAScriptHasTheName)
{
    Load("on_start");
    // The counts are compared with readings taken before the calls, not with 0, so the test does
    // not depend on what the library counted earlier.
    const double startsBefore = Count(2);
    const double endsBefore = Count(3);
    EXPECT_TRUE(Extension_Initialize());
    EXPECT_EQ(Count(2), startsBefore + 1);
    EXPECT_TRUE(Extension_Finalize());
    EXPECT_EQ(s_scriptRuns, 1) << "the script of the name runs";
    EXPECT_EQ(Count(3), endsBefore) << "the library function of the same name does not";
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ExtensionInitializeTest, AnUnknownInitialisationFunctionStopsTheStart)
{
    // The name is neither the registered script nor one of the four functions of the package, so
    // both look-ups miss.
    Load("nothing");
    EXPECT_FALSE(Extension_Initialize());
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0], "Could not locate initialization function nothing");
}

// The start sequence ends there: the game stops running and no room is made or started.
TEST_F(ExtensionInitializeTest, AFailedInitialisationStopsTheGameStart)
{
    Load("nothing");
    const int32_t liveRooms = Run_LiveRoomCount();
    // Set to true first, so that finding it false afterwards shows that Run_StartGame cleared it.
    g_Runner.running = true;
    Run_StartGame();
    EXPECT_FALSE(g_Runner.running);
    EXPECT_FALSE(Run_RoomStarted());
    EXPECT_EQ(Run_LiveRoomCount(), liveRooms);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Could not locate initialization function nothing"});
}

}  // namespace
