#pragma once
// The device codes of rollback inputs: what each code reads and how many bits it packs into.
//
//   1-5               mouse button held                      1 bit
//   0x8001-0x8006,
//   0x8009-0x8010     gamepad button held                    1 bit
//   0x8007, 0x8008    gamepad analogue button, value x 250   8 bits (the bits of 250)
//   0x8011-0x8014     gamepad axis, (value + 1) x 250        9 bits (the bits of 500)
//   0xA000, 0xA001    mouse x, y in room coordinates         32 bits, signed
//   0xA002, 0xA003    mouse x, y in window coordinates       14 bits (the bits of 16000)
//   0xA004, 0xA005    mouse wheel up, down                   1 bit
//   any other         keyboard key held (0-255)              1 bit

#include <bit>
#include <cstdint>

enum class InputSource {
    MouseButton,
    GamepadButton,
    GamepadAnalogue,
    GamepadAxis,
    MouseRoomX,
    MouseRoomY,
    MouseWindowX,
    MouseWindowY,
    WheelUp,
    WheelDown,
    Key,
};

constexpr int32_t INPUT_ANALOGUE_SCALE = 250;
constexpr int32_t INPUT_AXIS_SCALE = 500;
constexpr int32_t INPUT_WINDOW_RANGE = 16000;

struct InputCodeClass {
    InputSource source;
    int32_t bits;
};

constexpr InputCodeClass InputCode_Class(int32_t code)
{
    constexpr int32_t analogueBits = std::bit_width(static_cast<uint32_t>(INPUT_ANALOGUE_SCALE));
    constexpr int32_t axisBits = std::bit_width(static_cast<uint32_t>(INPUT_AXIS_SCALE));
    constexpr int32_t windowBits = std::bit_width(static_cast<uint32_t>(INPUT_WINDOW_RANGE));
    if (code >= 1 && code <= 5)
        return {InputSource::MouseButton, 1};
    if (code == 0x8007 || code == 0x8008)
        return {InputSource::GamepadAnalogue, analogueBits};
    if (code >= 0x8001 && code <= 0x8010)
        return {InputSource::GamepadButton, 1};
    if (code >= 0x8011 && code <= 0x8014)
        return {InputSource::GamepadAxis, axisBits};
    switch (code) {
    case 0xA000:
        return {InputSource::MouseRoomX, 32};
    case 0xA001:
        return {InputSource::MouseRoomY, 32};
    case 0xA002:
        return {InputSource::MouseWindowX, windowBits};
    case 0xA003:
        return {InputSource::MouseWindowY, windowBits};
    case 0xA004:
        return {InputSource::WheelUp, 1};
    case 0xA005:
        return {InputSource::WheelDown, 1};
    default:
        return {InputSource::Key, 1};
    }
}

static_assert(InputCode_Class(0x8007).bits == 8 && InputCode_Class(0x8011).bits == 9
    && InputCode_Class(0xA002).bits == 14);
