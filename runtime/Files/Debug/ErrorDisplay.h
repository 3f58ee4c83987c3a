#pragma once
// The end of an error report that no script caught: the "Code Error" dialog, the last-error state
// that error_last and error_occurred read, the "ERROR!!! :: %s\n" line on the output console and the
// end of the game.
//
// Every finished report ends the game. The first one sets the abort flag; while it is set, later
// reports (a Game End event failing during the shutdown, say) are dropped without a word, until a
// game restart clears it.

struct RefCountedString;

// Set by every finished report; scripts read it as error_occurred.
extern bool g_ErrorOccurred;

// Off under "-headless" and "-noerrors": the report still reaches the console, the last-error state
// and the game's end.
struct ErrorDisplaySettings {
    bool dialogs = false;
};

ErrorDisplaySettings& ErrorDisplay_Settings();

// The common tail of a report: dialog, input cleared, last-error text, console line, error flag,
// abort flag and the game's end (CodeServices::endGame). Nothing while the abort flag is set.
void Error_Finish(const char* text);
// The text of an exception that no script caught (rows of '#', long message, stack lines): finished
// unless the abort flag is set. The caller ends the process.
void Error_ReportUnhandled(const char* text);
// Shows the text in the "Code Error" dialog, which offers Abort, Copy and Clear; returns on Abort.
void Error_ShowDialog(const char* text);

// A game restart: reports are finished again.
void Error_ClearAbort();
bool Error_Aborting();

// The text of the last finished report (error_last): a counted string record, replaced by each.
const char* Error_LastText();
// The record itself (null before the first report), and error_last's write: the record is shared
// (one more reference) in place of the last one; null forgets the text.
RefCountedString* Error_LastRecord();
void Error_SetLastRecord(RefCountedString* record);
