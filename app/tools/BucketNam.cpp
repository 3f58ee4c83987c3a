// The bucket's global fill on the nametable view: every pixel inside the limits that shows the
// clicked NES colour is painted, in one frame, into the tiles and attributes it shows.

#include "GameNames.h"
#include "base/Controller.h"
#include "tools/FillActors.h"

KRL_EVENT(obj_bucketnam, Create_0)
{
    FillActor actor(krl::Self());
    if (qor::tools::NamSurfacesReady()) {
        krl::CallScript(BucketGetLimits);
        const qor::tools::ShownNametable shown
            = qor::tools::ShownOnCanvas(qor::nes::SCREEN_WIDTH, qor::nes::SCREEN_HEIGHT);
        actor.set_new_colorsubpal(g.activecolindex());
        actor.set_new_color(shown.current);
        const std::optional<int> clicked = shown.At(g.nampixelx(), g.nampixely());
        if (clicked && *clicked != shown.current) {
            actor.set_prev_color(*clicked);
            qor::tools::CommitNamFill(qor::tools::NamGlobalFill(shown.colours, shown.width,
                                          qor::tools::ActorLimits(actor), actor.prev_color()),
                qor::tools::NamCommit::RecordPage);
        }
    }
    krl::instance_destroy();
}
