// The status line's shared start and its field slots.

#include "nametable/Status.h"

#include "base/Controller.h"

namespace {
constexpr int FONT = 9;  // the status style's font entry
}  // namespace

// (): left and top alignment, the status font, and the first slot.
KRL_SCRIPT(DrawStatInit)
{
    krl::draw_set_halign(0);
    krl::draw_set_valign(0);
    krl::draw_set_font(g.btn_statusbar()[FONT]);
    g.set_statitem(0);
}

void qor::DrawStatusField(const std::string& text, int colour)
{
    const int slot = g.statitem();
    krl::draw_set_colour(krl::ds_list_find_value(g.status_colors(), colour));
    krl::draw_text(g.nam_stats_x()[slot], g.status_text_y(), text);
    g.set_statitem(slot + 1);
}
