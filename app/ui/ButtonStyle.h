#pragma once
// The fields of a button style record that the widgets read, and the body every button and switch
// frame is drawn on.

#include "AppLayer/Krl.h"

namespace qor::ui::style {

constexpr int HEIGHT = 1, BACKGROUND = 3, TEXT = 4, TAB_SHAPE = 5, RIGHT = 6, ACTIVE = 7, ALIGN = 8, FONT = 9;

}  // namespace qor::ui::style

namespace qor::ui {

// In the current colour: the whole rectangle, or a tab whose two top corners stay clear.
inline void DrawButtonBody(double width, double height, bool tabShape)
{
    if (tabShape) {
        krl::draw_rectangle(1, 0, width - 2, height, false);
        krl::draw_rectangle(0, 1, 0, height, false);
        krl::draw_rectangle(width - 1, 1, width - 1, height, false);
    } else {
        krl::draw_rectangle(0, 0, width, height, false);
    }
}

}  // namespace qor::ui
