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

qor::StatusLine::StatusLine()
    : m_places(g.nam_stats_x()), m_colours(g.status_colors()), m_y(g.status_text_y()), m_slot(g.statitem())
{
}

void qor::StatusLine::Draw(const std::string& text, int colour)
{
    krl::draw_set_colour(krl::ds_list_find_value(m_colours, colour));
    krl::draw_text(m_places[m_slot], m_y, text);
    g.set_statitem(++m_slot);
}
