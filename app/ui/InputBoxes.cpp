// The input boxes: made inside a popup relative to its box record, focused by a press on them, edited
// through the one keyboard buffer they share (the editing rules are the InputEditing kernel), and
// drawn with a blinking caret at the end of their text.

#include "ui/InputBoxes.h"

#include <utility>

#include "GameNames.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "shell/kernels/KeyCodes.h"
#include "ui/kernels/FieldRules.h"
#include "ui/kernels/InputEditing.h"
#include "ui/kernels/MarkedText.h"

namespace {

using qor::ui::InputBox;

constexpr int CARET_HALF_PERIOD = 20, TEXT_INSET = 2, BOX_DEPTH = -100, INVALID_FOCUSED = 255;
constexpr int FIRST_EXTENSIONS_TYPE = 2, LAST_EXTENSIONS_TYPE = 4;
constexpr const char* CARET = "|";

krl::Value KeyboardString() { return krl::BuiltinGlobal<"keyboard_string">(); }
void SetKeyboardString(const krl::Value& text) { krl::SetBuiltinGlobal<"keyboard_string">(text); }

bool Pressed(int key) { return krl::keyboard_check_pressed(key).Truthy(); }

void FormatDisplay(InputBox& box)
{
    const int type = box.type();
    if (type >= FIRST_EXTENSIONS_TYPE && type <= LAST_EXTENSIONS_TYPE)
        box.set_displayText(qor::ui::ExtensionDisplay(box.ibtext().Text()));
    else
        box.set_displayText(box.ibtext());
}

void StartCaret(InputBox& box)
{
    if (box.vBarInterval() > -1) {
        box.set_vBar(CARET);
        krl::alarm_set(0, box.vBarInterval());
    }
}

void Unselect(InputBox& box)
{
    if (!box.boxfocus())
        return;
    box.set_boxfocus(false);
    box.set_selectAll(false);
    box.set_vBar("");
    krl::alarm_set(0, -1);
}

// The parent's origin: a box record's `l` and `u`; a box without a popup sits at the room's origin.
std::pair<double, double> Origin(const InputBox& box)
{
    const krl::Value parent = box.myparent();
    if (!krl::instance_exists(parent).Truthy() || parent == krl::Value(qor::object::g))
        return {0, 0};
    return {parent.Member("l").Real(), parent.Member("u").Real()};
}

void Edit(qor::ui::InputRestriction restriction)
{
    InputBox box(krl::Self());
    if (!box.boxfocus())
        return;
    qor::ui::InputKeys keys;
    keys.erase = Pressed(qor::key::BACKSPACE) || Pressed(qor::key::DELETE);
    keys.ctrl = krl::keyboard_check(qor::key::CTRL).Truthy();
    keys.selectAll = Pressed(qor::key::A);
    keys.copy = Pressed(qor::key::C);
    keys.paste = Pressed(qor::key::V);
    keys.cut = Pressed(qor::key::X);
    keys.anyKey = Pressed(qor::key::ANY);
    const std::u32string last = qor::ui::FromUtf8(krl::BuiltinGlobal<"keyboard_lastchar">().Text());
    keys.lastChar = last.empty() ? 0 : last.front();
    std::optional<std::string> clipboard;
    if (keys.ctrl && keys.paste && krl::clipboard_has_text().Truthy())
        clipboard = krl::clipboard_get_text().Text();
    const qor::ui::InputEditResult edited = qor::ui::EditInput(
        {KeyboardString().Text(), box.selectAll()}, keys, clipboard, krl::Value(box.maxWidth()).Int(), restriction);
    if (edited.clipboard)
        krl::clipboard_set_text(*edited.clipboard);
    box.set_selectAll(edited.state.selectAll);
    box.set_ibtext(edited.state.text);
    SetKeyboardString(edited.state.text);
    FormatDisplay(box);
    krl::Value texts = g.keybstrings();
    texts.SetAt(box.myid(), edited.state.text);
    g.set_keybstrings(texts);
}

void Step(qor::ui::InputRestriction restriction)
{
    g.set_inputbox_active(InputBox(krl::Self()).boxfocus());
    Edit(restriction);
    krl::script_execute(InputBox(krl::Self()).myscript());
}

void SetUpNew(const krl::Value& instance, const krl::Value& type)
{
    InputBox box(instance);
    box.set_type(type.Int());
    box.set_myscript(g.inputbox_scripts()[type]);
    box.set_maxWidth(g.inputbox_maxchars()[type].Real());
}

void HandOn(const krl::Value& x, const krl::Value& y, const krl::Value& w, const krl::Value& h)
{
    g.set_inputbox_x(x.Real());
    g.set_inputbox_y(y.Real());
    g.set_inputbox_w(w.Real());
    g.set_inputbox_h(h.Real());
}

krl::Value ParentOr(const krl::Value& parent)
{
    return krl::is_undefined(parent).Truthy() ? krl::Value(qor::object::g) : parent;
}

}  // namespace

