/*
 * Answers dialog requests with the window system's message boxes, and cancels requests for typed
 * text or a file name with a console line. Run does the work and blocks until the box is answered.
 * Open calls Run and keeps the answer in m_answer, from which Poll hands it out once.
 */
#include "platform/message_box_dialogs.h"

#include "platform/dialogs.h"

namespace platform {

namespace {

enum QuestionButton : int { ButtonYes = 1, ButtonNo = 0 };

}  // namespace

MessageBoxDialogs::MessageBoxDialogs(WindowSystem& system, std::ostream& console) : m_system(system), m_console(console)
{
}

DialogAnswer MessageBoxDialogs::Run(const DialogRequest& request)
{
    DialogAnswer answer;
    switch (request.kind) {
    case DialogKind::Message:
        answer.confirmed = ShowMessage(m_system, request.caption, request.text, m_console) == 1;
        break;
    case DialogKind::Question: {
        MessageBoxRequest box;
        box.title = request.caption;
        box.text = request.text;
        box.buttons = {{ButtonYes, "Yes"}, {ButtonNo, "No"}};
        const std::optional<int> pressed = m_system.ShowMessageBox(box);
        if (!pressed) {
            m_console << "Question \"" << request.text << "\" could not be shown\n";
        }
        // An empty optional equals no button, so a box that could not be shown leaves both flags
        // false. A pressed No gives confirmed false but answered true.
        answer.confirmed = pressed == ButtonYes;
        // A box closed without a choice is no answer either.
        answer.answered = pressed == ButtonYes || pressed == ButtonNo;
        break;
    }
    case DialogKind::Input:
    case DialogKind::Login:
        m_console << "Text input \"" << request.text << "\" cancelled: zenity is not installed\n";
        answer.answered = false;
        break;
    }
    return answer;
}

void MessageBoxDialogs::Open(const DialogRequest& request) { m_answer = Run(request); }

std::optional<DialogAnswer> MessageBoxDialogs::Poll()
{
    std::optional<DialogAnswer> answer = std::move(m_answer);
    // A moved-from optional still holds a value, so without the reset the next poll would report a
    // second answer.
    m_answer.reset();
    return answer;
}

std::optional<std::string> MessageBoxDialogs::RunFile(const FileDialogRequest& request)
{
    m_console << "File dialog \"" << request.title << "\" cancelled: zenity is not installed\n";
    return std::nullopt;
}

}  // namespace platform
