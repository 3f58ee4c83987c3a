#pragma once
// The loader's log lines go to one of the runtime's three consoles. Until the consoles exist the
// lines go to standard error; the program (and tests) may install a sink of their own.

enum class Console { Stage, Output, Debug };

using ConsoleSink = void (*)(Console console, const char* line);

// Installs a sink; null restores the standard-error one.
void GameData_SetLogSink(ConsoleSink sink);
void GameData_Log(Console console, const char* format, ...) __attribute__((format(printf, 2, 3)));
