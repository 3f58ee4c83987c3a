// The interface zoom: the editor draws on a 640 x 360 surface that the window shows enlarged by the
// whole number `zoom`, never larger than the primary display holds, and the commands that step it.

#include <algorithm>
#include <cmath>

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

constexpr double DESIGN_WIDTH = 1920;
constexpr double DESIGN_HEIGHT = 1080;
constexpr double START_ZOOM = 3;
// The height a window manager's title bar and frame may add to a window: every zoom's window keeps
// clear of the display's edge with them (a 1920 x 1080 display takes zoom 2, not 3, whose window
// would put the status bar below the screen). A full-screen window has no frame.
constexpr double FRAME_ROOM = 40;

// The largest zoom whose window, with `room` pixels more in height, fits on the primary display, at
// least 1.
double LargestZoomFitting(double room)
{
    const double zx = std::floor(krl::display_get_width().Real() / g.idewidth());
    const double zy = std::floor((krl::display_get_height().Real() - room) / g.ideheight());
    return std::max(1.0, std::min(zx, zy));
}

void ComputeZoomMax() { g.set_zoommax(LargestZoomFitting(krl::window_get_fullscreen().Truthy() ? 0 : FRAME_ROOM)); }

}  // namespace

KRL_SCRIPT(InitZoom)
{
    g.set_scale(3);
    g.set_idewidth(DESIGN_WIDTH / g.scale());
    g.set_ideheight(DESIGN_HEIGHT / g.scale());
    g.set_zoom(START_ZOOM);
    krl::CallScript(LimitZoom);
    g.set_idex(krl::window_get_x().Real());
    g.set_idey(krl::window_get_y().Real());
}

// Caps `zoom` at the largest zoom whose window, with its frame, fits on the primary display. A
// display smaller than the surface, or a zoom from a damaged preferences file (below 1, not a
// number), still gets zoom 1: a window of size 0 would show nothing and take no input.
KRL_SCRIPT(LimitZoom)
{
    ComputeZoomMax();
    if (!(g.zoom() <= g.zoommax()))
        g.set_zoom(g.zoommax());
    if (!(g.zoom() >= 1))
        g.set_zoom(1);
}

namespace {

// The CHR pages and the nametable image are drawn anew at the window's new size.
void RequestZoomRebuilds()
{
    for (const int flag : {0, 1, 2})
        g.set_surfneedsupdate(flag, true);
}

}  // namespace

KRL_SCRIPT(BtScrZoomIn)
{
    krl::With(qor::object::g, [] {
        ComputeZoomMax();
        if (g.zoom() < g.zoommax()) {
            RequestZoomRebuilds();
            g.set_zoom(g.zoom() + 1);
            krl::CallScript(ScreenConfig, true);
        }
    });
}

KRL_SCRIPT(BtScrZoomOut)
{
    krl::With(qor::object::g, [] {
        if (krl::window_get_fullscreen().Truthy()) {
            krl::window_set_fullscreen(false);
            krl::CallScript(LimitZoom);
            g.set_zoom(g.zoommax());
            krl::CallScript(ScreenConfig, true);
        } else if (g.zoom() > 1) {
            g.set_zoom(g.zoom() - 1);
            krl::CallScript(ScreenConfig, true);
        }
        RequestZoomRebuilds();
    });
}
