/*
 * Feeds a fixed row of gamepad slots from a platform source, with the controller pads first and
 * the raw joystick slots after them. Gamepad_Init builds the slots and loads the mappings,
 * Gamepad_Rescan matches the attached devices to slots, and Gamepad_Update copies the devices'
 * current state into them. They share s_gamepads without a lock, including buffers that are reused
 * between calls, so calls must not overlap. Without a source the row stays empty and updates and
 * rescans return at once. The last two functions translate button and axis constants into input
 * numbers for a given pad.
 */
#include "Files/Input/Gamepad.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Files/Debug/Console.h"
#include "Files/Input/Gamepad_Mapping.h"
#include "platform/gamepads.h"

namespace {

constexpr int CONTROLLER_BUTTONS = 16;
constexpr int CONTROLLER_AXES = 4;
constexpr int RAW_BUTTONS = 128;
constexpr int RAW_AXES = 40;
// Places in a controller's button array that hold the analogue trigger values instead of a pressed
// bit.
constexpr int LEFT_TRIGGER_BUTTON = 10;
constexpr int RIGHT_TRIGGER_BUTTON = 11;

struct ControllerPad {
    std::unique_ptr<GamepadSlot> slot;
    int32_t device = -1;  // the source's id while attached
};

struct RawDevice {
    int32_t id = 0;
    std::string name;
    GamepadSlot* slot = nullptr;  // null: more devices than slots
};

// The controllers and rawSlots own the slots; freeSlots, rawDevices and pads only point to them
// and must be emptied before the owners let go.
struct GamepadState {
    std::unique_ptr<platform::GamepadSource> source;
    ControllerPad controllers[GAMEPAD_CONTROLLER_PADS];
    std::unique_ptr<GamepadSlot> rawSlots[GAMEPAD_RAW_PADS];
    GamepadSlot* freeSlots[GAMEPAD_RAW_PADS] = {};
    int freeCount = 0;
    std::vector<RawDevice> rawDevices;
    std::vector<GamepadSlot*> pads;
    std::vector<platform::PadDevice> listed;  // reused by every rescan
    platform::JoystickState joystick;         // reused by every frame
};

GamepadState s_gamepads;

// There is no bounds check: a slot may be pushed only when it is not on the stack already, which
// keeps the count within GAMEPAD_RAW_PADS.
void PushFree(GamepadSlot* slot) { s_gamepads.freeSlots[s_gamepads.freeCount++] = slot; }

GamepadSlot* PopFree() { return s_gamepads.freeCount > 0 ? s_gamepads.freeSlots[--s_gamepads.freeCount] : nullptr; }

// The built-in list first, then the file, then the environment's record: the later wins.
void LoadMappings(platform::GamepadSource& source)
{
    // Gamepad_Shutdown does not clear the mapping list, so a second Gamepad_Init finds it filled
    // and keeps it.
    if (GamepadMappings_Head() != nullptr)
        return;
    std::string builtin;
    const std::string records = source.BuiltinMappings();
    size_t start = 0;
    while (start < records.size()) {
        size_t end = records.find('\n', start);
        // The last record may come without a line break.
        if (end == std::string::npos)
            end = records.size();
        std::string record = records.substr(start, end - start);
        // A record that names no platform gets one, with a comma put before it where needed: a
        // record ending in "a:b0" then ends in "a:b0,platform:Linux,".
        if (record.find("platform:") == std::string::npos) {
            if (!record.empty() && record.back() != ',')
                record += ',';
            record += "platform:Linux,";
        }
        builtin += record + '\n';
        start = end + 1;
    }
    GamepadMappings_Load(builtin.c_str(), static_cast<int>(builtin.size()));
    GamepadMappings_LoadFile("gamecontrollerdb.txt");
    if (const char* environment = std::getenv("SDL_GAMECONTROLLERCONFIG"))
        if (GamepadMapping* mapping = GamepadMapping_Parse(environment))
            GamepadMappings_Add(mapping);
}

// Searches the list filled by the latest rescan, so that list must be fetched before this is used.
bool IsListed(int32_t id)
{
    return std::any_of(s_gamepads.listed.begin(), s_gamepads.listed.end(),
        [id](const platform::PadDevice& device) { return device.id == id; });
}

// The slot itself remains, so its pad number and pointers to it stay valid while no device is
// attached.
void Disconnect(GamepadSlot& slot)
{
    slot.SetDescription("");
    slot.SetConnected(false);
}

// Pads of departed controllers are freed first, so a controller that replaces another in the same
// scan can take its pad.
void RescanControllers()
{
    for (ControllerPad& pad : s_gamepads.controllers) {
        if (pad.device >= 0 && !IsListed(pad.device)) {
            pad.device = -1;
            Disconnect(*pad.slot);
        }
    }
    for (const platform::PadDevice& device : s_gamepads.listed) {
        if (!device.controller)
            continue;
        // A controller that already has a pad keeps it, so its pad number does not change between
        // scans.
        auto known = [&](const ControllerPad& pad) { return pad.device == device.id; };
        if (std::any_of(std::begin(s_gamepads.controllers), std::end(s_gamepads.controllers), known))
            continue;
        // The first free pad; more controllers than pads wait for one.
        for (ControllerPad& pad : s_gamepads.controllers) {
            if (pad.device < 0) {
                pad.device = device.id;
                pad.slot->SetConnected(true);
                pad.slot->SetDescription(device.name.c_str());
                break;
            }
        }
    }
}

void RescanRawDevices()
{
    std::vector<RawDevice>& devices = s_gamepads.rawDevices;
    // Slots go back on the stack before the entries are erased, since the entry holds the link
    // from device to slot. This also frees them for the new devices below.
    for (const RawDevice& device : devices) {
        if (IsListed(device.id) || device.slot == nullptr)
            continue;
        Disconnect(*device.slot);
        PushFree(device.slot);
    }
    std::erase_if(devices, [](const RawDevice& device) { return !IsListed(device.id); });
    for (const platform::PadDevice& listed : s_gamepads.listed) {
        if (listed.controller)
            continue;
        auto known = [&](const RawDevice& device) { return device.id == listed.id; };
        if (std::any_of(devices.begin(), devices.end(), known))
            continue;
        RawDevice device{listed.id, listed.name, PopFree()};
        if (device.slot != nullptr) {
            device.slot->AssignGuid(listed.guid.data());
            const GamepadMapping* mapping = device.slot->Mapping();
            // A mapping's name is preferred to the one the device reports.
            device.slot->SetDescription(mapping != nullptr ? mapping->name.c_str() : listed.name.c_str());
        }
        devices.push_back(std::move(device));
    }
}

void UpdateController(ControllerPad& pad)
{
    platform::ControllerState state;
    GamepadSlot& slot = *pad.slot;
    // The device id is kept when a read fails. Gamepad_Update skips the pad while it is not
    // connected, and a rescan clears the id once the source no longer lists the device.
    if (!s_gamepads.source->ReadController(pad.device, state)) {
        Disconnect(slot);
        return;
    }
    float buttons[CONTROLLER_BUTTONS];
    for (int button = 0; button < CONTROLLER_BUTTONS; ++button)
        buttons[button] = (state.buttons >> button) & 1 ? 1.0f : 0.0f;
    // Replaces the bits copied by the loop, so this must come after it. A trigger value of 255
    // gives about 0.996, just below 1.
    buttons[LEFT_TRIGGER_BUTTON] = static_cast<float>(state.leftTrigger) / 256.0f;
    buttons[RIGHT_TRIGGER_BUTTON] = static_cast<float>(state.rightTrigger) / 256.0f;
    float axes[CONTROLLER_AXES];
    for (int axis = 0; axis < CONTROLLER_AXES; ++axis)
        axes[axis] = static_cast<float>(state.thumbs[static_cast<size_t>(axis)]) / 32768.0f;
    slot.Update(buttons, axes);
    // Motor strengths are scaled to 16 bits and truncated, so 0.5 becomes 32767. They are sent on
    // each update, also when they are zero, which lets a motor stop.
    s_gamepads.source->Rumble(pad.device, static_cast<uint16_t>(slot.LeftMotor() * 65535.0f),
        static_cast<uint16_t>(slot.RightMotor() * 65535.0f));
}

// The device must have a slot; Gamepad_Update leaves out those without one.
void UpdateRawDevice(const RawDevice& device)
{
    GamepadSlot& slot = *device.slot;
    platform::JoystickState& state = s_gamepads.joystick;
    if (!s_gamepads.source->ReadJoystick(device.id, state)) {
        // The message appears once per loss, because Disconnect clears the flag that is tested
        // here. The device is still read on later updates and can come back.
        if (slot.Connected())
            OutputConsole->Output("Lost device -> %s\n", device.name.c_str());
        Disconnect(slot);
        return;
    }
    // The arrays have room for the platform's maximum, and only the entries up to the reported
    // counts are filled, so the counts must be passed along with them.
    float buttons[platform::PadMaxButtons];
    float axes[platform::PadMaxAxes];
    int32_t hats[platform::PadMaxHats];
    for (int button = 0; button < state.buttonCount; ++button)
        buttons[button] = state.buttons[static_cast<size_t>(button)] != 0 ? 1.0f : 0.0f;
    for (int axis = 0; axis < state.axisCount; ++axis)
        axes[axis] = std::max(static_cast<float>(state.axes[static_cast<size_t>(axis)]) / 32768.0f, -1.0f);
    for (int hat = 0; hat < state.hatCount; ++hat)
        hats[hat] = state.hats[static_cast<size_t>(hat)];
    // With a mapping the raw values are translated into the slot's layout; without one the slot
    // takes the device's own counts and receives the values as they are.
    if (const GamepadMapping* mapping = slot.Mapping()) {
        GamepadMapping_Apply(*mapping, slot, axes, state.axisCount, buttons, state.buttonCount, hats, state.hatCount);
    } else {
        slot.ResizeWithHats(state.buttonCount, state.axisCount, state.hatCount);
        slot.UpdateWithHats(buttons, axes, hats);
    }
    // A raw slot is marked connected by its first successful read and not by the rescan that
    // assigned it.
    slot.SetConnected(true);
}

}  // namespace

