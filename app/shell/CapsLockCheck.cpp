// The caps-lock probe: a synthesised A types "A" only with Caps Lock on, so the probe presses it and
// reads the typed text two steps later, when the window's messages have reached it; after that the
// Caps Lock key flips the answer. No room of the program places it.

#include "GameNames.h"
#include "base/Controller.h"
#include "shell/kernels/KeyCodes.h"
#include "shell/kernels/TextAlignment.h"

namespace {

#define QOR_CAPS_LOCK_CHECK_VARIABLES(X) X(caps, Text)
KRL_INSTANCE(CapsLockCheck, QOR_CAPS_LOCK_CHECK_VARIABLES)

}  // namespace

KRL_EVENT(obj_caps_lock_check, Create_0)
{
    CapsLockCheck(krl::Self()).set_caps("checking...");
    krl::alarm_set(0, 1);
}

// Text typed and not yet taken is lost with the probe's.
KRL_EVENT(obj_caps_lock_check, Alarm_0)
{
    krl::SetBuiltinGlobal<"keyboard_string">("");
    krl::keyboard_key_press(qor::key::A);
    krl::keyboard_key_release(qor::key::A);
    krl::alarm_set(1, 2);
}

KRL_EVENT(obj_caps_lock_check, Alarm_1)
{
    CapsLockCheck(krl::Self()).set_caps(krl::BuiltinGlobal<"keyboard_string">() == krl::Value("A") ? "on" : "off");
}

KRL_EVENT(obj_caps_lock_check, Step_0)
{
    CapsLockCheck probe(krl::Self());
    if (krl::keyboard_check_pressed(qor::key::CAPS_LOCK).Truthy())
        probe.set_caps(probe.caps() == "on" ? "off" : "on");
}

// In the middle of the editor's surface, which is the room's size.
KRL_EVENT(obj_caps_lock_check, Draw_0)
{
    krl::draw_set_colour(g.c_darkesttext());
    krl::draw_set_halign(qor::align::CENTRE);
    krl::draw_text(g.idewidth() / 2, g.ideheight() / 2 + 24, "Caps Lock is " + CapsLockCheck(krl::Self()).caps());
    krl::draw_set_halign(qor::align::LEFT);
}
