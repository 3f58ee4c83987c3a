// The input boxes' option list: the scripts an owner calls from its events (the rules are the
// DropDownList kernel), and the sample owner obj_dropdown_box, which wires each one to its event. An
// owner sees a choice as `selected` going from true to false; the sample owner makes none of it.

#include "GameNames.h"
#include "base/Controller.h"
#include "ui/InputBoxes.h"
#include "ui/kernels/DropDownList.h"

namespace {

// Keeps an option list's state in the variables of the instance that owns it and lends it to the
// DropDownList rules for one call at a time. An input event calls its script, which goes through
// Update: ListOf copies the variables into a plain list, the rule changes that list, and Store
// writes the result back. Drawing uses the same copy but stores nothing. Both init scripts have to
// run before the others, because scr_input_box_dd_init sets no options and ListOf reads the length
// of dropdownOptions.
#define QOR_DROPDOWN_BOX_VARIABLES(X)                                                                                  \
    X(left, Real)                                                                                                      \
    X(top, Real)                                                                                                       \
    X(right, Real)                                                                                                     \
    X(rowHeight, Real)                                                                                                 \
    X(xOffset, Real)                                                                                                   \
    X(yOffset, Real)                                                                                                   \
    X(font, Any)                                                                                                       \
    X(defaultOption, Int)                                                                                              \
    X(selection, Int)                                                                                                  \
    X(selected, Bool)                                                                                                  \
    X(dd, Bool)                                                                                                        \
    X(mouseX, Real)                                                                                                    \
    X(mouseY, Real)                                                                                                    \
    X(dropdownOptions, Array)                                                                                          \
    X(boxfocus, Bool)
KRL_INSTANCE(DropDownBox, QOR_DROPDOWN_BOX_VARIABLES)

qor::ui::DropDownList ListOf(const DropDownBox& box)
{
    // The values are matched by position, so their order must follow the fields of DropDownList.
    // The list gets the number of options, not their texts, and the variable `selected` becomes
    // its open flag.
    return {box.left(), box.top(), box.right(), box.rowHeight(), box.dropdownOptions().ArrayLength(), box.selection(),
        box.selected(), box.mouseX(), box.mouseY()};
}

// Writes back just the selection, the open flag and the mouse position. A rule that changed the
// list's edges, row height or option count would lose that change here.
void Store(DropDownBox& box, const qor::ui::DropDownList& list)
{
    box.set_selection(list.selection);
    box.set_selected(list.open);
    box.set_mouseX(list.mouseX);
    box.set_mouseY(list.mouseY);
}

// Runs one rule on the calling instance's list. The rule sees a copy, so the instance changes only
// in Store, after the rule has returned.
template <typename Change>
void Update(Change change)
{
    DropDownBox box(krl::Self());
    qor::ui::DropDownList list = ListOf(box);
    change(list);
    Store(box, list);
}

double MouseX() { return krl::device_mouse_x(0).Real(); }
double MouseY() { return krl::device_mouse_y(0).Real(); }

// Gives all four corners the same colour, which makes the fill flat; outline true draws the frame
// alone.
void FilledRectangle(double x1, double y1, double x2, double y2, const krl::Value& colour, bool outline)
{
    krl::draw_rectangle_colour(x1, y1, x2, y2, colour, colour, colour, colour, outline);
}

}  // namespace

// (left, top, right, row height, text x, text y, font, default option)
KRL_SCRIPT(scr_input_box_dd_init)
{
    DropDownBox box(krl::Self());
    box.set_left(arg(0).Real());
    box.set_top(arg(1).Real());
    box.set_right(arg(2).Real());
    box.set_rowHeight(arg(3).Real());
    box.set_xOffset(arg(4).Real());
    box.set_yOffset(arg(5).Real());
    box.set_font(arg(6));
    box.set_defaultOption(arg(7).Int());
    // Starts on the default option, which must be a row that scr_input_box_dd_init_options fills,
    // since drawing indexes the texts with it.
    box.set_selection(box.defaultOption());
    box.set_selected(false);
    box.set_dd(true);
    box.set_boxfocus(false);
    // Gives the list a stored mouse position from the start, as ListOf reads one before the first
    // hover or press can save it.
    box.set_mouseX(MouseX());
    box.set_mouseY(MouseY());
}

// (option, ...): the option texts in row order.
KRL_SCRIPT(scr_input_box_dd_init_options)
{
    DropDownBox box(krl::Self());
    // Options beyond this call's count stay as an earlier call left them.
    krl::Value options = krl::variable_instance_exists(krl::Self(), "dropdownOptions").Truthy()
        ? krl::Value(box.dropdownOptions())
        : krl::Value::Array();
    // After a call with three texts, a call with two replaces rows 0 and 1 and keeps row 2, so the
    // list still counts three options.
    for (int i = 0; i < argument_count(); ++i)
        options.SetAt(i, arg(i));
    box.set_dropdownOptions(options);
}

KRL_SCRIPT(scr_input_box_dd_selection)
{
    // Passes the pointer's current position beside the one stored in the list, so the rule has
    // both at hand.
    Update([](qor::ui::DropDownList& list) { qor::ui::DropDownHover(list, MouseX(), MouseY()); });
}

KRL_SCRIPT(scr_input_box_dd_Global_Left_Pressed)
{
    // A press on the header opens a closed list, and a second press there closes it with the
    // selection kept.
    Update([](qor::ui::DropDownList& list) { qor::ui::DropDownPress(list, MouseX(), MouseY()); });
}

