// The end-to-end test program: the runtime with a handful of compiled event functions. A scenario
// name among the command-line arguments picks what the events do; each event logs what it ran on
// the output console, which the scenario tests read from standard output.

#include <SDL.h>

#include <cstring>

#include "Compiled/LinkBuilder.h"
#include "Compiled/ScriptFrame.h"
#include "Files/Room/Room_Current.h"
#include "Files/Run/CommandLine.h"
#include "Files/Run/GameDataLog.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Window.h"
#include "platform/sdl/sdl_window_system.h"

namespace {

constexpr int32_t ROOM_CHANGE_END = -100;

bool Scenario(const char* name)
{
    for (int i = 0; i < CommandLine_ParameterCount(); ++i) {
        if (std::strcmp(CommandLine_Parameter(i), name) == 0)
            return true;
    }
    return false;
}

// What the game-end built-in does: the exit code, then the request that ends the game.
void EndGame(int exitCode)
{
    g_Runner.exitCode = exitCode;
    g_RoomChangeCode = ROOM_CHANGE_END;
}

void CtrlCreate(CInstance* self, CInstance*)
{
    ScriptFrame frame("krl_Object_ctrl_Create_0", self);
    GameData_Log(Console::Output, "create ctrl\n");
}

void CtrlStep(CInstance* self, CInstance*)
{
    ScriptFrame frame("krl_Object_ctrl_Step_0", self);
    if (Scenario("goto-twice") && Run_CurrentRoomIndex() == 0) {
        GameData_Log(Console::Output, "step asks for rooms 1 then 2\n");
        g_RoomChangeCode = 1;
        g_RoomChangeCode = 2;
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

void MarkerCreate(CInstance* self, CInstance*)
{
    ScriptFrame frame("krl_Object_marker_Create_0", self);
    GameData_Log(Console::Output, "create marker in room %d\n", Run_CurrentRoomIndex());
    if (Scenario("end-in-create") && Run_CurrentRoomIndex() == 0)
        EndGame(3);
    if (Scenario("goto-twice") && Run_CurrentRoomIndex() == 2)
        EndGame(4);
}

void FirstRoomCreate(CInstance* self, CInstance*)
{
    ScriptFrame frame("krl_Room_first_Create", self);
    GameData_Log(Console::Output, "room creation code first\n");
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
            .Event("krl_Room_first_Create", FirstRoomCreate);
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
