#include "Files/Debug/ErrorReport.h"

#include <cstdio>

#include "Files/Code/EventNames.h"
#include "Files/Code/Exception.h"
#include "Files/Code/String.h"
#include "Files/Debug/ErrorDisplay.h"
#include "Files/Services/CodeServices.h"

namespace {
constexpr int MESSAGE_SIZE = 32767;
bool s_variableTablesExist = false;

// The context header and the text; the bare text when no code of the game is running.
void FormatMessage(char* message, const char* text)
{
    ErrorEventContext context;
    if (!g_CodeServices.errorEventContext(&context)) {
        snprintf(message, MESSAGE_SIZE, "%s", text);
        return;
    }
    const char* owner = context.ownerName != nullptr ? context.ownerName : "";
    switch (context.eventType) {
    case ERROR_CONTEXT_ROOM_CREATION:
        snprintf(message, MESSAGE_SIZE, "%sFATAL ERROR in Room Creation Code for room %s\n\n\n%s\n", "", owner, text);
        break;
    case ERROR_CONTEXT_TIME_LINE:
        snprintf(message, MESSAGE_SIZE, "%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s", "",
            context.actionNumber, context.eventNumber, owner, text);
        break;
    default:
        snprintf(message, MESSAGE_SIZE, "%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s", "",
            context.actionNumber, Event_GetName(context.eventType, context.eventNumber), owner, text);
        break;
    }
}

void FreeLines(char** lines, int count)
{
    for (int i = 0; i < count; ++i)
        Mem_Free(lines[i]);
    Mem_Free(lines);
}
}  // namespace

void Error_SetVariableTablesExist(bool exist) { s_variableTablesExist = exist; }

void Error_Report(const char* text, bool fatal, bool noThrow)
{
    if (text == nullptr)
        text = "";
    int lineCount = 0;
    char** lines = StackTrace_CollectLines(&lineCount);
    static char message[MESSAGE_SIZE];
    FormatMessage(message, text);
    Error_RecordLast(message);

    if (!noThrow && s_variableTablesExist) {
        const char* script = StackTrace_InnermostName();
        RValue exception;
        Exception_CreateStruct(&exception, text, message, script, 0, lines, lineCount);
        throw WZKRLException(exception);
    }
    FreeLines(lines, lineCount);
    Error_Show(message, fatal);
}

void Error_ReportFatal(const char* text) { Error_Report(text, true, false); }
