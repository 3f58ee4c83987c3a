// The nametable module's frame: the pointer's context, the module step, the animation clock and
// the mini-map's pointer step.

#include "GameNames.h"
#include "nametable/Nametable.h"
#include "nametable/kernels/NamAnim.h"
#include "nametable/kernels/NamMap.h"
#include "oam/Oam.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/MouseContexts.h"

namespace {
}  // namespace

KRL_SCRIPT(NamGetContext)
{
    g.set_namtile(krl::CallScript(GetNamTile, krl::device_mouse_x(0), krl::device_mouse_y(0), true).Int());
    if (g.namtile() >= 0)
        g.set_mousecontext(qor::context::NAMETABLE);
}

// The hotkeys only with no popup layer; the clamp, the animation and the flicker always.
KRL_SCRIPT(ModuleNamStep)
{
    if (g.contextlayer() == 0) {
        krl::CallScript(NamHotkeys);
        krl::CallScript(HKCHR);
    }
    krl::CallScript(ClampNamView);
    krl::CallScript(NamAnim);
    krl::CallScript(Flicker);
}

KRL_SCRIPT(NamAnim)
{
    krl::With(qor::object::g, [] {
        const qor::nametable::AnimStep step
            = qor::nametable::AnimClockStep(g.namanim(), g.namanimtimer(), g.namanimdelay(), g.gifimgrecord());
        g.set_namanimtimer(step.timer);
        if (step.advance)
            krl::CallScript(BtScrNamSwitch, krl::Value());
    });
}

// Here the scroll is in plane pixels: the preview shows the four nametables side by side.
KRL_SCRIPT(NamMapStep)
{
    const int zoom = krl::ToInt(g.viewz());
    qor::nametable::MapInput in;
    in.mouseX = krl::device_mouse_x(0).Real() - g.middle_area_x();
    in.mouseY = krl::device_mouse_y(0).Real() - g.workspace_y();
    in.areaW = g.nam_area_w();
    in.areaH = g.nam_area_h();
    in.rectW = g.nam_map_w();
    in.rectH = g.nam_map_h();
    in.zoom = g.viewz();
    in.scrollMaxX = g.viewxmax()[zoom].Real();
    in.scrollMaxY = g.viewymax()[zoom].Real();
    in.pressed = krl::Global<"MouseCheckPressL">().Truthy();
    in.held = krl::Global<"MouseCheckL">().Truthy();
    const qor::nametable::MapState s
        = qor::nametable::MapStep({g.nammap_x(), g.nammap_y(), g.viewx(), g.viewy(), g.drawwhere()}, in);
    g.set_nammap_x(s.rectX);
    g.set_nammap_y(s.rectY);
    g.set_viewx(s.scrollX);
    g.set_viewy(s.scrollY);
    g.set_drawwhere(s.drawWhere);
}
