/*
 * Describes one instance type through a single list of name and type pairs, all of them Real, and
 * hands that list to KRL_INSTANCE inside namespace qor.
 */
#pragma once
// The interface-size drag object: while it exists the window previews the interface at the zoom the
// mouse asks for; on the button's release that zoom is applied.

#include "AppLayer/Krl.h"

// The caller supplies X and so decides what each pair turns into. An entry added at the end needs
// a backslash on the line before it, since the first line without one closes the macro.
#define QOR_UISIZEMOUSE_VARIABLES(X)                                                                                   \
    X(x1, Real)                                                                                                        \
    X(y1, Real)                                                                                                        \
    X(x2, Real)                                                                                                        \
    X(y2, Real)                                                                                                        \
    X(xratio, Real)                                                                                                    \
    X(yratio, Real)                                                                                                    \
    X(unit, Real)                                                                                                      \
    X(initzoom, Real)                                                                                                  \
    X(resultingratio, Real)                                                                                            \
    X(newzoom, Real)                                                                                                   \
    X(resultingscale, Real)

namespace qor {
// The list is passed by its bare name: without parentheses it isn't expanded here, so KRL_INSTANCE
// can apply it to an X of its own.
KRL_INSTANCE(UiSizeMouse, QOR_UISIZEMOUSE_VARIABLES)
}  // namespace qor
