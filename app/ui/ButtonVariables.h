#pragma once
// The variables of an interface button or switch, the built-in ones it uses among them.

#include "AppLayer/Krl.h"

namespace qor::ui {

constexpr int NO_INSTANCE = -4;

#define QOR_BUTTON_WIDGET_VARIABLES(X)                                                                                 \
    X(x, Real)                                                                                                         \
    X(y, Real)                                                                                                         \
    X(depth, Real)                                                                                                     \
    X(sprite_index, Real)                                                                                              \
    X(image_index, Real)                                                                                               \
    X(image_speed, Real)                                                                                               \
    X(sprite_width, Real)                                                                                              \
    X(sprite_height, Real)                                                                                             \
    X(myscript, Any)                                                                                                   \
    X(text, Any)                                                                                                       \
    X(type, Real)                                                                                                      \
    X(tooltip, Any)                                                                                                    \
    X(active, Bool)                                                                                                    \
    X(canbeactive, Bool)                                                                                               \
    X(mycontextlayer, Real)                                                                                            \
    X(popupbtn, Bool)                                                                                                  \
    X(clickable, Bool)                                                                                                 \
    X(tabindex, Real)                                                                                                  \
    X(counter, Real)                                                                                                   \
    X(maxcount, Real)
KRL_INSTANCE(Button, QOR_BUTTON_WIDGET_VARIABLES)

}  // namespace qor::ui
