#pragma once
// The open and save dialogs of the import and export commands, as the command frame shows them: in
// the last folder of the kind of file (or the default folder), answering the chosen path or "" when
// cancelled. Commands take the dialog as a function, so a test can answer in its place.

#include <functional>
#include <string>

#include "AppLayer/Krl.h"

namespace qor::formats {

struct FileDialogRequest {
    bool save = false;  // a save dialog, else an open dialog
    std::string filter;
    std::string defaultName;
    std::string caption;
    krl::Value lastFolder;  // the kind of file's last-folder variable: a folder, or -1 for none
};

using FileDialog = std::function<std::string(const FileDialogRequest&)>;

// The command frame's dialog.
std::string FrameDialog(const FileDialogRequest& request);

}  // namespace qor::formats

// The frame's scripts behind FrameDialog (commands/FileCommandFrame.cpp): (filter, default name,
// caption, last folder) → the chosen path, or "" when cancelled.
KRL_DECLARE_SCRIPT(FrameOpenDialog);
KRL_DECLARE_SCRIPT(FrameSaveDialog);
