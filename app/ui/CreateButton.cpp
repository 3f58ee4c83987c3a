// A button's look, rendered once when it is made: three frames (normal, under the mouse, active)
// drawn over each other on one scratch surface and cut out into one sprite that belongs to it.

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
constexpr int TOPBAR = 0, TAB = 1, DROPDOWN = 3, POPUP = 4, REGULAR = 8;
// The share of the caption's own colour that is left when it is mixed into the button background:
// from grey 60 towards grey 180 it gives 60 + 0.35 * 120 = 102.
constexpr double DIMMED = 0.35;

// Only an undefined argument takes the fallback; a 0 or false that was passed is kept.
krl::Value Or(const krl::Value& argument, const krl::Value& fallback)
{
    return krl::is_undefined(argument).Truthy() ? fallback : argument;
}

}  // namespace

// (state = 0, caption, script, type, width, height, text x, text y, background, text colour, tab shape,
// highlight) -> a one-frame sprite of the whole scratch surface
KRL_SCRIPT(DrawBtnFrame)
{
    const int state = Or(arg(0), 0).Int();
    const krl::Value caption = arg(1), script = arg(2);
    const int type = arg(3).Int();
    const double width = arg(4).Real(), height = arg(5).Real(), tx = arg(6).Real(), ty = arg(7).Real();
    const bool tabShape = arg(10).Truthy();
    const krl::Value highlight = arg(11);
    // A string caption is drawn as text on a button body. Any other caption is a sprite number,
    // and that sprite's own frame for the state is drawn without a body.
    if (krl::is_string(caption).Truthy()) {
        krl::draw_set_colour(state == 2 ? (type == TOPBAR ? g.c_highlight() : g.c_qorclosebg()) : arg(8).Real());
        qor::ui::DrawButtonBody(width, height, tabShape);
        // The mark under the mouse is a strip at the left edge for list entries and regular
        // buttons, and along the bottom for menu titles. Other types and tab shapes change only
        // their text colour.
        if (state == 1 && !tabShape) {
            krl::draw_set_colour(g.c_highlight());
            if (type == DROPDOWN || type == REGULAR)
                krl::draw_rectangle(0, 0, 1, height, false);
            else if (type == TOPBAR)
                krl::draw_rectangle(0, height - 2, width, height, false);
        }
        krl::Value colour = arg(9);
        // Only the normal frame is dimmed for a button without a command; its other two frames
        // look like those of any button.
        if (state == 0 && script == krl::asset_get_index("BtScrDefault"))
            colour = krl::merge_color(g.c_buttonbg(), arg(9), DIMMED);
        else if (state == 1)
            colour = g.c_button_mouseovertxt();
        else if (state == 2)
            colour = g.c_tab_text();
        krl::CallScript(DrawParsedString, caption, colour, highlight, "{", "}", tx, ty);
    } else {
        krl::draw_sprite(caption, state, tx, ty);
    }
    result = krl::sprite_create_from_surface(g.btnsurf(), 0, 0, width, height, false, false, 0, 0);
}

// (x, y, width, caption, script, type, tooltip = -1, padded = -1, popup = false, tab index = 0)
// -> [width, instance]
KRL_SCRIPT(CreateButton)
{
    const krl::Value caption = arg(3), script = arg(4), type = arg(5);
    const krl::Value tooltip = Or(arg(6), -1);
    const bool padded = Or(arg(7), -1).Truthy(), popup = Or(arg(8), false).Truthy();
    const krl::Value tabIndex = Or(arg(9), 0);
    const krl::Value style = g.btns()[type];
    const krl::Value highlight = g.c_highlight();
    // The alignment and font stay set for the frames drawn later, and the font must be set before
    // string_width, which measures with the current one.
    krl::draw_set_halign(style[ALIGN]);
    krl::draw_set_font(style[FONT]);
    krl::draw_set_valign(qor::align::TOP);
    const bool text = krl::is_string(caption).Truthy();
    qor::ui::Caption measured{!text, 0, 0};
    if (text) {
        measured.width = krl::string_width(caption).Real();
    } else {
        measured.width = krl::sprite_get_width(caption).Real();
        measured.height = krl::sprite_get_height(caption).Real();
    }
    const qor::ui::SizeStyle sizes{type.Int(), style[HEIGHT].Real(), style[ALIGN] == 1, style[RIGHT].Truthy()};
    const qor::ui::Margins margins{g.btn_border(), g.btn_topmargin(), g.btn_popup_topmargin(), g.margin()};
    // Place, size and text position all come from this one result, so the instance, the surface
    // and the frames agree.
    const qor::ui::ButtonBox box
        = qor::ui::ButtonSize(sizes, margins, arg(0).Real(), arg(2).Real(), measured, padded, popup);
    // The Create event runs ButtonInit inside this call, so its defaults are in place before the
    // values below replace them. The context layer doubles as the depth: layer -1 is drawn in
    // front of layer 0.
    const krl::Value instance = krl::instance_create_depth(box.x, arg(1), g.contextlayer(), qor::object::obj_button);
    g.set_btnsurf(krl::CallScript(SurfaceCreate, box.width, box.height).Int());
    krl::surface_set_target(g.btnsurf());
    // Cleared once for all three states, so a later frame shows the earlier ones wherever it does
    // not paint.
    krl::draw_clear_alpha(0, 0);
    krl::Value frames[3];
    for (int state = 0; state < 3; ++state) {
        frames[state] = krl::CallScript(DrawBtnFrame, state, caption, script, type, box.width, box.height, box.textX,
            box.textY, style[BACKGROUND], style[TEXT], style[TAB_SHAPE], highlight);
    }
    // The surface must stop being the drawing target before it is freed.
    krl::surface_reset_target();
    krl::CallScript(SurfaceFree, g.btnsurf());
    // Merging copies a frame onto the end of the first sprite, so the order makes image index 0
    // normal, 1 under the mouse and 2 active. The copied sprites are deleted here; the first now
    // belongs to the button, and ButtonCleanUp deletes it.
    for (int state = 1; state < 3; ++state) {
        krl::sprite_merge(frames[0], frames[state]);
        krl::sprite_delete(frames[state]);
    }
    qor::ui::Button self(instance);
    self.set_sprite_index(frames[0].Real());
    // Without this the frames would play as an animation; ButtonDraw picks the frame instead.
    self.set_image_speed(0);
    self.set_image_index(0);
    self.set_myscript(script);
    self.set_text(caption);
    self.set_canbeactive(style[ACTIVE].Truthy());
    self.set_type(type.Real());
    self.set_tooltip(tooltip);
    // The tab index is stored for tabs alone; other types ignore the argument and keep the -1 from
    // ButtonInit. A popup's button goes one depth nearer, in front of what lies at the layer's own
    // depth.
    if (type == TOPBAR)
        krl::CallScript(DropdownGetContents, instance);
    else if (type == TAB)
        self.set_tabindex(tabIndex.Real());
    else if (type == POPUP)
        self.set_depth(self.depth() - 1);
    krl::Value made = krl::Value::Array();
    made.SetAt(1, instance);
    made.SetAt(0, box.width);
    result = made;
}
