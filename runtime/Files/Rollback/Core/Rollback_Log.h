#pragma once
// The rollback core's own log, switched by the environment: "ggpo_log" turns it on (to standard
// output), "ggpo_log_file" as well sends it to "log-<pid>.log" in the working folder. Each message
// starts with the seconds and milliseconds since the first logged message.
//
// The assertion report ends the process: a broken invariant of the core (a bad input size, a missing
// saved frame) would otherwise corrupt every later frame.

#include <cstdarg>

// True when the variable is set to a nonzero decimal integer or to "true" in any case.
bool Rollback_EnvFlag(const char* name);
void Rollback_Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void Rollback_AssertionFailed(const char* condition, const char* file, int line);

#define ROLLBACK_ASSERT(condition, text)                                                                               \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            Rollback_AssertionFailed(text, __FILE__, __LINE__);                                                        \
    } while (false)
