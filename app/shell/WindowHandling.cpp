// The editor's own window handling: minimise once the button is up, dragging the window by its
// title bar in desktop pixels, maximising to the largest zoom, the exit with its question, and the
// frame rate for the coming frames.

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/Throttle.h"

namespace {

// The window command that minimises a window.
constexpr int MINIMISE = 0xF020;
constexpr int FRAMES_PER_SECOND = 0;

bool GlobalTrue(const krl::Value& value) { return value.Truthy(); }

void EndCleanly()
{
    krl::CallScript(CrashHandler, false);
    g.set_qorunsaved(false);
    g.set_propergameend(true);
    krl::game_end();
}

}  // namespace

KRL_SCRIPT(QorThrottle)
{
    const qor::shell::ThrottleState state{
        .focused = krl::window_has_focus().Truthy(),
        .inputBoxOpen = krl::instance_exists(qor::object::obj_input_box).Truthy(),
        .flicker = g.flickermode() != 0,
        .animation = g.namanim(),
        .buttonOrKeyHeld = GlobalTrue(krl::Global<"MouseCheckL">()) || GlobalTrue(krl::Global<"MouseCheckR">())
            || krl::keyboard_check(qor::key::ANY).Truthy(),
        .mouseIdle = g.mouseidle(),
    };
    const qor::shell::FrameRates rates{g.qorspeed(), g.qorspeedturbo(), g.qorspeedidle(), g.qorspeedoutoffocus()};
    krl::game_set_speed(qor::shell::ThrottleRate(state, rates), FRAMES_PER_SECOND);
}

// (): whether it minimised the window now; a request waits for the left button's release.
KRL_SCRIPT(QorMinimize)
{
    result = false;
    if (!g.bufferminimize() || GlobalTrue(krl::Global<"MouseCheckL">()))
        return;
    krl::window_command_run(MINIMISE);
    g.set_bufferminimize(false);
    result = true;
}

// (): whether it moved the window now. The offset is taken in desktop pixels, so the window follows
// the pointer even outside it.
KRL_SCRIPT(QorDrag)
{
    result = false;
    if (g.popup())
        return;
    const double x = krl::device_mouse_x(0).Real();
    const double y = krl::device_mouse_y(0).Real();
    if (x >= 0 && y >= 0 && x <= g.handleright() && y <= g.handle_height()
        && GlobalTrue(krl::Global<"MouseCheckPressL">())) {
        g.set_dragging(true);
        g.set_offsetx(krl::window_get_x().Real() - krl::display_mouse_get_x().Real());
        g.set_offsety(krl::window_get_y().Real() - krl::display_mouse_get_y().Real());
    }
    if (g.dragging() && GlobalTrue(krl::Global<"MouseCheckReleaseL">()))
        g.set_settingssave(true);
    if (!GlobalTrue(krl::Global<"MouseCheckL">()))
        g.set_dragging(false);
    if (g.dragging()) {
        krl::window_set_position(
            krl::display_mouse_get_x().Real() + g.offsetx(), krl::display_mouse_get_y().Real() + g.offsety());
        g.set_idex(krl::window_get_x().Real());
        g.set_idey(krl::window_get_y().Real());
        result = true;
    }
}

// (ignored): the mouse counts as idle once it has rested, with no button held, past the idle time.
KRL_SCRIPT(MouseActivity)
{
    g.set_mouseidle(false);
    const bool still = krl::device_mouse_x(0).Real() == g.lastmouse_x()
        && krl::device_mouse_y(0).Real() == g.lastmouse_y() && !GlobalTrue(krl::Global<"MouseCheckL">())
        && !GlobalTrue(krl::Global<"MouseCheckR">());
    if (!still) {
        g.set_mouseidletimer(0);
        return;
    }
    g.set_mouseidletimer(g.mouseidletimer() + g.softdelta());
    if (g.mouseidletimer() > g.mouseidlemaxtime())
        g.set_mouseidle(true);
}

KRL_SCRIPT(BtScrMinimize) { g.set_bufferminimize(true); }

KRL_SCRIPT(BtScrMaximize)
{
    krl::With(qor::object::g, [] {
        krl::CallScript(LimitZoom);
        g.set_zoom(g.zoommax());
        krl::CallScript(ScreenConfig, true);
        krl::CallScript(SurfUpdateAll);
    });
}

// (): the exit, asked about first when there are unsaved changes.
KRL_SCRIPT(BtScrFileExit)
{
    g.set_confirmscr(krl::asset_get_index("BtScrConfirmExit"));
    if (g.qorunsaved())
        krl::CallScript(CreatePopup, qor::object::obj_popup_confirm);
    else
        EndCleanly();
}

KRL_SCRIPT(BtScrConfirmExit)
{
    krl::CallScript(BtScrCancel);
    EndCleanly();
}
