#pragma once
// What the code layer (scripts, the compiled-code interface, error reports; runtime/README.md) asks
// of the layers above it. Start-up fills the entries whose providers exist (CodeServices_Install);
// the others keep their null services until their parts are built.

#include "Files/Services/ServiceRecord.h"

struct ErrorEventContext;
struct WithTargets;

struct CodeServices : ServiceRecord {
    // Where the running code comes from, for the header of error reports: the running event, time
    // line, room creation code or shader compilation. Null service: false, no header.
    bool (*errorEventContext)(ErrorEventContext* out) = [](ErrorEventContext*) { return false; };
    // A finished error report ends the game: the pending room change becomes the end after an error
    // and the main window's quit is posted. Null service: nothing.
    void (*endGame)() = [] {};
    // The name of the object with the index, for the names of collision events. Null service: null.
    const char* (*objectName)(int objectIndex) = [](int) -> const char* { return nullptr; };
    // Whether a game end has been asked for: the global initialisation code stops then. Null service:
    // false.
    bool (*gameEndRequested)() = [] { return false; };
    // Adds the live instances a with-statement's target code designates (-3 all, an object index with
    // its descendants, an instance id) in collection order. Null service: none.
    void (*collectWithTargets)(int targetCode, WithTargets* targets) = [](int, WithTargets*) {};
};

extern CodeServices g_CodeServices;
