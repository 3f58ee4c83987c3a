#pragma once
// One pad slot: a pad's buttons, axes and hats as current and previous values, so that "down",
// "pressed" and "released" are answered per frame, with its dead zone, button threshold, vibration,
// GUID text, description and mapping. Slots are made once and reused; a lost pad keeps its slot.
//
// Input codes (what the value operations take): n (below 0x1000) is button n or axis n; 0x8000 + n
// is axis n inverted; 0x1000 + n is axis n as a button in its positive direction (or, for axis
// reads, button n read as an axis); 0x3000 + n axis n as a button in its negative direction. Bit
// 0x4000 is ignored by the button operations; negative codes read as nothing. Main thread only.

#include <cstdint>
#include <vector>

struct GamepadMapping;

constexpr int GAMEPAD_CODE_AS_BUTTON = 0x1000;
constexpr int GAMEPAD_CODE_NEGATIVE = 0x2000;
constexpr int GAMEPAD_CODE_IGNORED = 0x4000;
constexpr int GAMEPAD_CODE_INVERTED = 0x8000;

constexpr int GAMEPAD_DESCRIPTION_LIMIT = 511;

class GamepadSlot {
public:
    GamepadSlot(int buttons, int axes);
    ~GamepadSlot();
    GamepadSlot(const GamepadSlot&) = delete;
    GamepadSlot& operator=(const GamepadSlot&) = delete;

    // ---- Values (false or 0 for a negative code or an index outside the counts) ----
    float GetAxisValue(int code) const;
    bool IsInputDown(int code) const;
    bool IsInputPressed(int code) const;
    bool IsInputReleased(int code) const;
    float GetInputValue(int code) const;
    // The counts while connected, else 0.
    int GetButtonCount() const;
    int GetAxisCount() const;
    int GetHatCount() const;
    // The current hat mask; 0 outside 0..hat count-1.
    int GetHatValue(int hat) const;

    // ---- Maintenance ----
    // A change posts "gamepad discovered" or "gamepad lost"; off zeroes every value (changed or not).
    void SetConnected(bool on);
    bool Connected() const { return m_connected; }
    // Posts "gamepad discovered" again without a change (game restart).
    void AnnounceConnected() const;
    // At most 511 characters; null changes nothing.
    void SetDescription(const char* text);
    const char* Description() const { return m_description; }
    // Drops an owned test mapping, sets the GUID text and takes the database's mapping for it.
    void AssignGuid(const uint8_t guid[16]);
    // Null until a GUID is assigned.
    const char* GuidText() const { return m_hasGuid ? m_guid : nullptr; }
    void SetVibration(float left, float right);
    float LeftMotor() const { return m_leftMotor; }
    float RightMotor() const { return m_rightMotor; }
    float threshold = 0.5f;
    float deadZone = 0.0f;

    // Current values move to previous, then the given ones (when given) become current.
    void Update(const float* buttons, const float* axes);
    void UpdateWithHats(const float* buttons, const float* axes, const int32_t* hats);
    // Contents kept up to the smaller size; new elements are zero.
    void Resize(int buttons, int axes);
    void ResizeWithHats(int buttons, int axes, int hats);

    // ---- Mapping ----
    const GamepadMapping* Mapping() const { return m_mapping; }
    // The slot owns the test mapping (null: none); an owned one it had is deleted first.
    void SetTestMapping(GamepadMapping* mapping);
    // Deletes an owned mapping, unlinks a registered one.
    void RemoveMapping();

    // The slot's index in the pad table; -1 when absent.
    int padIndex = -1;

private:
    void PostConnection(bool on) const;
    float AxisAsButton(int code, const std::vector<float>& axes) const;
    float ButtonOrAxisValue(int code, const std::vector<float>& buttons, const std::vector<float>& axes) const;

    bool m_connected = false;
    std::vector<float> m_buttons, m_previousButtons;
    std::vector<float> m_axes, m_previousAxes;
    std::vector<int32_t> m_hats, m_previousHats;
    GamepadMapping* m_mapping = nullptr;
    bool m_hasGuid = false;
    char m_guid[33] = {};
    float m_leftMotor = 0.0f;
    float m_rightMotor = 0.0f;
    char m_description[GAMEPAD_DESCRIPTION_LIMIT + 1] = {};
};
