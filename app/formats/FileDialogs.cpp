// The command frame's dialogs, reached through its scripts.

#include "formats/FileDialogs.h"

namespace qor::formats {

std::string FrameDialog(const FileDialogRequest& request)
{
    const krl::Value path = krl::CallScript(request.save ? FrameSaveDialog : FrameOpenDialog,
        krl::Value(request.filter), krl::Value(request.defaultName), krl::Value(request.caption), request.lastFolder);
    return path.Raw().kind == VALUE_STRING ? path.Text() : std::string();
}

}  // namespace qor::formats
