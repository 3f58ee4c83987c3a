#pragma once
// What the code layer (scripts, the compiled-code interface, error reports; runtime/README.md) asks
// of the layers above it. Start-up fills the record in one place (CoreServices_Install); an entry
// whose provider is not built yet keeps its null service, which does what the comment says.

struct ErrorEventContext;
struct WithTargets;

struct CodeServices {
    // Where the running code comes from, for the header of error texts: the running event, room
    // creation code or time line. Null service: false, no header.
    bool (*errorEventContext)(ErrorEventContext* out);
    // The name of the object with the index, for the names of collision events. Null service: null.
    const char* (*objectName)(int objectIndex);
    // Whether a game end has been asked for: the global initialisation code stops then. Null service:
    // false.
    bool (*gameEndRequested)();
    // Adds the live instances a with-statement's target code designates (-3 all, an object index with
    // its descendants, an instance id) in collection order. Null service: none.
    void (*collectWithTargets)(int targetCode, WithTargets* targets);
};

extern CodeServices g_CodeServices;

// Every entry its null service (the start state; tests restore it).
CodeServices CodeServices_Null();
