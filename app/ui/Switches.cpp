// A switch: a button that cycles through its captions. All its states are rendered once, here, into
// one sprite: an empty frame 0, then each state's normal and mouse-over frames.

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/TextAlignment.h"
#include "ui/ButtonStyle.h"
#include "ui/ButtonVariables.h"
#include "ui/Ui.h"
#include "ui/kernels/ButtonRules.h"

namespace {

using namespace qor::ui::style;
// A definition's captions start at element 2. SWITCH is the button type whose mouse-over frames
// get a highlight strip.
constexpr int FIRST_CAPTION = 2, SWITCH = 9;

// The surface's whole area as a one-frame sprite, background kept, origin at the top left.
krl::Value Cut(const krl::Value& surface, double width, double height)
{
    return krl::sprite_create_from_surface(surface, 0, 0, width, height, false, false, 0, 0);
}

// A caption that is not a string is taken as a sprite: its subimage is drawn at half the width and
// the colour is not used. A string ignores subimage, and its horizontal alignment is the one set
// by the caller.
void CaptionOf(const krl::Value& caption, int subimage, const qor::ui::ButtonBox& box, bool centred, double colour)
{
    if (!krl::is_string(caption).Truthy()) {
        krl::draw_sprite(caption, subimage, box.width / 2, box.textY);
        return;
    }
    krl::draw_set_colour(colour);
    krl::draw_text(box.textX, box.textY, caption);
}

}  // namespace

// (x, y, width, definition, script, type, state, tooltip = -1, padded = -1) -> [width, instance]
KRL_SCRIPT(CreateSwitch)
{
    const krl::Value definition = arg(3), script = arg(4), type = arg(5);
    // An omitted tooltip becomes -1, the value that means no tooltip text.
    const krl::Value tooltip = krl::is_undefined(arg(7)).Truthy() ? krl::Value(-1) : arg(7);
    const bool padded = !krl::is_undefined(arg(8)).Truthy() && arg(8).Truthy();
    const krl::Value style = g.btns()[type];
    // A definition of five elements has three states.
    const int states = definition.ArrayLength() - FIRST_CAPTION;
    // With no caption there would be no frames to render, and reading the first caption below
    // would go past the end of the array.
    if (states < 1) {
        krl::show_error("CreateSwitch: a switch definition needs a caption, it has "
                + krl::string(definition.ArrayLength()).Text() + " elements",
            true);
        return;
    }
    const bool centred = style[ALIGN] == 1, tabShape = style[TAB_SHAPE].Truthy();
    krl::draw_set_halign(style[ALIGN]);
    krl::draw_set_font(style[FONT]);
    krl::draw_set_valign(qor::align::TOP);
    const qor::ui::SizeStyle sizes{type.Int(), style[HEIGHT].Real(), centred, style[RIGHT].Truthy()};
    const qor::ui::Margins margins{g.btn_border(), g.btn_topmargin(), g.btn_popup_topmargin(), g.margin()};
    qor::ui::ButtonBox box = qor::ui::SwitchSize(sizes, margins, arg(0).Real(), arg(2).Real(), padded);
    // The depth is the current context layer, so a switch made for a popup lies on that popup's
    // layer.
    const krl::Value instance = krl::instance_create_depth(box.x, arg(1), g.contextlayer(), qor::object::obj_button);
    qor::ui::Button self(instance);

    krl::Value surface = krl::CallScript(SurfaceCreate, box.width, box.height);
    krl::surface_set_target(surface);
    krl::draw_clear_alpha(0, 0);
    // This empty frame 0 is the sprite that all the later frames are merged into, so it has to
    // exist before the loop.
    const krl::Value sprite = Cut(surface, box.width, box.height);
    krl::surface_reset_target();
    krl::CallScript(SurfaceFree, surface);
    // State n adds frames 2n + 1 (normal) and 2n + 2 (mouse-over): state 0 has frames 1 and 2,
    // state 2 has 5 and 6.
    for (int n = 0; n < states; ++n) {
        const krl::Value caption = definition[FIRST_CAPTION + n];
        // A sprite caption sits at the top margin; only text captions take the centred style's line.
        qor::ui::ButtonBox place = box;
        if (!krl::is_string(caption).Truthy())
            place.textY = padded && type == 1 ? margins.tab : margins.top;
        krl::draw_set_valign(qor::align::TOP);
        surface = krl::CallScript(SurfaceCreate, box.width, box.height);
        krl::surface_set_target(surface);
        krl::draw_set_colour(style[BACKGROUND]);
        qor::ui::DrawButtonBody(box.width, box.height, tabShape);
        CaptionOf(caption, 0, place, centred, style[TEXT].Real());
        const krl::Value normal = Cut(surface, box.width, box.height);
        // The normal frame is already cut, so the body is drawn over it to cover its caption
        // before the mouse-over caption goes on the same surface.
        krl::draw_set_colour(style[BACKGROUND]);
        qor::ui::DrawButtonBody(box.width, box.height, tabShape);
        // The strip lies on the left edge of the mouse-over frame only, and tab-shaped buttons go
        // without it.
        if (!tabShape && type == SWITCH) {
            krl::draw_set_colour(g.c_highlight());
            krl::draw_rectangle(0, 0, 1, box.height, false);
        }
        CaptionOf(caption, 1, place, centred, g.c_button_mouseovertxt());
        const krl::Value over = Cut(surface, box.width, box.height);
        // The surface stops being the drawing target before it is freed, and both frames were cut
        // from it by then.
        krl::surface_reset_target();
        krl::CallScript(SurfaceFree, surface);
        // The merge appends, so normal has to come before over to keep the frame numbering. It
        // copies the frames, which is why each temporary sprite is deleted afterwards.
        for (const krl::Value& frame : {normal, over}) {
            krl::sprite_merge(sprite, frame);
            krl::sprite_delete(frame);
        }
    }
    self.set_sprite_index(sprite.Real());
    // Without this the runtime would play the states as an animation.
    self.set_image_speed(0);
    // Frame 1 is the first state's normal picture; frame 0 would show nothing.
    self.set_image_index(1);
    self.set_myscript(script);
    self.set_text(definition[FIRST_CAPTION]);
    self.set_canbeactive(style[ACTIVE].Truthy());
    self.set_type(type.Real());
    self.set_counter(qor::ui::SwitchFirstState(arg(6).Real(), states));
    self.set_maxcount(states);
    self.set_tooltip(tooltip);
    krl::Value made = krl::Value::Array();
    // Writing element 1 first gives the array its full length at once; the caller still reads the
    // width at 0 and the instance at 1.
    made.SetAt(1, instance);
    made.SetAt(0, box.width);
    result = made;
}
