/*
 * Both built-ins convert between frames per second and microseconds per frame by dividing 1000000
 * by the rate or the value, and they share g_GameClock: what the setter stores there, the getter
 * reads back.
 */
#include "Files/GameFunction/Function_GameSpeed.h"

#include "Files/Code/Arguments.h"
#include "Files/Code/Function_Registry.h"
#include "Files/Run/Run_Loop.h"
#include "Files/Value/Error.h"

namespace {
constexpr double MICROSECONDS_PER_SECOND = 1000000.0;

enum SpeedType { FRAMES_PER_SECOND = 0, MICROSECONDS_PER_FRAME = 1 };
}  // namespace

void F_GameSpeed_Get(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int type = WZGI32(args, 0);
    // Without a fixed rate both units answer 0, ahead of the branch that divides by the rate.
    if (g_GameClock.fixedRate <= 0.0)
        result = 0.0;
    else if (type == FRAMES_PER_SECOND)
        result = GameClock_GetFPS(&g_GameClock);
    else
        result = MICROSECONDS_PER_SECOND / GameClock_GetFPS(&g_GameClock);
}

void F_GameSpeed_Set(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const double value = WZGR(args, 0);
    const int type = WZGI32(args, 1);
    if (value < 0.0) {
        Error_Raise("game_set_speed() - game time can't run backwards");
        return;
    }
    // Zero is taken before the type is looked at, so the division below never sees it. A nonzero
    // value with a type other than 0 or 1 leaves the clock as it was.
    if (value == 0.0)
        GameClock_SetFPS(&g_GameClock, 0.0);
    else if (type == FRAMES_PER_SECOND)
        GameClock_SetFPS(&g_GameClock, value);
    else if (type == MICROSECONDS_PER_FRAME)
        GameClock_SetFPS(&g_GameClock, MICROSECONDS_PER_SECOND / value);
}

void GameSpeed_RegisterFunctions()
{
#define GAME_SPEED_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    GAME_SPEED_BUILTINS(GAME_SPEED_REGISTER_BUILTIN)
#undef GAME_SPEED_REGISTER_BUILTIN
}
