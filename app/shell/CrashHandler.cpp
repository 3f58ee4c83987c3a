// The unclean-exit check and the crash note's fate. The marker "crashhandler.bin" holds 1 from the
// start until an orderly exit writes 0, so a 1 found at start means the last run never ended
// properly; with an autosave at hand the user may reopen it. The crash note "crash.txt" that the
// unhandled-exception handler left is sent with the user's consent, else deleted, or kept
// untouched when the user chose never to send.

#include "document/Document.h"
#include "shell/Controller.h"
#include "shell/CrashReport.h"
#include "shell/Shell.h"

namespace {

constexpr const char* CRASH_NOTE = "crash.txt";
constexpr const char* MARKER = "crashhandler.bin";
constexpr const char* AUTOSAVE = "autosave.qor";
constexpr double ALWAYS_ASK = 0;
constexpr double ALWAYS_SEND = 1;
constexpr double NEVER_SEND = 2;

constexpr const char* CONSENT_QUESTION
    = "There was an unexpected error the last time Qor was run.\t\r\nWould you like the crash log to be "
      "automatically uploaded?\r\nThis greatly contributes to the development of Qor,\r\nand no personal "
      "information is shared.";
constexpr const char* RESTORE_QUESTION = "Qor did not properly close last time. Load auto backup file?";

bool ShouldUpload()
{
    if (!g.public_() || !qor::CrashReportConfigured())
        return false;
    if (g.errorreport() == ALWAYS_SEND)
        return true;
    return g.errorreport() == ALWAYS_ASK && krl::show_question(CONSENT_QUESTION).Truthy();
}

void HandleCrashNote()
{
    if (g.errorreport() == NEVER_SEND || !krl::file_exists(CRASH_NOTE).Truthy())
        return;
    if (!ShouldUpload()) {
        krl::CallScript(FileDelete, CRASH_NOTE);
        return;
    }
    // A note the client did not take stays and is offered again next time.
    if (qor::CrashReportCapture(krl::CallScript(FileGetText, CRASH_NOTE).Text()))
        krl::CallScript(FileDelete, CRASH_NOTE);
    krl::CallScript(SettingsSave);
}

// The marker's byte, 0 when it cannot be read.
bool LastRunEndedUncleanly()
{
    const krl::Value marker = krl::CallScript(BufferLoad, g.crashfile());
    const bool unclean = marker >= 0 && krl::buffer_get_size(marker) > 0 && krl::buffer_peek(marker, 0, buffer_u8) != 0;
    krl::CallScript(BufferDelete, marker);
    return unclean;
}

void WriteMarker(bool running)
{
    const krl::Value marker = krl::CallScript(BufferCreate, 1, buffer_fast, 1);
    krl::buffer_poke(marker, 0, buffer_u8, running ? 1 : 0);
    krl::CallScript(log, "crashfile", g.crashfile());
    if (krl::buffer_save(marker, g.crashfile()) != 0)
        krl::CallScript(log, "CrashHandler: could not write", g.crashfile());
    krl::CallScript(BufferDelete, marker);
}

}  // namespace

// (atStart): true when it reopened the autosave, which then has its own undo snapshot.
KRL_SCRIPT(CrashHandler)
{
    const bool atStart = arg(0).Truthy();
    HandleCrashNote();
    // Bare names: the save area's own folder, wherever the program was started from.
    g.set_crashfile(MARKER);
    g.set_autosavefile(AUTOSAVE);
    result = false;
    if (atStart && krl::file_exists(g.crashfile()).Truthy() && krl::file_exists(g.autosavefile()).Truthy()
        && LastRunEndedUncleanly() && krl::show_question(RESTORE_QUESTION).Truthy()) {
        krl::CallScript(LoadQorFile, g.autosavefile());
        g.set_qorunsaved(true);
        krl::CallScript(SaveState);
        result = true;
    }
    WriteMarker(atStart);
}
