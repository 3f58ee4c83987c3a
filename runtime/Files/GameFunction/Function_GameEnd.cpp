// The game's end and restart, the scheduler built-ins, and the family's registration.

#include "Files/Base/GC.h"
#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Debug/Console.h"
#include "Files/Debugger/Debugger_Link.h"
#include "Files/GameData/GameData.h"
#include "Files/GameFunction/Function_Game.h"
#include "Files/GameFunction/Function_GameCollision.h"
#include "Files/GameFunction/Function_GameMotion.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/Run_Main.h"
#include "Files/Script/Code.h"
#include "Host/Timing.h"

namespace {

// Set while the game-end code runs: a game_end from inside it changes nothing.
bool s_gameEndRunning = false;

class GameEndRunning {
public:
    GameEndRunning() { s_gameEndRunning = true; }
    ~GameEndRunning() { s_gameEndRunning = false; }
    GameEndRunning(const GameEndRunning&) = delete;
    GameEndRunning& operator=(const GameEndRunning&) = delete;
};

}  // namespace

void Game_End()
{
    // The IDE's restart ends this game itself.
    if (Debug_RestartPending())
        return;
    {
        GameEndRunning running;
        CInstance* global = Object_AsInstance(GC_GetGlobalObject());
        // Taken out of the game data first, so that the list runs once even when a unit throws.
        std::vector<int32_t> codes;
        codes.swap(GameData_State().gameEndCode);
        for (int32_t codeIndex : codes) {
            CCode code(codeIndex, 0);
            RValue result;
            Code_Execute(global, global, &code, &result, 0);
        }
    }
    g_RoomChangeCode = ROOM_CHANGE_END;
}

void Game_EndGame(int argc, RValue* args)
{
    if (argc > 0)
        g_Runner.exitCode = WZGI32(args, 0);
    if (s_gameEndRunning)
        return;
    OutputConsole->Output("###game_end###%d\n", g_Runner.exitCode);
    Game_End();
}

void F_Game_End(RValue&, CInstance*, CInstance*, int argc, RValue* args) { Game_EndGame(argc, args); }

void F_Game_Restart(RValue&, CInstance*, CInstance*, int, RValue*)
{
    g_RoomChangeCode = ROOM_CHANGE_RESTART;
    Debug_AddGameNote(2, "Game restarted");
}

void F_Game_Sleep(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Timing_Sleep(static_cast<int64_t>(WZGI32(args, 0)) * 1000, false);
}

void F_Game_SchedulerResolutionSet(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Timer_SetResolution(WZGI32(args, 0));
}

void F_Game_SchedulerResolutionGet(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result = static_cast<double>(Timer_GetResolution());
}

void Function_Game_Init()
{
#define GAME_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    GAME_BUILTINS(GAME_REGISTER_BUILTIN)
#undef GAME_REGISTER_BUILTIN
    Function_GameCollision_Init();
    Function_GameMotion_Init();
}
