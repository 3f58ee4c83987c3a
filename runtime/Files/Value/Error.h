#pragma once
// The one routine through which every failed runtime check reports.

// While set, a raised error only sets g_ErrorHappened. Code that must not throw sets it around calls.
extern bool g_ErrorsSuppressed;
// Set by every raised error, suppressed or not; cleared by whoever wants to know about the next one.
extern bool g_ErrorHappened;

using ErrorReporter = void (*)(const char* text);

// Installs the routine that receives formatted error texts; returns the previous one. Null restores
// the default, the runtime's error report (ObjectServices::reportError, which start-up makes
// Error_Report): it throws the text as a script exception once the variable tables exist, and
// before that finishes the report, which ends the game, and returns.
ErrorReporter Error_SetReporter(ErrorReporter reporter);

// printf-style; the text is cut at 1023 characters. Does not return once errors are thrown.
void Error_Raise(const char* format, ...) __attribute__((format(printf, 1, 2)));
