#pragma once
// The random-number built-ins over the runtime's one WELL512 generator (Support_Random.h).
//
// Nothing here keeps state of its own: a sequence of calls is reproducible from the seed, and the
// number of generator outputs each built-in draws is part of its contract, since it decides every
// later value: random, random_range and choose (with arguments) draw one, irandom and
// irandom_range two, the seed built-ins none.

#include <cstdint>

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

// randomize and randomise are one function under two names.
#define RANDOM_BUILTINS(X)                                                                                             \
    X("random", 1, F_Random_Random, 0)                                                                                 \
    X("random_range", 2, F_Random_RandomRange, 0)                                                                      \
    X("irandom", 1, F_Random_IRandom, 0)                                                                               \
    X("irandom_range", 2, F_Random_IRandomRange, 0)                                                                    \
    X("choose", -1, F_Random_Choose, 0)                                                                                \
    X("random_set_seed", 1, F_Random_SetSeed, 0)                                                                       \
    X("random_get_seed", 0, F_Random_GetSeed, 0)                                                                       \
    X("randomize", 0, F_Random_Randomise, 0)                                                                           \
    X("randomise", 0, F_Random_Randomise, 0)

RANDOM_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Set while a rollback session runs, so that every peer keeps the same sequence: random_set_seed and
// randomise then raise "The random number seed is set to be read-only" and leave the seed alone.
extern bool Random_SeedLock;

// Two draws, low word first, make a 63-bit v; the result is v modulo |n| carrying n's sign: in
// [0, n) for positive n, in (n, 0] for negative n. An n of 0 gives 0 after the same two draws.
int64_t Random_Int(int64_t n);

// ---- Helpers for compiled code (as the built-ins of the same names) ----
double Math_Random(double x);
double Math_IRandom(int64_t n);
double Math_IRandomRange(int64_t a, int64_t b);
RValue& Math_Choose(RValue& result, int count, RValue** args);
