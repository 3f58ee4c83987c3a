#pragma once
// The runtime error reporter: names where the error happened, then either throws it as a script
// exception (once the variable tables exist) or shows it.

// Where the running code comes from, for the header of error texts. Installed by event dispatch.
constexpr int ERROR_CONTEXT_ROOM_CREATION = -2;
constexpr int ERROR_CONTEXT_TIME_LINE = 100000;

struct ErrorEventContext {
    // ERROR_CONTEXT_ROOM_CREATION, ERROR_CONTEXT_TIME_LINE, or the type of the running object event.
    int eventType = 0;
    // The object event's number, or the time line's step.
    int eventNumber = 0;
    int actionNumber = 1;
    // The object's, room's or time line's name.
    const char* ownerName = nullptr;
};
// CodeServices::errorEventContext fills it; it answers false when no code of an event, time line or
// room is running.

// Set by the game-data loader once the variable tables exist: from then on errors are thrown.
void Error_SetVariableTablesExist(bool exist);

// Reports an error text. Throws WZKRLException when noThrow is clear and the variable tables exist;
// otherwise shows the error (Error_Show) and returns.
void Error_Report(const char* text, bool fatal, bool noThrow);
// Error_Report of a raised error: fatal, thrown when it can be (ObjectServices::reportError).
void Error_ReportFatal(const char* text);

// The lines of the stack-trace chain, innermost first: "name (line n)", or the bare name for a
// negative line. A memory-manager array of memory-manager texts (null when there are none).
char** StackTrace_CollectLines(int* count);
// The function name of the innermost frame, "unknown" when the chain is empty.
const char* StackTrace_InnermostName();
