#pragma once
// A stand-in for the command frame's dialogs in the tests: it keeps what each dialog was asked with
// and answers the paths the test queued, in order; a dialog with none left is cancelled.

#include <cstddef>
#include <string>
#include <vector>

#include "formats/FileDialogs.h"

struct AskedDialog {
    bool save;
    std::string filter;
    std::string defaultName;
    std::string caption;
    std::string lastFolder;  // the folder, or "-1" for none
};

class DialogDouble {
public:
    explicit DialogDouble(std::vector<std::string> answers = {}) : m_answers(std::move(answers)) { }

    qor::formats::FileDialog Dialog()
    {
        return [this](const qor::formats::FileDialogRequest& request) {
            const bool folder = request.lastFolder.Raw().kind == VALUE_STRING;
            asked.push_back({request.save, request.filter, request.defaultName, request.caption,
                folder ? request.lastFolder.Text() : krl::string(request.lastFolder).Text()});
            return m_next < m_answers.size() ? m_answers[m_next++] : std::string();
        };
    }

    std::vector<AskedDialog> asked;

private:
    std::vector<std::string> m_answers;
    size_t m_next = 0;
};
