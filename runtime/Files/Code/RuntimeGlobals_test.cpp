/*
 * Checks that the random state present at program start and the one made by
 * RuntimeGlobals_Construct both follow the sequence seeded with 0.
 */
#include "Files/Code/RuntimeGlobals.h"

#include <gtest/gtest.h>

#include "Files/Support/Support_Random.h"

namespace {

void ExpectStartRandomState()
{
    RandomState state;
    Random_GetState(&state);
    uint32_t x = 0;
    for (uint32_t word : state.state) {
        // Each word feeds the next after the shift: 0 gives 38, and 38 gives 162.
        x = (x * 214013u + 2531011u) >> 16;
        EXPECT_EQ(word, x);
    }
    EXPECT_EQ(state.index, 0u);
}

TEST(RuntimeGlobals, TheRandomStateStartsFromTheSequenceOfZeroAndIsRestoredByConstruction)
{
    ExpectStartRandomState();
    Random_SetSeed(12345);
    Random_Next();
    RuntimeGlobals_Construct();
    ExpectStartRandomState();
}

}  // namespace
