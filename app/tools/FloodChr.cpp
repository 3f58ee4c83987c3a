// The bucket's contiguous fill on the CHR view: the connected area of the clicked value floods a
// copy of the page eight generations a frame under a blinking notice, and the limits are written
// back from the copy once it is complete. The copy and the flood's queue live in the actor's buffer.

#include "GameNames.h"
#include "chr/Chr.h"
#include "base/Controller.h"
#include "tools/FillActors.h"

namespace {

constexpr double NOTICE_LEFT = 32;

}  // namespace

KRL_EVENT(obj_bucketchrslowflood, Create_0)
{
    FillActor actor(krl::Self());
    const int x = g.chrpixelx(), y = g.chrpixely();
    actor.set_chrpixelx(x);
    actor.set_chrpixely(y);
    actor.set_new_color(qor::tools::CurrentValue());
    std::vector<uint8_t> values = qor::tools::PageValuesOf(qor::ChrPageIndex(g.active_chr()), qor::tools::PairsShown());
    if (x < 0 || y < 0 || x >= qor::nes::PAGE_SIZE || y >= qor::nes::PAGE_SIZE) {
        krl::instance_destroy();
        return;
    }
    actor.set_prev_color(values[static_cast<size_t>(y * qor::nes::PAGE_SIZE + x)]);
    if (actor.prev_color() == actor.new_color()) {
        krl::instance_destroy();
        return;
    }
    qor::tools::StartFlood();
    krl::CallScript(BucketGetLimits);
    qor::tools::StartActorFlood(actor, values, qor::nes::PAGE_SIZE, qor::nes::PAGE_SIZE, x, y);
    krl::alarm_set(0, 1);
}

KRL_EVENT(obj_bucketchrslowflood, Alarm_0)
{
    FillActor actor(krl::Self());
    std::optional<qor::tools::Flood> flood = qor::tools::ActorFlood(actor);
    if (!flood) {
        krl::instance_destroy();
        return;
    }
    if (flood->Tick()) {
        krl::alarm_set(0, 1);
        return;
    }
    qor::tools::CommitActiveRect(flood->Grid(), qor::tools::PairsShown(), flood->Bounds());
    qor::tools::EndActorFlood(actor);
    krl::instance_destroy();
}

KRL_EVENT(obj_bucketchrslowflood, Draw_64)
{
    qor::tools::DrawFloodNotice(
        g.middle_area_x() + g.canvaswid() / 2.0 - NOTICE_LEFT, g.workspace_y() + g.canvashei() / 2.0);
}
