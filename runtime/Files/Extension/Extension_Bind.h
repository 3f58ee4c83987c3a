#pragma once
// Binding the functions of the extension packages to library procedures, and calling them by
// extension function index (scripts call index i as function number 500000 + i). Main thread only.

#include "Files/Value/Value.h"

class CInstance;

// The mangled name of `WZExtensionInitialise(const WZRunnerInterface*, size_t)`: the forms that
// return nothing, bool or double share it.
constexpr const char* EXTENSION_INITIALISE_SYMBOL = "_Z21WZExtensionInitialisePK17WZRunnerInterfacem";

// Binds every function of the native files of the packages not owned by "WezoGames", in chunk
// order, and hands each native file's library the runner interface through its initialise
// function. A function that does not bind stays in the tables and yields 0.
void Extension_BindFunctions();
// False for an index outside the tables or not bound to a native procedure; else calls it.
bool Extension_CallByIndex(CInstance* self, CInstance* other, int index, int argc, RValue* args, RValue* result);
// The same with the function number (index + 500000).
bool Extension_CallById(CInstance* self, CInstance* other, int id, int argc, RValue* args, RValue* result);
// The table entries of an extension function index: its DLL function index and binding kind (-1 each
// outside the tables).
int Extension_BoundDllIndex(int index);
int Extension_BindingKind(int index);
// Forgets the binding tables (tests, and a new reading of the game data).
void Extension_ResetBindings();

// The first library of the '|' list that exists in the program's folder gets its procedure of that
// name called with the argument (DLL_CallStringFunction); later names are not tried, whatever the
// result. None existing: "Failed to initialized extension, tried files: %s.\n" on the debug console.
// True when the procedure was called.
bool Extension_PreGraphicsInit(const char* fileList, const char* functionName, const char* argument);
