#pragma once
// An input recording for the program's "-playback <file>", built frame by frame: the runtime reads one
// 5146-byte record per frame instead of the live input, in the layout it writes with "-record"
// (little-endian): last character, 1025 code points of typed text, last key, current key, key down,
// released and pressed (256 bytes each), per device 0..9 the last button and the button (int32 each),
// mouse down, released and pressed (10 devices x 5 buttons, device-major), wheel up and down per
// device, the cursor's screen position and device 0's window position.
//
// The record carries no mouse position the scripts read: during playback the pointer's window
// position stays where the live mouse left it (the top-left corner in a run that never had one), and
// the desktop pointer is the live one. A recording presses and releases keys and buttons; the
// cursor fields stay 0.
//
//     PlaybackRecording recording;
//     recording.Wait(5).PressButton(1).Wait(2).ReleaseButton(1).Wait(5);
//     recording.Save(saveArea / "input.rec");

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

class PlaybackRecording {
public:
    static constexpr int RECORD_SIZE = 5146;

    // Frames that hold the state as it is; the first of them carries the edges since the last frame.
    PlaybackRecording& Wait(int frames)
    {
        for (int n = 0; n < frames; ++n)
            AppendFrame();
        return *this;
    }
    // Each change shows in the next frame appended.
    PlaybackRecording& PressKey(int key) { return SetKey(key, true); }
    PlaybackRecording& ReleaseKey(int key) { return SetKey(key, false); }
    PlaybackRecording& PressButton(int button) { return SetButton(button, true); }
    PlaybackRecording& ReleaseButton(int button) { return SetButton(button, false); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    int Frames() const { return static_cast<int>(m_bytes.size()) / RECORD_SIZE; }
    void Save(const std::filesystem::path& path) const
    {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(m_bytes.data()), static_cast<std::streamsize>(m_bytes.size()));
    }

private:
    static constexpr int KEYS = 256, DEVICES = 10, BUTTONS = 5;
    static constexpr int TEXT_POINTS = 1025;
    static constexpr int LAST_KEY = 4 + 4 * TEXT_POINTS;
    static constexpr int CURRENT_KEY = LAST_KEY + 4;
    static constexpr int KEY_DOWN = CURRENT_KEY + 4;
    static constexpr int KEY_RELEASED = KEY_DOWN + KEYS;
    static constexpr int KEY_PRESSED = KEY_RELEASED + KEYS;
    static constexpr int LAST_BUTTON = KEY_PRESSED + KEYS;
    static constexpr int BUTTON = LAST_BUTTON + 4 * DEVICES;
    static constexpr int MOUSE_DOWN = BUTTON + 4 * DEVICES;
    static constexpr int MOUSE_RELEASED = MOUSE_DOWN + DEVICES * BUTTONS;
    static constexpr int MOUSE_PRESSED = MOUSE_RELEASED + DEVICES * BUTTONS;
    // The wheel flags and the positions follow, all 0.
    static_assert(MOUSE_PRESSED + DEVICES * BUTTONS + 2 * DEVICES + 16 == RECORD_SIZE);

    PlaybackRecording& SetKey(int key, bool down)
    {
        if (down && !m_keys[key])
            m_currentKey = m_lastKey = key;
        if (!down && m_currentKey == key)
            m_currentKey = 0;
        m_keys[key] = down;
        return *this;
    }
    PlaybackRecording& SetButton(int button, bool down)
    {
        m_buttons[button - 1] = down;
        if (down)
            m_button = m_lastButton = button;
        else if (m_button == button)
            m_button = 0;
        return *this;
    }

    void Put32(uint8_t* record, int offset, int32_t value) { std::memcpy(record + offset, &value, 4); }

    void AppendFrame()
    {
        const size_t start = m_bytes.size();
        m_bytes.resize(start + RECORD_SIZE, 0);
        uint8_t* record = m_bytes.data() + start;
        Put32(record, LAST_KEY, m_lastKey);
        Put32(record, CURRENT_KEY, m_currentKey);
        for (int key = 0; key < KEYS; ++key) {
            record[KEY_DOWN + key] = m_keys[key];
            record[KEY_PRESSED + key] = m_keys[key] && !m_keysBefore[key];
            record[KEY_RELEASED + key] = !m_keys[key] && m_keysBefore[key];
        }
        Put32(record, LAST_BUTTON, m_lastButton);
        Put32(record, BUTTON, m_button);
        for (int button = 0; button < BUTTONS; ++button) {
            record[MOUSE_DOWN + button] = m_buttons[button];
            record[MOUSE_PRESSED + button] = m_buttons[button] && !m_buttonsBefore[button];
            record[MOUSE_RELEASED + button] = !m_buttons[button] && m_buttonsBefore[button];
        }
        m_keysBefore = m_keys;
        m_buttonsBefore = m_buttons;
    }

    std::vector<uint8_t> m_bytes;
    std::array<bool, KEYS> m_keys{}, m_keysBefore{};
    std::array<bool, BUTTONS> m_buttons{}, m_buttonsBefore{};
    int32_t m_lastKey = 0, m_currentKey = 0, m_button = 0, m_lastButton = 0;
};
