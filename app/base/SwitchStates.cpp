/*
 * Walks the obj_button instances and gives those that run the named command a new counter, which
 * the caller's function works out from the current one.
 */
#include "base/SwitchStates.h"

#include "GameNames.h"

namespace {

// What instance_find answers once n is past the last instance; it ends the search loop.
constexpr int NO_INSTANCE = -4;

#define QOR_SWITCH_VARIABLES(X)                                                                                        \
    X(myscript, Any)                                                                                                   \
    X(counter, Real)
KRL_INSTANCE(Switch, QOR_SWITCH_VARIABLES)
#undef QOR_SWITCH_VARIABLES

}  // namespace

void qor::SetSwitchStates(const char* command, const std::function<double(double shown)>& state)
{
    // Looked up once, because a button's myscript is compared as a script asset and not as a name.
    const krl::Value script = krl::asset_get_index(command);
    for (int n = 0;; ++n) {
        const krl::Value button = krl::instance_find(qor::object::obj_button, n);
        if (button == NO_INSTANCE)
            break;
        Switch widget(button);
        // Buttons with another script keep their counter, so state runs once for each match and
        // not at all when there is none.
        if (widget.myscript() == script)
            widget.set_counter(state(widget.counter()));
    }
}
