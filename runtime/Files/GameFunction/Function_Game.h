#pragma once
// The game family of built-ins: instances found, made, copied, destroyed and (de)activated; room
// changes; the game's end and restart; and the scheduler.
//
// Scripts never change rooms themselves: these built-ins only store a room-change code (Room_Current.h)
// that the frame applies once it has presented (Run_ApplyRoomChange). So the last request of a step
// wins. Codes below 0 other than ROOM_CHANGE_NONE ask for the game itself to change.

#include <cstdint>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

constexpr int32_t ROOM_CHANGE_END = -100;
constexpr int32_t ROOM_CHANGE_RESTART = -200;
constexpr int32_t ROOM_CHANGE_LOAD = -300;
// A fatal error ends the game, as a room that does not exist does.
constexpr int32_t ROOM_CHANGE_END_AFTER_ERROR = -400;

// In registration order.
#define GAME_BUILTINS(X)                                                                                               \
    X("instance_find", 2, F_Instance_Find)                                                                             \
    X("instance_exists", 1, F_Instance_Exists)                                                                         \
    X("instance_create_depth", 4, F_Instance_CreateDepth)                                                              \
    X("instance_create_layer", 4, F_Instance_CreateLayer)                                                              \
    X("instance_copy", 1, F_Instance_Copy)                                                                             \
    X("instance_change", 2, F_Instance_Change)                                                                         \
    X("instance_destroy", -1, F_Instance_Destroy)                                                                      \
    X("instance_activate_all", 0, F_Instance_ActivateAll)                                                              \
    X("instance_activate_object", 1, F_Instance_ActivateObject)                                                        \
    X("instance_deactivate_all", 1, F_Instance_DeactivateAll)                                                          \
    X("instance_deactivate_object", 1, F_Instance_DeactivateObject)                                                    \
    X("room_goto", 1, F_Room_Goto)                                                                                     \
    X("room_goto_next", 0, F_Room_GotoNext)                                                                            \
    X("room_goto_previous", 0, F_Room_GotoPrevious)                                                                    \
    X("room_next", 1, F_Room_Next)                                                                                     \
    X("room_previous", 1, F_Room_Previous)                                                                             \
    X("room_restart", 0, F_Room_Restart)                                                                               \
    X("game_end", -1, F_Game_End)                                                                                      \
    X("game_restart", 0, F_Game_Restart)                                                                               \
    X("sleep", 1, F_Game_Sleep)                                                                                        \
    X("scheduler_resolution_set", 1, F_Game_SchedulerResolutionSet)                                                    \
    X("scheduler_resolution_get", 0, F_Game_SchedulerResolutionGet)

GAME_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// High word of an instance reference (kind VALUE_REF): the low word holds the instance id.
constexpr uint32_t INSTANCE_REFERENCE_HIGH = 0x7FF80000;
RValue Game_InstanceReference(int32_t id);
// Self as an instance, or null for a struct running a method (it has no instance fields).
CInstance* Game_SelfInstance(CInstance* self);

// Registers the family ("Game.." of the start-up).
void Function_Game_Init();

// Whether the room-change code ends the game (-100 or -400).
bool Game_EndRequested();

// Asks for a room: refused with "Unable to change room when exiting the game\n" on the debug output
// while the game is ending; a room that does not exist raises "Unexisting room number: <n>" and ends
// the game.
void Room_Goto(int32_t room);
// The room after (before) the given one in the room order; -1 when it is the last (first) or is not
// a room of the order.
int32_t Room_Next(int32_t room);
int32_t Room_Previous(int32_t room);

// game_end for compiled scripts: an argument sets the exit code, which "###game_end###%d\n" reports
// on the output console before Game_End runs; nothing while the game-end code is running.
void Game_EndGame(int argc, RValue* args);
// Runs the game data's game-end code once, with the global object as self and other, then asks for
// the end of the game.
void Game_End();
