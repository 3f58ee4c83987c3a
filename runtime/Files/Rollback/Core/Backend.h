#pragma once
// A rollback session's back end: takes the local player's input every frame, hands the inputs of all
// players to the game, advances the frame counter and reports session events to its listener (kept,
// not owned). The base answers every operation it does not know with ROLLBACK_UNSUPPORTED; a
// networked back end would override the rest.
//
// LocalBackend holds what both local back ends share: the start check, the manual start, the
// player preferences (custom data) and chat, all answered at once by events to the listener.

#include <cstdint>

#include "Files/Rollback/Core/GameInput.h"
#include "Files/Rollback/Core/SessionListener.h"

class Backend {
public:
    explicit Backend(SessionListener* listener) : m_listener(listener) { }
    virtual ~Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    virtual int32_t Poll() { return ROLLBACK_OK; }
    virtual int32_t AddPlayer(const PlayerDescription& player, int32_t* handle) = 0;
    virtual int32_t SubmitLocalInput(int32_t player, const void* bytes, int32_t size) = 0;
    virtual int32_t ReadInputs(void* destination, int32_t size, int32_t* disconnectFlags) = 0;
    virtual int32_t AdvanceFrame() { return ROLLBACK_OK; }
    virtual int32_t SetInputFrameDelay(int32_t) { return ROLLBACK_UNSUPPORTED; }
    virtual int32_t SetRandomInput(bool) { return ROLLBACK_UNSUPPORTED; }
    virtual int32_t SyncOnFrame(int32_t) { return ROLLBACK_UNSUPPORTED; }
    virtual int32_t StartGame() { return ROLLBACK_UNSUPPORTED; }
    virtual int32_t SendChat(const char*, int32_t) { return ROLLBACK_UNSUPPORTED; }
    virtual int32_t SendTaggedCustomData(const void*, uint32_t, int32_t) { return ROLLBACK_UNSUPPORTED; }
    virtual int32_t SendCustomData(const void*, uint32_t) { return ROLLBACK_UNSUPPORTED; }
    virtual int32_t SetExtraLatency(int32_t) { return ROLLBACK_UNSUPPORTED; }
    virtual int32_t GetCurrentFrame() { return -1; }
    virtual void SetSessionInfo(const uint8_t*) { }

protected:
    SessionListener* m_listener;
};

class LocalBackend : public Backend {
public:
    LocalBackend(SessionListener* listener, bool useManualStart, bool usePlayerPrefs)
        : Backend(listener), m_useManualStart(useManualStart), m_usePlayerPrefs(usePlayerPrefs) { }

    // The start check: once neither a manual start nor preferences hold the game back (or a start was
    // requested), event 1003 is posted and the game runs.
    int32_t Poll() override;
    int32_t StartGame() override;
    int32_t SendChat(const char* text, int32_t toPlayer) override;
    int32_t SendCustomData(const void* data, uint32_t length) override;

    bool Running() const { return m_running; }

protected:
    // Event 1014 for the player, when preferences are in use, the game is not running yet and the
    // data fits.
    int32_t PostCustomData(const void* data, uint32_t length, int32_t player);

private:
    bool m_running = false;
    bool m_useManualStart;
    bool m_usePlayerPrefs;
    bool m_prefsSent = false;
    bool m_startRequested = false;
};

// One local player, no state saving.
class SinglePlayerBackend : public LocalBackend {
public:
    using LocalBackend::LocalBackend;

    int32_t AddPlayer(const PlayerDescription& player, int32_t* handle) override;
    int32_t SubmitLocalInput(int32_t player, const void* bytes, int32_t size) override;
    int32_t ReadInputs(void* destination, int32_t size, int32_t* disconnectFlags) override;
    int32_t AdvanceFrame() override;
    int32_t SyncOnFrame(int32_t) override { return ROLLBACK_OK; }
    int32_t GetCurrentFrame() override { return m_currentFrame; }

private:
    int32_t m_currentFrame = -1;
    GameInput m_input;
};
