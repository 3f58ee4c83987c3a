#pragma once
// The "Code Error" dialog: the error text laid out for it, and its request record.

#include "platform/dialogs.h"

namespace platform {
class WindowSystem;
}

// The window system that shows the dialog; without one no dialog opens.
void ErrorDialog_SetWindowSystem(platform::WindowSystem* system);

// Lays the text out for the dialog (a rule of 43 underscores first, tabs as 7 spaces, every line end
// as CR-LF), fills the request and opens the dialog; answers true when the user chose Abort.
bool ErrorDialog_Text(const char* text, bool showIgnore);

// Opens the dialog for the request: 1 Abort, 0 Ignore. Without a display the text goes to standard
// error; without a window system nothing is shown. Either way the answer is Ignore where Ignore is
// offered, else Abort.
int ErrorDialog_Show(platform::ErrorDialogRequest& request);
