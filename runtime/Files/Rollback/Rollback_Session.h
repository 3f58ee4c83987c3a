#pragma once
// RollbackSession: the one front through which the built-ins and the frame stepper reach the back
// end. It owns the current back end, forwards each operation to it and answers ROLLBACK_NO_BACKEND
// (GetCurrentFrame: -1) while there is none. It starts the two local back ends; a networked back end
// would be started here too and needs nothing else of the front.

#include <cstdint>
#include <memory>

#include "Files/Rollback/Core/Backend.h"

constexpr int ROLLBACK_SESSION_INFO_BYTES = 64;

class RollbackSession {
public:
    int32_t AddPlayer(const PlayerDescription& player, int32_t* handle);
    int32_t SubmitLocalInput(int32_t player, const void* bytes, int32_t size);
    int32_t ReadInputs(void* destination, int32_t size, int32_t* disconnectFlags);
    int32_t AdvanceFrame();
    // Poll, then the session information record is handed to the back end.
    int32_t Poll();
    int32_t GetCurrentFrame();
    int32_t SetInputFrameDelay(int32_t frames);
    int32_t SetExtraLatency(int32_t value);
    int32_t SetRandomInput(bool on);
    int32_t SyncOnFrame(int32_t value);
    int32_t StartGame();
    int32_t SendCustomData(const void* data, uint32_t length);
    int32_t SendTaggedCustomData(const void* data, uint32_t length, int32_t player);

    // The new back end becomes current before the one it replaces is destroyed.
    int32_t StartSinglePlayer(SessionListener* listener, bool manualStart, bool usePlayerPrefs);
    int32_t StartSyncTest(SessionListener* listener, int32_t playerCount, int32_t inputSize, bool manualStart,
        bool usePlayerPrefs);

    // The state save records the size of its instance section and the number of instances in it.
    void NoteInstanceSection(int32_t bytes, int32_t count);

private:
    void Replace(std::unique_ptr<Backend> backend);

    std::unique_ptr<Backend> m_backend;
    uint8_t m_sessionInfo[ROLLBACK_SESSION_INFO_BYTES] = {};
};
