#include "ui/kernels/CursorFrame.h"

namespace qor::ui {

namespace {

constexpr int LAST_DRAWING_CONTEXT = 2;  // the nametable view, the OAM screen, the CHR page

}  // namespace

int CursorFrame(int mouseContext, bool popupOpen, int activeTool)
{
    const bool overDrawing = mouseContext >= 0 && mouseContext <= LAST_DRAWING_CONTEXT;
    return overDrawing && !popupOpen ? activeTool : 0;
}

}  // namespace qor::ui
