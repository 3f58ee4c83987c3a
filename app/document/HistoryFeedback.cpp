// The acknowledgement of a snapshot or a restore outside the release build: a label with the
// history position that drifts right, swings about a line and fades, and a disc that blooms where
// the pointer was. Both objects animate, draw and destroy themselves.

#include <algorithm>

#include "GameNames.h"
#include "document/Document.h"
#include "base/Controller.h"

namespace {

// Spawns a label and a disc on request and then leaves both to the engine's events. Create fills
// in defaults, Step counts a frame, moves or grows the instance and sets its opacity, and Draw
// reads that state without changing it. The spawning script writes its own colours and resting
// line over the Create defaults, so those writes have to follow the creation calls. No reference
// to an instance is kept: the Step that passes the end of the lifetime destroys it, and labels
// affect one another only through the depth scan for a new one.
constexpr double FIRST_LABEL_DEPTH = -40;
// Lower depths are drawn in front, so the disc covers labels at -40 to -49; the eleventh label of
// an unbroken stack reaches -50 too.
constexpr double DISC_DEPTH = -50;
// The engine's `noone`, which `instance_find` returns once the index passes the last instance.
constexpr int NO_INSTANCE = -4;

// A label's colours and resting line come from the caller as given, of any kind.
#define QOR_FEEDBACK_LABEL_VARIABLES(X)                                                                                \
    X(x, Real)                                                                                                         \
    X(y, Real)                                                                                                         \
    X(depth, Real)                                                                                                     \
    X(spd, Real)                                                                                                       \
    X(accel, Real)                                                                                                     \
    X(finalposy, Any)                                                                                                  \
    X(lifetime, Real)                                                                                                  \
    X(deathtime, Real)                                                                                                 \
    X(framecount, Real)                                                                                                \
    X(myalpha, Real)                                                                                                   \
    X(mytext, Text)                                                                                                    \
    X(color1, Any)                                                                                                     \
    X(color2, Any)
KRL_INSTANCE(FeedbackLabel, QOR_FEEDBACK_LABEL_VARIABLES)

#define QOR_FEEDBACK_DISC_VARIABLES(X)                                                                                 \
    X(x, Real)                                                                                                         \
    X(y, Real)                                                                                                         \
    X(spd, Real)                                                                                                       \
    X(size, Real)                                                                                                      \
    X(lifetime, Real)                                                                                                  \
    X(framecount, Real)                                                                                                \
    X(myalpha, Real)                                                                                                   \
    X(color1, Any)                                                                                                     \
    X(color2, Any)
KRL_INSTANCE(FeedbackDisc, QOR_FEEDBACK_DISC_VARIABLES)

// Argument `index`, or the default when it is missing or undefined.
krl::Value Or(const krl::Value& argument, const krl::Value& fallback)
{
    // Falsy values are not replaced: an explicit 0, such as black or the left edge, is kept.
    return krl::is_undefined(argument).Truthy() ? fallback : argument;
}

// In front of every living label: one below the smallest of 0 and their depths.
double NextLabelDepth()
{
    const int object = qor::object::obj_undoredofeedback;
    // The stack starts again at -40 once every label has gone.
    if (!krl::instance_exists(object).Truthy())
        return FIRST_LABEL_DEPTH;
    double depth = 0;
    for (int n = 0;; ++n) {
        const krl::Value label = krl::instance_find(object, n);
        if (label == NO_INSTANCE)
            break;
        // With labels at -40 and -41 alive the minimum is -41 and the new one gets -42, even if
        // the -40 label has expired in between.
        depth = std::min(depth, FeedbackLabel(label).depth());
    }
    return depth - 1;
}

}  // namespace

// (x = 10, y = 90, colour1 = c_highlight, colour2 = c_darkesttext, finalposy = 60)
KRL_SCRIPT(HistoryFeedback)
{
    // The flag is tested here and not in the events, so labels already on screen finish their life
    // after it is switched off.
    if (!g.historyfeedback())
        return;
    const krl::Value colour1 = Or(arg(2), g.c_highlight());
    const krl::Value colour2 = Or(arg(3), g.c_darkesttext());
    // The depth is worked out before the new label exists, so the scan doesn't count it. Create
    // runs inside this call and sets default colours and resting line; the setters below must stay
    // after it or their values would be lost.
    FeedbackLabel label(krl::instance_create_depth(
        Or(arg(0), 10), Or(arg(1), 90), NextLabelDepth(), qor::object::obj_undoredofeedback));
    label.set_color1(colour1);
    label.set_color2(colour2);
    label.set_finalposy(Or(arg(4), 60));
    FeedbackDisc disc(krl::instance_create_depth(0, 0, DISC_DEPTH, qor::object::obj_undoredofeedbackmouse));
    disc.set_color1(colour1);
    disc.set_color2(colour2);
}

