// The registration of the built-in families: families in their order, and the miscellaneous family's
// lists in the order of its table. The consoles as the command line sets them.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Files/Buffer/Buffer_Table.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Startup.h"

namespace {

TEST(BuiltinRegistration, FamiliesAndTheMiscellaneousListsComeInTheirOrder)
{
    ConsoleRecorder consoles;
    // From an empty registry: a test before this one in the program may have left a built-in there.
    Function_FreeAll();
    Builtins_RegisterAll();
    const char* const inOrder[] = {
        "room_goto",  // Game..
        "game_end",
        "event_inherited",  // Misc..: events, alarms, variables and the collector before the dates
        "event_perform_object",
        "alarm_set",
        "variable_global_exists",
        "static_set",
        "gc_collect",
        "gc_get_target_frame_time",
        "date_current_datetime",
        "date_get_timezone",
        "game_set_speed",  // the game speed after them
        "game_get_speed",
    };
    int previous = -1;
    for (const char* name : inOrder) {
        const int index = Function_FindBuiltin(name);
        EXPECT_GT(index, previous) << name;
        previous = index;
    }
    // Game.. comes before Math..
    EXPECT_LT(Function_FindBuiltin("game_restart"), Function_FindBuiltin("abs"));
    // A family registered twice would leave later copies unreachable by name.
    std::set<std::string> names;
    for (int index = 0; index < Function_Count(); ++index) {
        const char* name = nullptr;
        Function_GetInfo(index, &name, nullptr, nullptr);
        EXPECT_TRUE(names.insert(name).second) << name << " is registered twice";
    }
    Function_FreeAll();
    Buffer_FreeAll();
}

TEST(ConsoleOptions, TheCommandLineSetsTheLogsTheMirroringAndTheLoaderConsole)
{
    ConsoleRecorder saved;
    RunOptions options;
    options.outputFile = "out.log";
    options.debugOutputFile = "debug.log";
    options.outputDebugString = true;
    Runner_ConfigureConsoles(options);
    EXPECT_EQ(Console_Settings().outputLogPath, "out.log");
    EXPECT_EQ(Console_Settings().debugLogPath, "debug.log");
    EXPECT_TRUE(Console_Settings().systemDebugMirror);
    EXPECT_NE(dynamic_cast<TConsole*>(LoaderConsole), nullptr) << "-debugoutput makes the loader console write";

    Runner_ConfigureConsoles(RunOptions{});
    EXPECT_EQ(Console_Settings().debugLogPath, "");
    EXPECT_FALSE(Console_Settings().systemDebugMirror);
    EXPECT_NE(dynamic_cast<DummyConsole*>(LoaderConsole), nullptr);
}

}  // namespace
