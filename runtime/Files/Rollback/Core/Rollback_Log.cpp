/*
 * Writes the core's log and ends the process on a broken invariant. The first logged call reads
 * the environment, opens the file if asked and fixes the start time; later calls reuse that. A
 * failed assertion goes through the same log, then to standard error and a dialog, before the
 * exit.
 */
#include "Files/Rollback/Core/Rollback_Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "Files/IO/Dialog.h"
#include "Host/Timing.h"

namespace {

constexpr size_t ENV_TEXT_LIMIT = 1024;
constexpr size_t REPORT_LIMIT = 1024;

// The decisions of the first logged call, kept for the run.
struct LogState {
    bool on = false;
    FILE* file = nullptr;
    int64_t startMilliseconds = 0;
};

LogState& State()
{
    // Initialized once, so changing the variables after the first logged call has no effect.
    static LogState state = [] {
        LogState first;
        first.on = Rollback_EnvFlag("ggpo_log");
        if (first.on && Rollback_EnvFlag("ggpo_log_file")) {
            char name[64];
            std::snprintf(name, sizeof name, "log-%d.log", static_cast<int>(getpid()));
            // If the file cannot be opened, the null pointer sends the messages to standard
            // output.
            first.file = std::fopen(name, "w");
        }
        first.startMilliseconds = Timing_Time() / 1000;
        return first;
    }();
    return state;
}

}  // namespace

bool Rollback_EnvFlag(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr)
        return false;
    char text[ENV_TEXT_LIMIT];
    std::snprintf(text, sizeof text, "%s", value);
    // "12" passes as a number; "yes" reads as 0 and is not "true", so it fails.
    return std::strtol(text, nullptr, 10) != 0 || strcasecmp(text, "true") == 0;
}

void Rollback_Log(const char* format, ...)
{
    LogState& state = State();
    if (!state.on)
        return;
    const int64_t elapsed = Timing_Time() / 1000 - state.startMilliseconds;
    FILE* out = state.file != nullptr ? state.file : stdout;
    // 1234 milliseconds print as "1.234".
    std::fprintf(out, "%d.%03d : ", static_cast<int>(elapsed / 1000), static_cast<int>(elapsed % 1000));
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(out, format, arguments);
    va_end(arguments);
    // Flushed each time, so the messages survive a crash.
    std::fflush(out);
}

void Rollback_AssertionFailed(const char* condition, const char* file, int line)
{
    char text[REPORT_LIMIT];
    std::snprintf(text, sizeof text, "Assertion: %s @ %s:%d (pid:%d)", condition, file, line, static_cast<int>(getpid()));
    Rollback_Log("%s\n\n\n\n", text);
    std::fprintf(stderr, "%s\n", text);
    Dialog_Backend().Run({platform::DialogKind::Message, "GGPO Assertion Failed", text, ""});
    // A failure, so the exit code says so.
    std::exit(EXIT_FAILURE);
}
