/*
 * Polls two system joysticks and raises a mouse event for each direction and button held at that
 * moment, so a held stick raises its event again on every pass. The ROWS table gives the event
 * numbers both to the listener count and to the pass itself. The count is made once and its answer
 * kept in s_listeners until Run_JoystickForget; while it is None, no joystick is read.
 */
#include "Files/Input/Input_Joystick.h"

#include "Files/Input/Gamepad.h"
#include "Files/Input/Input_Events.h"
#include "Files/Object/Event.h"
#include "Files/Object/Object_Lists.h"

namespace {

// A direction counts once the stick is past these (of 0..65535).
constexpr int LOW = 20000;
// Both tests are strict, so 20000 and 44000 themselves still count as centred.
constexpr int HIGH = 44000;
constexpr int BUTTONS = 8;

struct JoystickRows {
    int left;     // then right, up, down
    int buttons;  // the event of button 1 minus 1
};
constexpr JoystickRows ROWS[2] = {{16, 20}, {31, 35}};

enum class Listeners { Unknown, None, Some };
Listeners s_listeners = Listeners::Unknown;

bool AnyListener()
{
    if (s_listeners == Listeners::Unknown) {
        int count = 0;
        for (const JoystickRows& rows : ROWS) {
            for (int number = rows.left; number < rows.left + 4; ++number)
                count += ObjectLists_Count(EVENT_MOUSE, number);
            for (int button = 1; button <= BUTTONS; ++button)
                count += ObjectLists_Count(EVENT_MOUSE, rows.buttons + button);
        }
        s_listeners = count > 0 ? Listeners::Some : Listeners::None;
    }
    return s_listeners == Listeners::Some;
}

}  // namespace

void Run_Joystick()
{
    if (!AnyListener())
        return;
    for (int which = 0; which < 2; ++which) {
        SystemJoystickPosition position;
        if (!Gamepad_ReadSystemJoystick(which, position))
            continue;
        const JoystickRows& rows = ROWS[which];
        if (position.x < LOW)
            Event_MouseAll(rows.left);
        if (position.x > HIGH)
            Event_MouseAll(rows.left + 1);
        // Tested apart from x, so a diagonal raises two events: left and up on joystick 1 give 16
        // and 18.
        if (position.y < LOW)
            Event_MouseAll(rows.left + 2);
        if (position.y > HIGH)
            Event_MouseAll(rows.left + 3);
        for (int button = 1; button <= BUTTONS; ++button)
            if ((position.buttons & (1u << (button - 1))) != 0)
                Event_MouseAll(rows.buttons + button);
    }
}

void Run_JoystickForget() { s_listeners = Listeners::Unknown; }
