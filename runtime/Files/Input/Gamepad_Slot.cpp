/*
 * Keeps two frames of a pad's controls and answers reads from them. Each update moves the current
 * values to the previous ones before copying new ones in, and the pressed and released answers run
 * the same code lookup over both frames and compare each result with the threshold. Resizing keeps
 * both frames equally long, which the shared lookup and the copies rely on. Losing the pad zeroes
 * both frames and posts an event, while settings, GUID and mapping stay. The mapping pointer is
 * either owned by the slot or borrowed from the database, and its registered flag decides which.
 */
#include "Files/Input/Gamepad_Slot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Files/Debug/Console.h"
#include "Files/Function/Function_DS.h"
#include "Files/IO/Async_Request.h"
#include "Files/Input/Gamepad_Mapping.h"

namespace {

constexpr int ASYNC_SYSTEM_EVENT = 75;

bool InRange(int index, const std::vector<float>& values)
{
    return index >= 0 && index < static_cast<int>(values.size());
}

void ResizeKeeping(std::vector<float>& current, std::vector<float>& previous, int count)
{
    // A negative count becomes 0 first, since the cast to size_t would turn it into a huge size.
    current.resize(static_cast<size_t>(std::max(count, 0)), 0.0f);
    previous.resize(current.size(), 0.0f);
}

}  // namespace

GamepadSlot::GamepadSlot(int buttons, int axes) { Resize(buttons, axes); }

GamepadSlot::~GamepadSlot() { RemoveMapping(); }

// ---- Values ----

float GamepadSlot::AxisAsButton(int code, const std::vector<float>& axes) const
{
    // For example 0x3002 loses 0x1000, shows the negative bit, and leaves axis 2.
    int axis = code & ~(GAMEPAD_CODE_AS_BUTTON | GAMEPAD_CODE_IGNORED);
    const bool negative = (axis & GAMEPAD_CODE_NEGATIVE) != 0;
    axis &= ~GAMEPAD_CODE_NEGATIVE;
    if (!InRange(axis, axes))
        return 0.0f;
    const float value = axes[static_cast<size_t>(axis)];
    // Outside the dead zone the value is passed on unscaled, unlike in GetAxisValue: with a dead
    // zone of 0.2, 0.7 stays 0.7. A value exactly on the edge reads 0.
    if (negative)
        return value < -deadZone ? std::fabs(value) : 0.0f;
    return value > deadZone ? value : 0.0f;
}

float GamepadSlot::ButtonOrAxisValue(int code, const std::vector<float>& buttons, const std::vector<float>& axes) const
{
    // This test must come first: a negative int such as -1 has the flag bits set and would be
    // taken for an axis code.
    if (code < 0)
        return 0.0f;
    if ((code & GAMEPAD_CODE_AS_BUTTON) != 0)
        return AxisAsButton(code, axes);
    const int button = code & ~GAMEPAD_CODE_IGNORED;
    return InRange(button, buttons) ? buttons[static_cast<size_t>(button)] : 0.0f;
}

float GamepadSlot::GetAxisValue(int code) const
{
    if (code < 0)
        return 0.0f;
    if ((code & GAMEPAD_CODE_AS_BUTTON) != 0) {
        const int button = code & ~GAMEPAD_CODE_AS_BUTTON;
        return InRange(button, m_buttons) ? m_buttons[static_cast<size_t>(button)] : 0.0f;
    }
    const float sign = (code & GAMEPAD_CODE_INVERTED) != 0 ? -1.0f : 1.0f;
    const int axis = code & ~GAMEPAD_CODE_INVERTED;
    if (!InRange(axis, m_axes))
        return 0.0f;
    const float value = m_axes[static_cast<size_t>(axis)];
    if (deadZone <= 0.0f)
        return sign * value;
    const float magnitude = std::fabs(value);
    if (magnitude < deadZone)
        return 0.0f;
    const float direction = value < 0.0f ? -1.0f : 1.0f;
    // Only full deflection gets this far with a dead zone of 1, and the division below would be by
    // zero.
    if (deadZone >= 1.0f)
        return sign * direction;
    // Stretches what lies beyond the dead zone back to 0..1, so there is no jump at its edge: 0.6
    // with a dead zone of 0.2 gives 0.4 / 0.8 = 0.5.
    return sign * direction * (magnitude - deadZone) / (1.0f - deadZone);
}

// Without the check for negative codes, a threshold of 0 would make them count as down, since they
// read 0.
bool GamepadSlot::IsInputDown(int code) const { return code >= 0 && GetInputValue(code) >= threshold; }

// Both frames are judged by the present threshold and dead zone, so changing either can itself
// make an edge.
bool GamepadSlot::IsInputPressed(int code) const
{
    return code >= 0 && ButtonOrAxisValue(code, m_buttons, m_axes) >= threshold
        && ButtonOrAxisValue(code, m_previousButtons, m_previousAxes) < threshold;
}

