// The bucket's contiguous fill on the nametable view: the connected area of the clicked NES colour
// floods the colours the canvas shows, eight generations a frame under a blinking notice, waiting
// while a surface it needs is being rebuilt, and lands in the shown tiles and attributes at the end.
// The colours and the flood's queue live in the actor's buffer.

#include "GameNames.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "tools/FillActors.h"

namespace {

constexpr double NOTICE_LEFT = 40;

}  // namespace

KRL_EVENT(obj_bucketnamslowflood, Create_0)
{
    FillActor actor(krl::Self());
    const int x = g.nampixelx(), y = g.nampixely();
    actor.set_nampixelx(x);
    actor.set_nampixely(y);
    actor.set_namtile(g.namtile());
    actor.set_new_colorsubpal(g.activecolindex());
    qor::tools::ShownNametable shown = qor::tools::ShownOnCanvas(g.canvaswid(), g.canvashei());
    actor.set_new_color(shown.current);
    const std::optional<int> clicked = shown.At(x, y);
    if (!clicked || *clicked == shown.current) {
        krl::instance_destroy();
        return;
    }
    actor.set_prev_color(*clicked);
    actor.set_prev_colorpix(krl::CallScript(GetNamTilePixelColor, g.active_chr(), x, y, g.namtile()).Int());
    qor::tools::StartFlood();
    krl::CallScript(BucketGetLimits);
    qor::tools::StartActorFlood(actor, shown.colours, shown.width, shown.height, x, y);
    krl::alarm_set(0, 1);
}

KRL_EVENT(obj_bucketnamslowflood, Alarm_0)
{
    FillActor actor(krl::Self());
    std::optional<qor::tools::Flood> flood = qor::tools::ActorFlood(actor);
    if (!flood) {
        krl::instance_destroy();
        return;
    }
    if (!qor::tools::NamSurfacesReady() || flood->Tick()) {
        krl::alarm_set(0, 1);
        return;
    }
    qor::tools::CommitNamFill(flood->PaintedCells(), qor::tools::NamCommit::Commit);
    qor::tools::EndActorFlood(actor);
    krl::instance_destroy();
}

KRL_EVENT(obj_bucketnamslowflood, Draw_64)
{
    qor::tools::DrawFloodNotice(
        g.workspace_x() + g.canvaswid() / 2.0 - NOTICE_LEFT, g.workspace_y() + g.canvashei() / 2.0);
}
