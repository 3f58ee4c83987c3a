// The bucket's global fill on the CHR view: every pixel of the clicked value inside the limits
// takes the current value, connected or not, in one frame.

#include "GameNames.h"
#include "chr/Chr.h"
#include "base/Controller.h"
#include "tools/FillActors.h"

KRL_EVENT(obj_bucketchr, Create_0)
{
    FillActor actor(krl::Self());
    const bool pairs = qor::tools::PairsShown();
    const std::vector<uint8_t> before = qor::tools::PageValuesOf(qor::ChrPageIndex(g.active_chr()), pairs);
    const int x = g.chrpixelx(), y = g.chrpixely();
    actor.set_new_color(qor::tools::CurrentValue());
    if (x >= 0 && y >= 0 && x < qor::nes::PAGE_SIZE && y < qor::nes::PAGE_SIZE) {
        actor.set_prev_color(before[static_cast<size_t>(y * qor::nes::PAGE_SIZE + x)]);
        if (actor.prev_color() != actor.new_color()) {
            krl::CallScript(BucketGetLimits);
            std::vector<uint8_t> after = before;
            qor::tools::ReplaceValue(
                after, qor::nes::PAGE_SIZE, qor::tools::ActorLimits(actor), actor.prev_color(), actor.new_color());
            qor::tools::CommitActivePage(before, after, pairs);
            g.set_mousecur(0);
        }
    }
    krl::instance_destroy();
}
