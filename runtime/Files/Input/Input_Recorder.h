#pragma once
// The buffer recorder behind zpr_record_input_playback, zpr_save_input_playback and
// zpr_input_playback: it records chosen parts of the frame state into a grow buffer together with
// the random generator's state, saves it zlib-compressed into the save area, and plays a saved one
// back, announcing the end with the asynchronous system event (75) "ReplayPlaybackStopped".
// Refusals are only logged. Main thread only.
//
// Recording (all values 4-byte little-endian): version 20817, the random seed, state index and 16
// state words, a reserved word, the frame count, the flags, the text; then one block per frame: for
// each recorded device x, y, last button, button, down/released/pressed of buttons 1..5 and the two
// wheel flags (21 values); with the keyboard, last key, current key, down/released/pressed of keys
// 0..255 and the three any-key flags (773 values).

#include <cstdint>
#include <string>

// Flag bits of zpr_record_input_playback.
constexpr int INPUT_RECORD_DEVICE0 = 1;
constexpr int INPUT_RECORD_ALL_DEVICES = 2;  // wins over bit 0
constexpr int INPUT_RECORD_KEYBOARD = 4;
constexpr int INPUT_RECORDING_VERSION = 20817;
constexpr int INPUT_REPLAY_EVENT = 75;
// The most a saved recording inflates to (with the keyboard a frame is 3 KB: about 45 minutes at 60
// frames a second); a longer stream is refused as soon as it passes this, and so is a file larger.
constexpr int64_t INPUT_RECORDING_INFLATE_LIMIT = int64_t{512} << 20;

class InputRecorder {
public:
    void StartRecording(int flags);
    void Save(const char* fileName);
    void Load(const char* fileName);
    void StartPlayback();
    // From IO_Update after the frame state is built.
    void RecordFrame();
    void PlayFrame();
    // Frees both buffers and holds nothing again.
    void Clear();

    bool Recording() const { return m_recording; }
    bool Playing() const { return m_playing; }
    // The record buffer's id (-1 when none) and the recorded frames.
    int RecordBuffer() const { return m_recordBuffer; }
    int FrameCount() const { return m_frameCount; }
    int FramesHandled() const { return m_framesHandled; }

private:
    // Drops the play buffer, if any.
    void DropPlayBuffer();

    std::string m_text;
    int m_reserved = 0;
    int m_recordBuffer = -1;
    int m_playBuffer = -1;
    int m_frameCount = 0;
    int m_frameCountPosition = 0;
    int m_playLength = 0;
    int m_flags = 0;
    int m_framesHandled = 0;
    bool m_playing = false;
    bool m_recording = false;
};

// The program's one recorder.
InputRecorder& InputRecorder_Get();
