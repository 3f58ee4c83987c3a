#pragma once
// Fuzz inputs are meant to be wrong: the errors raised over them and every console's lines are
// discarded instead of printed for each input.

#include "Files/Debug/Console.h"
#include "Files/Value/Error.h"

inline void FuzzQuiet_Start()
{
    Error_SetReporter([](const char*) {});
    static DummyConsole quiet;
    OutputConsole = &quiet;
    DebugConsole = &quiet;
    LoaderConsole = &quiet;
}
