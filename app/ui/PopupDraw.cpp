// A popup window's picture: the dimmed screen, the body, the header bar with its shadowed title, and
// its boxes with their captions, item labels and the window's comment. The widgets draw themselves.

#include "GameNames.h"
#include "base/Controller.h"
#include "shell/kernels/TextAlignment.h"
#include "ui/PopupVariables.h"
#include "ui/Ui.h"
#include "ui/kernels/PopupLayout.h"

namespace {

// The share of the dimming colour in the mix, so a quarter of what lies beneath shows through.
// With a dark colour of 0, a channel of 200 becomes 50.
constexpr double DIMMER_ALPHA = 0.75;

// Takes its box's edges from the box record and shared sizes such as margins and item height from
// the window. Body, strip and texts go down in that order, since later drawing covers earlier
// drawing.
void DrawBox(const qor::ui::PopupWindow& window, const qor::ui::PopupBox& box)
{
    const double l = box.l(), r = box.r(), u = box.u();
    const int itemHeight = krl::Value(window.itemh()).Int();
    if (box.drawbg()) {
        krl::draw_set_colour(g.c_qormidbg());
        krl::draw_rectangle(l, u, r, box.bottom(), false);
        krl::draw_set_colour(g.c_qorfarbg());
        // Painted after the body because it overlaps it: the strip reaches from 2 above the box's
        // top to one past marginbox below it. In the opposite order the body would cover most of
        // the strip.
        krl::draw_rectangle(l, u - 2, r, u + window.marginbox() + 1, false);
    }
    krl::draw_set_colour(g.c_highlight());
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    krl::draw_set_halign(qor::align::CENTRE);
    krl::draw_text(box.c(), u, box.header());
    // Back to left alignment after the centred header; without this the labels would be centred on
    // the box's left margin.
    krl::draw_set_halign(qor::align::LEFT);
    krl::draw_set_colour(g.c_brightesttext());
    const krl::Value names = box.itemnames();
    for (int k = 0; k < names.ArrayLength(); ++k) {
        krl::draw_text(l + window.marginbox(), u + qor::ui::PopupItemOffset(itemHeight, k) - itemHeight - 1, names[k]);
    }
    // A number such as -1 means no comment, so the type decides and not the value.
    if (krl::is_string(window.comment()).Truthy()) {
        krl::draw_set_halign(qor::align::CENTRE);
        krl::draw_set_colour(g.c_button_text());
        // Placed from the window's bottom edge, not from the box, so the spot is the same
        // whichever box is being drawn. With popupd 230, marginbox 4 and itemh 16 it would be 230
        // - 8 - 32 = 190.
        const double y = window.popupd() - 2 * window.marginbox() - 2 * window.itemh();
        krl::draw_text(window.xcenter(), y, window.comment());
    }
}

}  // namespace

KRL_SCRIPT(PopupDraw)
{
    // A window whose layout was never built has no geometry to draw.
    if (!krl::variable_instance_exists(krl::Self(), "popupl").Truthy())
        return;
    const qor::ui::PopupWindow window(krl::Self());
    krl::draw_set_valign(qor::align::TOP);
    krl::draw_set_colour(g.c_darkestbg());
    krl::draw_set_alpha(DIMMER_ALPHA);
    krl::draw_rectangle(0, 0, g.idewidth(), g.ideheight(), false);
    // Drawing state carries over to later calls, so without this the body, header and texts would
    // also be translucent.
    krl::draw_set_alpha(1);
    krl::draw_set_colour(g.c_qorclosebg());
    krl::draw_rectangle(window.popupl(), window.popupu(), window.popupr(), window.popupd(), false);
    krl::draw_set_colour(g.c_highlight());
    krl::draw_rectangle(window.popupl(), window.popupu(), window.popupr(), window.headerbot(), false);
    krl::draw_set_halign(qor::align::CENTRE);
    krl::draw_set_font(krl::Global<"retrofontcontour">());
    krl::draw_set_colour(g.c_darkestbg());
    krl::draw_line(window.popupl() - 1, window.headerbot(), window.popupr(), window.headerbot());
    krl::draw_set_colour(g.c_darkesttext());
    // The shadow goes first, one pixel left of and one below the title, so that the title covers
    // most of it. For popupu 130 the shadow's text starts at 134 and the title's at 133.
    krl::draw_text(window.xcenter() - 1, window.popupu() + 4, window.text());
    krl::draw_set_colour(g.c_brightesttext());
    krl::draw_text(window.xcenter(), window.popupu() + 3, window.text());
    const krl::Value columns = window.columns();
    // The outer array holds columns and each column is an array of box records; an empty column
    // draws nothing.
    for (int column = 0; column < columns.ArrayLength(); ++column) {
        const krl::Value boxes = columns[column];
        for (int b = 0; b < boxes.ArrayLength(); ++b)
            DrawBox(window, qor::ui::PopupBox(boxes[b]));
    }
}

KRL_EVENT(obj_popup, Draw_0) { krl::CallScript(PopupDraw); }
