#include "Files/Debug/ErrorReport.h"

#include <cstdio>
#include <cstring>

#include "Files/Code/EventNames.h"
#include "Files/Code/Exception.h"
#include "Files/Debug/ErrorDisplay.h"
#include "Files/Services/CodeServices.h"
#include "Files/VM/VM_Exec.h"
#include "Files/VM/VM_Frames.h"

namespace {

bool s_variableTablesExist = false;

const char* NameOrUndefined(const char* name) { return name != nullptr ? name : "<undefined>"; }

// While bytecode runs the report says where: the interpreter keeps no line table, so the line names
// the running code alone.
void AppendInterpreterLocation(char* out, int size)
{
    if (g_VMCurrentRun == nullptr)
        return;
    const size_t used = std::strlen(out);
    const char* separator = used > 0 && out[used - 1] != '\n' ? "\n" : "";
    if (used + 1 < static_cast<size_t>(size))
        snprintf(out + used, static_cast<size_t>(size) - used, "%sat %s\n", separator, VM_RunningName(g_VMCurrentRun));
}

}  // namespace

void Error_SetVariableTablesExist(bool exist) { s_variableTablesExist = exist; }

void Error_FormatLongMessage(char* out, int size, const char* message)
{
    ErrorEventContext context;
    if (!g_CodeServices.errorEventContext(&context)) {
        snprintf(out, size, "%s", message);
        return;
    }
    const char* owner = NameOrUndefined(context.ownerName);
    switch (context.source) {
    case ErrorSource::RoomCreation:
        snprintf(out, size, "%sFATAL ERROR in Room Creation Code for room %s\n\n\n%s\n\n", "", owner, message);
        break;
    case ErrorSource::Shader:
        snprintf(out, size, "FATAL ERROR in %s Shader compilation\n\nShaderName: %s\n\n\n%s\n\n",
            context.fragmentStage ? "Fragment" : "Vertex", owner, message);
        break;
    case ErrorSource::TimeLine:
        snprintf(out, size, "%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s\n", "",
            context.actionNumber, context.eventNumber, owner, message);
        break;
    case ErrorSource::ObjectEvent:
        snprintf(out, size, "%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s\n", "", context.actionNumber,
            Event_GetName(context.eventType, context.eventNumber), owner, message);
        break;
    }
}

void Error_Report(const char* message)
{
    if (message == nullptr)
        message = "";
    char longMessage[ERROR_REPORT_SIZE];
    Error_FormatLongMessage(longMessage, sizeof longMessage, message);
    AppendInterpreterLocation(longMessage, sizeof longMessage);
    if (!s_variableTablesExist) {
        // Too early for a script exception: the stack lines are dropped.
        Error_Finish(longMessage);
        return;
    }
    int lineCount = 0;
    char** lines = StackTrace_CollectLines(&lineCount);
    RValue exception;
    Exception_CreateStruct(&exception, message, longMessage, StackTrace_InnermostName(), 0, lines, lineCount);
    throw WZKRLException(exception);
}
