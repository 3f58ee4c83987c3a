#pragma once
// The process-wide WELL512a generator behind the random built-ins, seeded by a linear congruential
// generator. Its whole state fits one record so rollback sessions can save and restore it.

#include <cstdint>

// Saved and restored as it stands: 16 state words, the state index (0..15), the seed. 72 bytes.
struct RandomState {
    uint32_t state[16];
    uint32_t index;
    uint32_t seed;
};
static_assert(sizeof(RandomState) == 72);

uint32_t Random_SetSeed(uint32_t seed);
uint32_t Random_Next();

// Random_Next modulo |n|; an n of 0 gives 0 (there is no range to draw from).
uint32_t Random_Below(int n);

// A value in [0, x).
double Random_Real(double x);

void Random_GetState(RandomState* record);
void Random_SetState(const RandomState* record);
