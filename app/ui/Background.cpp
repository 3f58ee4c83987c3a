// The two full-width bars painted first in every frame, and the handle bar's texts. The bars read
// the style records each frame, so a changed height or colour shows at once.

#include "base/Controller.h"
#include "shell/kernels/TextAlignment.h"
#include "ui/ButtonStyle.h"
#include "ui/Ui.h"

namespace {

using namespace qor::ui::style;
constexpr double TEXT_X = 16, TEXT_Y = 2;

}  // namespace

KRL_SCRIPT(UIBgDraw)
{
    const krl::Value handle = g.btn_handle(), status = g.btn_statusbar();
    krl::draw_set_colour(handle[BACKGROUND]);
    // From one pixel left of the surface, as high as the handle style.
    krl::draw_rectangle(-1, 0, g.idewidth() - 1, handle[HEIGHT].Real() - 1, false);
    krl::draw_set_colour(status[BACKGROUND]);
    // One row higher than the status style, down to the bottom edge.
    krl::draw_rectangle(0, g.ideheight() - status[HEIGHT].Real() - 1, g.idewidth() - 1, g.ideheight() - 1, false);
}

// (title, state text, time text): drawn side by side at the handle bar's left, in the handle font;
// the title and the time in the tab text colour, the saved state in the inverted highlight.
KRL_SCRIPT(DrawHandleBarTexts)
{
    const krl::Value title = arg(0), state = arg(1), time = arg(2);
    krl::draw_set_halign(qor::align::LEFT);
    krl::draw_set_valign(qor::align::TOP);
    krl::draw_set_colour(g.c_tab_text());
    krl::draw_set_font(g.btn_handle()[FONT]);
    double x = TEXT_X;
    krl::draw_text(x, TEXT_Y, title);
    x += krl::string_width(title).Real();
    krl::draw_set_colour(g.c_highlight_inverted());
    krl::draw_text(x, TEXT_Y, state);
    x += krl::string_width(state).Real();
    krl::draw_set_colour(g.c_tab_text());
    krl::draw_text(x, TEXT_Y, time);
}
