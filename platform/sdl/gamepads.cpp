/*
 * Presents SDL's game controllers and plain joysticks through the GamepadSource interface. Devices
 * lists what SDL sees, opens newcomers and closes what has gone; the reads and Rumble then look a
 * device up by its SDL instance id, so an id gives nothing before Devices has opened it. Readings
 * are as fresh as the last update made by Refresh or Devices. When SDL's controller subsystem
 * fails to start, the source still exists but lists nothing.
 */
#include "platform/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// SDL's controller buttons and the pad slots' bits for them.
constexpr std::pair<SDL_GameControllerButton, std::uint16_t> BUTTON_BITS[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, ControllerButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ControllerButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ControllerButton::DpadRight},
    {SDL_CONTROLLER_BUTTON_START, ControllerButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, ControllerButton::Back},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, ControllerButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, ControllerButton::RightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ControllerButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ControllerButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_A, ControllerButton::A},
    {SDL_CONTROLLER_BUTTON_B, ControllerButton::B},
    {SDL_CONTROLLER_BUTTON_X, ControllerButton::X},
    {SDL_CONTROLLER_BUTTON_Y, ControllerButton::Y},
};

// SDL's y axes grow downwards; the slots' upwards (-32768 has no positive twin).
std::int16_t Upwards(Sint16 value) { return static_cast<std::int16_t>(std::min(-static_cast<int>(value), 32767)); }

// An opened device; closed when it leaves the list.
struct OpenDevice {
    std::int32_t id = 0;
    SDL_GameController* controller = nullptr;  // set for controllers
    SDL_Joystick* joystick = nullptr;          // the controller's own joystick, or the raw one

    OpenDevice() = default;
    // The members first take their null defaults, so the swap leaves the moved-from object empty
    // and its destructor closes nothing. Declaring the moves also rules out copies, which would
    // close a handle twice.
    OpenDevice(OpenDevice&& other) noexcept { *this = std::move(other); }
    // The old handle goes to the other object, whose destructor closes it. When erase_if drops A
    // from A, B, C, the moves give B, C, A and only A, at the tail, is destroyed.
    OpenDevice& operator=(OpenDevice&& other) noexcept
    {
        std::swap(id, other.id);
        std::swap(controller, other.controller);
        std::swap(joystick, other.joystick);
        return *this;
    }
    ~OpenDevice()
    {
        // Closing a controller also closes the joystick under it, so just one of the two calls may
        // run.
        if (controller != nullptr)
            SDL_GameControllerClose(controller);
        else if (joystick != nullptr)
            SDL_JoystickClose(joystick);
    }
};

class SdlGamepadSource final : public GamepadSource {
public:
    SdlGamepadSource()
    {
        // Pads keep reporting while another window has the focus, as the system's own pads do.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // The devices are brought up to date once a frame, by Refresh, before they are read; SDL's
        // event pump would look at them again at every pump, twice a frame, for nothing.
        SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
        m_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }

    ~SdlGamepadSource() override
    {
        SDL_ResetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS);
        // Members are destroyed after this body, so without the clear the handles would be closed
        // after the subsystem had quit.
        m_open.clear();
        if (m_started)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    SdlGamepadSource(const SdlGamepadSource&) = delete;
    SdlGamepadSource& operator=(const SdlGamepadSource&) = delete;

    bool Supported() override { return m_started; }

    // With no pad open the counter runs 0, 1, 2 and so on, so the 1st, 16th and 31st such calls
    // look. It stands still while a pad is open, because the test for an empty list comes first.
    void Refresh() override
    {
        // With no pad open, an update only looks for pads plugged in, and each look polls the
        // system's device monitor: a few looks a second find a new pad soon enough.
        if (!m_started || (m_open.empty() && m_idleRefreshes++ % REFRESHES_PER_IDLE_LOOK != 0))
            return;
        SDL_GameControllerUpdate();
    }

    void Devices(std::vector<PadDevice>& out) override
    {
        out.clear();
        if (!m_started)
            return;
        SDL_JoystickUpdate();
        // Indices shift as devices come and go, so they serve within this pass only; the instance
        // id identifies a device between calls.
        const int count = SDL_NumJoysticks();
        for (int index = 0; index < count; ++index) {
            PadDevice device;
            device.id = SDL_JoystickGetDeviceInstanceID(index);
            if (device.id < 0)
                continue;
            device.controller = SDL_IsGameController(index) == SDL_TRUE;
            const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(index);
            std::copy(std::begin(guid.data), std::end(guid.data), device.guid.begin());
            const char* name
                = device.controller ? SDL_GameControllerNameForIndex(index) : SDL_JoystickNameForIndex(index);
            device.name = name != nullptr ? name : "";
            // An open device is not opened again, as SDL counts opens and each needs its close.
            // One that fails to open is left out and tried again at the next call.
            if (Find(device.id) == nullptr && !Open(index, device))
                continue;
            out.push_back(std::move(device));
        }
        // Devices no longer listed are closed.
        std::erase_if(m_open, [&](const OpenDevice& open) {
            // A pad plugged in again gets a new instance id, so its old entry goes here and the
            // new one was opened above.
            return std::none_of(out.begin(), out.end(), [&](const PadDevice& d) { return d.id == open.id; });
        });
    }

