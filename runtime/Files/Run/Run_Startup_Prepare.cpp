// PrepareGame: the preparation that follows the processing of the chunks, each step logged on the
// output console. A failed step names what failed and no room starts.

#include "Files/Debug/Console.h"
#include "Files/Function/Function_Debug.h"
#include "Files/GameData/GameData.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Room/Room_Current.h"
#include "Files/Sequence/Sequence_Update.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Script/Script.h"
#include "Files/Sound/Audio_System.h"

namespace {

bool Failed(const char* message)
{
    OutputConsole->Output("%s\n", message);
    return false;
}

}  // namespace

void Game_Prepare()
{
    const GameDataState& state = GameData_State();
    if (state.currentGeneration) {
        Options_State().game.drawColour = Options_State().game.defaultDrawColour;
        GameClock_SetFPS(&g_GameClock, state.gameSpeed);
    }
    g_RoomChangeCode = ROOM_CHANGE_NONE;
}

bool PrepareGame()
{
    OutputConsole->Output("Audio_Init()\n");
    Audio_SetSwitches(Options_State().game.Has(OPTION_AUDIO_GROUPS), Options_State().noAudio);
    Audio_Init();
    // "-debug" or "Debug=1" in the options file: the timing bar and the frame-rate line show from the first
    // frame; "-audiodebug": the audio debug view does.
    g_DebugOverlayFlags |= Options_State().debugFlags & (DEBUG_OVERLAY_FPS | DEBUG_OVERLAY_AUDIO);
    OutputConsole->Output("Game_Prepare()\n");
    Game_Prepare();
    OutputConsole->Output("Script_Prepare() \n");
    if (!Script_Prepare(GameData_State().globalCode))
        return Failed("Failed to compile the scripts.");
    OutputConsole->Output("TimeLine_Prepare() \n");
    if (!TimeLine_PrepareAll())
        return Failed("Failed to compile the actions in the time lines.");
    Sequences_Prepare();
    OutputConsole->Output("Object_Prepare() \n");
    if (!Object_Prepare())
        return Failed("Failed to compile the actions in the objects.");
    OutputConsole->Output("Room_Prepare() \n");
    Audio_PrepareSounds();
    OutputConsole->Output("Finished PrepareGame() \n");
    return true;
}
