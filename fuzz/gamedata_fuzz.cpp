// The game-data loader over any bytes: both passes, as start-up runs them. Set up as the loader's
// own tests are (options reset before each load, log lines dropped), with the object, room, sprite,
// time-line and sequence readers registered for their chunks, an accepting loader for the audio
// groups, and the one built-in that the seeds' function links name.

#include <cstddef>
#include <cstdint>

#include "Files/Base/GCThread.h"
#include "Files/Code/Function_Registry.h"
#include "Files/GameData/GameData.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Room/Room.h"
#include "Files/Sequence/Sequence_Load.h"
#include "Files/Sequence/Sequence_Manager.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "FuzzQuiet.h"

namespace {

bool AcceptChunk(const GameDataView&, const GameDataChunk&) { return true; }
void Builtin(RValue&, CInstance*, CInstance*, int, RValue*) { }

bool SetUp()
{
    FuzzQuiet_Start();
    Function_Add("show_debug_message", Builtin, 1, 0);
    GameData_ClearChunkLoaders();
    Object_RegisterChunkLoader();
    Room_RegisterChunkLoader();
    Sprite_RegisterChunkLoader();
    TimeLine_RegisterChunkLoader();
    Sequence_RegisterChunkLoaders();
    GameData_RegisterChunkLoader("AGRP", AcceptChunk);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = SetUp();
    (void)ready;
    Options_Reset();
    GameData_LoadFromMemory(data, size);
    // The load starts the collector thread and fills the object and room tables; each input begins
    // without them, as each test does.
    GC_StopThread();
    Room_FreeAll();
    Sequences_Shutdown();
    Object_FreeAll();
    Sprite_Free();
    TimeLine_Init();
    return 0;
}