// Starts with a shutdown, so it can be called again with another source.
void Gamepad_Init(std::unique_ptr<platform::GamepadSource> source)
{
    Gamepad_Shutdown();
    s_gamepads.source = std::move(source);
    for (int index = 0; index < GAMEPAD_RAW_PADS; ++index)
        s_gamepads.rawSlots[index] = std::make_unique<GamepadSlot>(RAW_BUTTONS, RAW_AXES);
    // Slot 0 on top of the free stack.
    for (int index = GAMEPAD_RAW_PADS - 1; index >= 0; --index)
        PushFree(s_gamepads.rawSlots[index].get());
    if (s_gamepads.source == nullptr)
        return;
    LoadMappings(*s_gamepads.source);
    OutputConsole->Output("Attempting to set gamepadcount to %d\n", GAMEPAD_CONTROLLER_PADS + GAMEPAD_RAW_PADS);
    // The order of these two loops fixes the pad numbers: controllers start at 0, and raw slots at
    // GAMEPAD_CONTROLLER_PADS. The constant translation below depends on this split.
    for (ControllerPad& pad : s_gamepads.controllers) {
        pad.slot = std::make_unique<GamepadSlot>(CONTROLLER_BUTTONS, CONTROLLER_AXES);
        s_gamepads.pads.push_back(pad.slot.get());
    }
    for (const std::unique_ptr<GamepadSlot>& slot : s_gamepads.rawSlots)
        s_gamepads.pads.push_back(slot.get());
    for (size_t pad = 0; pad < s_gamepads.pads.size(); ++pad)
        s_gamepads.pads[pad]->padIndex = static_cast<int>(pad);
    // Devices that are already attached get their slots now, without waiting for a later rescan.
    Gamepad_Rescan();
}

