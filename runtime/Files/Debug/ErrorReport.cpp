#include "Files/Debug/ErrorReport.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Code/EventNames.h"
#include "Files/Code/Exception.h"
#include "Files/Debug/ErrorDisplay.h"
#include "Files/Services/CodeServices.h"
#include "Files/Services/DebuggerServices.h"
#include "Files/VM/VM_Exec.h"
#include "Files/VM/VM_Frames.h"

namespace {

bool s_variableTablesExist = false;

const char* NameOrUndefined(const char* name) { return name != nullptr ? name : "<undefined>"; }

// The source line of the instruction that runs, -1 when the running code has no line information.
int32_t InterpreterLine(const VMExec* run)
{
    if (run->code == nullptr || run->ordinal <= 0)
        return -1;
    return g_DebuggerServices.lineForOffset(run->code, VM_Executing(run));
}

// The action number of the report: the number that ends the running code's source name when that
// names an object's code ("krl_Object..."; 0 when it ends in no digit), else 1.
int ActionNumber()
{
    const VMExec* run = g_VMCurrentRun;
    if (run == nullptr || run->code == nullptr || run->ordinal <= 0)
        return 1;
    const std::string name = g_DebuggerServices.sourceName(run->code, VM_Executing(run));
    if (!name.starts_with("krl_Object"))
        return 1;
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])) != 0)
        --digits;
    // More digits than an int holds are read as far as they fit.
    int number = 0;
    for (size_t i = digits; i < name.size() && number <= (INT_MAX - 9) / 10; ++i)
        number = number * 10 + (name[i] - '0');
    return number;
}

// While bytecode runs the report says where: the running code, and its source line when the code has
// line information. Answers the line (-1 without).
int32_t AppendInterpreterLocation(char* out, int size)
{
    const VMExec* run = g_VMCurrentRun;
    if (run == nullptr)
        return -1;
    const size_t used = std::strlen(out);
    const char* separator = used > 0 && out[used - 1] != '\n' ? "\n" : "";
    if (used + 1 >= static_cast<size_t>(size))
        return -1;
    const int32_t line = InterpreterLine(run);
    if (line < 0) {
        snprintf(out + used, static_cast<size_t>(size) - used, "%sat %s\n", separator, VM_RunningName(run));
        return -1;
    }
    const char* text = g_DebuggerServices.lineText(run->code, VM_Executing(run));
    snprintf(out + used, static_cast<size_t>(size) - used, "%s at %s (line %d) - %s\n", separator, StackTrace_InnermostName(),
        static_cast<int>(line), text != nullptr ? text : "<unknown source line>");
    return line;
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
    const int actionNumber = ActionNumber();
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
            actionNumber, context.eventNumber, owner, message);
        break;
    case ErrorSource::ObjectEvent:
        snprintf(out, size, "%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s\n", "", actionNumber,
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
    const int32_t line = AppendInterpreterLocation(longMessage, sizeof longMessage);
    if (!s_variableTablesExist) {
        // Too early for a script exception: the stack lines are dropped.
        Error_Finish(longMessage);
        return;
    }
    int lineCount = 0;
    char** lines = StackTrace_CollectLines(&lineCount);
    RValue exception;
    Exception_CreateStruct(&exception, message, longMessage, StackTrace_InnermostName(), line > 0 ? line : 0, lines, lineCount);
    throw WZKRLException(exception);
}
