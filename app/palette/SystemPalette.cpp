// The emphasis multipliers and the edit values of the selected system-palette colour.

#include "palette/Palette.h"
#include "palette/kernels/Emphasis.h"
#include "base/Controller.h"
#include "base/Table.h"

// Row 4 red + 2 green + blue: the multipliers of the red, green and blue channel
// (qor::palette::EmphasisFactors).
KRL_SCRIPT(EmphasisMultipliers)
{
    g.set_eM(qor::TableOf(qor::palette::EMPHASIS_VALUES, [](int emphasis) {
        const qor::palette::ChannelFactors factors = qor::palette::EmphasisFactors(emphasis);
        return krl::Value::Array({factors.red, factors.green, factors.blue});
    }));
}

KRL_SCRIPT(PaletteInitSyspal)
{
    const krl::Value colour = g.nespalettefile(g.syspal_selected()).Int();
    g.set_syspal_hue(krl::color_get_hue(colour).Real() / 255);
    g.set_syspal_saturation(krl::color_get_saturation(colour).Real() / 255);
    g.set_syspal_value(krl::color_get_value(colour).Real() / 255);
    g.set_syspal_red(krl::color_get_red(colour).Real());
    g.set_syspal_green(krl::color_get_green(colour).Real());
    g.set_syspal_blue(krl::color_get_blue(colour).Real());
}

// (fromrgb = true): the edited colour from its RGB view (true) or its HSV view (false), the other
// view following; either way the colour is stored at the selected entry.
KRL_SCRIPT(PaletteUpdateSyspal)
{
    const krl::Value flag = arg(0);
    const bool fromRgb = krl::is_undefined(flag).Truthy() || flag.Truthy();
    const auto rgb = [] {
        return krl::make_color_rgb(
            krl::ToInt(g.syspal_red()), krl::ToInt(g.syspal_green()), krl::ToInt(g.syspal_blue()));
    };
    if (fromRgb) {
        const krl::Value colour = rgb();
        g.set_syspal_hue(krl::color_get_hue(colour).Real() / 255);
        g.set_syspal_saturation(krl::color_get_saturation(colour).Real() / 255);
        g.set_syspal_value(krl::color_get_value(colour).Real() / 255);
    } else {
        const krl::Value colour
            = krl::make_color_hsv(g.syspal_hue() * 255, g.syspal_saturation() * 255, g.syspal_value() * 255);
        g.set_syspal_red(krl::color_get_red(colour).Real());
        g.set_syspal_green(krl::color_get_green(colour).Real());
        g.set_syspal_blue(krl::color_get_blue(colour).Real());
    }
    g.set_nespalettefile(g.syspal_selected(), rgb());
}
