#pragma once
// The test backend of the dialogs: answers come from a script the test queues, and every dialog shown
// is kept for the test to read. The asynchronous dialog stays open until an answer is queued.
// A test may also look at the program's state while a modal dialog holds it (`WhenShown`).

#include "platform/dialog_backend.h"

#include <deque>
#include <functional>
#include <vector>

namespace platform {

class ScriptedDialogs : public DialogBackend {
public:
    void QueueAnswer(DialogAnswer answer) { m_answers.push_back(std::move(answer)); }
    const std::vector<DialogRequest>& Shown() const { return m_shown; }
    bool AsyncOpen() const { return m_open; }
    const std::vector<FileDialogRequest>& FilesShown() const { return m_filesShown; }
    // Called with each modal dialog as it is shown, before it is answered.
    void WhenShown(std::function<void(const DialogRequest&)> look) { m_whenShown = std::move(look); }

    // Takes the next answer; a dialog with none queued is cancelled.
    DialogAnswer Run(const DialogRequest& request) override;
    void Open(const DialogRequest& request) override;
    std::optional<DialogAnswer> Poll() override;
    // Takes the next answer: a confirmed one's text is the chosen path.
    std::optional<std::string> RunFile(const FileDialogRequest& request) override;

private:
    std::deque<DialogAnswer> m_answers;
    std::vector<DialogRequest> m_shown;
    std::vector<FileDialogRequest> m_filesShown;
    bool m_open = false;
    std::function<void(const DialogRequest&)> m_whenShown;
};

}  // namespace platform
