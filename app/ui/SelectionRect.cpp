// The one look of every selection: a yellow frame inside a dark-red one, and a corner marker
// mirrored into each corner.

#include "GameNames.h"
#include "ui/Ui.h"

namespace {

constexpr double YELLOW = 65535;
constexpr double DARK_RED = 128;
constexpr double WHITE = 16777215;

// A one-pixel frame on the pixels from (left, top) to (right, bottom), both included. Made of four
// filled bars: the runtime's outline rectangle lies one pixel outside its corners, which would
// leave a one-pixel selection without its yellow pixel.
void Frame(double left, double top, double right, double bottom)
{
    krl::draw_rectangle(left, top, right, top, false);
    krl::draw_rectangle(left, bottom, right, bottom, false);
    krl::draw_rectangle(left, top, left, bottom, false);
    krl::draw_rectangle(right, top, right, bottom, false);
}

}  // namespace

// (x1, x2, y1, y2): the selection's left, right, top and bottom edges in the current drawing space;
// the right and bottom edges lie just outside it.
KRL_SCRIPT(DrawSelRect)
{
    const double x1 = krl::Value(arg(0)).Real(), x2 = krl::Value(arg(1)).Real();
    const double y1 = krl::Value(arg(2)).Real(), y2 = krl::Value(arg(3)).Real();
    krl::draw_set_colour(YELLOW);
    Frame(x1, y1, x2 - 1, y2 - 1);
    krl::draw_set_colour(DARK_RED);
    Frame(x1 - 1, y1 - 1, x2, y2);
    constexpr int corner = qor::sprite::spr_selection_corner;
    krl::draw_sprite_ext(corner, 0, x1, y1, 1, 1, 0, WHITE, 1);
    krl::draw_sprite_ext(corner, 0, x2, y1, -1, 1, 0, WHITE, 1);
    krl::draw_sprite_ext(corner, 0, x1, y2, 1, -1, 0, WHITE, 1);
    krl::draw_sprite_ext(corner, 0, x2, y2, -1, -1, 0, WHITE, 1);
}
