#include "Files/Code/Error.h"

#include <cstdarg>
#include <cstdio>

#include "Files/Debug/ErrorReport.h"

bool g_ErrorsSuppressed = false;
bool g_ErrorHappened = false;

namespace {

constexpr int ERROR_TEXT_SIZE = 1024;

void ReportFatal(const char* text) { Error_Report(text, true, false); }

ErrorReporter g_Reporter = ReportFatal;

}  // namespace

ErrorReporter Error_SetReporter(ErrorReporter reporter)
{
    ErrorReporter previous = g_Reporter;
    g_Reporter = reporter != nullptr ? reporter : ReportFatal;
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
    if (!g_ErrorsSuppressed)
        g_Reporter(text);
}
