// The end-to-end test program: the runtime with a handful of compiled event functions. A scenario
// name among the command-line arguments picks what the events do; each event logs what it ran on
// the output console, which the scenario tests read from standard output.

#include <SDL.h>

#include <cstring>

#include "Compiled/BuiltinCall.h"
#include "Compiled/LinkBuilder.h"
#include "Compiled/ScriptArguments.h"
#include "Compiled/ScriptFrame.h"
#include "Files/GameData/GameDataLog.h"
#include "Files/Run/CommandLine.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Window.h"
#include "platform/sdl/sdl_window_system.h"

namespace {

// Built-ins called by their registry index, as compiled code calls them.
NameRecord g_fn_room_goto{"room_goto", -1, 0};
NameRecord g_fn_game_end{"game_end", -1, 0};

bool Scenario(const char* name)
{
    for (int i = 0; i < CommandLine_ParameterCount(); ++i) {
        if (std::strcmp(CommandLine_Parameter(i), name) == 0)
            return true;
    }
    return false;
}

// A script that ends the game with the exit code it is given.
RValue& ScriptEndWith(CInstance* self, CInstance* other, RValue& result, int argc, RValue** argv)
{
    ScriptFrame frame("krl_Script_EndWith", self, result);
    ScriptArguments args(argc, argv);
    frame.Line(1);
    RValue ignored;
    CallBuiltin(g_fn_game_end, self, other, ignored, args.Get(0));
    return result;
}

void EndWith(CInstance* self, CInstance* other, double exitCode)
{
    RValue code(exitCode);
    RValue* arguments[] = {&code};
    RValue result;
    ScriptEndWith(self, other, result, 1, arguments);
}

void RoomGoto(CInstance* self, CInstance* other, double room)
{
    RValue result;
    CallBuiltin(g_fn_room_goto, self, other, result, RValue(room));
}

void CtrlCreate(CInstance* self, CInstance*)
{
    ScriptFrame frame("krl_Object_ctrl_Create_0", self);
    GameData_Log(Console::Output, "create ctrl\n");
}

void CtrlStep(CInstance* self, CInstance* other)
{
    ScriptFrame frame("krl_Object_ctrl_Step_0", self);
    if (Scenario("goto-twice") && Run_CurrentRoomIndex() == 0) {
        GameData_Log(Console::Output, "step asks for rooms 1 then 2\n");
        RoomGoto(self, other, 1);
        RoomGoto(self, other, 2);
    }
    static bool closeAsked = false;
    if (Scenario("close") && !closeAsked) {
        closeAsked = true;
        GameData_Log(Console::Output, "step closes the window\n");
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

void CtrlGameEnd(CInstance* self, CInstance*)
{
    ScriptFrame frame("krl_Object_ctrl_Other_3", self);
    GameData_Log(Console::Output, "game end ctrl\n");
}

void CtrlRoomStart(CInstance* self, CInstance*)
{
    ScriptFrame frame("krl_Object_ctrl_Other_4", self);
    GameData_Log(Console::Output, "room start ctrl\n");
}

void MarkerCreate(CInstance* self, CInstance* other)
{
    ScriptFrame frame("krl_Object_marker_Create_0", self);
    GameData_Log(Console::Output, "create marker in room %d\n", Run_CurrentRoomIndex());
    if (Scenario("end-in-create") && Run_CurrentRoomIndex() == 0)
        EndWith(self, other, 3);
    if (Scenario("goto-twice") && Run_CurrentRoomIndex() == 2)
        EndWith(self, other, 4);
}

void FirstRoomCreate(CInstance* self, CInstance*)
{
    ScriptFrame frame("krl_Room_first_Create", self);
    GameData_Log(Console::Output, "room creation code first\n");
}

// The game data's game-end code: runs once, when a script asks for the end.
void GameEndCode(CInstance* self, CInstance*)
{
    ScriptFrame frame("krl_GameEnd_log", self);
    GameData_Log(Console::Output, "game end code\n");
}

}  // namespace

// In the order of the manifest's code table.
void CompiledLink_Init(CompiledLink* link)
{
    static LinkBuilder builder;
    static bool built = false;
    if (!built) {
        builder.SlotCounts(4, 4)
            .Event("krl_Object_ctrl_Create_0", CtrlCreate)
            .Event("krl_Object_ctrl_Step_0", CtrlStep)
            .Event("krl_Object_ctrl_Other_3", CtrlGameEnd)
            .Event("krl_Object_ctrl_Other_4", CtrlRoomStart)
            .Event("krl_Object_marker_Create_0", MarkerCreate)
            .Event("krl_Room_first_Create", FirstRoomCreate)
            .Script("EndWith", ScriptEndWith)
            .Event("krl_GameEnd_log", GameEndCode)
            .FunctionName(g_fn_room_goto)
            .FunctionName(g_fn_game_end);
        built = true;
    }
    builder.Fill(link);
}

int main(int argc, char** argv)
{
    platform::sdl::SdlWindowSystem system;
    Window_SetSystem(&system);
    const int exitCode = WinMain(argc, argv);
    Window_SetSystem(nullptr);
    return exitCode;
}
