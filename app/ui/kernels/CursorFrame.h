#pragma once
// The software cursor's frame: the active tool's over the nametable view, the OAM screen or the CHR
// page while no popup is open, the plain arrow (frame 0) everywhere else.

namespace qor::ui {

int CursorFrame(int mouseContext, bool popupOpen, int activeTool);

}  // namespace qor::ui
