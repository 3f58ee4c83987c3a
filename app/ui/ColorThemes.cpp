// The interface colours, set once at start-up from the theme chosen then: theme 1 dims the bright
// greys and pushes the dark ones almost to black; any other theme value gives theme 0.

#include "GameNames.h"
#include "base/Controller.h"
#include "ui/Ui.h"

namespace {

constexpr double DARK_THEME_SCALE = 0.2;

double Rgb(int red, int green, int blue) { return red + green * 256.0 + blue * 65536.0; }

// The grey of a level, the level cut to a whole number.
double Grey(double level)
{
    const int whole = static_cast<int>(level);
    return Rgb(whole, whole, whole);
}

}  // namespace

KRL_SCRIPT(UIColorsInit)
{
    // The preferences give `theme`; with none read yet it counts as 0.
    const bool known = krl::variable_instance_exists(krl::instance_find(qor::object::g, 0), "theme").Truthy();
    const bool dark = known && g.theme() == 1;
    const double scale = dark ? DARK_THEME_SCALE : 1;
    g.set_c_brightestbg(Grey(dark ? 180 : 255));
    g.set_c_brightesttext(Grey(dark ? 180 : 255));
    g.set_c_qorclosebg(Grey(dark ? 90 : 180));
    g.set_c_button_text(Grey(dark ? 130 : 180));
    g.set_c_highlight(Rgb(255, 160, 64));
    g.set_c_darkestbg(Grey(10 * scale));
    g.set_c_darkesttext(Grey(20 * scale));
    g.set_c_qorfarbg(Grey(40 * scale));
    g.set_c_qormidbg(krl::merge_colour(g.c_qorfarbg(), g.c_qorclosebg(), 0.3).Real());
    g.set_c_buttonbg(Grey(60 * scale));
    g.set_c_tab_text(Grey(5 * scale));
    g.set_c_button_mouseovertxt(g.c_highlight());
    g.set_c_highlight_inverted(Rgb(192, 6, 92));
    g.set_c_jello(Rgb(255, 255, 0));
    g.set_c_error(Rgb(255, 0, 0));
    const krl::Value statusColours = krl::ds_list_create();
    krl::ds_list_add(statusColours, g.c_button_text());
    krl::ds_list_add(statusColours, g.c_highlight());
    g.set_status_colors(statusColours.Real());
}
