#pragma once
// The open popup's buttons and switches as the tests of any part reach them, and a click on one of
// them; with the popup window's and the widgets' variables.

#include <gtest/gtest.h>

#include <vector>

#include "GameNames.h"
#include "ui/ButtonVariables.h"
#include "ui/PopupVariables.h"
#include "ui/Ui.h"
#include "ui/kernels/ButtonRules.h"

namespace qor::ui::probe {

// The popup's widgets in the order they were made: its switches, then Ok and Cancel.
inline std::vector<krl::Value> PopupButtons()
{
    std::vector<krl::Value> found;
    for (int n = 0;; ++n) {
        const krl::Value instance = krl::instance_find(qor::object::obj_button, n);
        if (instance == NO_INSTANCE)
            return found;
        if (Button(instance).popupbtn())
            found.push_back(instance);
    }
}

// The popup widget that runs the script, or no value.
inline krl::Value PopupButton(const char* script)
{
    for (const krl::Value& instance : PopupButtons()) {
        if (Button(instance).myscript() == krl::asset_get_index(script))
            return instance;
    }
    return {};
}

constexpr int SWITCH_TYPE = 9;

// A left click's outcome on the widget: a switch steps to its next state, then the widget's script
// runs with the widget as self.
inline void Press(const char* script)
{
    const krl::Value button = PopupButton(script);
    if (button == krl::Value()) {
        ADD_FAILURE() << "no popup widget runs " << script;
        return;
    }
    Button widget(button);
    if (widget.type() == SWITCH_TYPE)
        widget.set_counter(SwitchStep(int(widget.counter()), int(widget.maxcount()), true));
    krl::With(button, [] { krl::script_execute(Button(krl::Self()).myscript()); });
}

}  // namespace qor::ui::probe
