// Flicker: while it is on, the sprites are drawn in an order turned by 14 entries more each step,
// so on a line with more sprites than the limit a different set is dropped in each frame. Only the
// drawing turns (`flickerphase`); the document's table, the picker and the selection keep their
// order, so saves, exports and undo steps never hold a turned table.

#include "oam/Oam.h"
#include "oam/SpritePlacer.h"
#include "base/Controller.h"
#include "shell/kernels/SurfaceNumbers.h"

namespace {

void RedrawSpriteLayers()
{
    g.set_surfneedsupdate(qor::surface::SPRITES_BEHIND, true);
    g.set_surfneedsupdate(qor::surface::SPRITES_FRONT, true);
}

}  // namespace

// Once flicker is off the next step draws the document's order again. A drag holds the order as it
// stands.
KRL_SCRIPT(Flicker)
{
    if (qor::PlacerExists())
        return;
    if (g.flickermode() == 0) {
        if (g.flickerphase() != 0) {
            g.set_flickerphase(0);
            RedrawSpriteLayers();
        }
        return;
    }
    g.set_flickerphase(qor::oam::NextFlickerPhase(g.flickerphase()));
    RedrawSpriteLayers();
}
