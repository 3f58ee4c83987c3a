#pragma once
// Services of the networking, rollback and debugger-link subsystem that the core calls: the
// networking event pass and the debugger link.

#include "Files/Services/ServiceRecord.h"

struct NetworkServices : ServiceRecord {
    // The networking event pass of the step.
    void (*networkingEvents)() = [] {};
    // Appends a message of a kind (1 messages, 2 game flow, 4 graphics resources) to the log sent to
    // the debugger.
    void (*debuggerLog)(int kind, const char* text) = [](int, const char*) {};
    // The same for a note of the game's course: logged only when the game data allows it (the
    // current generation, debugging aids not turned off).
    void (*debuggerGameNote)(int kind, const char* text) = [](int, const char*) {};
    // An IDE is connected to the debugger link.
    bool (*debuggerConnected)() = [] { return false; };
    // Around a modal dialog: the link is served from a thread of its own while the dialog blocks.
    void (*debuggerStartThread)() = [] {};
    void (*debuggerStopThread)() = [] {};
    // Waits for the debugger to connect when the game was started waiting for it.
    void (*waitForDebugger)() = [] {};
    // Registers the rollback session's read-only built-in variables (null: none).
    void (*registerRollbackVariables)() = [] {};
};

extern NetworkServices g_NetworkServices;
