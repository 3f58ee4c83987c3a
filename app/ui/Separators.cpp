// A plain bar dividing groups of a module's buttons. Its rectangle is worked out once, in its first
// Step, so nothing is drawn before then; its colour is the theme's at its creation.

#include <cmath>

#include "GameNames.h"
#include "base/Controller.h"
#include "ui/Ui.h"
#include "ui/kernels/ButtonRules.h"

namespace {

// One row per instance variable, with its name and type. KRL_INSTANCE makes the Separator's
// getters and setters from the rows, so a new variable needs only a new row here.
#define QOR_SEPARATOR_VARIABLES(X)                                                                                     \
    X(x, Real)                                                                                                         \
    X(y, Real)                                                                                                         \
    X(space, Real)                                                                                                     \
    X(w, Real)                                                                                                         \
    X(h, Real)                                                                                                         \
    X(c, Real)                                                                                                         \
    X(left, Real)                                                                                                      \
    X(top, Real)                                                                                                       \
    X(right, Real)                                                                                                     \
    X(bot, Real)                                                                                                       \
    X(initialized, Bool)
KRL_INSTANCE(Separator, QOR_SEPARATOR_VARIABLES)

krl::Value Or(const krl::Value& argument, const krl::Value& fallback)
{
    // Only an undefined argument takes the fallback; a passed 0 is kept as it is.
    return krl::is_undefined(argument).Truthy() ? fallback : argument;
}

}  // namespace

// (x, y, gap, height = margin x 2, width = generic_btn_w, depth = 0)
KRL_SCRIPT(Separate)
{
    const double height = Or(arg(3), g.margin() * 2).Real(), width = Or(arg(4), g.generic_btn_w()).Real();
    // The Create event runs inside this call and fills in its defaults, so the setters must come
    // after it or their values would be overwritten. The first Step has not run yet and will use
    // them.
    Separator bar(krl::instance_create_depth(arg(0), arg(1), Or(arg(5), 0), qor::object::obj_separator));
    // The gap has no fallback, unlike the size and the depth. All three measures are cut to whole
    // pixels: 4.7 becomes 4.
    bar.set_space(std::floor(arg(2).Real()));
    bar.set_w(std::floor(width));
    bar.set_h(std::floor(height));
}

KRL_EVENT(obj_separator, Create_0)
{
    Separator self(krl::Self());
    self.set_w(g.generic_btn_w());
    // A bar created without Separate keeps this height of one margin, half of Separate's fallback.
    self.set_h(g.margin());
    self.set_c(g.c_brightestbg());
    self.set_top(0);
    self.set_bot(0);
    self.set_space(0);
    // left and right get no value here, so Draw must not read them until the first Step has set
    // this flag.
    self.set_initialized(false);
}

KRL_EVENT(obj_separator, Step_0)
{
    Separator self(krl::Self());
    // Once the rectangle is set, later changes to x, y, space, w or h no longer move the bar.
    if (self.initialized())
        return;
    const qor::ui::Bar bar = qor::ui::SeparatorBar(self.x(), self.y(), self.space(), self.w(), self.h());
    self.set_top(bar.top);
    self.set_bot(bar.bottom);
    self.set_left(bar.left);
    self.set_right(bar.right);
    self.set_initialized(true);
}

KRL_EVENT(obj_separator, Draw_0)
{
    Separator self(krl::Self());
    // Covers a Draw that comes before the instance's first Step.
    if (!self.initialized())
        return;
    krl::draw_set_colour(self.c());
    krl::draw_rectangle(self.left(), self.top(), self.right(), self.bot(), false);
}
