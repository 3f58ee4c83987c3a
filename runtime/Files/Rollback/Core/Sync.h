#pragma once
// The saved states of the most recent frames: a ring of 22 slots, frame f in slot f mod 22, each
// with its state buffer, its instance-id list and the checksum of the state. The buffers come from
// the listener and go back to it. The frame count is the frame the game is in.

#include <cstdint>

#include "Files/Rollback/Core/SessionListener.h"

constexpr int SYNC_SAVED_FRAMES = 22;

struct SavedFrame {
    uint8_t* state = nullptr;
    int32_t stateLength = 0;
    uint8_t* ids = nullptr;
    int32_t idsLength = 0;
    int32_t frame = 0;
    uint32_t checksum = 0;
};

class Sync {
public:
    explicit Sync(SessionListener* listener) : m_listener(listener) { }
    ~Sync();
    Sync(const Sync&) = delete;
    Sync& operator=(const Sync&) = delete;

    // The frame count moves on and the new frame is saved.
    void IncrementFrame();
    void SaveCurrentFrame();
    // Puts the game back into a saved frame; a frame that is not in its slot ends the process.
    void LoadFrame(int32_t frame);
    const SavedFrame& GetLastSavedFrame() const { return m_frames[m_lastSaved % SYNC_SAVED_FRAMES]; }
    int32_t FrameCount() const { return m_frameCount; }

private:
    void Release(SavedFrame& slot);

    SessionListener* m_listener;
    SavedFrame m_frames[SYNC_SAVED_FRAMES];
    int32_t m_lastSaved = -1;
    int32_t m_frameCount = 0;
};
