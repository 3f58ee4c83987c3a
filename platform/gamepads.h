#pragma once
// Game controllers and joysticks as the runtime's pad slots read them. A device the system knows the
// standard layout of (a "controller") is read in that layout; any other joystick is read raw. Main
// thread only; reading allocates nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

inline constexpr int PadMaxButtons = 128;
inline constexpr int PadMaxAxes = 40;
inline constexpr int PadMaxHats = 4;

struct PadDevice {
    std::int32_t id = 0;  // the same while the device stays attached, never reused for another
    bool controller = false;
    std::array<std::uint8_t, 16> guid{};
    std::string name;
};

// Controller button bits, in the order the pad slots number them.
namespace ControllerButton {
inline constexpr std::uint16_t DpadUp = 1 << 0;
inline constexpr std::uint16_t DpadDown = 1 << 1;
inline constexpr std::uint16_t DpadLeft = 1 << 2;
inline constexpr std::uint16_t DpadRight = 1 << 3;
inline constexpr std::uint16_t Start = 1 << 4;
inline constexpr std::uint16_t Back = 1 << 5;
inline constexpr std::uint16_t LeftStick = 1 << 6;
inline constexpr std::uint16_t RightStick = 1 << 7;
inline constexpr std::uint16_t LeftShoulder = 1 << 8;
inline constexpr std::uint16_t RightShoulder = 1 << 9;
inline constexpr std::uint16_t A = 1 << 12;
inline constexpr std::uint16_t B = 1 << 13;
inline constexpr std::uint16_t X = 1 << 14;
inline constexpr std::uint16_t Y = 1 << 15;
}  // namespace ControllerButton

struct ControllerState {
    std::uint16_t buttons = 0;     // ControllerButton bits
    std::uint8_t leftTrigger = 0;  // 0..255
    std::uint8_t rightTrigger = 0;
    // Left x, left y, right x, right y in -32768..32767; y is positive upwards.
    std::array<std::int16_t, 4> thumbs{};
};

struct JoystickState {
    int buttonCount = 0;
    int axisCount = 0;
    int hatCount = 0;
    std::array<std::uint8_t, PadMaxButtons> buttons{};
    std::array<std::int16_t, PadMaxAxes> axes{};
    std::array<std::uint8_t, PadMaxHats> hats{};  // 1 up, 2 right, 4 down, 8 left, 0 centred
};

class GamepadSource {
public:
    virtual ~GamepadSource() = default;

    // Whether the controller subsystem started; without it no device is ever listed.
    virtual bool Supported() = 0;
    // Brings the states of every open device up to date (once a frame, before reading).
    virtual void Refresh() = 0;
    // The devices attached now.
    virtual void Devices(std::vector<PadDevice>& out) = 0;
    // False when the device is gone (or never was listed).
    virtual bool ReadController(std::int32_t id, ControllerState& out) = 0;
    virtual bool ReadJoystick(std::int32_t id, JoystickState& out) = 0;
    // Motor speeds, 0..65535 each; lasts until changed.
    virtual void Rumble(std::int32_t id, std::uint16_t low, std::uint16_t high) = 0;
    // The system's own controller mapping records for this platform, one a line.
    virtual std::string BuiltinMappings() = 0;
};

// The source over SDL's game-controller subsystem (started by it, stopped with it).
std::unique_ptr<GamepadSource> OpenSdlGamepadSource();

// A controller trigger (0..32767) on the 0..255 scale.
constexpr std::uint8_t TriggerByte(int value)
{
    return static_cast<std::uint8_t>(value <= 0 ? 0 : value >= 32767 ? 255 : value * 255 / 32767);
}

}  // namespace platform
