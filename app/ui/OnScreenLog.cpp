// The on-screen log: the oldest waiting message beside the module tabs, fading out at the end of its
// time to make room for the next.

#include "base/Controller.h"
#include "ui/Ui.h"
#include "ui/kernels/LogTimer.h"

KRL_SCRIPT(DrawLog)
{
    if (krl::ds_list_size(g.logmsgs()).Real() > 0) {
        krl::draw_set_font(krl::Global<"hexfont">());
        krl::draw_set_halign(0);
        krl::draw_set_valign(0);
        const qor::ui::LogFrame frame = qor::ui::AdvanceLog(g.logtimer(), g.softdelta(), g.logmsgtime());
        krl::draw_set_alpha(frame.alpha);
        krl::draw_set_colour(g.c_jello());
        krl::draw_text(
            g.logmsg_x() + 2 * g.margin(), g.logmsg_y() + 2 * g.margin(), krl::ds_list_find_value(g.logmsgs(), 0));
        g.set_logtimer(frame.timer);
        if (frame.remove)
            krl::ds_list_delete(g.logmsgs(), 0);
    }
    krl::draw_set_alpha(1);
}