void Gamepad_Update()
{
    if (s_gamepads.source == nullptr)
        return;
    // The source is refreshed once, before the reads that follow.
    s_gamepads.source->Refresh();
    for (ControllerPad& pad : s_gamepads.controllers)
        if (pad.device >= 0 && pad.slot->Connected())
            UpdateController(pad);
    for (const RawDevice& device : s_gamepads.rawDevices)
        if (device.slot != nullptr)
            UpdateRawDevice(device);
}

void Gamepad_Rescan()
{
    if (s_gamepads.source == nullptr || s_gamepads.pads.empty())
        return;
    // Both scans below compare against this list, so it has to be fetched first.
    s_gamepads.source->Devices(s_gamepads.listed);
    RescanControllers();
    RescanRawDevices();
}

void Gamepad_AnnounceConnected()
{
    for (GamepadSlot* slot : s_gamepads.pads) {
        if (slot->Connected())
            slot->AnnounceConnected();
    }
}

// The borrowed pointers are dropped before the slots they point to. Setting the free count to 0 is
// enough for the stack, as entries above the count are not read.
void Gamepad_Shutdown()
{
    s_gamepads.pads.clear();
    s_gamepads.rawDevices.clear();
    s_gamepads.freeCount = 0;
    // Destroys the slot and sets the device id back to -1.
    for (ControllerPad& pad : s_gamepads.controllers)
        pad = {};
    for (std::unique_ptr<GamepadSlot>& slot : s_gamepads.rawSlots)
        slot.reset();
    s_gamepads.source.reset();
}

