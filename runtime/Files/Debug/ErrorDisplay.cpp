/*
 * Finishes an uncaught error report: optional dialog, input clear, last-error record, console
 * line, then the game's end. The abort flag lets one report through until Error_ClearAbort. The
 * last text lives in a counted record that scripts can replace, so it changes hands only through
 * Error_SetLastRecord.
 */
#include "Files/Debug/ErrorDisplay.h"

#include "Files/Value/Error.h"
#include "Files/Value/String.h"
#include "Files/Debug/Console.h"
#include "Files/Debug/ErrorDialog.h"
#include "Files/Services/DebuggerServices.h"
#include "Files/Services/CodeServices.h"
#include "Files/Services/PlatformServices.h"

bool g_ErrorOccurred = false;

namespace {

ErrorDisplaySettings s_settings;
bool s_aborting = false;
// The record that error_last reads; each finished report releases it and keeps a fresh one.
RefCountedString* s_lastText = nullptr;

void KeepLastText(const char* text)
{
    RefCountedString* record = new RefCountedString(text);
    Error_SetLastRecord(record);
    // The last-error slot took its own reference in the call above; this gives up the one held
    // here.
    record->Release();
}

}  // namespace

ErrorDisplaySettings& ErrorDisplay_Settings() { return s_settings; }

void Error_Finish(const char* text)
{
    if (s_aborting)
        return;
    if (text == nullptr)
        text = "";
    if (s_settings.dialogs)
        Error_ShowDialog(text);
    // What was pressed while the dialog was up is not the game's input.
    g_PlatformServices.clearInput();
    KeepLastText(text);
    if (!g_ErrorsSuppressed)
        OutputConsole->Output("ERROR!!! :: %s\n", text);
    g_ErrorOccurred = true;
    // Set before endGame, so a report raised from inside that call is dropped instead of starting
    // the sequence again.
    s_aborting = true;
    g_CodeServices.endGame();
}

void Error_ReportUnhandled(const char* text)
{
    if (!s_aborting)
        Error_Finish(text);
}

void Error_ShowDialog(const char* text)
{
    if (!g_DebuggerServices.holdError(text))
        ErrorDialog_Text(text);
}

void Error_ClearAbort() { s_aborting = false; }

bool Error_Aborting() { return s_aborting; }

const char* Error_LastText() { return s_lastText != nullptr && s_lastText->text != nullptr ? s_lastText->text : ""; }

RefCountedString* Error_LastRecord() { return s_lastText; }

void Error_SetLastRecord(RefCountedString* record)
{
    // Taking the new reference first keeps the record alive when it is the one already held.
    if (record != nullptr)
        record->AddRef();
    if (s_lastText != nullptr)
        s_lastText->Release();
    s_lastText = record;
}
