#pragma once
// Dialogs shown by the zenity program. It is started with an argument list (fork and execve), never
// through a shell, so no text can become a command; every text is one "--name=value" argument and
// markup is switched off where zenity takes "--no-markup", so a message shows as it stands. A dialog
// ends with the program that shows it, and a modal one when the program is asked to end.

#include "platform/dialog_backend.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// The arguments after the program name.
std::vector<std::string> ZenityArguments(const DialogRequest& request);

// The arguments of a file dialog: each filter "description | pattern pattern".
std::vector<std::string> ZenityFileArguments(const FileDialogRequest& request);

// The answer of a dialog that ended with that exit code and standard output.
DialogAnswer ZenityAnswer(DialogKind kind, int exitCode, const std::string& output);

// A running zenity: its process and the read end of its standard output.
class ZenityProcess {
public:
    ZenityProcess() = default;
    ~ZenityProcess();
    ZenityProcess(const ZenityProcess&) = delete;
    ZenityProcess& operator=(const ZenityProcess&) = delete;

    // Starts the program; false when it could not be started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments);
    // Collects the output; once the process ended, its exit code (nothing while it runs, unless `wait`).
    std::optional<int> Finish(bool wait);
    // Waits for the process to end and gives its exit code. A request to end the program that came
    // since the start ends the process instead, and nothing is given (nor when none runs).
    std::optional<int> AwaitAnswer();
    const std::string& Output() const { return m_output; }
    bool Running() const { return m_pid > 0; }
    // Ends a running process and waits for it.
    void Kill();

private:
    // Reads what the output holds for now; true at its end.
    bool Drain();

    pid_t m_pid = -1;
    int m_output_fd = -1;
    std::string m_output;
    unsigned m_quitRequestsAtStart = 0;
};

class ZenityDialogs : public DialogBackend {
public:
    // `program` is zenity's path; `console` takes the line of a dialog that could not start.
    ZenityDialogs(std::string program, std::ostream& console);
    ~ZenityDialogs() override;

    DialogAnswer Run(const DialogRequest& request) override;
    void Open(const DialogRequest& request) override;
    std::optional<DialogAnswer> Poll() override;
    std::optional<std::string> RunFile(const FileDialogRequest& request) override;

private:
    // The console line and the answer of a dialog ended by a request to end the program.
    DialogAnswer EndedByQuit(const std::string& title);

    std::string m_program;
    std::ostream& m_console;
    ZenityProcess m_open;
    DialogKind m_openKind = DialogKind::Message;
    std::optional<DialogAnswer> m_failed;  // the cancel of an asynchronous dialog that did not start
};

// The full path of an executable of that name on PATH; empty when there is none.
std::string FindOnPath(const std::string& name);

}  // namespace platform
