// The program's start over any game data: both loading passes and the room checks, as start-up runs
// them, then on success the preparation and the start of the first room, and the game end, then the
// whole shutdown of a pass. Set up as the game-data target is (log lines dropped, the object and room
// readers registered) with the services installed; every input registers the built-ins anew.

#include <cstddef>
#include <cstdint>

#include "Files/GameData/GameData.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Room/Room.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/Variable/VariableAccess.h"
#include "FuzzQuiet.h"

namespace {

bool RoomExists(int32_t index) { return Room_Get(index) != nullptr; }

bool SetUp()
{
    FuzzQuiet_Start();
    Services_Install();
    GameData_ClearChunkLoaders();
    Object_RegisterChunkLoader();
    Room_RegisterChunkLoader();
    Sprite_RegisterChunkLoader();
    TimeLine_RegisterChunkLoader();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = SetUp();
    (void)ready;
    // As the pre-scan of every pass does: the function links of the game data name built-ins.
    Builtins_RegisterAll();
    Options_Reset();
    if (GameData_LoadFromMemory(data, size) && GameData_CheckRooms(RoomExists)) {
        Variable_Global_Init();
        if (PrepareGame()) {
            Run_StartGame();
            Run_EndGame();
        }
    }
    // Each input begins with nothing of the last one: its code table, scripts and variables view
    // the game-data bytes the next input replaces. The whole shutdown of a pass frees them all,
    // the built-in registry included.
    Runner_Shutdown();
    return 0;
}