bool GamepadSlot::IsInputReleased(int code) const
{
    return code >= 0 && ButtonOrAxisValue(code, m_buttons, m_axes) < threshold
        && ButtonOrAxisValue(code, m_previousButtons, m_previousAxes) >= threshold;
}

float GamepadSlot::GetInputValue(int code) const { return ButtonOrAxisValue(code, m_buttons, m_axes); }

int GamepadSlot::GetButtonCount() const { return m_connected ? static_cast<int>(m_buttons.size()) : 0; }
int GamepadSlot::GetAxisCount() const { return m_connected ? static_cast<int>(m_axes.size()) : 0; }
int GamepadSlot::GetHatCount() const { return m_connected ? static_cast<int>(m_hats.size()) : 0; }

int GamepadSlot::GetHatValue(int hat) const
{
    return hat >= 0 && hat < static_cast<int>(m_hats.size()) ? m_hats[static_cast<size_t>(hat)] : 0;
}

// ---- Maintenance ----

void GamepadSlot::PostConnection(bool on) const
{
    const DsMapPair pairs[] = {
        {"event_type", 0.0, on ? "gamepad discovered" : "gamepad lost"},
        {"pad_index", static_cast<double>(padIndex), nullptr},
    };
    Async_QueueMapEvent(DsMap_CreateWithPairs(2, pairs), ASYNC_SYSTEM_EVENT);
}

void GamepadSlot::AnnounceConnected() const { PostConnection(true); }

void GamepadSlot::SetConnected(bool on)
{
    if (on != m_connected) {
        m_connected = on;
        PostConnection(on);
    }
    // Both frames are cleared; clearing the current one alone would make a held button look
    // released.
    if (!on) {
        std::fill(m_buttons.begin(), m_buttons.end(), 0.0f);
        std::fill(m_previousButtons.begin(), m_previousButtons.end(), 0.0f);
        std::fill(m_axes.begin(), m_axes.end(), 0.0f);
        std::fill(m_previousAxes.begin(), m_previousAxes.end(), 0.0f);
        std::fill(m_hats.begin(), m_hats.end(), 0);
        std::fill(m_previousHats.begin(), m_previousHats.end(), 0);
    }
}

void GamepadSlot::SetDescription(const char* text)
{
    // The comparison stops at the stored length, so a longer text with the same first 511
    // characters also counts as unchanged.
    if (text == nullptr || std::strncmp(text, m_description, GAMEPAD_DESCRIPTION_LIMIT) == 0)
        return;
    std::snprintf(m_description, sizeof m_description, "%s", text);
}

void GamepadSlot::AssignGuid(const uint8_t guid[16])
{
    RemoveMapping();
    // Each step writes two digits and a terminator that the next step overwrites; the last
    // terminator lands in m_guid[32].
    for (int index = 0; index < 16; ++index)
        std::snprintf(m_guid + index * 2, 3, "%02x", guid[index]);
    m_hasGuid = true;
    m_mapping = GamepadMapping_Find(m_guid);
    if (m_mapping == nullptr)
        DebugConsole->Output("No gamepad mapping found for GUID %s\n", m_guid);
}

void GamepadSlot::SetVibration(float left, float right)
{
    m_leftMotor = std::clamp(left, 0.0f, 1.0f);
    m_rightMotor = std::clamp(right, 0.0f, 1.0f);
}

// Given arrays must hold at least as many elements as the slot has. With null the current values
// stay and equal the previous ones, so no edge is seen.
void GamepadSlot::Update(const float* buttons, const float* axes)
{
    m_previousButtons = m_buttons;
    if (!m_axes.empty())
        m_previousAxes = m_axes;
    if (buttons != nullptr)
        std::copy_n(buttons, m_buttons.size(), m_buttons.begin());
    if (axes != nullptr)
        std::copy_n(axes, m_axes.size(), m_axes.begin());
}

void GamepadSlot::UpdateWithHats(const float* buttons, const float* axes, const int32_t* hats)
{
    Update(buttons, axes);
    m_previousHats = m_hats;
    if (hats != nullptr)
        std::copy_n(hats, m_hats.size(), m_hats.begin());
}

void GamepadSlot::Resize(int buttons, int axes)
{
    ResizeKeeping(m_buttons, m_previousButtons, buttons);
    ResizeKeeping(m_axes, m_previousAxes, axes);
}

void GamepadSlot::ResizeWithHats(int buttons, int axes, int hats)
{
    Resize(buttons, axes);
    m_hats.resize(static_cast<size_t>(std::max(hats, 0)), 0);
    m_previousHats.resize(m_hats.size(), 0);
}

// ---- Mapping ----

void GamepadSlot::SetTestMapping(GamepadMapping* mapping)
{
    RemoveMapping();
    m_mapping = mapping;
}

void GamepadSlot::RemoveMapping()
{
    // Reads the mapping itself, so a registered one must still exist: slots let go of their
    // mappings before the database is cleared.
    if (m_mapping != nullptr && !m_mapping->registered)
        delete m_mapping;
    m_mapping = nullptr;
}
