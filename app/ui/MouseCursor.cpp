// The software cursor, drawn only while the controller's playback mode is on: the tool's frame at
// the pointer, in window pixels at its own size.

#include "GameNames.h"
#include "base/Controller.h"
#include "ui/Ui.h"
#include "ui/kernels/CursorFrame.h"

KRL_SCRIPT(DrawMouseCursor)
{
    if (!g.playbackmode())
        return;
    const int frame = qor::ui::CursorFrame(g.mousecontext(), g.popup(), g.activetool());
    krl::draw_sprite(qor::sprite::spr_cursor, frame, krl::device_mouse_x(0).Real() * g.zoom(),
        krl::device_mouse_y(0).Real() * g.zoom());
}
