/*
 * Formats the loader's messages and passes them to one program-wide sink, which is never null.
 */
#include "Files/GameData/GameDataLog.h"

#include <cstdarg>
#include <cstdio>

namespace {

void WriteToStandardError(Console, const char* line) { fputs(line, stderr); }

ConsoleSink s_sink = WriteToStandardError;

}  // namespace

void GameData_SetLogSink(ConsoleSink sink) { s_sink = sink != nullptr ? sink : WriteToStandardError; }

void GameData_Log(Console console, const char* format, ...)
{
    // A longer message is cut to 1023 characters plus the terminator.
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    s_sink(console, line);
}
