#pragma once
// Services of the networking, rollback and debugger-link subsystem that the core calls: the
// networking event pass, the debugger link and the consoles' copy to the system debug output.

#include "Files/Services/ServiceRecord.h"

struct NetworkServices : ServiceRecord {
    // The networking event pass of the step.
    void (*networkingEvents)() = [] {};
    // Appends a message to the log sent to the debugger.
    void (*debuggerLog)(const char* text) = [](const char*) {};
    // Waits for the debugger to connect when the game was started waiting for it.
    void (*waitForDebugger)() = [] {};
    // Switches the copy of console output to the system debug output.
    void (*setOutputDebug)(bool on) = [](bool) {};
};

extern NetworkServices g_NetworkServices;
