// The program's start over any game data: both loading passes and the room checks, as start-up runs
// them, then on success the preparation and the start of the first room, and the game end. Set up as
// the game-data target is (log lines dropped, the object and room readers registered) with the
// services installed and every built-in registered.

#include <cstddef>
#include <cstdint>

#include "Files/Base/GCThread.h"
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
    // Once, as the first pre-scan of a run does: the function links of the game data name built-ins.
    Builtins_RegisterAll();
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
    Options_Reset();
    if (GameData_LoadFromMemory(data, size) && GameData_CheckRooms(RoomExists)) {
        Variable_Global_Init();
        if (PrepareGame()) {
            Run_StartGame();
            Run_EndGame();
        }
    }
    // Each input begins without the last one's collector thread, objects and rooms.
    GC_StopThread();
    Room_FreeAll();
    Object_FreeAll();
    Sprite_Free();
    return 0;
}
