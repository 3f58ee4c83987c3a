// Dragging the interface's size: the grip's command makes the drag object, which follows the mouse
// while the left button is held and applies the zoom it asks for when the button comes up. The zoom
// is held to what the display can show, so a pointer far outside the window asks for no more.

#include <algorithm>

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/UiSizeMouse.h"
#include "shell/kernels/Window.h"

namespace {

constexpr double DARKENING = 0.6;

bool LeftHeld() { return krl::Global<"MouseCheckL">().Truthy(); }

}  // namespace

KRL_SCRIPT(BtScrUIResize)
{
    if (!krl::instance_exists(qor::object::obj_uisizemouse).Truthy())
        krl::instance_create_depth(0, 0, 0, qor::object::obj_uisizemouse);
}

KRL_EVENT(obj_uisizemouse, Create_0)
{
    qor::UiSizeMouse drag(krl::Self());
    drag.set_x1(g.idewidth());
    drag.set_y1(g.ideheight());
    drag.set_x2(drag.x1());
    drag.set_y2(drag.y1());
    drag.set_xratio(1);
    drag.set_yratio(1);
    drag.set_unit(1 / g.zoom());
    drag.set_initzoom(g.zoom());
    drag.set_resultingscale(g.zoom());
    g.set_resizing(true);
}

KRL_EVENT(obj_uisizemouse, Step_0)
{
    qor::UiSizeMouse drag(krl::Self());
    if (LeftHeld()) {
        drag.set_x2(krl::device_mouse_x(0).Real());
        drag.set_y2(krl::device_mouse_y(0).Real());
        drag.set_xratio(drag.x2() / drag.x1());
        drag.set_yratio(drag.y2() / drag.y1());
        drag.set_unit(1 / g.zoom());
        drag.set_resultingratio(std::min(drag.xratio(), drag.yratio()));
        drag.set_newzoom(drag.resultingratio() / drag.unit());
        drag.set_resultingscale(
            qor::shell::ResizeZoom(drag.x2(), drag.y2(), drag.x1(), drag.y1(), g.zoom(), g.zoommax()));
        return;
    }
    if (drag.resultingscale() != drag.initzoom()) {
        g.set_zoom(drag.resultingscale());
        krl::With(qor::object::g, [] {
            krl::CallScript(ScreenConfig, false);
            krl::CallScript(SettingsSave);
        });
    }
    g.set_resizing(false);
    krl::instance_destroy();
}

// Darkens the interface under the preview; the drawing colour stays black.
KRL_EVENT(obj_uisizemouse, Draw_64)
{
    krl::draw_set_alpha(DARKENING);
    krl::draw_set_colour(0);
    krl::draw_rectangle(0, 0, g.idewidth(), g.ideheight(), false);
    krl::draw_set_alpha(1);
}