    // Gives false, with out untouched, for an id that is not open, a device opened as a plain
    // joystick, or a pad unplugged since the last Devices call, whose entry is still in the list.
    bool ReadController(std::int32_t id, ControllerState& out) override
    {
        const OpenDevice* device = Find(id);
        if (device == nullptr || device->controller == nullptr || !SDL_GameControllerGetAttached(device->controller))
            return false;
        SDL_GameController* controller = device->controller;
        out.buttons = 0;
        for (const auto& [button, bit] : BUTTON_BITS)
            if (SDL_GameControllerGetButton(controller, button))
                out.buttons |= bit;
        out.leftTrigger = TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        out.rightTrigger = TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        out.thumbs[0] = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
        // A stick pushed fully up reads -32768 in SDL and becomes 32767; fully down, 32767 becomes
        // -32767.
        out.thumbs[1] = Upwards(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
        out.thumbs[2] = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
        out.thumbs[3] = Upwards(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
        return true;
    }

    // Also serves devices opened as controllers, since Open keeps their joystick too. The axes
    // stay in SDL's own direction here, unlike the y axes of ReadController.
    bool ReadJoystick(std::int32_t id, JoystickState& out) override
    {
        const OpenDevice* device = Find(id);
        if (device == nullptr || device->joystick == nullptr || !SDL_JoystickGetAttached(device->joystick))
            return false;
        SDL_Joystick* joystick = device->joystick;
        // SDL answers a negative count on failure, which becomes 0 and skips the loop; buttons,
        // axes or hats beyond the maximum are dropped. Entries past the counts are not written.
        out.buttonCount = std::clamp(SDL_JoystickNumButtons(joystick), 0, PadMaxButtons);
        out.axisCount = std::clamp(SDL_JoystickNumAxes(joystick), 0, PadMaxAxes);
        out.hatCount = std::clamp(SDL_JoystickNumHats(joystick), 0, PadMaxHats);
        for (int index = 0; index < out.buttonCount; ++index)
            out.buttons[index] = SDL_JoystickGetButton(joystick, index);
        for (int index = 0; index < out.axisCount; ++index)
            out.axes[index] = SDL_JoystickGetAxis(joystick, index);
        for (int index = 0; index < out.hatCount; ++index)
            out.hats[index] = SDL_JoystickGetHat(joystick, index);
        return true;
    }

    void Rumble(std::int32_t id, std::uint16_t low, std::uint16_t high) override
    {
        // SDL stops a rumble after its duration; the longest it takes is renewed by every call.
        constexpr Uint32 LONGEST_MS = 0xFFFF;
        // Strengths of 0 stop a rumble, and one that is not renewed ends after 65535 ms, about 65
        // seconds.
        if (const OpenDevice* device = Find(id); device != nullptr && device->joystick != nullptr)
            SDL_JoystickRumble(device->joystick, low, high, LONGEST_MS);
    }

    std::string BuiltinMappings() override
    {
        std::string text;
        if (!m_started)
            return text;
        const int count = SDL_GameControllerNumMappings();
        for (int index = 0; index < count; ++index) {
            char* record = SDL_GameControllerMappingForIndex(index);
            if (record == nullptr)
                continue;
            text += record;
            SDL_free(record);
            text += '\n';
        }
        return text;
    }

private:
    // The pointer leads into m_open, so it holds only until Devices next adds or erases an entry.
    OpenDevice* Find(std::int32_t id)
    {
        for (OpenDevice& device : m_open)
            if (device.id == id)
                return &device;
        return nullptr;
    }

    bool Open(int index, const PadDevice& listed)
    {
        OpenDevice device;
        device.id = listed.id;
        if (listed.controller) {
            device.controller = SDL_GameControllerOpen(index);
            device.joystick = device.controller != nullptr ? SDL_GameControllerGetJoystick(device.controller) : nullptr;
        } else {
            device.joystick = SDL_JoystickOpen(index);
        }
        // One test covers both kinds; on this return the local device's destructor closes a
        // controller that opened but gave no joystick.
        if (device.joystick == nullptr)
            return false;
        m_open.push_back(std::move(device));
        return true;
    }

    bool m_started = false;
    std::vector<OpenDevice> m_open;
    static constexpr unsigned REFRESHES_PER_IDLE_LOOK = 15;
    unsigned m_idleRefreshes = 0;
};

}  // namespace

std::unique_ptr<GamepadSource> OpenSdlGamepadSource() { return std::make_unique<SdlGamepadSource>(); }

}  // namespace platform
