#pragma once
// A property a fuzz target checks of what a reader made: a broken one is named on standard error
// (the target's file and line, and the check as written) and stops the run, so the fuzzer records
// the input, as it does a crash, and its log says which property failed. The line carries
// "ERROR:", the mark by which libFuzzer's fork mode keeps a line of a child's log when it goes on
// past crashes.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The reason, when given, follows the check: what the system said of a call the harness made.
[[noreturn]] inline void FuzzCheck_Failed(const char* file, int line, const char* check, const char* reason = nullptr)
{
    std::fprintf(stderr, "ERROR: %s:%d: fuzz check failed: %s%s%s\n", file, line, check, reason != nullptr ? ": " : "",
        reason != nullptr ? reason : "");
    std::fflush(stderr);
    std::abort();
}

// A macro, so the failure can name where it is and what it checks.
#define FuzzCheck(...) ((__VA_ARGS__) ? void(0) : FuzzCheck_Failed(__FILE__, __LINE__, #__VA_ARGS__))
// A check of a system call the harness itself makes, which also names errno as the call left it: a
// harness that could not set up its input (no local port left, say) is then told from a fault of the
// code under test.
#define FuzzCheckSystem(...)                                                                                           \
    ((__VA_ARGS__) ? void(0) : FuzzCheck_Failed(__FILE__, __LINE__, #__VA_ARGS__, std::strerror(errno)))
