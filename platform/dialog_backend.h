#pragma once
// The program's question dialogs (message, yes/no question, text input, login) and file-name dialogs,
// behind one interface with three backends: zenity, the window system's message boxes, and a scripted one for tests.
// A modal dialog blocks until answered; the one asynchronous dialog is opened and then polled.

#include "platform/window_system.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

enum class DialogKind { Input, Question, Message, Login };

struct DialogRequest {
    DialogKind kind = DialogKind::Message;
    std::string caption;
    std::string text;         // the prompt, question or message; a login's default user name
    std::string defaultText;  // an input's default answer; a login's default password
};

struct DialogAnswer {
    bool confirmed = false;  // OK or Yes
    std::string text;        // an input's answer; a login's user name
    std::string password;    // a login's password
    // False when nobody answered: the dialog could not be shown, was closed without a choice, went
    // with the display, or was ended because the program is asked to end. `confirmed` is false then.
    bool answered = true;
};

// A file type the file dialog offers: its description and its patterns ("*.png").
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};

struct FileDialogRequest {
    bool save = false;  // asks before replacing a file; an open dialog takes only existing files
    std::vector<FileFilter> filters;
    std::string defaultName;
    std::string folder;  // empty: the dialog's own choice
    std::string title;   // empty: the dialog's own
};

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    // Shows the dialog and waits for its answer. A request to end the program (a signal,
    // platform/quit_requests.h) that comes while it waits ends the dialog unanswered, where the
    // backend can end it, so the program's end does not wait for a user who may be gone.
    virtual DialogAnswer Run(const DialogRequest& request) = 0;
    // Opens the asynchronous dialog; the caller keeps at most one open.
    virtual void Open(const DialogRequest& request) = 0;
    // The asynchronous dialog's answer once it closed; nothing while it is open or when none is.
    virtual std::optional<DialogAnswer> Poll() = 0;
    // Shows the file dialog and waits, as Run does: the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> RunFile(const FileDialogRequest& request) = 0;
};

// Zenity when it is on PATH, else the window system's message boxes; `console` takes the lines of
// dialogs that cannot be shown. Both references must outlive the backend.
std::unique_ptr<DialogBackend> MakeDialogBackend(WindowSystem& system, std::ostream& console);

}  // namespace platform
