#pragma once
// Dialogs without zenity: messages and questions as the window system's message boxes; text input and
// logins and file names have no box here and are cancelled, with a line on the console saying so.

#include "platform/dialog_backend.h"

namespace platform {

class MessageBoxDialogs : public DialogBackend {
public:
    MessageBoxDialogs(WindowSystem& system, std::ostream& console);

    DialogAnswer Run(const DialogRequest& request) override;
    // The box is modal: it is answered here and the answer waits for the next poll.
    void Open(const DialogRequest& request) override;
    std::optional<DialogAnswer> Poll() override;
    std::optional<std::string> RunFile(const FileDialogRequest& request) override;

private:
    WindowSystem& m_system;
    std::ostream& m_console;
    std::optional<DialogAnswer> m_answer;
};

}  // namespace platform
