// The view commands behind the menu's zoom and grid entries, and the full-screen, aspect and pen-size
// commands. As button actions they run on the button, so each addresses the controller itself.

#include "base/Commands.h"
#include "commands/kernels/ToggleModel.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "document/Tools.h"

KRL_SCRIPT(BtScrZoomInNamChr)
{
    krl::CallScript(NamZoomIn);
    krl::CallScript(ChrZoomIn);
}

KRL_SCRIPT(BtScrZoomOutNamChr)
{
    krl::CallScript(NamZoomOut);
    krl::CallScript(ChrZoomOut);
}

KRL_SCRIPT(BtScrGrid) { g.set_showgrid(qor::commands::NextGrid(g.showgrid())); }

KRL_SCRIPT(BtScrToggleFullscreen)
{
    krl::window_set_fullscreen(!krl::window_get_fullscreen().Truthy());
    krl::CallScript(LimitZoom);
    g.set_zoom(g.zoommax());
    krl::CallScript(ScreenConfig, 1);
}

KRL_SCRIPT(BtScrAspectSwitch) { g.set_aspect(qor::commands::NextAspect(g.aspect())); }

KRL_SCRIPT(BtScrPensize) { g.set_pensize(qor::commands::NextPenSize(g.pensize(), g.maxpensize())); }
