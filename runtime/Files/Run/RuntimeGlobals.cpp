#include "Files/Run/RuntimeGlobals.h"

#include "Files/Support/Support_Random.h"
#include "Files/TimeSource/Run_GameClock.h"
#include "Files/TimeSource/TimeSource.h"

namespace {

// The random state: 16 words from the linear congruential sequence started at 0, position 0.
void ConstructRandomState() { Random_SetSeed(0); }

// No fixed rate yet: every field 0.
void ConstructGameClock() { GameClock_Reset(&g_GameClock); }

// In start-up order: the time-source roots (game time 1, real time 0, call later 2), the game clock,
// the random state.
constexpr void (*GLOBAL_CONSTRUCTORS[])() = {
    TimeSources_Reset,
    ConstructGameClock,
    ConstructRandomState,
};

struct StaticConstruction {
    StaticConstruction() { RuntimeGlobals_Construct(); }
} s_staticConstruction;

}  // namespace

void RuntimeGlobals_Construct()
{
    for (void (*construct)() : GLOBAL_CONSTRUCTORS)
        construct();
}
