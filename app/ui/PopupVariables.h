/*
 * Declares typed views over the script variables that popup code shares: one for a window
 * instance, one for a box record. The layout stores geometry in these variables, and the drawing
 * code reads it back through the same names, so both sides depend on one list. A window reaches
 * its boxes through its columns variable, an array of columns that are themselves arrays of box
 * records. Geometry is there to read once the layout has been built, which PopupDraw checks by
 * looking for popupl before it reads anything else.
 */
#pragma once
// The variables of a popup window and of the box records its layout makes.

#include "AppLayer/Krl.h"

namespace qor::ui {

// Each X entry pairs a script variable's name with the type its accessor uses. The names are also
// looked up as strings, as PopupDraw does with "popupl", so a rename here must be matched there.
// The entries typed Any can hold values of different types: comment is -1 for none or a string to
// show. For the confirmation popup, 330 by 100 on a 640 by 360 screen, popupl is 320 - 165 = 155,
// popupr 485, popupu 180 - 50 = 130 and popupd 230.
#define QOR_POPUP_WINDOW_VARIABLES(X)                                                                                  \
    X(x, Real)                                                                                                         \
    X(y, Real)                                                                                                         \
    X(text, Any)                                                                                                       \
    X(wid, Real)                                                                                                       \
    X(hei, Real)                                                                                                       \
    X(comment, Any)                                                                                                    \
    X(Getitemy, Any)                                                                                                   \
    X(mycontextlayer, Real)                                                                                            \
    X(xcenter, Real)                                                                                                   \
    X(ycenter, Real)                                                                                                   \
    X(popupl, Real)                                                                                                    \
    X(popupr, Real)                                                                                                    \
    X(popupu, Real)                                                                                                    \
    X(popupd, Real)                                                                                                    \
    X(headerh, Real)                                                                                                   \
    X(headerbot, Real)                                                                                                 \
    X(marginpopup, Real)                                                                                               \
    X(marginbox, Real)                                                                                                 \
    X(marginitem, Real)                                                                                                \
    X(itemh, Real)                                                                                                     \
    X(columns, Array)                                                                                                  \
    X(colnum, Int)                                                                                                     \
    X(colwid, Real)                                                                                                    \
    X(colcenters, Array)
// The view is built on an instance, such as krl::Self() in an event or the result of
// instance_find, and gives a reader like popupl() and a writer like set_comment() per entry. Sizes
// are Real, so code that needs whole pixels converts them itself, as DrawBox does with itemh
// before computing item offsets.
KRL_INSTANCE(PopupWindow, QOR_POPUP_WINDOW_VARIABLES)

#define QOR_POPUP_BOX_VARIABLES(X)                                                                                     \
    X(header, Any)                                                                                                     \
    X(c, Real)                                                                                                         \
    X(l, Real)                                                                                                         \
    X(r, Real)                                                                                                         \
    X(u, Real)                                                                                                         \
    X(bottom, Real)                                                                                                    \
    X(wid, Real)                                                                                                       \
    X(hei, Real)                                                                                                       \
    X(itemnum, Int)                                                                                                    \
    X(itemnames, Array)                                                                                                \
    X(inputwid, Real)                                                                                                  \
    X(drawbg, Bool)
KRL_INSTANCE(PopupBox, QOR_POPUP_BOX_VARIABLES)

}  // namespace qor::ui
