// The unclean-exit check and the crash note's fate. Each running editor has a marker of its own that
// holds 1 from the start until an orderly exit writes 0, and holds the marker's lock while it runs
// (krl::HoldFileLock). So a marker whose lock no one holds belongs to a run that is over, and a 1 in
// it means that run never ended properly; with an autosave at hand the user may reopen it. Another
// editor on the same save area neither hides that nor is taken for one. An editor takes the first
// marker no running editor holds: "crashhandler.bin", else "crashhandler-2.bin", and so on. The crash note "crash.txt" that the
// unhandled-exception handler left is sent with the user's consent, else deleted, or kept
// untouched when the user chose never to send.

#include <cstdint>
#include <string>
#include <vector>

#include "document/Document.h"
#include "base/Controller.h"
#include "shell/CrashReport.h"
#include "base/Shell.h"

namespace {

constexpr const char* CRASH_NOTE = "crash.txt";
constexpr const char* MARKERS = "crashhandler*.bin";
constexpr const char* FIRST_MARKER = "crashhandler.bin";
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

std::string Marker(int slot) { return slot == 1 ? FIRST_MARKER : "crashhandler-" + std::to_string(slot) + ".bin"; }

// A marker this process holds is a run before this one in it: a process runs one editor at a time.
bool HeldByARunningEditor(const std::string& name) { return !krl::HoldsFileLock(name) && krl::FileLockHeld(name); }

std::string FirstFreeMarker()
{
    int slot = 1;
    while (HeldByARunningEditor(Marker(slot)))
        ++slot;
    return Marker(slot);
}

// The marker's byte, 0 when it cannot be read.
bool SaysRunning(const std::string& name)
{
    const krl::Value marker = krl::CallScript(BufferLoad, name);
    const bool running = marker >= 0 && krl::buffer_get_size(marker) > 0 && krl::buffer_peek(marker, 0, buffer_u8) != 0;
    krl::CallScript(BufferDelete, marker);
    return running;
}

// True when a run that is over left a marker of 1. Those runs' markers go, all but `kept`; a running
// editor's stay.
bool AFinishedRunEndedUncleanly(const std::string& kept)
{
    std::vector<std::string> names;
    for (krl::Value name = krl::file_find_first(MARKERS, 0); name != ""; name = krl::file_find_next())
        names.push_back(name.Text());
    krl::file_find_close();
    bool unclean = false;
    for (const std::string& name : names) {
        if (HeldByARunningEditor(name))
            continue;
        krl::ReleaseFileLock(name);
        unclean = SaysRunning(name) || unclean;
        if (name != kept)
            krl::CallScript(FileDelete, name);
    }
    return unclean;
}

// Written whole before its lock is taken: a save replaces the file, and a lock holds one file.
void WriteMarker(bool running)
{
    const uint8_t marker[] = {running ? uint8_t{1} : uint8_t{0}};
    krl::CallScript(log, "crashfile", g.crashfile());
    krl::ReleaseFileLock(g.crashfile());
    if (!krl::WriteRunMarker(g.crashfile(), marker))
        krl::CallScript(log, "CrashHandler: could not write", g.crashfile());
    else if (running && !krl::HoldFileLock(g.crashfile()))
        krl::CallScript(log, "CrashHandler: could not hold", g.crashfile());
}

}  // namespace

// (atStart): true when it reopened the autosave, which then has its own undo snapshot.
KRL_SCRIPT(CrashHandler)
{
    const bool atStart = arg(0).Truthy();
    HandleCrashNote();
    // Bare names: the save area's own folder, wherever the program was started from.
    // At the start the first free marker becomes this run's; at the end it stays this run's.
    if (atStart || g.crashfile().empty())
        g.set_crashfile(FirstFreeMarker());
    g.set_autosavefile(AUTOSAVE);
    result = false;
    if (atStart && AFinishedRunEndedUncleanly(g.crashfile())
        && krl::file_exists(g.autosavefile()).Truthy()
        && krl::show_question(RESTORE_QUESTION).Truthy()) {
        krl::CallScript(LoadQorFile, g.autosavefile());
        g.set_qorunsaved(true);
        krl::CallScript(SaveState);
        result = true;
    }
    WriteMarker(atStart);
}
