// The palette module's entry and step: a drag on one of the six bars sets a channel of the selected system
// colour, the other colour model follows, and the whole drag is one undo level.

#include "libraries/Libraries.h"
#include "palette/Palette.h"
#include "palette/kernels/PanelModel.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

namespace palette = qor::palette;

enum Bar { HUE, SATURATION, VALUE, RED, GREEN, BLUE };

palette::BarGeometry Bars()
{
    return {{g.rgb_bar_H_l(), g.rgb_bar_S_l(), g.rgb_bar_V_l(), g.rgb_bar_R_l(), g.rgb_bar_G_l(), g.rgb_bar_B_l()},
        g.rgb_bar_w(), g.rgb_bar_h(), g.workspace_y()};
}

// Returns whether the channel was one of red, green and blue.
bool SetChannel(int bar, double value)
{
    const double fraction = value / palette::BAR_TOP_VALUE;
    switch (bar) {
    case HUE:
        g.set_syspal_hue(fraction);
        return false;
    case SATURATION:
        g.set_syspal_saturation(fraction);
        return false;
    case VALUE:
        g.set_syspal_value(fraction);
        return false;
    case RED:
        g.set_syspal_red(value);
        break;
    case GREEN:
        g.set_syspal_green(value);
        break;
    default:
        g.set_syspal_blue(value);
        break;
    }
    return true;
}

}  // namespace

// The module's views show the background pattern table; its widgets are the library panel's.
KRL_SCRIPT(ModulePalInit)
{
    g.set_active_chr(g.bgbank());
    krl::CallScript(GenericModuleInit);
    qor::CreateLibraryWidgets();
}

KRL_SCRIPT(ModulePalStep)
{
    if (g.contextlayer() != 0)
        return;
    if (g.librariestoggle()) {
        krl::CallScript(LibraryStep);
        return;
    }
    if (!krl::Global<"MouseCheckL">().Truthy())
        return;
    const double mouseY = krl::device_mouse_y(0).Real();
    const int bar = palette::BarAt(krl::device_mouse_x(0).Real(), mouseY, Bars());
    if (bar < 0)
        return;
    const bool fromRgb = SetChannel(bar, palette::BarValue(mouseY, g.workspace_y()));
    krl::CallScript(PaletteUpdateSyspal, fromRgb);
    g.set_savenextrelease(true);
    krl::CallScript(SurfUpdateAll);
}