KRL_SCRIPT(scr_input_box_dd_Key_Pressed_Enter)
{
    Update([](qor::ui::DropDownList& list) { qor::ui::DropDownEnter(list); });
}

KRL_SCRIPT(scr_input_box_dd_move_up)
{
    // A step of -1 goes towards row 0, the top of the list; scr_input_box_dd_move_down passes 1.
    Update([](qor::ui::DropDownList& list) { qor::ui::DropDownMove(list, -1); });
}

KRL_SCRIPT(scr_input_box_dd_move_down)
{
    Update([](qor::ui::DropDownList& list) { qor::ui::DropDownMove(list, 1); });
}

// (border, fill, open border, open fill, closed border, closed fill, open text, closed text,
// highlight, arrow sprite)
KRL_SCRIPT(scr_input_box_dd_Draw)
{
    // Works on a const box and a copied list, so drawing cannot alter the owner's state.
    const DropDownBox box(krl::Self());
    const qor::ui::DropDownList list = ListOf(box);
    const bool border = arg(0) == krl::Value(true), fill = arg(1) == krl::Value(true);
    const int rows = list.open ? list.options : 0;
    const double bottom = qor::ui::DropDownRowTop(list, rows - 1);
    if (fill)
        FilledRectangle(list.left, list.top, list.right, bottom, list.open ? arg(3) : arg(5), false);
    // The frame comes after the fill, which would otherwise paint over it.
    if (border)
        FilledRectangle(list.left, list.top, list.right, bottom, list.open ? arg(2) : arg(4), true);
    krl::draw_set_font(box.font());
    krl::draw_set_colour(list.open ? arg(6) : arg(7));
    const krl::Value options = box.dropdownOptions();
    // The header shows the selected option's text whether the list is open or closed.
    krl::draw_text(list.left + box.xOffset(), list.top + box.yOffset(), options[list.selection]);
    if (list.open) {
        // The highlight reaches from the selected row's top to the next row's top. It is painted
        // before the texts so that the option's name stays readable on it.
        FilledRectangle(list.left, qor::ui::DropDownRowTop(list, list.selection), list.right,
            qor::ui::DropDownRowTop(list, list.selection + 1), arg(8), false);
        for (int row = 0; row < list.options; ++row)
            krl::draw_text(list.left + box.xOffset(), qor::ui::DropDownRowTop(list, row) + box.yOffset(), options[row]);
    }
    const krl::Value arrow = arg(9);
    // The sprite's width is taken off so that it ends at the right edge. For the sample box, 120 -
    // 7 = 113 across and 20 + 20 / 2 = 30 down.
    krl::draw_sprite(arrow, 0, list.right - krl::sprite_get_width(arrow).Real(), list.top + list.rowHeight / 2);
}

KRL_EVENT(obj_dropdown_box, Create_0)
{
    // A box from (20, 20) to 120 across, with rows 20 high, texts set in by 2 both ways, and
    // option 0 chosen first.
    krl::CallScript(scr_input_box_dd_init, 20, 20, 120, 20, 2, 2, krl::Global<"retrofont">(), 0);
    krl::CallScript(scr_input_box_dd_init_options, "option 1", "option 2", "option 3");
}

// The switch guard: alarm 1 counts down only while this event exists.
KRL_EVENT(obj_dropdown_box, Alarm_1) { }
KRL_EVENT(obj_dropdown_box, Step_0) { krl::CallScript(scr_input_box_dd_selection); }
// This is the global press event, so presses outside the box arrive too and DropDownPress has to
// tell them apart by position.
KRL_EVENT(obj_dropdown_box, Mouse_53) { krl::CallScript(scr_input_box_dd_Global_Left_Pressed); }
KRL_EVENT(obj_dropdown_box, Mouse_60) { krl::CallScript(scr_input_box_dd_move_up); }
KRL_EVENT(obj_dropdown_box, Mouse_61) { krl::CallScript(scr_input_box_dd_move_down); }
// Up and Down (38 and 40) share their scripts with the mouse wheel events above, so both inputs
// move the selection by the same rule.
KRL_EVENT(obj_dropdown_box, KeyPress_38) { krl::CallScript(scr_input_box_dd_move_up); }
KRL_EVENT(obj_dropdown_box, KeyPress_40) { krl::CallScript(scr_input_box_dd_move_down); }
KRL_EVENT(obj_dropdown_box, KeyPress_13) { krl::CallScript(scr_input_box_dd_Key_Pressed_Enter); }
KRL_EVENT(obj_dropdown_box, KeyPress_9) { krl::CallScript(scr_input_box_switch, qor::object::obj_input_box); }

KRL_EVENT(obj_dropdown_box, Draw_0)
{
    constexpr int HIGHLIGHT_R = 37, HIGHLIGHT_G = 168, HIGHLIGHT_B = 250;
    // The arguments go by position: border and fill switched on, then frame, fill and text colours
    // for the open and closed states, the highlight, and the arrow.
    krl::CallScript(scr_input_box_dd_Draw, true, true, g.c_darkesttext(), g.c_brightesttext(), g.c_qormidbg(),
        g.c_brightesttext(), g.c_darkesttext(), g.c_qormidbg(),
        krl::make_colour_rgb(HIGHLIGHT_R, HIGHLIGHT_G, HIGHLIGHT_B), qor::sprite::spr_dropdown_arrow);
}
