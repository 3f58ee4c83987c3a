/*
 * Holds one frame rate and converts it for scripts, which read or set it as frames per second or
 * as microseconds per frame. The rate is stored as frames per second only, so 20000 microseconds
 * per frame is kept as 50. A stored rate of 0 means none is fixed: F_GameSpeed_Get then returns 0,
 * while GameSpeed_GetFPS falls back to 30.
 */
#include "Files/Function/Function_GameSpeed.h"

#include "Files/Code/Arguments.h"
#include "Files/Code/Error.h"
#include "Files/Function/Function_Registry.h"

namespace {
constexpr double MICROSECONDS_PER_SECOND = 1000000.0;
constexpr double REAL_TIME_FPS = 30.0;

enum SpeedType { FRAMES_PER_SECOND = 0, MICROSECONDS_PER_FRAME = 1 };

double s_fixedRate = 0.0;
}  // namespace

double GameSpeed_GetFixedRate() { return s_fixedRate; }

double GameSpeed_GetFPS() { return s_fixedRate > 0.0 ? s_fixedRate : REAL_TIME_FPS; }

void GameSpeed_SetFPS(double framesPerSecond) { s_fixedRate = framesPerSecond; }

void F_GameSpeed_Get(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const int type = WZGI32(args, 0);
    if (GameSpeed_GetFixedRate() <= 0.0)
        result = 0.0;
    else if (type == FRAMES_PER_SECOND)
        result = GameSpeed_GetFPS();
    else
        result = MICROSECONDS_PER_SECOND / GameSpeed_GetFPS();
}

void F_GameSpeed_Set(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const double value = WZGR(args, 0);
    const int type = WZGI32(args, 1);
    if (value < 0.0) {
        Error_Raise("game_set_speed() - game time can't run backwards");
        return;
    }
    // Zero is handled before the unit because, as microseconds per frame, it would be the divisor;
    // it clears the rate whatever the type.
    if (value == 0.0)
        GameSpeed_SetFPS(0.0);
    else if (type == FRAMES_PER_SECOND)
        GameSpeed_SetFPS(value);
    else if (type == MICROSECONDS_PER_FRAME)
        GameSpeed_SetFPS(MICROSECONDS_PER_SECOND / value);
}

void GameSpeed_RegisterFunctions()
{
#define GAME_SPEED_REGISTER_BUILTIN(name, argumentCount, function) Function_Add(name, function, argumentCount, 0);
    GAME_SPEED_BUILTINS(GAME_SPEED_REGISTER_BUILTIN)
#undef GAME_SPEED_REGISTER_BUILTIN
}
