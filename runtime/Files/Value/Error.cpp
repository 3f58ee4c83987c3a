#include "Files/Value/Error.h"

#include <cstdarg>
#include <cstdio>

#include "Files/Services/ObjectServices.h"

bool g_ErrorsSuppressed = false;
bool g_ErrorHappened = false;

namespace {

constexpr int ERROR_TEXT_SIZE = 1024;

// Null: the runtime's error report.
ErrorReporter g_Reporter = nullptr;

}  // namespace

ErrorReporter Error_SetReporter(ErrorReporter reporter)
{
    ErrorReporter previous = g_Reporter;
    g_Reporter = reporter;
    return previous;
}

void Error_Raise(const char* format, ...)
{
    g_ErrorHappened = true;
    if (g_ErrorsSuppressed)
        return;

    char text[ERROR_TEXT_SIZE];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);

    // Formatting a value's text may itself have raised quietly and switched suppression on.
    if (g_ErrorsSuppressed)
        return;
    if (g_Reporter != nullptr)
        g_Reporter(text);
    else
        g_ObjectServices.reportError(text);
}
