// The two full-width bars painted first in every frame, and the handle bar's texts. The bars read
// the style records each frame, so a changed height or colour shows at once.

#include <string>

#include "base/Controller.h"
#include "base/kernels/Remembered.h"
#include "shell/kernels/TextAlignment.h"
#include "ui/ButtonStyle.h"
#include "ui/Ui.h"

namespace {

using namespace qor::ui::style;
constexpr double TEXT_X = 16, TEXT_Y = 2;

// The texts before the last, in the font they are measured in: the places follow from them alone.
struct Leading {
    double font = 0;
    std::string title, state;
    bool operator==(const Leading&) const = default;
};
struct Places {
    double state = 0, time = 0;
};
// Measured in the font set now, which is the inputs' font.
Places Measure(const Leading& leading)
{
    const double state = TEXT_X + krl::string_width(leading.title).Real();
    return {state, state + krl::string_width(leading.state).Real()};
}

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
// the title and the time in the tab text colour, the saved state in the inverted highlight. The texts
// are measured again only when they or the font change.
KRL_SCRIPT(DrawHandleBarTexts)
{
    const krl::Value title = arg(0), state = arg(1), time = arg(2);
    krl::draw_set_halign(qor::align::LEFT);
    krl::draw_set_valign(qor::align::TOP);
    const krl::Value tabText = g.c_tab_text(), font = g.btn_handle()[FONT];
    krl::draw_set_colour(tabText);
    krl::draw_set_font(font);
    static qor::Remembered<Leading, Places> places;
    const Places& at = places.Get({font.Real(), title.Text(), state.Text()}, Measure);
    krl::draw_text(TEXT_X, TEXT_Y, title);
    krl::draw_set_colour(g.c_highlight_inverted());
    krl::draw_text(at.state, TEXT_Y, state);
    krl::draw_set_colour(tabText);
    krl::draw_text(at.time, TEXT_Y, time);
}
