// The controller's events: each calls its script with the controller as self. Within a frame the
// runtime runs them in the order written here.

#include "base/Shell.h"
#include "ui/PassPointer.h"
#include "ui/Ui.h"

KRL_EVENT(g, Create_0) { krl::CallScript(InitializeGame); }
KRL_EVENT(g, Step_1) { krl::CallScript(ControlBeginStep); }
KRL_EVENT(g, Step_0)
{
    qor::ui::TakePassPointer();
    krl::CallScript(ControlStep);
}
KRL_EVENT(g, Step_2) { krl::CallScript(ControlEndStep); }
// The room's background layer covers the virtual surface opaquely at every frame, so a clear first
// changes no pixel; it tells the graphics device the frame is drawn from nothing, and the device then
// redraws only the part that changed.
KRL_EVENT(g, Draw_72)
{
    qor::ui::TakePassPointer();
    krl::CallScript(ControlDrawBegin);
    krl::draw_clear_alpha(0, 1);
}
KRL_EVENT(g, Draw_0) { krl::CallScript(ControlDraw); }
KRL_EVENT(g, Draw_73) { krl::CallScript(ControlDrawEnd); }
// Draw GUI Begin runs the same script as Draw Begin.
KRL_EVENT(g, Draw_74) { krl::CallScript(ControlDrawBegin); }
KRL_EVENT(g, Draw_64) { krl::CallScript(ControlDrawGUI); }
KRL_EVENT(g, Draw_75) { krl::CallScript(ControlDrawGUIEnd); }
