/*
 * Answers dialogs from one queue that Run, Poll and RunFile all draw from in order, and keeps each
 * request for the test to read.
 */
#include "platform/null/scripted_dialogs.h"

namespace platform {

// The request is listed and the hook run before the queue is looked at, so the hook can itself
// queue the answer this call returns.
DialogAnswer ScriptedDialogs::Run(const DialogRequest& request)
{
    m_shown.push_back(request);
    if (m_whenShown) {
        m_whenShown(request);
    }
    if (m_answers.empty()) {
        return {};
    }
    DialogAnswer answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}

void ScriptedDialogs::Open(const DialogRequest& request)
{
    m_shown.push_back(request);
    m_open = true;
}

std::optional<DialogAnswer> ScriptedDialogs::Poll()
{
    // An answer queued before Open is taken by the first Poll after it.
    if (!m_open || m_answers.empty()) {
        return std::nullopt;
    }
    m_open = false;
    DialogAnswer answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedDialogs::RunFile(const FileDialogRequest& request)
{
    m_filesShown.push_back(request);
    if (m_answers.empty()) {
        return std::nullopt;
    }
    DialogAnswer answer = std::move(m_answers.front());
    m_answers.pop_front();
    if (!answer.confirmed) {
        return std::nullopt;
    }
    return answer.text;
}

}  // namespace platform
