#pragma once
// The pad table: pads 0..3 are the controllers whose standard layout the system knows, read into the
// 16-button, 4-axis layout (buttons: 0..3 d-pad up, down, left, right, 4 start, 5 back, 6 and 7 stick
// clicks, 8 and 9 shoulders, 10 and 11 the triggers as 0..255 / 256, 12..15 a, b, x, y; axes: left x,
// left y, right x, right y with y positive upwards). Pads 4..11 are the other joysticks, read raw
// (or through their mapping) into a pool of eight slots: a new device takes the slot freed last.
// Device changes drive the rescans; every change of a pad's connection posts an asynchronous event.
// Main thread only.

#include <cstdint>
#include <memory>

#include "Files/Input/Gamepad_Slot.h"

namespace platform {
class GamepadSource;
}

constexpr int GAMEPAD_CONTROLLER_PADS = 4;
constexpr int GAMEPAD_RAW_PADS = 8;

// Start-up: the device source (null: no pads are ever found), the eight raw slots, the mapping
// database (the source's own list, "gamecontrollerdb.txt", then "SDL_GAMECONTROLLERCONFIG"), the pad
// table and a first scan.
void Gamepad_Init(std::unique_ptr<platform::GamepadSource> source);
// Once a frame from the input update.
void Gamepad_Update();
// A device came or went.
void Gamepad_Rescan();
// Game restart: "gamepad discovered" again for every connected pad.
void Gamepad_AnnounceConnected();
// Frees the slots, the device records and the source; the mapping database stays.
void Gamepad_Shutdown();

// The controller subsystem started.
bool Gamepad_IsSupported();
int Gamepad_Count();
// Null outside 0..count-1.
GamepadSlot* Gamepad_GetSlot(int pad);

// The joystick events' view of the system's first two joysticks (which 0 or 1, in the order the
// system lists its devices): x and y on 0..65535 (32768 centred), the first 32 buttons as bits. False
// when there is no such joystick or it cannot be read.
struct SystemJoystickPosition {
    int x = 32768;
    int y = 32768;
    uint32_t buttons = 0;
};
bool Gamepad_ReadSystemJoystick(int which, SystemJoystickPosition& out);

// The script constants 0x8001..0x8014 as input codes of the pad; constants below 0x8000 unchanged.
int Gamepad_ButtonToInput(int pad, int constant);
int Gamepad_AxisToInput(int pad, int constant);
