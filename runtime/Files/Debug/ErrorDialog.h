#pragma once
// The "Code Error" dialog: the error text laid out for it, and its request record.

#include <string>

#include "platform/dialogs.h"

namespace platform {
class WindowSystem;
}

// The window system that shows the dialog; without one no dialog opens.
void ErrorDialog_SetWindowSystem(platform::WindowSystem* system);

// The text as the dialog shows it: a rule of 43 underscores between CR-LF line ends, then the text
// with every tab as 7 spaces and its line ends as CR-LF. A run of CR and LF characters is taken two
// at a time, so k of them give k/2 line ends, rounded up. The result keeps at most twice the text's
// length plus 255 characters (cut at a character boundary).
std::string ErrorDialog_LayOut(const char* text);

// Lays the text out, fills the request (Ignore not offered: every report ends the game) and opens
// the dialog; returns when the user chose Abort.
void ErrorDialog_Text(const char* text);

// Opens the dialog for the request: 1 Abort, 0 Ignore. Without a display the text goes to standard
// error; without a window system nothing is shown. Either way the answer is Ignore where Ignore is
// offered, else Abort.
int ErrorDialog_Show(platform::ErrorDialogRequest& request);
