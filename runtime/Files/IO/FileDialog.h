#pragma once
// The file-name dialogs, through the platform's dialog backend (Dialog.h). A filter text is pairs of
// a description and a pattern list, all separated by '|', the patterns by ';' ("images|*.png;*.bmp").
// The current directory is the same after a dialog as before it, wherever the user browsed.

#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_backend.h"

// The filter text's pairs; a description without patterns after it is dropped. Null gives none.
std::vector<platform::FileFilter> Dialog_ParseFilter(const char* filter);
// The extension a save dialog gives a name typed without one: the first pattern's text after its
// '.' ("chr file|*.chr" gives "chr"); empty when the first pattern has no plain extension.
std::string Dialog_DefaultExtension(const char* filter);

// Each answers the chosen path, or nothing when the user cancelled. A null or empty folder or title
// leaves the choice to the dialog.
std::optional<std::string> Dialog_GetOpenFileName(
    const char* filter, const char* defaultName, const char* folder, const char* title);
// A chosen name without an extension gets the filter's default extension, and so does the default
// name shown. When the dialog answers a name without one and the completed name is an existing file,
// the user is asked once more whether to replace it; No cancels.
std::optional<std::string> Dialog_GetSaveFileName(
    const char* filter, const char* defaultName, const char* folder, const char* title);

// The game file asked for when none was given: any file.
std::optional<std::string> Dialog_AskForGameFile();
