#pragma once
// The game-speed built-ins over the fixed frame rate of the game clock (g_GameClock): in frames per
// second (type 0) or in microseconds per frame (type 1). A fixed rate of 0 or less means the game
// follows real time, which game_get_speed answers with 0.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define GAME_SPEED_BUILTINS(X)                                                                                         \
    X("game_set_speed", 2, F_GameSpeed_Set)                                                                            \
    X("game_get_speed", 2, F_GameSpeed_Get)

GAME_SPEED_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Registers the list above in its order; the miscellaneous family calls it in its place.
void GameSpeed_RegisterFunctions();
