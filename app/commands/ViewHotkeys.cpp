// The view keys: wheel zoom of the nametable and CHR views, the grid, the theme, maximising and the
// UI scale, the PNG exports, and the two debug keys of builds that are not public.

#include <algorithm>
#include <cmath>

#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "commands/kernels/HotkeyModel.h"
#include "commands/kernels/ToggleModel.h"
#include "document/Tools.h"
#include "shell/kernels/KeyCodes.h"

namespace {

namespace key = qor::key;
using qor::commands::Zoom;

constexpr double GIF_FORCED_END = 200;

bool Held(int code) { return krl::keyboard_check(code).Truthy(); }
bool Pressed(int code) { return krl::keyboard_check_pressed(code).Truthy(); }

qor::commands::WheelActions Wheel()
{
    return qor::commands::WheelZooms({g.mousecontext(), Held(key::SHIFT), Held(key::CTRL), g.stampdragging(),
        g.oamtileplacing(), krl::mouse_wheel_up().Truthy(), krl::mouse_wheel_down().Truthy()});
}

}  // namespace

// (): always false; the nametable view zooms under the mouse.
KRL_SCRIPT(HKNAMZoom)
{
    const Zoom zoom = Wheel().nametable;
    if (zoom == Zoom::In)
        krl::CallScript(NamZoomIn);
    else if (zoom == Zoom::Out)
        krl::CallScript(NamZoomOut);
    result = false;
}

// (): the zoom script's answer; false without a wheel over the CHR view; nothing when a drag, a
// placing or Ctrl stops it.
KRL_SCRIPT(HKCHRZoom)
{
    const qor::commands::WheelActions wheel = Wheel();
    result = krl::Value();
    if (!wheel.chrAnswers)
        return;
    if (wheel.chr == Zoom::In)
        result = krl::CallScript(ChrZoomIn);
    else if (wheel.chr == Zoom::Out)
        result = krl::CallScript(ChrZoomOut);
    else
        result = false;
}

KRL_SCRIPT(HKGrid)
{
    result = false;
    if (!Pressed(key::G) || krl::CallScript(Writing).Truthy())
        return;
    krl::CallScript(BtScrGrid);
    result = true;
}

// (): nothing, so the chain always goes on; the theme is saved at once.
KRL_SCRIPT(HKMaximize)
{
    result = krl::Value();
    const qor::commands::MaximizeActions actions = qor::commands::MaximizeKeys(
        {Pressed(key::F8), Pressed(key::F4), Held(key::CTRL), Pressed(key::NUM_MINUS), Pressed(key::NUM_PLUS)});
    if (actions.toggleTheme) {
        const krl::Value theme = g.theme();
        const bool zero = krl::is_real(theme).Truthy() && theme.Real() == 0;
        g.set_theme(krl::Value(qor::commands::NextTheme(zero ? 0 : 1)));
        krl::CallScript(SettingsSave);
    }
    if (actions.maximize) {
        krl::CallScript(BtScrMaximize);
        if (actions.resetMonitor) {
            g.set_dualmonitorx(0);
            g.set_dualmonitory(0);
        }
    }
    if (actions.smallerUi)
        krl::CallScript(BtScrZoomOut);
    if (actions.biggerUi)
        krl::CallScript(BtScrZoomIn);
}

KRL_SCRIPT(HKDebugMode)
{
    result = false;
    if (g.public_() || !Pressed(key::F1))
        return;
    g.set_debug(!g.debug());
    result = true;
}

KRL_SCRIPT(HKScreenshot)
{
    const qor::commands::ScreenshotActions actions
        = qor::commands::ScreenshotKeys(Pressed(key::F12), Pressed(key::F11), Pressed(key::F10));
    if (actions.canvas)
        krl::CallScript(BtScrPngExport);
    if (actions.ui)
        krl::CallScript(BtScrPngExportUI);
    if (actions.chr)
        krl::CallScript(BtScrPngExportCHR);
    result = actions.handled;
}

// F6 starts a capture of the nametable animation from nametable 0, or makes a running one end at
// its next frame.
KRL_SCRIPT(HKGIFCapture)
{
    result = false;
    if (g.public_() || !Pressed(key::F6))
        return;
    if (g.gifimgrecord()) {
        krl::CallScript(log, "stop recording gif");
        g.set_gifimgcounter(GIF_FORCED_END);
    } else {
        g.set_gifimgrecord(true);
        g.set_namanim(true);
        krl::CallScript(BtScrNamSwitch, true);
        krl::CallScript(log, "start recording gif");
    }
    result = true;
}

// Registered but bound to no key: arrow panning of the nametable view with key repeat.
KRL_SCRIPT(HKNAMPan)
{
    const int zoom = krl::ToInt(g.viewz());
    qor::commands::PanState state{g.viewxsub(), g.viewysub(), g.repeatcounter()};
    const qor::commands::PanInput input{{Held(key::DOWN), Held(key::UP), Held(key::LEFT), Held(key::RIGHT)},
        Held(key::SHIFT), g.repeatmax(), g.viewz(), g.viewxmax(zoom).Real(), g.viewymax(zoom).Real()};
    const bool acted = qor::commands::PanRepeat(state, input);
    g.set_viewxsub(state.xsub);
    g.set_viewysub(state.ysub);
    g.set_repeatcounter(state.repeatcounter);
    result = acted;
}

// Registered but bound to no key: I and O step the UI scale within what the display holds.
KRL_SCRIPT(HKUIZoom)
{
    result = false;
    if (Pressed(key::I) && g.zoom() > 1) {
        g.set_zoom(g.zoom() - 1);
    } else if (Pressed(key::O)) {
        const double limit = std::max(1.0, std::floor(krl::display_get_width().Real() / g.idewidth()));
        if (g.zoom() >= limit)
            return;
        g.set_zoom(g.zoom() + 1);
    } else {
        return;
    }
    krl::CallScript(ScreenConfig, 1);
    result = true;
}

// Registered but bound to no key: F4 belongs to maximising.
KRL_SCRIPT(HKFullscreen)
{
    result = false;
    if (!Pressed(key::F4))
        return;
    krl::CallScript(BtScrToggleFullscreen);
    result = true;
}