KRL_SCRIPT(InputBoxInit)
{
    g.set_keybstrings(krl::Value::Array());
    g.set_teststr("");
    HandOn(200, 100, 50, 12);
    g.set_defaultinputbox_text("Type here");
    g.set_inputbox_text(g.defaultinputbox_text());
    g.set_inputbox_parent(qor::object::g);
    g.set_inputbox_type(1);
    g.set_inputbox_active(false);
}

// (x, y, width, height, type, text, parent = g) -> the box; the position is relative to the parent's
// `l` and `u`.
KRL_SCRIPT(CreateInputBox)
{
    HandOn(arg(0), arg(1), arg(2), arg(3));
    g.set_inputbox_text(arg(5).Text());
    g.set_inputbox_parent(ParentOr(arg(6)));
    g.set_inputbox_type(arg(4).Int());
    const krl::Value instance = krl::instance_create_depth(0, 0, BOX_DEPTH, qor::object::obj_input_box);
    SetUpNew(instance, arg(4));
    result = instance;
}

// (x, y, width, height, type, seconds, parent = g) -> the interval box, opening on "mm:ss".
KRL_SCRIPT(CreateInputBoxBackupTime)
{
    HandOn(arg(0), arg(1), arg(2), arg(3));
    g.set_inputbox_text(qor::ui::IntervalOpeningText(arg(5).Int()));
    g.set_inputbox_parent(ParentOr(arg(6)));
    g.set_inputbox_type(arg(4).Int());
    const krl::Value instance = krl::instance_create_depth(0, 0, BOX_DEPTH, qor::object::obj_input_box_backuptime);
    SetUpNew(instance, arg(4));
    result = instance;
}

// (object): the focus passes from self to every box of the object that has none. A box that has just
// received it this way keeps it through the next step (alarm 1), so it cannot pass it straight on.
KRL_SCRIPT(scr_input_box_switch)
{
    InputBox self(krl::Self());
    if (!self.boxfocus() || krl::alarm_get(1).Real() >= 0)
        return;
    if (self.dd())
        self.set_boxfocus(false);
    else
        Unselect(self);
    for (int n = 0; n < krl::instance_number(arg(0)).Int(); ++n) {
        const krl::Value instance = krl::instance_find(arg(0), n);
        krl::With(instance, [] {
            InputBox box(krl::Self());
            if (box.boxfocus())
                return;
            SetKeyboardString(g.keybstrings()[box.myid()]);
            if (!box.dd()) {
                box.set_ibtext(KeyboardString());
                StartCaret(box);
            }
            box.set_boxfocus(true);
            krl::alarm_set(1, 1);
        });
    }
}

KRL_EVENT(obj_input_box, Create_0)
{
    InputBox box(krl::Self());
    box.set_myscript(krl::asset_get_index("ScrIBEmptyStep"));
    box.set_validtext(true);
    box.set_focuscol(krl::Value::Array({INVALID_FOCUSED, g.c_darkesttext()}));
    box.set_unfocuscol(krl::Value::Array({g.c_highlight(), g.c_buttonbg()}));
    box.set_myid(krl::instance_number(qor::object::obj_input_box).Int());
    // The only box: the texts of the boxes before it are gone with them.
    krl::Value texts = box.myid() == 1 ? krl::Value::Array() : g.keybstrings();
    texts.SetAt(box.myid(), krl::string_lettersdigits(g.inputbox_text()));
    g.set_keybstrings(texts);
    box.set_left(g.inputbox_x());
    box.set_top(g.inputbox_y());
    box.set_right(g.inputbox_x() + g.inputbox_w());
    box.set_bottom(g.inputbox_y() + g.inputbox_h());
    box.set_xOffset(TEXT_INSET);
    box.set_yOffset(TEXT_INSET);
    box.set_maxWidth(g.assetnamesize());
    box.set_font(krl::Global<"retrofont">());
    box.set_ibtext(g.inputbox_text());
    box.set_boxfocus(false);
    box.set_vBarInterval(CARET_HALF_PERIOD);
    box.set_myparent(g.inputbox_parent());
    box.set_type(g.inputbox_type());
    FormatDisplay(box);
    box.set_selectAll(false);
    box.set_vBar(box.vBarInterval() > -1 ? CARET : "");
    box.set_dd(false);
}

