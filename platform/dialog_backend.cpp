/*
 * Picks the dialog backend once, at creation: a zenity found on PATH wins, and an empty search
 * result means the window system's message boxes.
 */
#include "platform/dialog_backend.h"

#include "platform/message_box_dialogs.h"
#include "platform/zenity_dialogs.h"

namespace platform {

std::unique_ptr<DialogBackend> MakeDialogBackend(WindowSystem& system, std::ostream& console)
{
    std::string zenity = FindOnPath("zenity");
    if (!zenity.empty()) {
        return std::make_unique<ZenityDialogs>(std::move(zenity), console);
    }
    return std::make_unique<MessageBoxDialogs>(system, console);
}

}  // namespace platform
