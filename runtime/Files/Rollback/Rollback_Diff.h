#pragma once
// The sync-test report: how two states of one frame differ, field by field. The first state is the
// base (the frame's first run, "orig" and "base" in the lines), the second the re-simulated one
// ("rollback"); every line that shows two values shows the base value first. Lines go to the debug
// console.

#include <cstdint>
#include <unordered_set>

// The arrays, structs and value slots reached so far in one report: what is shared is compared once,
// and a difference in what is shared shows.
using RollbackVisitedSet = std::unordered_set<const void*>;

void Rollback_DiffStates(
    RollbackVisitedSet& visited, const uint8_t* first, int32_t firstLength, const uint8_t* second, int32_t secondLength);
