// Escape drops every selection and frees the stamp images, and with them a shape dragged at that
// moment: the drag ends with nothing drawn, even while its button is still held. F2 steps the reference image's opacity
// and, past full, hides it and moves it to the other view. Neither reports the key handled.

#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Selections.h"
#include "base/Shell.h"
#include "shell/kernels/KeyCodes.h"

namespace {

constexpr int NO_SURFACE = -1;
constexpr int NO_CANVAS = 0;

}  // namespace

KRL_SCRIPT(DestroyStampSurfs)
{
    for (const auto stamp : {QorController::Var::stampCopyTempSurf, QorController::Var::stampBitmapSurf,
             QorController::Var::stampProceduralSurf, QorController::Var::stampVirtSurf}) {
        const int surface = g.get(stamp);
        if (surface != NO_SURFACE && krl::surface_exists(surface).Truthy())
            krl::CallScript(SurfaceFree, surface);
        // The runtime hands freed ids out again: a kept id would free another's surface later.
        g.set(stamp, NO_SURFACE);
    }
}

KRL_SCRIPT(HKDestroySelections)
{
    if (!krl::keyboard_check_pressed(qor::key::ESCAPE).Truthy())
        return;
    krl::CallScript(DestroySelections);
    krl::CallScript(DestroyStampSurfs);
    // The gesture's canvas forgotten: the held button reaches no canvas until it is let go.
    g.set_stampdragging(false);
    g.set_drawwhere(NO_CANVAS);
}

KRL_SCRIPT(HKRefShow)
{
    if (!krl::keyboard_check_pressed(qor::key::F2).Truthy())
        return;
    g.set_ref_show(g.ref_show() + g.ref_increment());
    if (g.ref_show() > 1) {
        g.set_ref_show(0);
        g.set_ref_chr(!g.ref_chr());
    }
}
