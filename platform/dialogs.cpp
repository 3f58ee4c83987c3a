#include "platform/dialogs.h"

namespace platform {

namespace {

// Button ids of the error dialog, as its controls are numbered.
enum ErrorDialogButton : int {
    ButtonAbort = 3,
    ButtonIgnore = 4,
    ButtonCopy = 1063,
    ButtonClear = 1064,
};

// Texts arrive laid out for an edit control (CR-LF); message boxes and terminals want '\n'.
std::string WithNewlineLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != '\r') {
            result += c;
        }
    }
    return result;
}

MessageBoxRequest ErrorDialogBox(const ErrorDialogRequest& request)
{
    MessageBoxRequest box;
    box.kind = MessageBoxKind::Error;
    box.title = "Code Error";
    // A cleared dialog shows a single space, as its emptied text field did.
    box.text = request.text ? WithNewlineLineEnds(*request.text) : " ";
    box.buttons.push_back({ButtonAbort, "Abort"});
    if (request.showIgnore) {
        box.buttons.push_back({ButtonIgnore, "Ignore"});
    }
    box.buttons.push_back({ButtonCopy, "Copy"});
    box.buttons.push_back({ButtonClear, "Clear"});
    return box;
}

}  // namespace

int ShowMessage(WindowSystem& system, std::string_view caption, std::string_view text, std::ostream& fallback)
{
    MessageBoxRequest box;
    box.title = caption;
    box.text = WithNewlineLineEnds(text);
    box.buttons.push_back({1, "OK"});
    if (system.ShowMessageBox(box)) {
        return 1;
    }
    fallback << box.text << '\n';
    return 0;
}

ErrorDialogChoice ShowErrorDialog(WindowSystem& system, ErrorDialogRequest& request, std::ostream& fallback)
{
    for (;;) {
        const MessageBoxRequest box = ErrorDialogBox(request);
        const std::optional<int> answer = system.ShowMessageBox(box);
        if (!answer) {
            // Nobody can answer: an error that may be ignored is, so a headless run goes on.
            fallback << box.text << '\n';
            return request.showIgnore ? ErrorDialogChoice::Ignore : ErrorDialogChoice::Abort;
        }
        switch (*answer) {
        case ButtonAbort:
            return ErrorDialogChoice::Abort;
        case ButtonIgnore:
            if (request.showIgnore) {
                return ErrorDialogChoice::Ignore;
            }
            break;
        case ButtonCopy:
            // The text's own bytes, line ends included.
            if (request.text) {
                system.SetClipboardText(*request.text);
            }
            break;
        case ButtonClear:
            request.text.reset();
            break;
        default:
            // Closed without a choice: the dialog has no cancel, so it stays.
            break;
        }
    }
}

}  // namespace platform
