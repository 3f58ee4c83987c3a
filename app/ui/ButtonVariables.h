/*
 * Gives typed access to a button's instance variables and destroys the instances that a caller's
 * test picks out. KRL_INSTANCE expands the list of names and types into Button, which is built
 * from an instance value and used through calls such as type() and set_active(). DestroyButtons
 * wraps the caller's test so that it receives a Button, then passes it to DestroyChosen, which
 * walks the instances of one object and destroys the picked ones after the walk.
 */
#pragma once
// The variables of an interface button or switch, the built-in ones it uses among them.

#include <vector>

#include "AppLayer/Krl.h"
#include "GameNames.h"

namespace qor::ui {

// instance_find gives this for an index past the last instance, so loops that count upward without
// a bound end on it.
constexpr int NO_INSTANCE = -4;

// The Any rows hold values of more than one kind: text is a caption string or a sprite number, and
// tooltip is -1 when there is none.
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

// Every instance of the object for which `chosen` holds is destroyed. They are chosen first: a
// destroyed instance leaves the instance list at once, which would shift the next one into the index
// just read.
template <typename Chosen>
void DestroyChosen(const krl::Value& object, Chosen chosen)
{
    // With A, B and C all chosen, destroying A at index 0 during the walk would move B to 0 while
    // n went on to 1, and B would survive.
    std::vector<krl::Value> doomed;
    for (int n = 0;; ++n) {
        const krl::Value instance = krl::instance_find(object, n);
        if (instance == NO_INSTANCE)
            break;
        if (chosen(instance))
            doomed.push_back(instance);
    }
    for (const krl::Value& instance : doomed)
        krl::instance_destroy(instance);
}

// The test gets a Button it may also write to: CloseDropDowns clears a title's active flag in it
// and returns false, so the title stays. It runs once for each button, before the first one is
// destroyed.
template <typename Chosen>
void DestroyButtons(Chosen chosen)
{
    // Capturing by reference is enough, because DestroyChosen has finished with the test when it
    // returns.
    DestroyChosen(qor::object::obj_button, [&chosen](const krl::Value& instance) {
        Button button(instance);
        return chosen(button);
    });
}

}  // namespace qor::ui
