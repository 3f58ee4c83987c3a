// The acknowledgement of a snapshot or a restore outside the release build: a label with the
// history position that drifts right, swings about a line and fades, and a disc that blooms where
// the pointer was. Both objects animate and destroy themselves; their drawing comes with the
// interface's drawing.

#include <algorithm>

#include "GameNames.h"
#include "document/Document.h"
#include "shell/Controller.h"

namespace {

constexpr double FIRST_LABEL_DEPTH = -40;
constexpr double DISC_DEPTH = -50;
constexpr int NO_INSTANCE = -4;

// The instance running the event, as a value whose members are its variables, its position and
// depth among them.
krl::Value Self() { return krl::Value(static_cast<double>(krl::CurrentSelf()->id)); }

// Argument `index`, or the default when it is missing or undefined.
krl::Value Or(const krl::Value& argument, const krl::Value& fallback)
{
    return krl::is_undefined(argument).Truthy() ? fallback : argument;
}

// In front of every living label: one below the smallest of 0 and their depths.
double NextLabelDepth()
{
    const int object = qor::object::obj_undoredofeedback;
    if (!krl::instance_exists(object).Truthy())
        return FIRST_LABEL_DEPTH;
    double depth = 0;
    for (int n = 0;; ++n) {
        const krl::Value label = krl::instance_find(object, n);
        if (label == NO_INSTANCE)
            break;
        depth = std::min(depth, label.Member(krl::Field<"depth">).Real());
    }
    return depth - 1;
}

}  // namespace

// (x = 10, y = 90, colour1 = c_highlight, colour2 = c_darkesttext, finalposy = 60)
KRL_SCRIPT(HistoryFeedback)
{
    if (!g.historyfeedback())
        return;
    const krl::Value colour1 = Or(arg(2), g.c_highlight());
    const krl::Value colour2 = Or(arg(3), g.c_darkesttext());
    const krl::Value label = krl::instance_create_depth(
        Or(arg(0), 10), Or(arg(1), 90), NextLabelDepth(), qor::object::obj_undoredofeedback);
    label.SetMember("color1", colour1);
    label.SetMember("color2", colour2);
    label.SetMember("finalposy", Or(arg(4), 60));
    const krl::Value disc = krl::instance_create_depth(0, 0, DISC_DEPTH, qor::object::obj_undoredofeedbackmouse);
    disc.SetMember("color1", colour1);
    disc.SetMember("color2", colour2);
}

KRL_EVENT(obj_undoredofeedback, Create_0)
{
    const krl::Value self = Self();
    self.SetMember("spd", 0);
    self.SetMember("accel", -0.005);
    self.SetMember("finalposy", 60);
    self.SetMember("lifetime", 800);
    self.SetMember("deathtime", 600);
    self.SetMember("framecount", 0);
    self.SetMember("myalpha", 1);
    self.SetMember("mytext", krl::string(g.historypos()));
    self.SetMember("color1", g.c_highlight());
    self.SetMember("color2", g.c_darkesttext());
}

// Drifts right, swings about `finalposy` without damping, fades after `lifetime` steps over
// `deathtime` more, then goes.
KRL_EVENT(obj_undoredofeedback, Step_0)
{
    const krl::Value self = Self();
    const double frame = self.Member("framecount").Real() + 1;
    self.SetMember("framecount", frame);
    const double accel = self.Member("accel").Real();
    double speed = self.Member("spd").Real();
    const double y = self.Member(krl::Field<"y">).Real();
    speed += y > self.Member("finalposy").Real() ? accel : -accel;
    self.SetMember("spd", speed);
    self.SetMember(krl::Field<"x">, self.Member(krl::Field<"x">).Real() + 0.4);
    self.SetMember(krl::Field<"y">, y + speed);
    const double lifetime = self.Member("lifetime").Real();
    const double deathtime = self.Member("deathtime").Real();
    if (frame > lifetime)
        self.SetMember("myalpha", (deathtime - frame + lifetime) / deathtime);
    if (frame > lifetime + deathtime)
        krl::instance_destroy();
}

KRL_EVENT(obj_undoredofeedbackmouse, Create_0)
{
    const krl::Value self = Self();
    self.SetMember("spd", 3);
    self.SetMember("size", 1);
    self.SetMember("lifetime", 10);
    self.SetMember("framecount", 0);
    self.SetMember("myalpha", 1);
    self.SetMember("color1", g.c_highlight());
    self.SetMember("color2", g.c_darkesttext());
}

// Grows 3 pixels a step and fades over its 10 steps.
KRL_EVENT(obj_undoredofeedbackmouse, Step_0)
{
    const krl::Value self = Self();
    const double frame = self.Member("framecount").Real() + 1;
    self.SetMember("framecount", frame);
    self.SetMember("size", self.Member("size").Real() + self.Member("spd").Real());
    const double lifetime = self.Member("lifetime").Real();
    self.SetMember("myalpha", (lifetime - frame) / lifetime);
    if (frame > lifetime)
        krl::instance_destroy();
}
