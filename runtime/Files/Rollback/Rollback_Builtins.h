#pragma once
// The rollback built-ins: configuration before a game (player object, inputs, delays, start and
// preference options), creating, starting and leaving the game, and reading each player's input,
// information and preferences while it runs; and the six read-only rollback variables.
//
// This system has the local back ends only: a multiplayer game or joining one is refused.

#include <cstdint>
#include <string>

#include "Files/Code/Function_Registry.h"

#define ROLLBACK_BUILTINS(X)                                                                                           \
    X("rollback_use_manual_start", 0, F_RollbackUseManualStart)                                                        \
    X("rollback_use_late_join", 0, F_RollbackUseLateJoin)                                                              \
    X("rollback_chat", 2, F_RollbackChat)                                                                              \
    X("rollback_use_player_prefs", 1, F_RollbackUsePlayerPrefs)                                                        \
    X("rollback_set_player_prefs", 1, F_RollbackSetPlayerPrefs)                                                        \
    X("rollback_get_player_prefs", 1, F_RollbackGetPlayerPrefs)                                                        \
    X("rollback_define_player", 1, F_RollbackDefinePlayer)                                                             \
    X("rollback_define_input", 1, F_RollbackDefineInput)                                                               \
    X("rollback_define_mock_input", 1, F_RollbackDefineMockInput)                                                      \
    X("rollback_define_input_frame_delay", 1, F_RollbackDefineInputFrameDelay)                                         \
    X("rollback_define_extra_network_latency", 1, F_RollbackDefineExtraNetworkLatency)                                 \
    X("rollback_create_game", 1, F_RollbackCreateGame)                                                                 \
    X("rollback_join_game", 1, F_RollbackJoinGame)                                                                     \
    X("rollback_start_game", 1, F_RollbackStartGame)                                                                   \
    X("rollback_leave_game", 1, F_RollbackLeaveGame)                                                                   \
    X("rollback_get_input", 1, F_RollbackGetInput)                                                                     \
    X("rollback_get_info", 1, F_RollbackGetInfo)                                                                       \
    X("rollback_use_random_input", 1, F_RollbackUseRandomInput)                                                        \
    X("rollback_display_events", 1, F_RollbackDisplayEvents)                                                           \
    X("rollback_sync_on_frame", 1, F_RollbackSyncOnFrame)

ROLLBACK_BUILTINS(FUNCTION_DECLARE_BUILTIN)

#define ROLLBACK_VARIABLES(X)                                                                                          \
    X(rollback_current_frame)                                                                                          \
    X(rollback_confirmed_frame)                                                                                        \
    X(rollback_event_id)                                                                                               \
    X(rollback_event_param)                                                                                            \
    X(rollback_game_running)                                                                                           \
    X(rollback_api_server)

void Rollback_RegisterFunctions();
void Rollback_RegisterVariables();
// The value of a command-line parameter "<key>=<value>" (the key matched as a prefix); empty without.
std::string Rollback_GetCommandLineValue(const char* key);
// Creates or refreshes a player's information record, with a new avatar sprite.
void Rollback_AddPlayerInfo(int32_t playerId, bool guest);
WZObjectBase* Rollback_GetPlayerInfo(int32_t playerId);
