#pragma once
// The joystick event pass of the step: the system's first two joysticks raise the joystick rows of
// the mouse events (joystick 1: 16 left, 17 right, 18 up, 19 down, 21..28 buttons 1..8; joystick 2
// the same from 31 and 36) on every listener. Nothing happens, now or later, when no object has a
// joystick event when the pass first runs.

void Run_Joystick();
// For tests: the next pass decides again whether objects have joystick events.
void Run_JoystickForget();
