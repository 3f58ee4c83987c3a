#include "Files/Debug/ErrorDisplay.h"

#include <string>

#include "Files/Code/Error.h"
#include "Files/Debug/Console.h"
#include "Files/Debug/ErrorDialog.h"
#include "Files/Services/PlatformServices.h"

bool g_ErrorOccurred = false;

namespace {
ErrorDisplaySettings s_settings;
bool s_endingBecauseOfError = false;

std::string& LastText()
{
    static std::string text;
    return text;
}
}  // namespace

ErrorDisplaySettings& ErrorDisplay_Settings() { return s_settings; }

void ErrorDisplay_Reset() { s_endingBecauseOfError = false; }

void Error_RecordLast(const char* text)
{
    LastText() = text != nullptr ? text : "";
    g_ErrorOccurred = true;
}

const char* Error_LastText() { return LastText().c_str(); }

void Error_Show(const char* text, bool fatal)
{
    if (s_endingBecauseOfError)
        return;
    if (text == nullptr)
        text = "";
    fatal = fatal || s_settings.everyErrorFatal;
    if (s_settings.dialogEnabled && ErrorDialog_Text(text, !fatal))
        fatal = true;
    g_PlatformServices.clearInput();
    Error_RecordLast(text);
    if (!g_ErrorsSuppressed)
        Console_ErrorOutput().Output("ERROR!!! :: %s\n", text);
    if (fatal) {
        s_endingBecauseOfError = true;
        if (s_settings.endGame != nullptr)
            s_settings.endGame();
    }
}
