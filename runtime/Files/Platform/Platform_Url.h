#pragma once
// Opening a URL in the desktop's browser, or a folder in its file manager. The URL or the folder
// goes to xdg-open as one argument of an argument vector (posix_spawn, no shell), so no character of
// it can become a command.

#include <string>

// Backslashes become slashes, and runs of slashes fold to one except the two after a scheme's ':'.
std::string Url_Normalise(const char* url);
// 0 when the opener was started, 1 when it could not be ("OpenURL: ShellExecute failed." on the
// debug console).
double OpenURL(const char* url);
// 0 when the opener was started on the folder, as it is written, 1 when it could not be.
double OpenFolder(const char* folder);
