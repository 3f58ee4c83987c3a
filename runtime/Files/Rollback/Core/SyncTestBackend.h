#pragma once
// The sync-test back end: a local game of 1 to 4 players that, after every frame, puts the game back
// into the previous frame's state, runs the frame again with the same inputs and compares the
// checksums of the two resulting states. A frame whose outcome is not fully decided by its starting
// state and inputs is reported at once: both states are logged and compared field by field through
// the listener, and the checksum line goes to the standard error stream.

#include <cstdint>
#include <vector>

#include "Files/Rollback/Core/Backend.h"
#include "Files/Rollback/Core/Sync.h"

class SyncTestBackend : public LocalBackend {
public:
    SyncTestBackend(SessionListener* listener, int32_t playerCount, int32_t inputSize, bool useManualStart,
        bool usePlayerPrefs);

    int32_t AddPlayer(const PlayerDescription& player, int32_t* handle) override;
    int32_t SubmitLocalInput(int32_t player, const void* bytes, int32_t size) override;
    int32_t ReadInputs(void* destination, int32_t size, int32_t* disconnectFlags) override;
    int32_t AdvanceFrame() override;
    int32_t SetRandomInput(bool on) override;
    int32_t SyncOnFrame(int32_t) override;
    int32_t SendTaggedCustomData(const void* data, uint32_t length, int32_t player) override;
    int32_t GetCurrentFrame() override;

private:
    // The frame whose first run is verified by running it again.
    struct FrameUnderTest {
        int32_t frame = 0;
        uint32_t checksum = 0;
        std::vector<uint8_t> state;
        std::vector<GameInput> inputs;
    };

    void Verify(int32_t frame);

    Sync m_sync;
    int32_t m_playerCount;
    int32_t m_inputSize;
    int32_t m_lastVerified = 0;
    int32_t m_checkFrame = -1;
    bool m_rollingBack = false;
    bool m_randomInput = true;
    std::vector<GameInput> m_currentInputs;
    std::vector<GameInput> m_lastInputs;
    FrameUnderTest m_underTest;
};
