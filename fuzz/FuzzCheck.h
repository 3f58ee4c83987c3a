#pragma once
// A property a fuzz target checks of what a reader made: a broken one is named on standard error
// (the target's file and line, and the check as written) and stops the run, so the fuzzer records
// the input, as it does a crash, and its log says which property failed.

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FuzzCheck_Failed(const char* file, int line, const char* check)
{
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, check);
    std::fflush(stderr);
    std::abort();
}

// A macro, so the failure can name where it is and what it checks.
#define FuzzCheck(...) ((__VA_ARGS__) ? void(0) : FuzzCheck_Failed(__FILE__, __LINE__, #__VA_ARGS__))