bool Gamepad_IsSupported() { return s_gamepads.source != nullptr && s_gamepads.source->Supported(); }

int Gamepad_Count() { return static_cast<int>(s_gamepads.pads.size()); }

// Returns null for a number outside the row, which covers each number while there are no pads.
GamepadSlot* Gamepad_GetSlot(int pad)
{
    return pad >= 0 && pad < Gamepad_Count() ? s_gamepads.pads[static_cast<size_t>(pad)] : nullptr;
}

// The index counts the devices of the latest rescan, controllers included, and is not a pad
// number.
bool Gamepad_ReadSystemJoystick(int which, SystemJoystickPosition& out)
{
    if (s_gamepads.source == nullptr || which < 0 || which >= static_cast<int>(s_gamepads.listed.size()))
        return false;
    platform::JoystickState& state = s_gamepads.joystick;
    if (!s_gamepads.source->ReadJoystick(s_gamepads.listed[static_cast<size_t>(which)].id, state))
        return false;
    // Signed axis values are moved to 0..65535, so -32768 becomes 0 and the centre 32768. A
    // missing axis reads as centred.
    out.x = state.axisCount > 0 ? state.axes[0] + 32768 : 32768;
    out.y = state.axisCount > 1 ? state.axes[1] + 32768 : 32768;
    out.buttons = 0;
    // Buttons past the 32nd are left out, as the mask has one bit for each and a shift by 32 would
    // be undefined.
    for (int button = 0; button < std::min(state.buttonCount, 32); ++button)
        if (state.buttons[static_cast<size_t>(button)] != 0)
            out.buttons |= 1u << button;
    return true;
}

namespace {
constexpr int FIRST_CONSTANT = 0x8001;
constexpr int FIRST_AXIS_CONSTANT = 0x8011;
constexpr int LAST_CONSTANT = 0x8014;
// Constants 0x8001..0x8010 on a controller pad: a, b, x, y, shoulders, triggers, back, start, stick
// clicks, d-pad up, down, left, right.
constexpr int CONTROLLER_BUTTON_CODES[16] = {12, 13, 14, 15, 8, 9, 10, 11, 5, 4, 6, 7, 0, 1, 2, 3};
// Constants 0x8011..0x8014: the vertical axes inverted, so down is positive.
constexpr int CONTROLLER_AXIS_CODES[4] = {0, 0x8001, 2, 0x8003};
}  // namespace

// Numbers below 0x8000 already are input numbers and pass through. 0x8001 gives 12 on a controller
// pad through the table, but 0 on a raw pad, where the constants simply count up. A constant
// outside the button range gives 0 on a controller pad and comes back unchanged on the others.
int Gamepad_ButtonToInput(int pad, int constant)
{
    if (constant < 0x8000)
        return constant;
    const bool inRange = constant >= FIRST_CONSTANT && constant < FIRST_AXIS_CONSTANT;
    if (pad >= 0 && pad < GAMEPAD_CONTROLLER_PADS)
        return inRange ? CONTROLLER_BUTTON_CODES[constant - FIRST_CONSTANT] : 0;
    return inRange ? constant - FIRST_CONSTANT : constant;
}

// Works like Gamepad_ButtonToInput for the four axis constants: 0x8012 has index 1, which gives
// 0x8001 on a controller pad, axis 1 with the inverting bit, and plain 1 on a raw pad.
int Gamepad_AxisToInput(int pad, int constant)
{
    if (constant < 0x8000)
        return constant;
    const bool inRange = constant >= FIRST_AXIS_CONSTANT && constant <= LAST_CONSTANT;
    if (pad >= 0 && pad < GAMEPAD_CONTROLLER_PADS)
        return inRange ? CONTROLLER_AXIS_CODES[constant - FIRST_AXIS_CONSTANT] : 0;
    return inRange ? constant - FIRST_AXIS_CONSTANT : constant;
}
