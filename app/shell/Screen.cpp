// The screen's set-up: the virtual surface the whole interface is drawn on, the window sized to it
// at the interface zoom, the editor room's view, and where the window is remembered. A change of the
// zoom reaches the GUI layer at once, the window's size one step later (Alarm 0) and its centring
// one step after that (Alarm 1).

#include "GameNames.h"
#include "palette/Palette.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/Window.h"

namespace {

constexpr int SIZE_ALARM = 0;
constexpr int CENTRE_ALARM = 1;
constexpr int NO_CURSOR = -1;
constexpr int FRAMES_PER_SECOND = 0;

}  // namespace

KRL_SCRIPT(ScreenInit)
{
    g.set_virtualappsurf(krl::CallScript(SurfaceCreate, g.idewidth(), g.ideheight()).Int());
    krl::display_reset(0, false);
    krl::CallScript(ScreenConfig, true);
    krl::window_set_cursor(NO_CURSOR);
    krl::gpu_set_texfilter(false);
    krl::gpu_set_blendenable(true);
    krl::gpu_set_alphatestenable(false);
    krl::gpu_set_alphatestref(0);
    krl::application_surface_draw_enable(false);
#define QOR_INIT_SWAP_SHADER(init, set, reset, shader, ...) krl::CallScript(init, shader);
    QOR_SWAP_SHADERS(QOR_INIT_SWAP_SHADER)
#undef QOR_INIT_SWAP_SHADER
}

// (centre): the zoom applied to the GUI layer now, to the window's size next step; centred two steps
// on, or else put at the remembered place at once. Runs on the controller, whose alarms these are.
KRL_SCRIPT(ScreenConfig)
{
    const bool centre = arg(0).Truthy();
    krl::With(qor::object::g, [centre] {
        krl::CallScript(AnalyzeMultiMonitors);
        krl::display_set_gui_size(g.idewidth() * g.zoom(), g.ideheight() * g.zoom());
        krl::alarm_set(SIZE_ALARM, 1);
        if (centre)
            krl::alarm_set(CENTRE_ALARM, 2);
        else
            krl::window_set_position(g.idex(), g.idey());
    });
}

// (): on which side of the main display the mouse is, for the position Alarm 1 remembers.
KRL_SCRIPT(AnalyzeMultiMonitors)
{
    g.set_dualmonitorx(qor::shell::MonitorSide(krl::display_mouse_get_x().Real(), krl::display_get_width().Real()));
    g.set_dualmonitory(qor::shell::MonitorSide(krl::display_mouse_get_y().Real(), krl::display_get_height().Real()));
}

KRL_SCRIPT(InitRoomViewSize)
{
    krl::camera_set_view_size(krl::view_get_camera(0), g.idewidth(), g.ideheight());
    krl::view_set_wport(0, g.idewidth());
    krl::view_set_hport(0, g.ideheight());
    krl::game_set_speed(g.qorspeed(), FRAMES_PER_SECOND);
    krl::layer_set_visible(krl::layer_get_id("bgtiles"), false);
}

KRL_ROOM_CODE(rm_editor, Create)
{
    krl::CallScript(InitRoomViewSize);
    const krl::Value background = krl::layer_background_get_id(krl::layer_get_id("UIbgcolor"));
    krl::layer_background_blend(background, g.c_qorfarbg());
}

KRL_EVENT(g, Alarm_0) { krl::window_set_size(g.idewidth() * g.zoom(), g.ideheight() * g.zoom()); }

// The window centred on the main display; the position remembered is that moved one display
// towards the side the mouse was on, and the preferences keep it.
KRL_EVENT(g, Alarm_1)
{
    krl::window_center();
    const auto remembered = qor::shell::RememberedPosition;
    g.set_idex(remembered(
        krl::window_get_x().Real(), krl::window_get_width().Real(), g.dualmonitorx(), krl::display_get_width().Real()));
    g.set_idey(remembered(krl::window_get_y().Real(), krl::window_get_height().Real(), g.dualmonitory(),
        krl::display_get_height().Real()));
    g.set_settingssave(true);
    krl::draw_clear_alpha(0, 0);
}
