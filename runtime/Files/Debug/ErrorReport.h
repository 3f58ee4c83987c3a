#pragma once
// The runtime error report: turns a raised error's message into the long message that says where it
// happened (object event, time-line moment, room creation code or shader compilation) and the stack
// lines of the compiled frames. Once the variable tables exist the report is thrown as a script
// exception, which a try block or the unhandled-exception path deals with; before that it is
// finished on the spot (Error_Finish, ErrorDisplay.h) and the game ends.

// Where the running code comes from: CodeServices::errorEventContext fills it from event dispatch,
// and answers false when no event, time-line moment, room creation code or shader compilation runs
// (the long message is then the message alone).
enum class ErrorSource { ObjectEvent, TimeLine, RoomCreation, Shader };

struct ErrorEventContext {
    ErrorSource source = ErrorSource::ObjectEvent;
    // The object event's type and number; for a time line the number is the moment's step.
    int eventType = 0;
    int eventNumber = 0;
    // The object's, time line's, room's or shader's name; null shows as "<undefined>".
    const char* ownerName = nullptr;
    // A shader whose fragment (pixel) stage failed, else its vertex stage.
    bool fragmentStage = false;
};

// Texts are built in a buffer of this size (at most one character less is kept).
constexpr int ERROR_REPORT_SIZE = 32768;

// Set by start-up once the variable tables exist (and cleared at shutdown): from then on reports
// are thrown.
void Error_SetVariableTablesExist(bool exist);

// Reports a raised error (ObjectServices::reportError; a null message is the empty text). Throws
// WZKRLException once the variable tables exist; otherwise finishes the report and returns.
void Error_Report(const char* message);

// The header and the message as the report lays them out, followed by one line end; the message
// alone when no context answers.
void Error_FormatLongMessage(char* out, int size, const char* message);

// The lines of the stack-trace chain, innermost first: "name (line n)", or the bare name for a
// negative line. A memory-manager array of memory-manager texts (null when there are none).
char** StackTrace_CollectLines(int* count);
// The function name of the innermost frame; with the chain empty, the running bytecode's name, else
// "unknown".
const char* StackTrace_InnermostName();
