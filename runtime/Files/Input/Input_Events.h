#pragma once
// The keyboard and mouse event passes of the step, raised from the frame state (Input_State.h).
// Keyboard events (held 5, press 9, release 10) go to every listener with the key as the number,
// plus the any-key (1) or no-key (0) event. Mouse events (type 6) of device 0 go to the instances
// under the mouse (0..11) or to every listener (12..61). An instance made during a pass misses it.

// The mouse over an instance is tested through the collision layer (EngineFrameServices).

void HandleKeyboard();
// Nothing while the window is hidden.
void HandleMouse();
void Event_KeyboardAll(int key);
void Event_KeyPressAll(int key);
void Event_KeyReleaseAll(int key);
void Event_MouseAll(int number);
// The mouse event on the instances under the mouse.
void Event_MouseOver(int number);
// Events 10 (entered) and 11 (left) on the instances whose state changed.
void Event_MouseEnterLeave();
