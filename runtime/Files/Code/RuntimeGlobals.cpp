#include "Files/Code/RuntimeGlobals.h"

#include "Files/Support/Support_Random.h"

namespace {

// The random state: 16 words from the linear congruential sequence started at 0, position 0.
void ConstructRandomState() { Random_SetSeed(0); }

// In start-up order.
constexpr void (*GLOBAL_CONSTRUCTORS[])() = {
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