KRL_EVENT(obj_input_box, Step_0) { Step(qor::ui::InputRestriction::Text); }
KRL_EVENT(obj_input_box_backuptime, Step_0) { Step(qor::ui::InputRestriction::Digits); }

KRL_EVENT(obj_input_box, Alarm_0)
{
    InputBox box(krl::Self());
    box.set_vBar(box.vBar() == CARET ? "" : CARET);
    krl::alarm_set(0, box.vBarInterval());
}

// The switch guard: alarm 1 counts down only while this event exists.
KRL_EVENT(obj_input_box, Alarm_1) { }

// A left press anywhere: inside focuses the box (or ends its selection), outside takes its focus.
KRL_EVENT(obj_input_box, Mouse_53)
{
    InputBox box(krl::Self());
    const auto [l, u] = Origin(box);
    const double mx = krl::device_mouse_x(0).Real(), my = krl::device_mouse_y(0).Real();
    const bool inside = mx >= l + box.left() && my >= u + box.top() && mx <= l + box.right() && my <= u + box.bottom();
    if (!inside) {
        Unselect(box);
    } else if (!box.boxfocus()) {
        SetKeyboardString(g.keybstrings()[box.myid()]);
        g.set_inputbox_text(KeyboardString().Text());
        box.set_boxfocus(true);
        StartCaret(box);
    } else {
        box.set_selectAll(false);
    }
}

KRL_EVENT(obj_input_box, Mouse_54)
{
    InputBox box(krl::Self());
    Unselect(box);
}

KRL_EVENT(obj_input_box, KeyPress_13)
{
    InputBox box(krl::Self());
    if (!box.boxfocus())
        return;
    g.set_inputbox_text(box.ibtext().Text());
    Unselect(box);
}

KRL_EVENT(obj_input_box, Draw_0)
{
    const InputBox box(krl::Self());
    constexpr int SELECTION_R = 37, SELECTION_G = 168, SELECTION_B = 250;
    krl::draw_set_font(box.font());
    // The text height is measured in the box's own font, as the highlight's width is.
    const double textHeight = krl::string_height(box.displayText()).Real();
    const auto [l, u] = Origin(box);
    const double x1 = l + box.left(), y1 = u + box.top(), x2 = l + box.right(), y2 = u + box.bottom();
    const double tx = x1 + box.xOffset(), ty = y1 + box.yOffset();
    const bool focus = box.boxfocus();
    const double background = focus ? g.c_brightestbg() : g.c_qorclosebg();
    krl::draw_rectangle_colour(x1, y1, x2, y2, background, background, background, background, false);
    const double border = focus ? g.c_darkestbg() : g.c_qormidbg();
    krl::draw_rectangle_colour(x1, y1, x2, y2, border, border, border, border, true);
    const int valid = box.validtext() ? 1 : 0;
    krl::draw_set_colour(focus ? box.focuscol()[valid] : box.unfocuscol()[valid]);
    if (focus && box.selectAll()) {
        const krl::Value highlight = krl::make_colour_rgb(SELECTION_R, SELECTION_G, SELECTION_B);
        const double w = krl::string_width(box.displayText()).Real();
        krl::draw_rectangle_colour(tx, ty, tx + w, ty + textHeight, highlight, highlight, highlight, highlight, false);
    }
    krl::draw_set_halign(0);
    krl::draw_text(tx, ty, focus ? krl::string(box.displayText()) + box.vBar() : krl::string(box.displayText()));
}
