#pragma once
// The program's two dialogs, built on the window system's message box. Without a display their text
// goes to the fallback stream (standard error) instead.

#include "platform/window_system.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace platform {

// A plain message with an OK button, titled with the window caption. Answers 1 when the box was shown
// and 0 when the text went to the fallback stream.
int ShowMessage(WindowSystem& system, std::string_view caption, std::string_view text, std::ostream& fallback);

// The "Code Error" dialog: Abort, Ignore (only when showIgnore is set), Copy and Clear. Copy puts the
// text on the clipboard and Clear forgets it; both show the dialog again.
struct ErrorDialogRequest {
    std::optional<std::string> text;  // UTF-8; line ends may be CR-LF
    bool showIgnore = true;
};

enum class ErrorDialogChoice { Abort, Ignore };

ErrorDialogChoice ShowErrorDialog(WindowSystem& system, ErrorDialogRequest& request, std::ostream& fallback);

}  // namespace platform
