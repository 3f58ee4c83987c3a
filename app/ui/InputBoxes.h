/*
 * Declares the scripts that make the popups' widgets and a typed view of an input box's variables.
 * The creating scripts leave position, text and parent in g, where the box's Create event picks
 * them up; the type then selects its step script and length limit. While a box has the focus, its
 * step edits the shared keyboard text into ibtext, derives displayText from it and lets myscript
 * store the setting. A press or a focus switch first loads the box's own text into that shared
 * buffer.
 */
#pragma once
// The popups' widgets: their buttons and switches, and the input boxes.

#include "AppLayer/Krl.h"

KRL_DECLARE_SCRIPT(CreatePopupButton);
KRL_DECLARE_SCRIPT(CreatePopupSwitch);
KRL_DECLARE_SCRIPT(CreateInputBox);
// Takes seconds in place of a text: 90 opens the box on "01:30".
KRL_DECLARE_SCRIPT(CreateInputBoxBackupTime);
// Must run with the instance that gives up the focus as self; the argument names the object whose
// boxes receive it.
KRL_DECLARE_SCRIPT(scr_input_box_switch);

namespace qor::ui {

// The edges are relative to the parent's origin: left = 10 under a parent with l = 50 draws at 60.
// validtext indexes both colour arrays, 0 for invalid and 1 for valid. myid is the box's place in
// g.keybstrings, counted from 1.
#define QOR_INPUT_BOX_WIDGET_VARIABLES(X)                                                                              \
    X(left, Real)                                                                                                      \
    X(top, Real)                                                                                                       \
    X(right, Real)                                                                                                     \
    X(bottom, Real)                                                                                                    \
    X(xOffset, Real)                                                                                                   \
    X(yOffset, Real)                                                                                                   \
    X(maxWidth, Real)                                                                                                  \
    X(font, Any)                                                                                                       \
    X(ibtext, Any)                                                                                                     \
    X(displayText, Any)                                                                                                \
    X(boxfocus, Bool)                                                                                                  \
    X(selectAll, Bool)                                                                                                 \
    X(vBar, Text)                                                                                                      \
    X(vBarInterval, Real)                                                                                              \
    X(myparent, Any)                                                                                                   \
    X(type, Int)                                                                                                       \
    X(myscript, Any)                                                                                                   \
    X(validtext, Bool)                                                                                                 \
    X(focuscol, Array)                                                                                                 \
    X(unfocuscol, Array)                                                                                               \
    X(myid, Int)                                                                                                       \
    X(dd, Bool)
KRL_INSTANCE(InputBox, QOR_INPUT_BOX_WIDGET_VARIABLES)

}  // namespace qor::ui
