// The bucket's contiguous fill on the nametable view: the connected area of the clicked NES colour
// floods the colours the canvas shows, eight generations a frame under a blinking notice, waiting
// while a surface it needs is being rebuilt, and lands in the shown tiles and attributes at the end.

#include <map>

#include "GameNames.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "tools/FillActors.h"

namespace {

constexpr double NOTICE_LEFT = 40;

std::map<int, qor::tools::Flood>& Floods()
{
    static std::map<int, qor::tools::Flood> floods;
    return floods;
}

}  // namespace

KRL_EVENT(obj_bucketnamslowflood, Create_0)
{
    FillActor actor(krl::Self());
    const int x = krl::Value(g.nampixelx()).Int(), y = krl::Value(g.nampixely()).Int();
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
    Floods().insert_or_assign(krl::Self().Int(),
        qor::tools::Flood(std::move(shown.colours), shown.width, shown.height, x, y, qor::tools::ActorLimits(actor),
            actor.prev_color(), actor.new_color()));
    krl::alarm_set(0, 1);
}

KRL_EVENT(obj_bucketnamslowflood, Alarm_0)
{
    const auto found = Floods().find(krl::Self().Int());
    if (found == Floods().end()) {
        krl::instance_destroy();
        return;
    }
    if (!qor::tools::NamSurfacesReady() || found->second.Tick()) {
        krl::alarm_set(0, 1);
        return;
    }
    qor::tools::CommitNamFill(found->second.PaintedCells(), qor::tools::NamCommit::Commit);
    Floods().erase(found);
    qor::tools::EndFlood();
    krl::instance_destroy();
}

KRL_EVENT(obj_bucketnamslowflood, Draw_64)
{
    qor::tools::DrawFloodNotice(
        g.workspace_x() + g.canvaswid() / 2.0 - NOTICE_LEFT, g.workspace_y() + g.canvashei() / 2.0);
}