KRL_EVENT(obj_undoredofeedback, Create_0)
{
    FeedbackLabel self(krl::Self());
    self.set_spd(0);
    // Negative is upwards, as y grows down the screen. Step flips the sign when the label is on or
    // above its resting line.
    self.set_accel(-0.005);
    self.set_finalposy(60);
    self.set_lifetime(800);
    self.set_deathtime(600);
    self.set_framecount(0);
    self.set_myalpha(1);
    // The text is fixed at creation, so the history position must already be the new one when the
    // script is called; later moves don't alter older labels. Positions count from 0, the oldest
    // level.
    self.set_mytext(krl::string(g.historypos()).Text());
    self.set_color1(g.c_highlight());
    self.set_color2(g.c_darkesttext());
}

// Drifts right, swings about `finalposy` without damping, fades after `lifetime` steps over
// `deathtime` more, then goes.
KRL_EVENT(obj_undoredofeedback, Step_0)
{
    FeedbackLabel self(krl::Self());
    const double frame = self.framecount() + 1;
    self.set_framecount(frame);
    const double accel = self.accel();
    double speed = self.spd();
    const double y = self.y();
    // The pull has constant size and points at the line. From y = 90 with the line at 60, the
    // label first passes it on step 110, at 59.475, with a speed of -0.55, and so overshoots to
    // about 30 before turning back.
    speed += y > self.finalposy().Real() ? accel : -accel;
    self.set_spd(speed);
    self.set_x(self.x() + 0.4);
    self.set_y(y + speed);
    const double lifetime = self.lifetime();
    const double deathtime = self.deathtime();
    // With 800 and 600, alpha is 599/600 at frame 801, 0.5 at frame 1100 and 0 at frame 1400.
    if (frame > lifetime)
        self.set_myalpha((deathtime - frame + lifetime) / deathtime);
    // True first at frame 1401, where the alpha above has just gone below 0; the label is removed
    // in that same step.
    if (frame > lifetime + deathtime)
        krl::instance_destroy();
}

KRL_EVENT(obj_undoredofeedbackmouse, Create_0)
{
    FeedbackDisc self(krl::Self());
    self.set_spd(3);
    self.set_size(1);
    self.set_lifetime(10);
    self.set_framecount(0);
    self.set_myalpha(1);
    self.set_color1(g.c_highlight());
    self.set_color2(g.c_darkesttext());
}

// The colour passes from the first to the second over the whole life.
KRL_EVENT(obj_undoredofeedback, Draw_0)
{
    const FeedbackLabel self(krl::Self());
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    // The fraction runs from 0 to 1 across both phases: halfway at frame 700, and fully the second
    // colour at frame 1400, when the label is also fully transparent.
    krl::draw_set_colour(
        krl::merge_colour(self.color1(), self.color2(), self.framecount() / (self.lifetime() + self.deathtime())));
    krl::draw_set_halign(0);
    krl::draw_set_valign(0);
    krl::draw_set_alpha(self.myalpha());
    krl::draw_text(self.x(), self.y(), self.mytext());
    // Alpha is shared drawing state, so it is put back for whatever draws next. The font, colour
    // and alignment stay as set here.
    krl::draw_set_alpha(1);
}

// Grows 3 pixels a step and fades over its 10 steps.
KRL_EVENT(obj_undoredofeedbackmouse, Step_0)
{
    FeedbackDisc self(krl::Self());
    const double frame = self.framecount() + 1;
    self.set_framecount(frame);
    self.set_size(self.size() + self.spd());
    const double lifetime = self.lifetime();
    // At frame 5 the radius is 1 + 3 * 5 = 16 and alpha 0.5; at frame 10 they are 31 and 0. Frame
    // 11 gives -0.1, but the check below destroys the disc in that step.
    self.set_myalpha((lifetime - frame) / lifetime);
    if (frame > lifetime)
        krl::instance_destroy();
}

KRL_EVENT(obj_undoredofeedbackmouse, Draw_0)
{
    const FeedbackDisc self(krl::Self());
    krl::draw_set_colour(krl::merge_colour(self.color1(), self.color2(), self.framecount() / self.lifetime()));
    krl::draw_set_alpha(self.myalpha());
    // The last argument turns the outline off, which gives a filled disc.
    krl::draw_circle(self.x(), self.y(), self.size(), false);
    krl::draw_set_alpha(1);
}
