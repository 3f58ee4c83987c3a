#pragma once
// A property a fuzz target checks of what a reader made: a broken one stops the run, so the fuzzer
// records the input, as it does a crash.

#include <cstdlib>

inline void FuzzCheck(bool holds)
{
    if (!holds)
        std::abort();
}
